#pragma once

#include "Morvane/Audio/DSP/CFilterBypassManager.h"
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/COutputDataSync.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/MIDI/IMIDIEvent.h"
#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/CMIDIController.h"
#include "Morvane/Audio/Plugin/CXMLPresetFile.h"
#include "Morvane/Audio/Plugin/ICustomPropertyFactory.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/Audio/Plugin/IPresetsManager.h"
#include "Morvane/Audio/Plugin/IStaticSettings.h"
#include "Morvane/Audio/Plugin/StateContext.h"
#include "Morvane/CoreUtilities/Folder.h"
#include "Morvane/Containers/TVectorMux.h"
#include "Morvane/Core/Array.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/CoreUtilities/TCollection.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/CPackageInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/TMTCaptureObjectFactory.h"
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CLockableBool.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CMessageLoop.h"
#include "Morvane/System/ITimerProvider.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Morvane::Audio::Plugin
{

// The plug-in core: one per plug-in instance, independent of the host format. It owns the product's
// filter and editor object, presents "Bypass" in front of the filter's input parameters, keeps
// thread-safe homes of the filter's other inputs and outputs and the thread-safe values that describe
// the running DSP, and runs a message-loop thread of its own for its timers. Host wrappers create the
// concrete CAudioPluginInternals; the processing road, MIDI control, the state document and the presets
// are built on the members declared here.
//
// Threads:
// - the host's main thread constructs, shuts down and destroys the core;
// - the core's message-loop thread runs the purge timer (100 ms, only when the filter has input
//   strings, curves, surfaces or custom properties), the idle output timer (50 ms) and the
//   program-change timer (50 ms, only without programChangeOnIdle);
// - the editor's thread runs RunIdleCommand;
// - the process-wide model thread runs the plug-in model's work, while the caller waits, and notifies
//   its persistent changes to the state-changed relay;
// - any thread that changes the default settings runs the three default-settings listeners.
// Locks, outermost first: the update lock (a CLockableBool whose flag is the processing-busy flag,
// true from construction), the output-objects lock (guards the output items), the processing lock
// (around filter calls, only when the filter has an internal state); the input-objects lock guards
// the input items and is taken alone. All are recursive. Replaced input values are never freed on the
// audio thread: they wait in their item's replaced list for the purge.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable,
                                  public virtual ICustomPropertyFactory,
                                  public virtual IPresetsManager
{
public:
    using IStaticSettings = Plugin::IStaticSettings;

    // The thread-safe values that describe the running DSP: a set fires only on a real change.
    template <class T>
    using TDSPValue = Core::TValue<T, System::CMTEventProvider, Core::DefaultEqualFunctor>;

    using CInputCurves =
        TMTRefCountCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                          DataModel::Objects::CCurveInfo>;
    using CInputStrings = TMTRefCountCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo,
                                                            DataModel::Objects::CStringInfo>;
    using CInputSurfaces =
        TMTRefCountCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo,
                                          DataModel::Objects::CSurfaceInfo>;
    using CInputCustomProperties =
        TMTRefCountCaptureObjectFactories<const DataModel::Objects::IDynamicPropertyValue&,
                                          DataModel::Objects::IConstCustomPropertyInfo,
                                          DataModel::Objects::CCustomPropertyInfo>;
    using COutputCurves =
        TConstMTCaptureObjectFactories<DataModel::Objects::IConstCurveInfo, DataModel::Objects::CCurveInfo>;
    using COutputStrings =
        TConstMTCaptureObjectFactories<DataModel::Objects::IConstStringInfo, DataModel::Objects::CStringInfo>;
    using COutputSurfaces = TConstMTCaptureObjectFactories<DataModel::Objects::IConstSurfaceInfo,
                                                           DataModel::Objects::CSurfaceInfo>;
    using COutputCustomProperties =
        TConstMTCaptureObjectFactories<DataModel::Objects::IConstCustomPropertyInfo,
                                       DataModel::Objects::CCustomPropertyInfo>;
    using CPrivateOutputParams = CoreUtilities::TDynamicCollection<
        DataModel::Objects::CMTCaptureParam,
        DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>,
        Containers::IVector<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>,
        Core::TNCDynamicVector<DataModel::Objects::CMTCaptureParam>>;
    using CParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;
    // A preset folder tree: each item is the index of a preset file in the collection of its root.
    using CPresetsFolder = Containers::Folder<int, int>;
    using CPresetFiles = CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset>;

    // Creates the initializers that the input custom-property items run on every new value.
    class CAudioCustomPropInitFactory : public virtual DataModel::Objects::ICustomPropertyInitFactory
    {
    public:
        explicit CAudioCustomPropInitFactory(CAudioPluginInternalsBase* core) : m_Core(core) {}
        DataModel::Objects::ICustomPropertyInit* Create() override;

    private:
        CAudioPluginInternalsBase* m_Core;
    };

    static constexpr const char* kBypassName = "Bypass";
    static constexpr const char* kBypassValueTexts = "Off;On";
    static constexpr const char* kDefaultProgramName = "Default Settings";
    static constexpr const char* kFactoryPresetsName = "Factory Presets";
    static constexpr const char* kUserPresetsName = "User Presets";
    // Milliseconds.
    static constexpr int kPurgePeriod = 100;
    static constexpr int kIdleOutputPeriod = 50;
    static constexpr int kProgramChangePeriod = 50;
    // Without processing activity for this long (milliseconds), the idle output timer takes over.
    static constexpr int kIdleRefreshDelay = 1500;
    static constexpr std::int32_t kVariationSlots = 2;
    // Milliseconds of each of the two phases of a bypass switch.
    static constexpr double kBypassFadeTime = 10.0;
    // A MIDI control change moves its parameter as an edit gesture that ends this long (plus a block)
    // after the last control change; the hosting actions let a hosted plug-in's run of gestures settle
    // as long.
    static constexpr double kMIDIEditGestureSeconds = 0.5;
    // A controller value times this is the control position: 127 gives exactly 1.0.
    static constexpr double kCCValueToPosition = 0.007874015748031496;
    static constexpr std::int32_t kBankSelectMSBController = 0;
    static constexpr std::int32_t kBankSelectLSBController = 32;

    // The process-wide static settings of this image, made on the first call from its package
    // information; later calls return the same object whatever they pass.
    static IStaticSettings* GetStaticSettings(const IPackageInfo* packageInfo);

    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
    // Shuts down, deletes the editor, the filter when still there and the product information copy,
    // and removes the default-settings listeners.
    ~CAudioPluginInternalsBase() override;

    // The plug-in state document (host chunk, preset files, undo snapshots, clipboard). Serialize is
    // false when a field other than the preset path failed, but still writes the rest; DeSerialize always
    // succeeds. Both run on the thread that asks for them.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // Writes the state only when the configuration saves states; otherwise writes nothing and succeeds.
    bool SaveStateIfEnabled(Serialization::IWriteDataStream& stream) const;
    // Reads the state through the virtual DeSerialize.
    bool LoadState(const Serialization::IReadDataStream& stream);
    // Records the current preset by its index in the combined preset list (-1: none), with the program
    // name and the MIDI bank it implies; the current-preset-changed event fires after the preset lock.
    void SetCurrentPresetIndex(std::int32_t index);
    // Finds the current preset file path in the preset lists and records the index found, or -1.
    void UpdatePresetIndexFromPath();
    // The serializer of the "inputParams" section.
    class CInputParamsSerializer;

    // Stops the timers and the message-loop thread, detaches the core from everything outside it and
    // deletes the filter. A second call does nothing.
    void Shutdown();
    // The body of the idle command, run on the editor's thread.
    void RunIdleCommand();

    System::CMessageLoop& GetMessageLoop() { return m_MessageLoop; }
    // The provider on which the timers are registered: the message loop, unless a subclass gave another.
    System::ITimerProvider& GetTimerProvider() { return *m_TimerProvider; }
    const AudioPluginConfiguration& GetConfiguration() const { return m_Configuration; }
    // The instance's scripted models.
    CAudioPluginModel& GetPluginModel() { return m_PluginModel; }
    // Fired when the savable state changed without a parameter change.
    Core::IEventProvider& GetStateChangedEvent() { return m_StateChangedEvent; }
    // The audio set-up from the current thread-safe values; the maximum block size is rounded.
    DSP::AudioInitInfo GetAudioInitInfo() const;

    // The processing road. Main thread: FillGUIConnections (once, after construction), Initialize, Stop,
    // the resets and the update bracket. Audio thread: ProcessBlock, or its steps GetInputChangesForBlock,
    // the processing lock around the filter, AfterBlock and UpdateOutputs(false); it takes the
    // input-objects lock briefly, the processing lock only when the filter has an internal state, and only
    // tries the output-objects lock.

    // Holds the processing lock for a scope; the lock is taken only when the filter has an internal state.
    class CProcessingLock
    {
    public:
        explicit CProcessingLock(const CAudioPluginInternalsBase& core);
        CProcessingLock(const CProcessingLock&) = delete;
        CProcessingLock& operator=(const CProcessingLock&) = delete;
        ~CProcessingLock();

    private:
        System::CCriticalSection* m_Lock;
    };

    // The part of a block that belongs to the host format: where the filter's output parameter values go.
    class IBlockOutputs
    {
    public:
        // Runs on the audio thread at each paced output refresh of ProcessBlock, after the filter refreshed
        // its output parameters under the processing lock: hands every output value to its host-side home
        // and sends the output control changes in the host's own format. Allocates nothing.
        virtual void PublishOutputParams(const DSP::CProcessContext& context) = 0;

    protected:
        ~IBlockOutputs() = default;
    };

    // Runs one audio block on the audio thread, in this order: the MIDI edit countdowns, the bypass state,
    // the block's input changes (given to the filter through the context when it carries none of its own),
    // the bypass manager under the processing lock (with the input unless the block is silent; a
    // configuration without inputs always runs with it), AfterBlock, the commit of the changes, and the
    // paced output refresh with the retry of an update that found the output-objects lock held. The
    // driver fills the context's streams, MIDI and transport; MIDI input has been handled before.
    // Allocates nothing.
    void ProcessBlock(const DSP::CProcessContext& context, bool bypass, bool silent, IBlockOutputs& outputs);

    // Wires the core to the host wrapper's parameter views (the input view becomes the host-side values
    // of the input parameters) and hands the connections record to the editor. Either command may be
    // null; the input-change command follows every input string, curve, surface and custom property,
    // and the idle output timer runs the output-refresh command.
    void FillGUIConnections(GUIConnectionTypes::IInputParams* inputParams,
                            const GUIConnectionTypes::IOutputParams* outputParams,
                            Core::ICommand* inputChangeCommand, Core::ICommand* outputRefreshCommand);
    // The creation record's product information, else the filter's, else an empty one of category 13.
    const DSP::IConstFilterProductInfo& GetProductInfo() const;
    // The filter's own pacing when it has one, else the core's.
    DSP::IOutputDataSync& GetOutputDataSync();
    // Prepares the core and the filter for a sample rate and block size, then pushes the complete input
    // state and copies every output once. With applyDefaults the inputs return to their defaults first.
    void Initialize(double sampleRate, const DSP::CProcessSetup& setup);
    void BeginUpdate();
    void EndUpdate();
    void LockProcessing();
    void UnlockProcessing();
    void LockOutputs();
    void UnlockOutputs();
    // The block's input changes, or null when nothing changed. Before any audio was processed they apply
    // at once; afterwards they ramp over the block.
    DSP::CFilterPropertiesVariations* GetInputChangesForBlock(std::int32_t samplesCount);
    void AfterBlock(std::int32_t samplesCount);
    // Copies the filter's outputs into their thread-safe objects; false, with nothing copied, when wait is
    // false and another thread holds the output-objects lock.
    bool UpdateOutputs(bool wait);
    // Set by the host wrapper when an update failed, so that it is retried.
    bool IsOutputsUpdatePending() const { return m_OutputsUpdatePending; }
    void SetOutputsUpdatePending(bool pending) { m_OutputsUpdatePending = pending; }
    void Stop();
    void ResetInputsToDefaults();
    void ResetInputObjectsToDefaults();
    // Collects the input changes, hands them to the filter and commits them.
    void PushInputChanges();
    // The channel counts of the filter's main configuration; a zero count takes the other's, both zero
    // give 2 and 2.
    void GetIOChannelCounts(std::int32_t& inputs, std::int32_t& outputs) const;

    // MIDI control, on the audio thread without locks. A control change is reported in the message and
    // moves every input parameter whose setting matches, as an edit gesture; program changes with bank
    // select are recorded for the program-change timer. A control change shorter than three bytes,
    // or whose data bytes have their top bit set, is ignored: false, nothing changed.
    bool HandleMIDIEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message);
    // Writes a control change for output parameter index when its setting is enabled and its value
    // moved to another controller value since the last one sent.
    bool MakeOutputCCEvent(std::int32_t index, MIDI::IMIDIEvent& event);
    // Ends the gestures whose countdown runs out.
    void CountDownMIDIEdits(std::int32_t samplesCount);
    // The controller that holds the CC settings and the last CC message (MIDI learn reads it).
    CMIDIController& GetMIDIController() { return m_MIDIController; }
    const CMIDIController& GetMIDIController() const { return m_MIDIController; }

    // The filter, owned by the core; null after Shutdown.
    DSP::IFilter* GetFilter() const { return m_Filter; }
    // The editor object, owned by the core; null without one.
    IPluginGUI* GetEditor() const { return m_Editor; }
    // "Bypass" followed by the filter's input parameters.
    const CParamInfos& GetInputParamsInfo() const { return m_InputParamsInfo; }
    const CParamInfos& GetOutputParamsInfo() const { return *m_OutputParamsInfo; }
    // The samples of delay of the bypass manager, as the host is told.
    std::int32_t GetLatency() const { return m_BypassManager.GetLatency(); }
    double CCValueToParamValue(std::int32_t index, std::int32_t ccValue) const;
    std::int32_t ParamValueToCCValue(std::int32_t index, double value) const;

    // A new property over the filter's internal state, owned by the caller.
    ICustomProperty* CreateCustomProperty() override;

    // Presets (CAudioPluginPresets.cpp). The preset lock guards the preset state and is never held
    // while a preset loads; the load lock makes preset selections take turns.
    static constexpr const char* kPresetExtension = ".preset";
    static constexpr const char* kDefaultPresetName = "Default";
    static constexpr const char* kDefaultPresetFileName = "Default.preset";
    static constexpr const char* kPresetRootName = "Preset";
    static constexpr const char* kPresetContext = kPresetStateContext;
    static constexpr const char* kInitContext = "Init";

    Containers::IVector<IPreset>& GetFactoryPresets() override;
    const Containers::IFolder<int>& GetFactoryPresetsTree() const override;
    Containers::IVector<IPreset>& GetUserPresets() override;
    const Containers::IFolder<int>& GetUserPresetsTree() const override;
    void RescanUserPresets() override;
    char* GetCurrentPresetName() const override;
    char* GetCurrentPresetFilePath() const override;
    std::int32_t GetCurrentPresetIndex() const override;
    void SelectPreviousPreset() override;
    void SelectNextPreset() override;
    Core::IEventProvider& GetCurrentPresetChangedEvent() override;
    bool SavePreset(const char* path, const char* context) override;
    bool LoadPreset(const char* path, const char* context) override;
    bool SaveDefaultPreset() override;
    bool LoadDefaultPreset() override;
    void DeleteDefaultPreset() override;
    // Loads the preset at a combined index wrapped into the list.
    void SelectPreset(std::int32_t index);
    // Loads a preset file with the context (null: "Preset") as the preset at that combined index, or
    // -1 to find it from the path; false, with nothing changed, when the file cannot be read.
    bool LoadPresetAt(const char* path, const char* context, std::int32_t index);
    // Selects the program of a MIDI bank: bank 0 is the factory list, bank b the b-th user bank.
    void ApplyProgramChange(std::int32_t bank, std::int32_t program);

protected:
    // Takes ownership of the record's filter and editor; the static settings are not owned. The timers
    // go to the given provider, or to the core's own message loop when it is null.
    CAudioPluginInternalsBase(const AudioPluginCreationInfo& info, IStaticSettings* staticSettings,
                              System::ITimerProvider* timerProvider = nullptr);

    void NotifyStateChanged();
    void OnDefaultInputCCSettingsChanged();
    void OnDefaultOutputCCSettingsChanged();
    void OnOutputRefreshRateChanged();

    // Timer bodies.
    void PurgeReleasedInputValues();
    void RunIdleOutputTimer();
    void RunProgramChangeTimer();

    // The refresh of the idle output timer, run while it holds the update lock.
    void RefreshOutputsWhenIdle();

    bool HasInputObjects() const;
    bool HasOutputObjects() const;
    // The pending properties when anything changed since the last push, else null; the first call after
    // an initialisation marks everything changed.
    const DSP::IConstFilterProperties* CollectInputChanges();
    // Replaces the input custom-property values that adapt to the sample rate by re-initialised copies.
    void ReinitializeCustomPropertyValues(double sampleRate);
    CAudioPluginDefaultSettings& GetDefaultSettings() const
    {
        return *m_StaticSettings->GetDefaultSettings();
    }
    // The busy flag is read without the update lock by the idle timer, so every access is atomic.
    bool IsProcessingBusy() const;
    void SetProcessingBusy(bool busy);

    // Members in the order of construction (destroyed in reverse).
    bool m_AudioProcessed = false;
    DSP::IFilter* m_Filter;
    IPluginGUI* m_Editor;
    DSP::CFilterBypassManager m_BypassManager;
    CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                               CParamInfos>
        m_BypassInfo;
    Containers::TConstVectorMux<DataModel::Objects::IConstParamInfo> m_InputParamsInfo;
    const CParamInfos* m_OutputParamsInfo;
    // Stands for the GUI connections record until it exists: the package information it shows, null
    // when the creation record had none.
    const IPackageInfo* m_GUIPackageInfo = nullptr;
    DSP::CFilterProductInfo* m_ProductInfo = nullptr;
    CMIDIController m_MIDIController;
    TDSPValue<bool> m_MIDIInputUsesDefaults;
    TDSPValue<bool> m_MIDIOutputUsesDefaults;
    TDSPValue<int> m_ConnectedInputChannels;
    TDSPValue<int> m_ConnectedOutputChannels;
    TDSPValue<int> m_InputBusses;
    TDSPValue<int> m_OutputBusses;
    TDSPValue<double> m_SampleRate;
    TDSPValue<double> m_MaxBlockSize;
    std::vector<std::int32_t> m_MIDIEditCountdowns;
    // Whether a countdown may still run, so that blocks without MIDI edits skip the count-down.
    bool m_MIDIEditsCounting = false;
    std::int32_t m_CountdownReload = 1;
    std::vector<std::int32_t> m_LastCCSent;
    // Written on the audio thread and by the presets manager, read by the timers.
    std::atomic<std::int32_t> m_Bank{0};
    std::atomic<std::int32_t> m_BankMSB{-1};
    std::atomic<std::int32_t> m_BankLSB{-1};
    std::atomic<std::int32_t> m_Program{-1};
    // Set to 1 by the audio thread, consumed by a compare-and-swap from 1 to 0.
    std::atomic<std::int32_t> m_ProgramPending{0};
    std::atomic<std::int32_t> m_BankSelectPending{0};
    Serialization::CIncrementalHistoryManager m_History;
    IStaticSettings* m_StaticSettings;
    DSP::CFilterPropertiesVariations m_Variations;
    bool m_OutputsUpdatePending = false;
    CPackageInfo m_PackageInfo;
    Core::CCharString m_ProgramName;
    Core::CCharString m_CurrentPresetFilePath;
    std::int32_t m_CurrentPresetIndex = -1;
    System::CCriticalSection m_InputObjectsLock;
    mutable System::CCriticalSection m_ProcessingLock;
    bool m_UseProcessingLock = false;
    System::CCriticalSection m_OutputObjectsLock;
    mutable System::CCriticalSection m_PresetLock;
    System::CCriticalSection m_PresetLoadLock;
    std::int32_t m_DefaultPresetIndex = -1;
    System::CMTEventProvider m_PresetChangedEvent;
    CInputCurves m_InputCurves;
    CInputStrings m_InputStrings;
    CInputSurfaces m_InputSurfaces;
    CInputCustomProperties m_InputCustomProperties;
    CPrivateOutputParams m_PrivateOutputParams;
    COutputCurves m_OutputCurves;
    COutputStrings m_OutputStrings;
    COutputSurfaces m_OutputSurfaces;
    COutputCustomProperties m_OutputCustomProperties;
    Core::ICommand* m_InputCCSettingsListener = nullptr;
    Core::ICommand* m_OutputCCSettingsListener = nullptr;
    Core::ICommand* m_OutputRefreshRateListener = nullptr;
    Core::ICommand* m_InputChangeCommand = nullptr;
    DSP::COutputDataSync m_OutputDataSync;
    CPresetFiles m_FactoryPresets;
    CPresetsFolder m_FactoryPresetsTree;
    CPresetFiles m_UserPresets;
    CPresetsFolder m_UserPresetsTree;
    // The combined index at which each user bank begins, ascending.
    Core::Array<int> m_BankStarts;
    // An item of one of the two lists, or null.
    CXMLPresetFile* m_DefaultPreset = nullptr;
    bool m_InputValuesPushed = false;
    AudioPluginConfiguration m_Configuration;
    System::CMessageLoop m_MessageLoop;
    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_PurgeTimer = nullptr;
    Core::ICommand* m_ProgramChangeTimer = nullptr;
    Core::TCommand<CAudioPluginInternalsBase> m_IdleCommand;
    Core::TCommand<CAudioPluginInternalsBase> m_StateChangedRelay;
    Core::CEventProvider m_StateChangedEvent;
    std::atomic<bool> m_RecentlyActive{false};
    // Mutable: the const IsProcessingBusy reads its flag.
    mutable System::CLockableBool m_UpdateLock;
    Core::ICommand* m_IdleOutputTimer = nullptr;
    std::int32_t m_IdleTicks = 0;
    // Set by FillGUIConnections on the set-up thread and read by the idle output timer's thread and the
    // audio thread, hence atomic.
    std::atomic<Core::ICommand*> m_OutputRefreshCommand{nullptr};
    bool m_ShutDown = false;
    std::atomic<bool> m_LoadingState{false};
    std::atomic<bool> m_Initialized{false};
    CAudioCustomPropInitFactory m_CustomPropInitFactory;
    CGUIConnections m_GUIConnections;
    // Its scripted models are built when the connections are filled and released at shut-down.
    CAudioPluginModel m_PluginModel;
    // The host wrapper's view of the input parameters ("Bypass" first); null until wired.
    GUIConnectionTypes::IInputParams* m_HostInputParams = nullptr;

private:
    // The program name and the preset path of a state document, under the preset lock.
    void ReadPresetFields(const Serialization::IReadDataStream& stream);
    // Applies the recorded program change with the stored bank and program.
    void ApplyProgramChange();
    // Construction's scans: the factory presets once, then the user presets.
    void ScanPresets();
    void RegisterListeners();
    void InitCustomPropertyItems();
    void DisconnectInputItems();
};

} // namespace Morvane::Audio::Plugin
