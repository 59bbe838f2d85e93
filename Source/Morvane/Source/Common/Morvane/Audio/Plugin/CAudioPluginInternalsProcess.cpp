// The processing road of the plug-in core: wiring to the host's parameter views and to the editor,
// initialisation, the per-block input synchronisation, the paced output copies, stopping and the resets.

#include "Morvane/Audio/DSP/CDSPStateProperty.h"
#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/DSP/IOutputDataSync.h"
#include "Morvane/Audio/DSP/ISampleRate.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/DataModel/TCaptureKind.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Morvane::Audio::Plugin
{

namespace
{

// Visits the items in rising index order and hands each its position, the same index that the
// callers use for the filter's value slots and change flags. GetCount and GetVector are asked
// again at every step, and an empty collection runs no action.
template <class Factories, class Action>
void ForEachFactory(Factories& factories, Action action)
{
    for (int index = 0; index < factories.GetCount(); ++index)
    {
        action(factories.GetVector()[index], index);
    }
}

// Copies every changed input item of one kind into the pending slots of that kind, under the
// input-objects lock held by the caller. A slot takes its own reference to the item and releases the one
// it held; the item it drops is still parked in its factory, so nothing is freed here.
template <class Factories, class Slots>
bool CollectChangedItems(Factories& factories, Slots& slots, Containers::IVector<Core::IDirty>& flags)
{
    // Every changed item is collected before the result is given; one changed item is enough for
    // true. The slots and flags are reached by the item's index, so both must be at least as long
    // as the factory collection.
    bool changed = false;
    ForEachFactory(factories,
                   [&](auto& factory, int index)
                   {
                       if (!factory.IsDirty())
                       {
                           return;
                       }
                       // Copying the item, flagging its slot and clearing the item's own mark
                       // happen under one hold of the lock. A setter that takes the same lock
                       // therefore comes before all three steps or after them, and its change is
                       // not lost between the copy and the clearing.
                       slots.SetValue(index, factory.GetItem());
                       flags.GetItem(index).SetDirty();
                       factory.ClearDirty();
                       changed = true;
                   });
    return changed;
}

// Points the output items of one kind whose filter marks are set at the filter's current values, under
// the output-objects lock held by the caller.
template <class Factories, class Values>
void ReferenceDirtyOutputs(Factories& factories, const Values& values,
                           Containers::IVector<Core::IDirty>& marks)
{
    ForEachFactory(factories,
                   [&](auto& factory, int index)
                   {
                       Core::IDirty& mark = marks.GetItem(index);
                       if (!mark.IsDirty())
                       {
                           return;
                       }
                       // The filter's mark is consumed here, so the same output is not referenced
                       // again until the filter marks it anew. UpdateOutputs gets here only once
                       // it owns the output-objects lock, so a failed attempt leaves the marks set
                       // for the next one.
                       mark.SetClean();
                       factory.ReferenceValue(values.GetValue(index));
                   });
}

// Fires the value-changed event of every changed output item of one kind, after the output-objects lock
// was released. Without waiting, an item whose flag cannot be cleared now stays changed and is announced
// by the next update.
template <class Factories>
void NotifyChangedOutputs(Factories& factories, System::CCriticalSection& lock, bool wait)
{
    ForEachFactory(factories,
                   [&](auto& factory, int)
                   {
                       if (!factory.IsDirty())
                       {
                           return;
                       }
                       if (wait)
                       {
                           lock.Lock();
                       }
                       else if (!lock.TryLock())
                       {
                           return;
                       }
                       // The flag is cleared before the event fires. A change made while the
                       // listeners run sets it again and is announced by a later update; clearing
                       // afterwards would wipe that newer change. The lock covers just the
                       // clearing and is free again when the listeners are called.
                       factory.ClearDirty();
                       lock.Unlock();
                       factory.NotifyValueChanged();
                   });
}

template <class Factories>
void ResetFactoriesToDefaults(Factories& factories)
{
    // TCaptureKind picks the way to read the default from the type of the item's info, so one
    // template serves strings, curves, surfaces and custom properties. Each value goes through the
    // item's SetValue, the same entry that other changes use.
    ForEachFactory(factories,
                   [](auto& factory, int)
                   {
                       using Kind = DataModel::TCaptureKind<std::decay_t<decltype(factory.GetInfo())>>;
                       factory.SetValue(Kind::GetDefault(factory.GetInfo()));
                   });
}

const DSP::CFilterProductInfo& GetEmptyProductInfo()
{
    // A function-local static is built once, at the first call, and lives until the program ends,
    // so GetProductInfo can return a reference to it.
    static const DSP::CFilterProductInfo empty("", "", "", "", "", 13, "");
    return empty;
}

} // namespace

// Fills the shared record with addresses of the core's own members, so the editor and the plug-in
// model read live values and not a snapshot. The record is itself a member because its address is
// handed on to both, and they may use it after this call returns. A filter must be in place, since
// its process information and internal state are read here.
void CAudioPluginInternalsBase::FillGUIConnections(GUIConnectionTypes::IInputParams* inputParams,
                                                   const GUIConnectionTypes::IOutputParams* outputParams,
                                                   Core::ICommand* inputChangeCommand,
                                                   Core::ICommand* outputRefreshCommand)
{
    CGUIConnections& record = m_GUIConnections;
    record.SetProductInfo(&GetProductInfo());
    record.SetPackageInfo(m_GUIPackageInfo);
    record.SetProcessInfo(&m_Filter->GetProcessInfo());
    record.SetConnectedInputsCount(&m_ConnectedInputChannels);
    record.SetConnectedOutputsCount(&m_ConnectedOutputChannels);
    record.SetInputBussesCount(&m_InputBusses);
    record.SetOutputBussesCount(&m_OutputBusses);
    record.SetInputParams(inputParams);
    record.SetInputStrings(&m_InputStrings);
    record.SetInputCurves(&m_InputCurves);
    record.SetInputSurfaces(&m_InputSurfaces);
    record.SetInputCustomProperties(&m_InputCustomProperties);
    record.SetOutputParams(outputParams);
    record.SetPrivateOutputParams(&m_PrivateOutputParams);
    record.SetOutputStrings(&m_OutputStrings);
    record.SetOutputCurves(&m_OutputCurves);
    record.SetOutputSurfaces(&m_OutputSurfaces);
    record.SetOutputCustomProperties(&m_OutputCustomProperties);
    record.SetPluginModel(&m_PluginModel);
    record.SetStateSerializer(this);
    record.SetHistoryManager(&m_History);
    record.SetMIDIController(&m_MIDIController);
    record.SetDefaultSettings(&GetDefaultSettings());
    record.SetMIDIInputUsesDefaults(&m_MIDIInputUsesDefaults);
    record.SetMIDIOutputUsesDefaults(&m_MIDIOutputUsesDefaults);
    record.SetPresetsManager(this);
    record.SetDataPath(m_StaticSettings->GetDataPath());
    record.SetSampleRate(&m_SampleRate);
    record.SetMaxBlockSize(&m_MaxBlockSize);
    record.SetConfiguration(m_Configuration);
    const bool idleCommand = m_Configuration.customPropertiesOnIdle || m_Configuration.programChangeOnIdle;
    // The idle command is offered if at least one of the two on-idle options is set; with both off
    // the record carries null, which users of the record must expect.
    record.SetIdleCommand(idleCommand ? &m_IdleCommand : nullptr);
    record.SetCustomPropertyInitFactory(&m_CustomPropInitFactory);
    // The core offers itself as the factory of custom properties when the filter has an internal
    // state, because CreateCustomProperty builds its object around that filter.
    record.SetCustomPropertyFactory(m_Filter->GetInternalState() != nullptr ? this : nullptr);
    // Kept for later use: CollectInputChanges reads the host's values through this pointer and
    // ResetInputsToDefaults writes through it. The view must therefore stay alive as long as the
    // core may use it; null means that there are no host parameters.
    m_HostInputParams = inputParams;

    // The editor publishes the plug-in model's objects into its skins, so the models come first.
    m_PluginModel.SetGUIConnections(&record);
    if (m_Editor != nullptr)
    {
        m_Editor->Connect(&record);
    }

    // The four input object kinds report their changes through this command. Host parameters are
    // not connected here; their changes are found by comparing values in CollectInputChanges.
    m_InputChangeCommand = inputChangeCommand;
    if (m_InputChangeCommand != nullptr)
    {
        auto connect = [this](auto& factory, int)
        { factory.GetValueChangedEvent().Connect(m_InputChangeCommand); };
        ForEachFactory(m_InputStrings, connect);
        ForEachFactory(m_InputCurves, connect);
        ForEachFactory(m_InputSurfaces, connect);
        ForEachFactory(m_InputCustomProperties, connect);
    }
    // Stored atomically because RefreshOutputsWhenIdle loads it without taking a lock. Null is a
    // valid value and means that no refresh is run.
    m_OutputRefreshCommand.store(outputRefreshCommand);
}

// Each call makes a new object. It is handed the address of the core's processing lock, the one
// CProcessingLock takes, so that access to the filter's state can be kept apart from processing.
ICustomPropertyFactory::ICustomProperty* CAudioPluginInternalsBase::CreateCustomProperty()
{
    return new CDSPStateProperty(m_Filter, &m_ProcessingLock);
}

// Product information set on the core wins over the filter's own, and the empty record is the last
// resort. The result is a reference in all three cases, so callers need no null test, even before
// a filter exists.
const DSP::IConstFilterProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_ProductInfo != nullptr)
    {
        return *m_ProductInfo;
    }
    if (m_Filter != nullptr)
    {
        return m_Filter->GetProductInfo();
    }
    return GetEmptyProductInfo();
}

// A filter that brings its own pacing object decides when outputs are due; otherwise the core's
// object does. AfterBlock and RefreshOutputsWhenIdle count samples into the core's object only in
// that second case.
DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    DSP::IOutputDataSync* filterSync = m_Filter != nullptr ? m_Filter->GetOutputDataSync() : nullptr;
    return filterSync != nullptr ? *filterSync : m_OutputDataSync;
}

// Prepares the core in a fixed order inside one update bracket: rates and sizes, the default
// state, the filter, the bypass, the custom values, and last the first exchange of inputs and
// outputs. The filter is initialised before it receives input values, and its outputs are read
// only after that, so they answer to the current inputs.
void CAudioPluginInternalsBase::Initialize(double sampleRate, const DSP::CProcessSetup& setup)
{
    BeginUpdate();
    m_SampleRate.SetValue(sampleRate);
    m_MaxBlockSize.SetValue(setup.maxBlockSize > 0 ? static_cast<double>(setup.maxBlockSize) : 0.0);
    // The reload is counted in samples, with one maximum block added on top and the fraction cut
    // off. If the gesture constant were 0.5, a rate of 48000 and blocks of 512 would give 24000 +
    // 512 = 24512.
    m_CountdownReload =
        static_cast<std::int32_t>(kMIDIEditGestureSeconds * sampleRate + m_MaxBlockSize.GetValue());

    if (m_Filter != nullptr)
    {
        m_Variations.Resize(*m_Filter, setup.variationSlots);
    }
    m_OutputDataSync.SetSampleRate(sampleRate);

    if (setup.applyDefaults)
    {
        // The default state: the default preset, or the defaults when there is none.
        LoadDefaultPreset();
    }

    if (m_Filter != nullptr)
    {
        DSP::CProcessSetup filterSetup = setup;
        // LoadDefaultPreset has already put the defaults into the core's inputs, and
        // PushInputChanges sends them further down. The copied set-up has the option turned off,
        // so the filter is not asked to apply defaults a second time.
        filterSetup.applyDefaults = false;
        {
            CProcessingLock lock(*this);
            m_Filter->Initialize(sampleRate, filterSetup);
        }
        const DSP::IIOConfiguration& configuration = m_Filter->GetCurrentIOConfiguration();
        // Only -1 asks for the count of the filter's current configuration. Any other number, 0
        // included, is taken as the host's actual connection.
        m_ConnectedInputChannels.SetValue(setup.inputsCount != -1 ? setup.inputsCount
                                                                  : configuration.GetInputs().GetCount());
        m_ConnectedOutputChannels.SetValue(setup.outputsCount != -1 ? setup.outputsCount
                                                                    : configuration.GetOutputs().GetCount());
        m_InputBusses.SetValue(configuration.GetInputBusses().GetCount());
        m_OutputBusses.SetValue(configuration.GetOutputBusses().GetCount());
    }

    m_BypassManager.Setup(m_Filter, sampleRate, setup.maxBlockSize);
    m_BypassManager.SetFadeTime(kBypassFadeTime);

    // Both flags go back before the first push. The first makes CollectInputChanges hand over the
    // complete state even if no value differs; the second makes the first block take its values at
    // once and not ramp from those of the earlier run.
    m_InputValuesPushed = false;
    m_AudioProcessed = false;

    ReinitializeCustomPropertyValues(sampleRate);

    if (m_Filter != nullptr)
    {
        PushInputChanges();
        {
            CProcessingLock lock(*this);
            m_Filter->RefreshOutputParams();
        }
        // Waiting is accepted here, so the first outputs are in place when initialisation ends;
        // the calls from ProcessBlock and RefreshOutputsWhenIdle give up when the lock is taken.
        UpdateOutputs(true);
    }

    // MIDI controller values run from 0 to 127, so -1 equals none of them and no remembered value
    // can pass for one already sent.
    std::fill(m_LastCCSent.begin(), m_LastCCSent.end(), -1);
    m_Initialized.store(true);
    EndUpdate();
}

void CAudioPluginInternalsBase::ReinitializeCustomPropertyValues(double sampleRate)
{
    using DataModel::Objects::IDynamicPropertyValue;
    // The copies are published after the input-objects lock is released: publishing takes the item's
    // set lock, which the item's other setters take before the input-objects lock.
    std::vector<std::pair<int, IDynamicPropertyValue*>> replacements;
    {
        Core::CAutoLock lock(m_InputObjectsLock);
        const DSP::AudioInitInfo init = GetAudioInitInfo();
        ForEachFactory(m_InputCustomProperties,
                       [&](auto& factory, int index)
                       {
                           auto* item = factory.GetItem();
                           if (item == nullptr)
                           {
                               return;
                           }
                           // The item holds the object it was built with, not a constant one.
                           auto& value = const_cast<IDynamicPropertyValue&>(item->Get());
                           // Values that care about neither the sample rate nor the audio set-up
                           // are left alone, which saves a clone and a needless replacement.
                           if (QueryPropertyValueInterface<DSP::ISampleRate>(value) == nullptr &&
                               QueryPropertyValueInterface<DSP::IAudioInit>(value) == nullptr)
                           {
                               return;
                           }
                           // The changes are made on a clone, so the value already published is
                           // not altered under its readers. The unique_ptr frees the clone unless
                           // it is released into the replacement list.
                           std::unique_ptr<IDynamicPropertyValue> copy(value.Clone());
                           if (copy == nullptr)
                           {
                               return;
                           }
                           bool rateChanged = false;
                           if (auto* rate = QueryPropertyValueInterface<DSP::ISampleRate>(*copy))
                           {
                               // The rate is set before Init, so a value with both interfaces is
                               // initialised at its new rate. A value with only the rate interface
                               // is replaced when the rate differs: from 44100 to 48000 it is,
                               // from 48000 to 48000 its clone is dropped.
                               if (rate->GetSampleRate() != sampleRate)
                               {
                                   rate->SetSampleRate(sampleRate);
                                   rateChanged = true;
                               }
                           }
                           auto* audioInit = QueryPropertyValueInterface<DSP::IAudioInit>(*copy);
                           if (audioInit != nullptr)
                           {
                               audioInit->Init(init);
                           }
                           if (audioInit != nullptr || rateChanged)
                           {
                               replacements.emplace_back(index, copy.release());
                           }
                       });
    }
    for (const auto& [index, copy] : replacements)
    {
        // The replaced value waits in the item's replaced list until nothing holds it.
        m_InputCustomProperties.GetVector()[index].AdoptValue(copy);
    }
}

// Sends pending inputs straight to the filter, outside a block and without ramps, as Initialize
// and RefreshOutputsWhenIdle need. Both callers check that a filter exists, since this method uses
// it unchecked. The processing lock is taken for SetInputValues only, after collection has
// finished, so it is not held together with the input-objects lock.
void CAudioPluginInternalsBase::PushInputChanges()
{
    if (const DSP::IConstFilterProperties* changes = CollectInputChanges())
    {
        m_InputValuesPushed = true;
        {
            CProcessingLock lock(*this);
            m_Filter->SetInputValues(*changes);
        }
    }
    m_Variations.CommitPending(true);
}

const DSP::IConstFilterProperties* CAudioPluginInternalsBase::CollectInputChanges()
{
    DSP::CFilterProperties& pending = m_Variations.GetEndValues();
    bool changed = false;

    if (m_HostInputParams != nullptr)
    {
        Containers::IValueVector<double>& values = pending.GetParams();
        Containers::IVector<Core::IDirty>& flags = pending.GetDirty(DSP::kFilterInputParams);
        // Host item 0 has no slot among the filter's parameters, so slot n is fed by host item n +
        // 1. With 5 host items and 4 slots the count is min(4, 4) = 4, and items 1 to 4 fill slots
        // 0 to 3. An empty host view gives -1 and the loop does not run.
        const int count = std::min(values.GetCount(), m_HostInputParams->GetCount() - 1);
        // Read without a lock: a host value written meanwhile is seen at the next block.
        for (int index = 0; index < count; ++index)
        {
            const double hostValue = m_HostInputParams->GetItem(index + 1).GetValue();
            const double pendingValue = values.GetValue(index);
            // NaN compares unequal to everything, itself included, so without these tests it would
            // look like a change at every block and could reach the filter. A NaN on either side
            // leaves the slot as it is.
            if (hostValue != pendingValue && !std::isnan(hostValue) && !std::isnan(pendingValue))
            {
                values.SetValue(index, hostValue);
                flags.GetItem(index).SetDirty();
                changed = true;
            }
        }
    }

    if (HasInputObjects())
    {
        Core::CAutoLock lock(m_InputObjectsLock);
        // The |= form calls the collector for every kind. A short-circuiting || would stop at the
        // first kind with a change and leave the later ones for another block.
        changed |= CollectChangedItems(m_InputStrings, pending.GetStrings(),
                                       pending.GetDirty(DSP::kFilterInputStrings));
        changed |= CollectChangedItems(m_InputCurves, pending.GetCurves(),
                                       pending.GetDirty(DSP::kFilterInputCurves));
        changed |= CollectChangedItems(m_InputSurfaces, pending.GetSurfaces(),
                                       pending.GetDirty(DSP::kFilterInputSurfaces));
        changed |= CollectChangedItems(m_InputCustomProperties, pending.GetCustomProperties(),
                                       pending.GetDirty(DSP::kFilterInputCustomProperties));
    }

    if (!m_InputValuesPushed)
    {
        // The first push after an initialisation carries the complete state.
        pending.SetAllChanged();
        return &pending;
    }
    return changed ? &pending : nullptr;
}

// Opens a section that EndUpdate must close on the same path, because the update lock stays held
// between the two calls. The activity flag is raised before the wait for the lock and again after
// its release, so a long update counts as activity at both its ends.
void CAudioPluginInternalsBase::BeginUpdate()
{
    m_RecentlyActive.store(true);
    m_UpdateLock.Lock();
    SetProcessingBusy(true);
}

void CAudioPluginInternalsBase::EndUpdate()
{
    m_UpdateLock.Unlock();
    m_RecentlyActive.store(true);
}

// The lock is taken only when the core is set to use it. UnlockProcessing tests the same flag
// again, so the flag must not change between the two calls.
void CAudioPluginInternalsBase::LockProcessing()
{
    if (m_UseProcessingLock)
    {
        m_ProcessingLock.Lock();
    }
}

void CAudioPluginInternalsBase::UnlockProcessing()
{
    if (m_UseProcessingLock)
    {
        m_ProcessingLock.Unlock();
    }
}

void CAudioPluginInternalsBase::LockOutputs()
{
    m_OutputObjectsLock.Lock();
}

void CAudioPluginInternalsBase::UnlockOutputs()
{
    m_OutputObjectsLock.Unlock();
}

DSP::CFilterPropertiesVariations*
CAudioPluginInternalsBase::GetInputChangesForBlock(std::int32_t samplesCount)
{
    const bool changed = CollectInputChanges() != nullptr;
    // A complete first state counts as a change too, since CollectInputChanges returns the pending
    // values for it even when no single value differs.
    if (changed)
    {
        // Ramps need earlier audio to start from. Until a block with samples has run, the pending
        // values are committed as they are, so the first sound does not glide in from old values.
        if (m_AudioProcessed)
        {
            m_Variations.GetStartValues().ClearChanges();
            m_Variations.SetupRamps(samplesCount);
        }
        else
        {
            m_Variations.CommitPending(false);
        }
    }
    // Updated after the choice above, so the first block with samples still goes without ramps. A
    // block of 0 samples does not count as audio.
    m_AudioProcessed = m_AudioProcessed || samplesCount > 0;
    return changed ? &m_Variations : nullptr;
}

void CAudioPluginInternalsBase::AfterBlock(std::int32_t samplesCount)
{
    if (m_Filter != nullptr && m_Filter->GetOutputDataSync() == nullptr)
    {
        m_OutputDataSync.AddSamples(samplesCount);
    }
    // The second countdown of the block, after the one before it, is deliberate: it makes a MIDI edit
    // gesture last a quarter second plus half a block of the countdown's half-second reload.
    CountDownMIDIEdits(samplesCount);
}

// Decides once, at construction, whether there is a lock to hold, and remembers it as a pointer.
// The destructor follows that pointer and not the flag, so locking and unlocking match on every
// way out of the scope.
CAudioPluginInternalsBase::CProcessingLock::CProcessingLock(const CAudioPluginInternalsBase& core)
    : m_Lock(core.m_UseProcessingLock ? &core.m_ProcessingLock : nullptr)
{
    if (m_Lock != nullptr)
    {
        m_Lock->Lock();
    }
}

CAudioPluginInternalsBase::CProcessingLock::~CProcessingLock()
{
    if (m_Lock != nullptr)
    {
        m_Lock->Unlock();
    }
}

// Runs one block: collect the input changes, process under the processing lock, commit the
// changes, then publish outputs when they are due. Outputs come last so that they reflect the
// block just processed.
void CAudioPluginInternalsBase::ProcessBlock(const DSP::CProcessContext& context, bool bypass, bool silent,
                                             IBlockOutputs& outputs)
{
    const std::int32_t samplesCount = context.samplesCount;
    CountDownMIDIEdits(samplesCount);
    m_BypassManager.SetBypass(bypass);

    DSP::CFilterPropertiesVariations* variations = GetInputChangesForBlock(samplesCount);
    DSP::CProcessContext block = context;
    // Changes supplied by the caller in the context take precedence over the core's own. The
    // core's are still collected above and committed below, so its pending values keep up with the
    // host.
    if (block.inputChanges == nullptr)
    {
        block.inputChanges = variations;
    }
    // A generator has no input to fall silent: it always runs its processing path.
    const bool withInput = !silent || m_Filter->GetCurrentIOConfiguration().GetInputs().GetCount() == 0;
    {
        CProcessingLock lock(*this);
        if (withInput)
        {
            m_BypassManager.Process(block);
        }
        else
        {
            m_BypassManager.ProcessWithoutInput(block);
        }
    }

    AfterBlock(samplesCount);
    // Committed only after processing, because the block holds a pointer to the variations and
    // reads them while it runs.
    if (variations != nullptr)
    {
        variations->CommitPending(true);
    }

    DSP::IOutputDataSync& sync = GetOutputDataSync();
    if (sync.IsDue())
    {
        sync.Reset();
        {
            CProcessingLock lock(*this);
            m_Filter->RefreshOutputParams();
        }
        // Called after the filter has refreshed its output parameters and after the processing
        // lock is released, so the receiver gets the new values and does not hold up processing.
        outputs.PublishOutputParams(block);
        m_OutputsUpdatePending = !UpdateOutputs(false);
    }
    // An update that found the output-objects lock held is tried again at every block until it passes.
    if (m_OutputsUpdatePending && UpdateOutputs(false))
    {
        m_OutputsUpdatePending = false;
    }
}

bool CAudioPluginInternalsBase::HasOutputObjects() const
{
    return m_OutputStrings.GetCount() > 0 || m_OutputCurves.GetCount() > 0 ||
           m_OutputSurfaces.GetCount() > 0 || m_OutputCustomProperties.GetCount() > 0;
}

// Returns false in one case only: wait is false and the output-objects lock is taken. The caller
// must then try again. Having no filter or no output objects counts as done. The private
// parameters are copied before the lock is tried, so they are refreshed even by an attempt that
// fails.
bool CAudioPluginInternalsBase::UpdateOutputs(bool wait)
{
    if (m_Filter == nullptr)
    {
        return true;
    }
    const Containers::IConstValueVector<double>& privateValues = m_Filter->GetPrivateOutputParamsValues();
    // The shorter of the two lists sets the limit, so a filter and a core with different counts do
    // not read or write past an end.
    const int privateCount = std::min(privateValues.GetCount(), m_PrivateOutputParams.GetCount());
    for (int index = 0; index < privateCount; ++index)
    {
        m_PrivateOutputParams.GetVector()[index].SetValue(privateValues.GetValue(index));
    }

    if (!HasOutputObjects())
    {
        return true;
    }

    if (wait)
    {
        m_OutputObjectsLock.Lock();
    }
    else if (!m_OutputObjectsLock.TryLock())
    {
        return false;
    }
    {
        // The processing lock is taken inside the output-objects lock. Code that needs both must
        // keep this order, or two threads could each wait for the other's lock.
        CProcessingLock lock(*this);
        m_Filter->RefreshOutputObjects();
    }
    ReferenceDirtyOutputs(m_OutputStrings, m_Filter->GetOutputStringsValues(),
                          m_Filter->GetOutputStringsDirty());
    ReferenceDirtyOutputs(m_OutputCurves, m_Filter->GetOutputCurvesValues(),
                          m_Filter->GetOutputCurvesDirty());
    ReferenceDirtyOutputs(m_OutputSurfaces, m_Filter->GetOutputSurfacesValues(),
                          m_Filter->GetOutputSurfacesDirty());
    ReferenceDirtyOutputs(m_OutputCustomProperties, m_Filter->GetOutputCustomPropertiesValues(),
                          m_Filter->GetOutputCustomPropertiesDirty());
    m_OutputObjectsLock.Unlock();

    // Listeners run outside the core's locks, so they may call back into the core.
    NotifyChangedOutputs(m_OutputStrings, m_OutputObjectsLock, wait);
    NotifyChangedOutputs(m_OutputCurves, m_OutputObjectsLock, wait);
    NotifyChangedOutputs(m_OutputSurfaces, m_OutputObjectsLock, wait);
    NotifyChangedOutputs(m_OutputCustomProperties, m_OutputObjectsLock, wait);
    return true;
}

// The update lock keeps an initialisation from running at the same time, and the processing lock
// keeps a block from running while the filter stops.
void CAudioPluginInternalsBase::Stop()
{
    BeginUpdate();
    if (m_Filter != nullptr)
    {
        {
            CProcessingLock lock(*this);
            m_Filter->Stop();
        }
    }
    EndUpdate();
}

// Resets every host parameter, item 0 included, although CollectInputChanges does not pass that
// one to the filter's parameters. Nothing is pushed from here: the filter gets the new values at
// the next collection of changes.
void CAudioPluginInternalsBase::ResetInputsToDefaults()
{
    if (m_HostInputParams != nullptr)
    {
        for (int index = 0; index < m_HostInputParams->GetCount(); ++index)
        {
            auto& param = m_HostInputParams->GetItem(index);
            param.SetValue(param.GetInfo().GetDefault());
        }
    }
    ResetInputObjectsToDefaults();
}

void CAudioPluginInternalsBase::ResetInputObjectsToDefaults()
{
    ResetFactoriesToDefaults(m_InputStrings);
    ResetFactoriesToDefaults(m_InputCurves);
    ResetFactoriesToDefaults(m_InputSurfaces);
    // Each copy of a custom-property default goes through the item's initializer, which connects it to
    // its metadata and hands it the current audio set-up.
    ResetFactoriesToDefaults(m_InputCustomProperties);
}

void CAudioPluginInternalsBase::GetIOChannelCounts(std::int32_t& inputs, std::int32_t& outputs) const
{
    inputs = 0;
    outputs = 0;
    if (m_Filter != nullptr)
    {
        const DSP::IProcessInfo& processInfo = m_Filter->GetProcessInfo();
        inputs = processInfo.GetInputs().GetCount();
        outputs = processInfo.GetOutputs().GetCount();
    }
    // A missing side takes the count of the other, and stereo is assumed when both are 0 or there
    // is no filter. So 0 in and 2 out gives 2 and 2, 1 in and 0 out gives 1 and 1, and 2 in and 1
    // out stays as it is.
    if (inputs == 0 && outputs == 0)
    {
        inputs = 2;
        outputs = 2;
    }
    else if (inputs == 0)
    {
        inputs = outputs;
    }
    else if (outputs == 0)
    {
        outputs = inputs;
    }
}

void CAudioPluginInternalsBase::RefreshOutputsWhenIdle()
{
    // Each call stands for 50 ms of audio, so pacing and MIDI countdowns go on while no blocks
    // arrive: 48000 Hz gives 2400 samples, 44100 Hz gives 2205.
    const std::int32_t samplesCount = static_cast<std::int32_t>(m_SampleRate.GetValue() * 0.05);
    if (m_Filter != nullptr && m_Filter->GetOutputDataSync() == nullptr)
    {
        m_OutputDataSync.AddSamples(samplesCount);
    }
    CountDownMIDIEdits(samplesCount);

    DSP::IOutputDataSync& sync = GetOutputDataSync();
    if (sync.IsDue())
    {
        sync.Reset();
        if (m_Filter != nullptr)
        {
            // No block carries the inputs while idle, so they are pushed here first; the output
            // parameters refreshed next then follow the current settings.
            PushInputChanges();
            {
                CProcessingLock lock(*this);
                m_Filter->RefreshOutputParams();
            }
        }
        if (Core::ICommand* refresh = m_OutputRefreshCommand.load())
        {
            refresh->Execute();
        }
        if (!UpdateOutputs(false))
        {
            m_OutputsUpdatePending = true;
        }
    }
    // Catches an update refused just above or left over from an earlier block or idle call. The
    // mark falls only when an attempt gets through.
    if (m_OutputsUpdatePending)
    {
        m_OutputsUpdatePending = !UpdateOutputs(false);
    }
}

} // namespace Morvane::Audio::Plugin
