/*
 * Drives a plug-in core directly, without a host, through the processor, preset, state and editor
 * interfaces. The constructor builds one parameter object per filter input and output and hands
 * them to the core. Init then sizes the stream maps, Start prepares the core again with the same
 * set-up, and Process maps the caller's streams onto the filter's configuration and passes the
 * block to the core. The core calls back into PublishOutputParams to copy the filter's output
 * values to the parameters. Init, Process and the core share the update lock, taken before the
 * processing lock.
 */
#include "Morvane/Audio/Plugin/CAudioPluginFromCore.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/IOutputDataSync.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"

#include <algorithm>

namespace Morvane::Audio::Plugin
{

namespace
{

// The comparison is strict: a parameter value of 0.5 still counts as off, 0.51 as on.
constexpr double kBypassOnThreshold = 0.5;

using CProcessingLock = CAudioPluginInternalsBase::CProcessingLock;

} // namespace

// The views are constructed on a still empty m_Parameters and see its elements once the body
// resizes it. Inputs come first: with 3 inputs and 2 outputs, indices 0 to 2 are inputs and 3 and
// 4 outputs.
CAudioPluginFromCore::CAudioProcessor::CAudioProcessor(CAudioPluginInternalsBase* core)
    : m_Core(core), m_InputsCount(core->GetInputParamsInfo().GetCount()),
      m_OutputsCount(core->GetOutputParamsInfo().GetCount()),
      m_InputParameters(0, m_InputsCount, &m_Parameters),
      m_OutputParameters(m_InputsCount, m_OutputsCount, &m_Parameters), m_AllParameters(0, -1, &m_Parameters),
      m_ConstParameters(0, -1, &m_Parameters),
      m_OutputRefreshCommand(this, &CAudioProcessor::OnOutputRefresh),
      m_BypassCommand(this, &CAudioProcessor::OnBypassParameterChanged)
{
    m_Parameters.Resize(m_InputsCount + m_OutputsCount, true);
    for (int index = 0; index < m_InputsCount + m_OutputsCount; ++index)
    {
        const DataModel::Objects::IConstParamInfo& info =
            index < m_InputsCount ? m_Core->GetInputParamsInfo().GetItem(index)
                                  : m_Core->GetOutputParamsInfo().GetItem(index - m_InputsCount);
        DataModel::Objects::CCaptureParam& parameter = m_Parameters[index];
        parameter.GetInfo() = info;
        parameter.SetValue(info.GetDefault());
    }

    m_Core->FillGUIConnections(&m_InputParameters, &m_OutputParameters, nullptr, &m_OutputRefreshCommand);
    m_Core->LoadDefaultPreset();

    // Connected only after the preset is loaded, so the load does not run the command; the direct
    // call below then brings m_Bypass in line with the loaded value.
    if (m_InputsCount > 0)
    {
        m_Parameters[0].GetValueChangedEvent().Connect(&m_BypassCommand);
    }
    OnBypassParameterChanged();
}

CAudioPluginFromCore::CAudioProcessor::~CAudioProcessor()
{
    // m_BypassCommand is declared after m_Parameters and so is destroyed before it; without the
    // disconnect the event would outlive the command it points to.
    if (m_InputsCount > 0)
    {
        Core::ICommand* command = &m_BypassCommand;
        m_Parameters[0].GetValueChangedEvent().Disconnect(command, false);
    }
    // Must run while the parameters and the refresh command given to FillGUIConnections still
    // exist.
    m_Core->Shutdown();
}

const DSP::IProcessInfo& CAudioPluginFromCore::CAudioProcessor::GetProcessInfo() const
{
    return m_Core->GetFilter()->GetProcessInfo();
}

const DSP::IIOConfiguration& CAudioPluginFromCore::CAudioProcessor::GetCurrentIOConfiguration() const
{
    return m_Core->GetFilter()->GetCurrentIOConfiguration();
}

std::int32_t CAudioPluginFromCore::CAudioProcessor::GetTailSamples() const
{
    return m_Core->GetFilter()->GetTailSamples();
}

std::int32_t CAudioPluginFromCore::CAudioProcessor::GetLatencySamples() const
{
    return m_Core->GetFilter()->GetLatencySamples();
}

void CAudioPluginFromCore::CAudioProcessor::Init(double sampleRate, const DSP::CProcessSetup& setup)
{
    m_SampleRate = sampleRate;
    m_Setup = setup;
    m_Setup.applyDefaults = false;
    // With applyDefaults the core loads its default state here.
    m_Core->Initialize(sampleRate, setup);

    // Process uses the maps and scratch streams under this same lock, so they cannot be resized in
    // the middle of a block.
    m_Core->BeginUpdate();
    const DSP::IIOConfiguration& configuration = m_Core->GetFilter()->GetCurrentIOConfiguration();
    const int inputs = configuration.GetInputs().GetCount();
    const int outputs = configuration.GetOutputs().GetCount();
    m_InputMapper.GetMap().Resize(inputs, false);
    m_OutputMapper.GetMap().Resize(outputs, false);
    // One scratch stream per configured output: a block may connect none of them, and Process must
    // not allocate.
    auto& scratch = m_ScratchOutputs.GetVector();
    scratch.Resize(outputs, false);
    // A negative maximum leaves the scratch streams unsized here; MapOutputs then sets their
    // length with the first block.
    if (setup.maxBlockSize >= 0)
    {
        for (int index = 0; index < outputs; ++index)
        {
            scratch[index].SetCount(setup.maxBlockSize);
        }
    }
    RefreshOutputs();
    m_Core->EndUpdate();
}

// Needs an earlier Init, which stores the sample rate and set-up used here. As applyDefaults is
// cleared in that copy, parameter values set between Init and Start are kept.
void CAudioPluginFromCore::CAudioProcessor::Start()
{
    // Initialize takes the update lock and then the processing lock around its filter calls, the order
    // Process follows; taking the processing lock first here could deadlock against a running block.
    m_Core->Initialize(m_SampleRate, m_Setup);
    RefreshOutputs();
}

// MIDI goes first, so controller changes are handled before the block is processed. The context is
// const, so its stream pointers are replaced in a copy, while silence is judged on the caller's
// own streams. Passing *this lets the core call PublishOutputParams.
void CAudioPluginFromCore::CAudioProcessor::Process(const DSP::CProcessContext& context)
{
    if (context.midiInput != nullptr)
    {
        HandleMIDIInput(*context.midiInput);
    }
    m_Core->BeginUpdate();
    const bool silent = IsSilent(context);
    DSP::CProcessContext copy = context;
    MapInputs(context, copy);
    MapOutputs(context, copy);
    m_Core->ProcessBlock(copy, IsBypassParameterOn(), silent, *this);
    m_Core->EndUpdate();
}

bool CAudioPluginFromCore::CAudioProcessor::IsSilent(const DSP::CProcessContext& context) const
{
    if (context.inputs == nullptr)
    {
        return true;
    }
    const int configured = m_Core->GetFilter()->GetCurrentIOConfiguration().GetInputs().GetCount();
    // Streams beyond the configuration are ignored: with 2 configured and 4 supplied, only 0 and 1
    // are tested. With none connected the loop does not run and the block counts as silent.
    const int connected = std::min(configured, context.inputs->GetCount());
    for (int index = 0; index < connected; ++index)
    {
        if (!DSP::IsAudioStreamSilent(context.inputs->GetItem(index), kSilenceThreshold))
        {
            return false;
        }
    }
    return true;
}

void CAudioPluginFromCore::CAudioProcessor::MapInputs(const DSP::CProcessContext& context,
                                                      DSP::CProcessContext& copy)
{
    if (context.inputs == nullptr)
    {
        return;
    }
    auto& map = m_InputMapper.GetMap();
    const int connected = std::min(map.GetCount(), context.inputs->GetCount());
    m_SilentInputs.SetSamplesCount(context.samplesCount);
    for (int index = 0; index < map.GetCount(); ++index)
    {
        // With 4 configured inputs and 2 connected, entries 0 and 1 lead to the caller's streams
        // and entries 2 and 3 both to the one silent stream, whose length was just set to that of
        // the block.
        map[index] = index < connected
                         ? Containers::TVectorMapper<DSP::IAudioStream>::MapItem{context.inputs, index}
                         : Containers::TVectorMapper<DSP::IAudioStream>::MapItem{&m_SilentInputs, 0};
    }
    copy.inputs = &m_InputMapper;
}

void CAudioPluginFromCore::CAudioProcessor::MapOutputs(const DSP::CProcessContext& context,
                                                       DSP::CProcessContext& copy)
{
    if (context.outputs == nullptr)
    {
        return;
    }
    auto& scratch = m_ScratchOutputs.GetVector();
    for (int index = 0; index < scratch.GetCount(); ++index)
    {
        scratch[index].SetCount(context.samplesCount);
    }
    auto& map = m_OutputMapper.GetMap();
    const int connected = std::min(map.GetCount(), context.outputs->GetCount());
    for (int index = 0; index < map.GetCount(); ++index)
    {
        // Unlike silent inputs, unconnected outputs are written to, so each needs a stream of its
        // own. With 4 configured and 1 connected, outputs 1, 2 and 3 get scratch streams 0, 1 and
        // 2.
        map[index] =
            index < connected
                ? Containers::TVectorMapper<DSP::IAudioStream>::MapItem{context.outputs, index}
                : Containers::TVectorMapper<DSP::IAudioStream>::MapItem{&m_ScratchOutputs, index - connected};
    }
    copy.outputs = &m_OutputMapper;
}

void CAudioPluginFromCore::CAudioProcessor::Reset()
{
    // Keeps the reset from running in the middle of a filter call made under the same lock.
    CProcessingLock lock(*m_Core);
    m_Core->GetFilter()->Reset();
}

void CAudioPluginFromCore::CAudioProcessor::Stop()
{
    m_Core->Stop();
}

// The flag is set before the parameter so that a change is announced once: going from off to on,
// the command's exchange returns true, finds no difference and stays quiet, and the notification
// comes from here.
void CAudioPluginFromCore::CAudioProcessor::SetBypass(bool bypass)
{
    const bool previous = m_Bypass.exchange(bypass);
    if (m_InputsCount > 0)
    {
        // Runs the bypass command when the value changes; it then finds the field already set.
        m_Parameters[0].SetValue(bypass ? 1.0 : 0.0);
    }
    if (previous != bypass)
    {
        m_BypassChangedEvent.Notify();
    }
}

// The index covers inputs and then outputs, and one out of range is ignored. A value written to an
// output parameter lasts until the next refresh from the filter.
void CAudioPluginFromCore::CAudioProcessor::SetParameter(std::int32_t index, double value)
{
    if (index >= 0 && index < m_AllParameters.GetCount())
    {
        m_AllParameters.GetItem(index).SetValue(value);
    }
}

bool CAudioPluginFromCore::CAudioProcessor::IsBypassParameterOn() const
{
    return m_InputsCount > 0 && m_Parameters[0].GetValue() > kBypassOnThreshold;
}

void CAudioPluginFromCore::CAudioProcessor::OnBypassParameterChanged()
{
    const bool bypass = IsBypassParameterOn();
    // The exchange stores the new state and returns the old one in a single step, so a value
    // moving from 0.7 to 0.9 raises no event.
    if (m_Bypass.exchange(bypass) != bypass)
    {
        m_BypassChangedEvent.Notify();
    }
}

void CAudioPluginFromCore::CAudioProcessor::RefreshOutputParameters()
{
    const auto& values = m_Core->GetFilter()->GetOutputParamsValues();
    for (int index = 0; index < m_OutputsCount; ++index)
    {
        m_Parameters[m_InputsCount + index].SetValue(values.GetValue(index));
    }
}

void CAudioPluginFromCore::CAudioProcessor::OnOutputRefresh()
{
    RefreshOutputParameters();
}

void CAudioPluginFromCore::CAudioProcessor::SendOutputCCEvents(MIDI::IMIDITarget& target)
{
    for (int index = 0; index < m_OutputsCount; ++index)
    {
        MIDI::CMIDIEvent event;
        if (m_Core->MakeOutputCCEvent(index, event))
        {
            target.ReceiveEvent(event);
        }
    }
}

// The filter recomputes its outputs under the processing lock, which is released before the values
// are copied to the parameters. If the output objects cannot be updated now, the update is left
// pending.
void CAudioPluginFromCore::CAudioProcessor::RefreshOutputs()
{
    {
        CProcessingLock lock(*m_Core);
        m_Core->GetFilter()->RefreshOutputParams();
    }
    RefreshOutputParameters();
    m_Core->SetOutputsUpdatePending(!m_Core->UpdateOutputs(false));
}

void CAudioPluginFromCore::CAudioProcessor::PublishOutputParams(const DSP::CProcessContext& context)
{
    RefreshOutputParameters();
    if (context.midiOutput != nullptr)
    {
        SendOutputCCEvents(*context.midiOutput);
    }
}

void CAudioPluginFromCore::CAudioProcessor::HandleMIDIInput(
    const Containers::IConstVector<MIDI::IConstMIDIEvent>& events)
{
    bool controlChange = false;
    for (int index = 0; index < events.GetCount(); ++index)
    {
        // The call stands left of the || so that it runs for every event; the other way round,
        // events after the first control change would be skipped.
        controlChange = m_Core->HandleMIDIEvent(events.GetItem(index), m_CCMessage) || controlChange;
    }
    if (controlChange)
    {
        // Forced, so that MIDI learn hears a repeated message too.
        m_Core->GetMIDIController().GetLastCCMessage().Set(m_CCMessage, true);
    }
}

// m_Core is initialised before m_Processor, so the core is already owned when the processor sets
// it up. Without a core editor m_Editor stays null, and GetEditor returns null.
CAudioPluginFromCore::CAudioPluginFromCore(CAudioPluginInternalsBase* core)
    : m_Core(core, true), m_Processor(core)
{
    if (core->GetEditor() != nullptr)
    {
        m_Editor = new CPluginEditor(core->GetEditor());
    }
}

// The editor face goes first, while the core's editor still exists. The members follow in reverse
// order: the processor shuts the core down, then m_Core deletes it.
CAudioPluginFromCore::~CAudioPluginFromCore()
{
    delete m_Editor;
    m_Editor = nullptr;
}

bool CAudioPluginFromCore::Serialize(Serialization::IWriteDataStream& stream) const
{
    return m_Core->Serialize(stream);
}

bool CAudioPluginFromCore::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return m_Core->DeSerialize(stream);
}

const DSP::IConstFilterProductInfo& CAudioPluginFromCore::GetProductInfo() const
{
    return m_Core->GetProductInfo();
}

Containers::IVector<IPreset>& CAudioPluginFromCore::GetPresets()
{
    return m_Core->GetFactoryPresets();
}

} // namespace Morvane::Audio::Plugin
