/*
 * Builds the plug-in core from a creation record, runs its timer work and takes it apart again.
 * Construction goes from plain values through custom-property set-up, settings and preset scans to
 * the message-loop thread, and registers timers only after that, because their callbacks read what
 * came before. Afterwards the timers and the editor's idle command share the upkeep: freeing
 * replaced input values, applying recorded program changes and refreshing outputs while the host
 * is silent. Shutdown goes the other way and silences timers and listeners before it deletes the
 * filter they lead to.
 */
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Morvane/Audio/DSP/IOutputDataSync.h"
#include "Morvane/Audio/Plugin/CAudioPluginCustomPropertyInit.h"
#include "Morvane/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Morvane/Audio/Plugin/IMetadataConnect.h"
#include "Morvane/Audio/Plugin/IPreferencesConnect.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CMTSharedMetadata.h"
#include "Morvane/System/CThread.h"

#include <memory>

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::CParamInfo;

// The one item of the core's own parameter collection, as the collection takes it over.
CParamInfo** CreateBypassInfos()
{
    const CParamInfo bypass(
        DataModel::Objects::Boolean, 0.0, 1.0, 0.0, CAudioPluginInternalsBase::kBypassName, "", "",
        new DataModel::Objects::CEnumToText(CAudioPluginInternalsBase::kBypassValueTexts, 0));
    // The array holds one entry, matching the count of 1 that the constructor passes to the
    // collection along with it; a further parameter needs both changed.
    return new CParamInfo* [1] { new CParamInfo(bypass) };
}

// Accepts a null listener because the input-change command may never have been wired. The relay is
// a member of the core and the input-change command comes from the host wrapper, so neither is
// freed here.
void Disconnect(Core::IEventProvider& event, Core::ICommand* listener)
{
    if (listener != nullptr)
    {
        event.Disconnect(listener, false);
    }
}

// Takes no lock of its own: a caller whose action uses an item's current value must hold the lock
// that guards the items. The action is generic because each kind of collection has its own item
// type.
template <class Factories, class Action>
void ForEachItem(Factories& factories, Action action)
{
    for (int index = 0; index < factories.GetCount(); ++index)
    {
        action(factories.m_Vector[index]);
    }
}

// Returns a borrowed pointer, or null when the factory has no item. It lasts only as long as the
// item keeps that value, so use it under the input-objects lock or before other threads can see
// the item.
template <class Factory>
DataModel::Objects::IDynamicPropertyValue* GetCurrentValue(Factory& factory)
{
    auto* item = factory.GetItem();
    if (item == nullptr)
    {
        return nullptr;
    }
    // The item holds the object it was built with, not a constant one.
    return const_cast<DataModel::Objects::IDynamicPropertyValue*>(&item->Get());
}

// A null value, or one that does not offer the preferences interface, is passed over.
void DisconnectPreferences(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
    {
        return;
    }
    if (IPreferencesConnect* preferences = QueryPropertyValueInterface<IPreferencesConnect>(*value))
    {
        preferences->Disconnect();
    }
}

} // namespace

DataModel::Objects::ICustomPropertyInit* CAudioPluginInternalsBase::CAudioCustomPropInitFactory::Create()
{
    return new CAudioPluginCustomPropertyInit(m_Core);
}

// Has to be static: CAudioPluginInternals calls it to compute an argument for the base
// constructor, when no object exists yet.
CAudioPluginInternalsBase::IStaticSettings*
CAudioPluginInternalsBase::GetStaticSettings(const IPackageInfo* packageInfo)
{
    return &TAudioPluginConfig<CAudioPluginDllFilePaths>::GetInstance(packageInfo);
}

// The filter must not be null, as the initialisers already read it. Members are built in the order
// of their declaration, not of this list, and several depend on it: the muxed input list needs the
// "Bypass" item, and the countdowns are sized from that list. A filter with 3 input parameters
// gives 4 countdowns, index 0 being "Bypass". A last sent value of -1 equals no controller value,
// which run from 0 to 127.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(const AudioPluginCreationInfo& info,
                                                     IStaticSettings* staticSettings,
                                                     System::ITimerProvider* timerProvider)
    : m_Filter(info.filter), m_Editor(info.editor), m_BypassInfo(1, CreateBypassInfos()),
      m_InputParamsInfo(&m_BypassInfo, &info.filter->GetInputParamsInfo()),
      m_OutputParamsInfo(&info.filter->GetOutputParamsInfo()),
      m_MIDIController(m_InputParamsInfo.GetCount(), m_OutputParamsInfo->GetCount()),
      m_MIDIEditCountdowns(static_cast<std::size_t>(m_InputParamsInfo.GetCount()), 0),
      m_LastCCSent(static_cast<std::size_t>(m_OutputParamsInfo->GetCount()), -1), m_History(this),
      m_StaticSettings(staticSettings), m_PackageInfo("", "", ""), m_ProgramName(kDefaultProgramName),
      m_InputCurves(info.filter->GetInputCurvesInfo(), &m_InputObjectsLock),
      m_InputStrings(info.filter->GetInputStringsInfo(), &m_InputObjectsLock),
      m_InputSurfaces(info.filter->GetInputSurfacesInfo(), &m_InputObjectsLock),
      m_InputCustomProperties(info.filter->GetInputCustomPropertiesInfo(), &m_InputObjectsLock),
      m_OutputCurves(info.filter->GetOutputCurvesInfo(), info.filter->GetOutputCurvesValues(),
                     &m_OutputObjectsLock),
      m_OutputStrings(info.filter->GetOutputStringsInfo(), info.filter->GetOutputStringsValues(),
                      &m_OutputObjectsLock),
      m_OutputSurfaces(info.filter->GetOutputSurfacesInfo(), info.filter->GetOutputSurfacesValues(),
                       &m_OutputObjectsLock),
      m_OutputCustomProperties(info.filter->GetOutputCustomPropertiesInfo(),
                               info.filter->GetOutputCustomPropertiesValues(), &m_OutputObjectsLock),
      m_FactoryPresetsTree(kFactoryPresetsName), m_UserPresetsTree(kUserPresetsName),
      m_Configuration(info.configuration),
      m_TimerProvider(timerProvider != nullptr ? timerProvider : &m_MessageLoop),
      m_IdleCommand(this, &CAudioPluginInternalsBase::RunIdleCommand),
      m_StateChangedRelay(this, &CAudioPluginInternalsBase::NotifyStateChanged),
      m_CustomPropInitFactory(this), m_PluginModel(info.extendModelFactory)
{
    // Set before RegisterListeners, since the control-change handlers read these two flags and
    // another thread may trigger them once they are connected.
    m_MIDIInputUsesDefaults.SetValue(true);
    m_MIDIOutputUsesDefaults.SetValue(true);
    m_ConnectedInputChannels.SetValue(0);
    m_ConnectedOutputChannels.SetValue(0);
    m_InputBusses.SetValue(0);
    m_OutputBusses.SetValue(0);
    m_SampleRate.SetValue(0.0);
    m_MaxBlockSize.SetValue(0.0);
    // While this flag is up, the idle output timer leaves the outputs alone.
    SetProcessingBusy(true);

    {
        // "Bypass" keeps its own copy of the metadata; the temporary goes at the end of this scope.
        DataModel::Objects::CMTSharedMetadata metadata;
        metadata.AddLockedDefinition();
        dynamic_cast<CParamInfo&>(m_BypassInfo.GetItem(0)).SetMetadata(&metadata);
    }

    if (info.packageInfo != nullptr)
    {
        // The copy lets m_GUIPackageInfo point at storage of the core itself instead of the
        // caller's record.
        m_PackageInfo.CopyFrom(*info.packageInfo);
        m_GUIPackageInfo = &m_PackageInfo;
    }

    const CParamInfos& privateInfos = m_Filter->GetPrivateOutputParamsInfo();
    m_PrivateOutputParams.m_Vector.Resize(privateInfos.GetCount(), true);
    // Every private output starts at its info's default, so it has a defined value before the
    // filter has produced one.
    for (int index = 0; index < privateInfos.GetCount(); ++index)
    {
        DataModel::Objects::CMTCaptureParam& param = m_PrivateOutputParams.m_Vector[index];
        param.GetInfo() = privateInfos.GetItem(index);
        param.SetValue(privateInfos.GetItem(index).GetDefault());
    }

    // Has to come before the message loop starts and timers are registered, because it changes
    // item values in place without the input-objects lock.
    InitCustomPropertyItems();
    RegisterListeners();

    if (info.productInfo != nullptr)
    {
        m_ProductInfo = new DSP::CFilterProductInfo(*info.productInfo);
    }

    m_Variations.Resize(*m_Filter, kVariationSlots);
    m_Variations.InitializeFromDefaults(*m_Filter, kVariationSlots);

    m_History.SetMaxSnapshots(m_Configuration.undoHistorySize);
    m_History.SetIncrementalRestore(true);

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    // Goes in before the load and is read back only after it, so a refresh rate that the load sets
    // wins over the product's default.
    defaults.SetDefaultOutputRefreshRate(info.defaultOutputRefreshRate);
    m_StaticSettings->LoadGlobalSettings(m_InputParamsInfo, *m_OutputParamsInfo);
    // The listeners report later changes only; this first copy gives the controller the settings
    // as they stand after the load.
    defaults.CopyInputCCSettings(m_MIDIController.GetInputCCSettings());
    defaults.CopyOutputCCSettings(m_MIDIController.GetOutputCCSettings());

    m_OutputDataSync.SetRefreshRate(defaults.GetOutputRefreshRate());
    // A filter without pacing of its own returns null here, and the core's pacing set above is
    // then the one in use.
    if (DSP::IOutputDataSync* filterSync = m_Filter->GetOutputDataSync())
    {
        filterSync->SetRefreshRate(defaults.GetOutputRefreshRate());
    }

    // Finished before the program-change timer is registered, so a program change cannot be
    // applied to half-filled lists.
    ScanPresets();

    m_UseProcessingLock = m_Filter->GetInternalState() != nullptr;

    // The loop runs even when a subclass supplied another timer provider, and Shutdown stops it in
    // either case.
    m_MessageLoop.Start();

    // Without input objects nothing needs purging: m_PurgeTimer stays null and Shutdown skips it.
    if (HasInputObjects())
    {
        if (m_Configuration.customPropertiesOnIdle)
        {
            // The constructing thread owns the items for now; RunIdleCommand later moves them to
            // the editor's thread.
            const System::ThreadId thread = System::GetCurrentThread();
            ForEachItem(m_InputCustomProperties, [thread](auto& item) { item.SetOwnerThread(thread); });
        }
        m_PurgeTimer = new Core::TCommand<CAudioPluginInternalsBase>(
            this, &CAudioPluginInternalsBase::PurgeReleasedInputValues);
        m_TimerProvider->AddTimer(kPurgePeriod, m_PurgeTimer);
    }

    const DSP::IProcessInfo& processInfo = m_Filter->GetProcessInfo();
    // From here GetAudioInitInfo reports the filter's own channel counts, while busses, sample
    // rate and block size are still 0.
    m_ConnectedInputChannels.SetValue(processInfo.GetInputs().GetCount());
    m_ConnectedOutputChannels.SetValue(processInfo.GetOutputs().GetCount());

    // The relay is connected late, so that values set up earlier in construction are not announced
    // as changes to the savable state.
    Core::ICommand* relay = &m_StateChangedRelay;
    auto connectRelay = [relay](auto& item) { item.GetValueChangedEvent().Connect(relay); };
    ForEachItem(m_InputStrings, connectRelay);
    ForEachItem(m_InputCurves, connectRelay);
    ForEachItem(m_InputSurfaces, connectRelay);
    ForEachItem(m_InputCustomProperties, connectRelay);
    if (m_Editor != nullptr)
    {
        m_Editor->GetStateChangedEvent().Connect(relay);
    }
    m_PluginModel.GetPersistentObjectChangedEvent()->Connect(relay);

    m_IdleOutputTimer =
        new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::RunIdleOutputTimer);
    // Ticks that come before the output-refresh command is wired and the core initialised return
    // at once.
    m_TimerProvider->AddTimer(kIdleOutputPeriod, m_IdleOutputTimer);
    // The option picks the one consumer of recorded program changes: this timer, or RunIdleCommand
    // on the editor's thread.
    if (!m_Configuration.programChangeOnIdle)
    {
        m_ProgramChangeTimer = new Core::TCommand<CAudioPluginInternalsBase>(
            this, &CAudioPluginInternalsBase::RunProgramChangeTimer);
        m_TimerProvider->AddTimer(kProgramChangePeriod, m_ProgramChangeTimer);
    }
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // Leaves m_Filter null, so the delete below does nothing for it. The editor is still alive at
    // this point and has been told to drop its connections.
    Shutdown();
    delete m_Editor;
    m_Editor = nullptr;
    delete m_Filter;
    m_Filter = nullptr;
    delete m_ProductInfo;
    m_ProductInfo = nullptr;
    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    // The control-change listeners stay connected until now; their handlers use just the MIDI
    // controller, the follow-defaults flags and the shared settings, none of which Shutdown takes
    // away.
    defaults.GetInputCCSettingsChangedEvent()->Disconnect(m_InputCCSettingsListener, true);
    defaults.GetOutputCCSettingsChangedEvent()->Disconnect(m_OutputCCSettingsListener, true);
    defaults.GetOutputRefreshRateChangedEvent()->Disconnect(m_OutputRefreshRateListener, true);
}

void CAudioPluginInternalsBase::InitCustomPropertyItems()
{
    // The initializer serves values created from now on. The value an item already holds was made
    // before it was installed, so the last step initialises that one directly.
    ForEachItem(m_InputCustomProperties,
                [this](auto& item)
                {
                    DataModel::Objects::ICustomPropertyInit* init = m_CustomPropInitFactory.Create();
                    item.SetPostCreateCommand(init);
                    init->Connect(&item.GetInfo());
                    // Connected in place: no other thread sees the item yet, and a connected copy would
                    // compare equal to the value it replaces, so setting it would keep the old one.
                    InitDynamicPropertyValueFromPluginModel(GetCurrentValue(item), &item.GetInfo(),
                                                            &m_PluginModel, nullptr);
                });
}

// The default settings are shared by the instances of the process, so a change made through one
// instance reaches the others, on the thread that made it. The command pointers are kept because
// disconnecting needs the same objects.
void CAudioPluginInternalsBase::RegisterListeners()
{
    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    m_InputCCSettingsListener = new Core::TCommand<CAudioPluginInternalsBase>(
        this, &CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged);
    defaults.GetInputCCSettingsChangedEvent()->Connect(m_InputCCSettingsListener);
    m_OutputCCSettingsListener = new Core::TCommand<CAudioPluginInternalsBase>(
        this, &CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged);
    defaults.GetOutputCCSettingsChangedEvent()->Connect(m_OutputCCSettingsListener);
    m_OutputRefreshRateListener = new Core::TCommand<CAudioPluginInternalsBase>(
        this, &CAudioPluginInternalsBase::OnOutputRefreshRateChanged);
    defaults.GetOutputRefreshRateChangedEvent()->Connect(m_OutputRefreshRateListener);
}

// Parameters do not count: only these four kinds keep replaced values that wait for a purge.
bool CAudioPluginInternalsBase::HasInputObjects() const
{
    return m_InputStrings.GetCount() > 0 || m_InputCurves.GetCount() > 0 || m_InputSurfaces.GetCount() > 0 ||
           m_InputCustomProperties.GetCount() > 0;
}

// The flag is a plain bool inside the lock object. C++ requires that, while an atomic_ref to an
// object exists, it is accessed only through such references, so read and write it through this
// pair of methods alone.
bool CAudioPluginInternalsBase::IsProcessingBusy() const
{
    return std::atomic_ref<bool>(m_UpdateLock.m_Value).load();
}

void CAudioPluginInternalsBase::SetProcessingBusy(bool busy)
{
    std::atomic_ref<bool>(m_UpdateLock.m_Value).store(busy);
}

DSP::AudioInitInfo CAudioPluginInternalsBase::GetAudioInitInfo() const
{
    DSP::AudioInitInfo init;
    init.sampleRate = m_SampleRate.GetValue();
    // The cast truncates, so adding 0.5 rounds a non-negative size to the nearest integer: 511.6
    // becomes 512.1 and then 512.
    init.maxBlockSize = static_cast<std::int32_t>(m_MaxBlockSize.GetValue() + 0.5);
    init.inputChannels = m_ConnectedInputChannels.GetValue();
    init.outputChannels = m_ConnectedOutputChannels.GetValue();
    init.inputBusses = m_InputBusses.GetValue();
    init.outputBusses = m_OutputBusses.GetValue();
    return init;
}

// Runs on the thread that raised the relayed event, which may be the plug-in model's, so listeners
// must not assume the main thread.
void CAudioPluginInternalsBase::NotifyStateChanged()
{
    m_StateChangedEvent.Notify();
}

// An instance that no longer follows the defaults keeps its own control-change map.
void CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged()
{
    if (m_MIDIInputUsesDefaults.GetValue())
    {
        GetDefaultSettings().CopyInputCCSettings(m_MIDIController.GetInputCCSettings());
    }
}

// The output side has a separate flag, so one direction can follow the defaults while the other
// does not.
void CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged()
{
    if (m_MIDIOutputUsesDefaults.GetValue())
    {
        GetDefaultSettings().CopyOutputCCSettings(m_MIDIController.GetOutputCCSettings());
    }
}

void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    const double rate = GetDefaultSettings().GetOutputRefreshRate();
    // Asked for at each change, with a test for the null that Shutdown leaves behind. Exactly one
    // pacing gets the new rate: the filter's if it exists, otherwise the core's.
    DSP::IOutputDataSync* filterSync = m_Filter != nullptr ? m_Filter->GetOutputDataSync() : nullptr;
    if (filterSync != nullptr)
    {
        filterSync->SetRefreshRate(rate);
    }
    else
    {
        m_OutputDataSync.SetRefreshRate(rate);
    }
}

void CAudioPluginInternalsBase::PurgeReleasedInputValues()
{
    // Each purge takes the item's own lock and does nothing on a thread other than the item's owner.
    auto purge = [](auto& item) { item.PurgeReleasedValues(); };
    ForEachItem(m_InputStrings, purge);
    ForEachItem(m_InputCurves, purge);
    ForEachItem(m_InputSurfaces, purge);
    // With this option the items belong to the editor's thread, and RunIdleCommand purges them
    // there.
    if (!m_Configuration.customPropertiesOnIdle)
    {
        ForEachItem(m_InputCustomProperties, purge);
    }
}

void CAudioPluginInternalsBase::RunIdleCommand()
{
    if (m_Configuration.customPropertiesOnIdle)
    {
        const System::ThreadId thread = System::GetCurrentThread();
        ForEachItem(m_InputCustomProperties,
                    [thread](auto& item)
                    {
                        // Ownership is claimed on each call, because the purge that follows works
                        // only on the owning thread and the constructor had named its own.
                        item.SetOwnerThread(thread);
                        item.PurgeReleasedValues();
                    });
    }
    std::int32_t pending = 1;
    // The request is cleared before it is applied, so one recorded during ApplyProgramChange sets
    // the flag to 1 again and is served on a later call.
    if (m_Configuration.programChangeOnIdle && m_ProgramPending.compare_exchange_strong(pending, 0))
    {
        ApplyProgramChange();
    }
}

void CAudioPluginInternalsBase::RunProgramChangeTimer()
{
    // Must be 1 at each attempt: a failed exchange overwrites it with the value found, and a retry
    // with that 0 would match an empty request.
    std::int32_t pending = 1;
    if (m_ProgramPending.compare_exchange_strong(pending, 0))
    {
        ApplyProgramChange();
    }
}

void CAudioPluginInternalsBase::RunIdleOutputTimer()
{
    if (m_OutputRefreshCommand == nullptr || !m_Initialized.load() || m_LoadingState.load())
    {
        return;
    }
    // Reading also clears the flag, so each tick learns only of activity since the previous one.
    if (m_RecentlyActive.exchange(false))
    {
        m_IdleTicks = 0;
    }
    else if (IsProcessingBusy())
    {
        // At 50 ms a tick, 29 silent ticks make 1450 and change nothing; the 30th makes 1500 and
        // passes. If the lock is taken just then, the count stands and the next tick tries again.
        ++m_IdleTicks;
        // The host stopped calling without ending its update bracket: after a while of silence the
        // timer takes over the refreshes.
        if (m_IdleTicks * kIdleOutputPeriod >= kIdleRefreshDelay && m_UpdateLock.TryLock())
        {
            m_IdleTicks = 0;
            // Once the flag is down, the code below can refresh within this same tick.
            SetProcessingBusy(false);
            m_UpdateLock.Unlock();
        }
    }
    else
    {
        // The host is outside its bracket, so a later busy spell has to be silent for the full
        // delay again.
        m_IdleTicks = 0;
    }

    // Only tries the lock: a tick that finds it held gives up instead of making the timer thread
    // wait, and the next one comes 50 ms later.
    if (IsProcessingBusy() || !m_UpdateLock.TryLock())
    {
        return;
    }
    // Processing may have begun between the check and the lock.
    if (!IsProcessingBusy())
    {
        RefreshOutputsWhenIdle();
    }
    m_UpdateLock.Unlock();
}

// Needs a live filter for the output values at its end, so Shutdown calls it before deleting the
// filter.
void CAudioPluginInternalsBase::DisconnectInputItems()
{
    Core::ICommand* relay = &m_StateChangedRelay;
    Core::ICommand* inputChange = m_InputChangeCommand;
    auto disconnect = [relay, inputChange](auto& item)
    {
        Disconnect(item.GetValueChangedEvent(), inputChange);
        Disconnect(item.GetValueChangedEvent(), relay);
    };
    ForEachItem(m_InputStrings, disconnect);
    ForEachItem(m_InputCurves, disconnect);
    ForEachItem(m_InputSurfaces, disconnect);

    // Keeps the borrowed value pointers valid during the loop. The lock is recursive, so item
    // calls that take it again on this thread do not block.
    Core::CAutoLock lock(m_InputObjectsLock);
    ForEachItem(m_InputCustomProperties,
                [&disconnect](auto& item)
                {
                    disconnect(item);
                    DataModel::Objects::IDynamicPropertyValue* value = GetCurrentValue(item);
                    DisconnectPreferences(value);
                    if (value != nullptr)
                    {
                        if (IMetadataConnect* metadata =
                                QueryPropertyValueInterface<IMetadataConnect>(*value))
                        {
                            metadata->Disconnect();
                        }
                    }
                });
    // The output items refer to the filter's own value objects.
    const auto& outputValues = m_Filter->GetOutputCustomPropertiesValues();
    for (int index = 0; index < outputValues.GetCount(); ++index)
    {
        DisconnectPreferences(
            const_cast<DataModel::Objects::IDynamicPropertyValue*>(&outputValues.GetValue(index)));
    }
}

void CAudioPluginInternalsBase::Shutdown()
{
    // The destructor calls this again after an explicit shut-down. A plain flag is enough because
    // both calls belong to the host's main thread.
    if (m_ShutDown)
    {
        return;
    }
    // Timers go first, since their callbacks use the filter and items taken apart below. Pointers
    // to the members are walked so that each can be nulled; those never registered are still null
    // and are skipped.
    for (Core::ICommand** timer : {&m_PurgeTimer, &m_IdleOutputTimer, &m_ProgramChangeTimer})
    {
        if (*timer != nullptr)
        {
            m_TimerProvider->RemoveTimer(*timer, true);
            *timer = nullptr;
        }
    }
    m_MessageLoop.Stop();

    DisconnectInputItems();
    // The command belongs to the host wrapper, so the core keeps no pointer to it past this step.
    m_OutputRefreshCommand.store(nullptr);

    if (m_Editor != nullptr)
    {
        Disconnect(m_Editor->GetStateChangedEvent(), &m_StateChangedRelay);
        // The editor outlives the filter, as only the destructor deletes it, so it has to let go
        // of its connections here.
        m_Editor->Connect(nullptr);
    }

    // A refresh-rate change on another thread would reach the filter's own pacing: stop listening before
    // the filter goes. The disconnection waits for a notification that is running.
    Core::ICommand* rateListener = m_OutputRefreshRateListener;
    GetDefaultSettings().GetOutputRefreshRateChangedEvent()->Disconnect(rateListener, false);
    delete m_Filter;
    m_Filter = nullptr;
    m_Variations.ReleaseValues();

    // Released here, every replaced custom-property value goes, whichever thread owned its item.
    const bool customPropertiesOnIdle = m_Configuration.customPropertiesOnIdle;
    // Lowered for the one purge below, which otherwise passes over custom properties, and put back
    // so that GetConfiguration shows the configured value.
    m_Configuration.customPropertiesOnIdle = false;
    ForEachItem(m_InputCustomProperties, [](auto& item) { item.ClearOwnerThread(); });
    PurgeReleasedInputValues();
    m_Configuration.customPropertiesOnIdle = customPropertiesOnIdle;

    // The relay comes off first, so a change raised while the models are released does not reach
    // the state-changed event.
    Disconnect(*m_PluginModel.GetPersistentObjectChangedEvent(), &m_StateChangedRelay);
    // The scripted models go with the connections.
    m_PluginModel.SetGUIConnections(nullptr);

    m_ShutDown = true;
}

} // namespace Morvane::Audio::Plugin
