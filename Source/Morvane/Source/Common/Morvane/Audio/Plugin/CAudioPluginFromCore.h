#pragma once

#include "Morvane/Audio/DSP/CEmptyStream.h"
#include "Morvane/Audio/DSP/CFilterBypassManager.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CPluginEditor.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Containers/TVectorMapper.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Audio::Plugin
{

// Presents a plug-in core as a hosted plug-in: its state, presets, audio engine and editor through the
// interfaces the hosting side uses for every plug-in format, so that the whole core runs without a
// host. It owns the core and the editor face; the core keeps owning its editor object.
//
// Threads: Process runs on the caller's audio thread; Init, Start, Stop, Reset, SetBypass and
// SetParameter may come from another thread. Filter calls go through the core's processing lock, the
// output-object update only tries the core's output lock, and the bypass-changed event fires on the
// thread that changed the bypass.
class CAudioPluginFromCore : public virtual IAudioPlugin
{
public:
    using CParameters = Core::TNCDynamicVector<DataModel::Objects::CCaptureParam>;

    // The core's audio engine as an IAudioProcessor: one capture object per input parameter ("Bypass"
    // first) followed by one per output parameter of the filter, the stream maps of a block and the
    // bypass switch. Init sizes everything a block needs, so Process allocates nothing for blocks up to
    // the maximum block size.
    class CAudioProcessor : public virtual IAudioProcessor, private CAudioPluginInternalsBase::IBlockOutputs
    {
    public:
        // Wires the core to the parameters and loads its default state.
        explicit CAudioProcessor(CAudioPluginInternalsBase* core);
        CAudioProcessor(const CAudioProcessor&) = delete;
        CAudioProcessor& operator=(const CAudioProcessor&) = delete;
        // Shuts the core down.
        ~CAudioProcessor() override;

        const DSP::IProcessInfo& GetProcessInfo() const override;
        const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
        std::int32_t GetTailSamples() const override;
        std::int32_t GetLatencySamples() const override;
        void Init(double sampleRate, const DSP::CProcessSetup& setup) override;
        void Start() override;
        void Process(const DSP::CProcessContext& context) override;
        void Reset() override;
        void Stop() override;
        void SetBypass(bool bypass) override;
        bool GetBypass() const override { return m_Bypass.load(); }
        Core::IEventProvider* GetBypassChangedEvent() override { return &m_BypassChangedEvent; }
        const ConstParameters& GetConstParameters() const override { return m_ConstParameters; }
        Parameters& GetParameters() override { return m_AllParameters; }
        void SetParameter(std::int32_t index, double value) override;

        // Blocks whose connected inputs all stay within this magnitude go through the filter's
        // without-input path.
        static constexpr float kSilenceThreshold = 1e-10f;

    private:
        using CInputParametersView = Containers::TVectorAdapter<
            DataModel::Objects::CCaptureParam,
            DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>, CParameters>;
        using COutputParametersView = Containers::TVectorAdapter<
            DataModel::Objects::CCaptureParam,
            DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>, CParameters>;
        using CConstParametersView = Containers::TConstVectorAdapter<
            DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>,
            DataModel::Objects::CCaptureParam, CParameters>;

        bool IsBypassParameterOn() const;
        // Copies the filter's output values into the output parameters.
        void RefreshOutputParameters();
        // The idle output refresh of the core runs this.
        void OnOutputRefresh();
        void OnBypassParameterChanged();
        // The outputs refreshed outside a block (Init, Start): values and output objects, no MIDI.
        void RefreshOutputs();
        // The block's paced refresh: the output values and, with a MIDI target, their control changes.
        void PublishOutputParams(const DSP::CProcessContext& context) override;
        void SendOutputCCEvents(MIDI::IMIDITarget& target);
        void HandleMIDIInput(const Containers::IConstVector<MIDI::IConstMIDIEvent>& events);
        bool IsSilent(const DSP::CProcessContext& context) const;
        void MapInputs(const DSP::CProcessContext& context, DSP::CProcessContext& copy);
        void MapOutputs(const DSP::CProcessContext& context, DSP::CProcessContext& copy);

        CAudioPluginInternalsBase* m_Core;
        std::int32_t m_InputsCount;
        std::int32_t m_OutputsCount;
        CParameters m_Parameters;
        CInputParametersView m_InputParameters;
        COutputParametersView m_OutputParameters;
        CInputParametersView m_AllParameters;
        CConstParametersView m_ConstParameters;
        Containers::TVectorMapper<DSP::IAudioStream> m_InputMapper;
        Containers::TVectorMapper<DSP::IAudioStream> m_OutputMapper;
        DSP::CDynamicAudioStreams m_ScratchOutputs;
        // Stands for the configuration's inputs that a block does not connect.
        DSP::CEmptyStreams m_SilentInputs{1, 0};
        CMIDICCMessage m_CCMessage;
        Core::TCommand<CAudioProcessor> m_OutputRefreshCommand;
        double m_SampleRate = 0.0;
        // The set-up of the last Init with applyDefaults cleared; Start initialises the core with it.
        DSP::CProcessSetup m_Setup{true, -1, 2, -1, -1, -1};
        std::atomic<bool> m_Bypass{false};
        System::CMTEventProvider m_BypassChangedEvent;
        Core::TCommand<CAudioProcessor> m_BypassCommand;
    };

    // Takes ownership of the core.
    explicit CAudioPluginFromCore(CAudioPluginInternalsBase* core);
    CAudioPluginFromCore(const CAudioPluginFromCore&) = delete;
    CAudioPluginFromCore& operator=(const CAudioPluginFromCore&) = delete;
    // Deletes the editor face, shuts the core down and deletes it.
    ~CAudioPluginFromCore() override;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override;
    IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    IPluginEditor* GetEditor() override { return m_Editor; }
    Containers::IVector<IPreset>& GetPresets() override;
    System::IFileLoader* GetPresetFileReader() override { return nullptr; }
    System::IFileSaver* GetPresetFileWriter() override { return nullptr; }

    CAudioPluginInternalsBase& GetCore() { return *m_Core.Get(); }

private:
    Core::TOwnership<CAudioPluginInternalsBase> m_Core;
    CAudioProcessor m_Processor;
    CPluginEditor* m_Editor = nullptr;
};

} // namespace Morvane::Audio::Plugin
