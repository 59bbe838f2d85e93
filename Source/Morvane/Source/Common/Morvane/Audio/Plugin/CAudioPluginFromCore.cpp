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

constexpr double kBypassOnThreshold = 0.5;

// Holds the core's processing lock for a scope (taken only when the core needs it).
class CProcessingLock
{
public:
    explicit CProcessingLock(CAudioPluginInternalsBase& core) : m_Core(core) { m_Core.LockProcessing(); }
    CProcessingLock(const CProcessingLock&) = delete;
    CProcessingLock& operator=(const CProcessingLock&) = delete;
    ~CProcessingLock() { m_Core.UnlockProcessing(); }

private:
    CAudioPluginInternalsBase& m_Core;
};

} // namespace

CAudioPluginFromCore::CAudioProcessor::CAudioProcessor(CAudioPluginInternalsBase* core)
    : m_Core(core), m_InputsCount(core->m_InputParamsInfo.GetCount()),
      m_OutputsCount(core->m_OutputParamsInfo->GetCount()),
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
            index < m_InputsCount ? m_Core->m_InputParamsInfo.GetItem(index)
                                  : m_Core->m_OutputParamsInfo->GetItem(index - m_InputsCount);
        DataModel::Objects::CCaptureParam& parameter = m_Parameters[index];
        parameter.GetInfo() = info;
        parameter.SetValue(info.GetDefault());
    }

    m_Core->FillGUIConnections(&m_InputParameters, &m_OutputParameters, nullptr, &m_OutputRefreshCommand);
    m_Core->LoadDefaultPreset();

    if (m_InputsCount > 0)
    {
        m_Parameters[0].GetValueChangedEvent().Connect(&m_BypassCommand);
    }
    OnBypassParameterChanged();
}

CAudioPluginFromCore::CAudioProcessor::~CAudioProcessor()
{
    if (m_InputsCount > 0)
    {
        Core::ICommand* command = &m_BypassCommand;
        m_Parameters[0].GetValueChangedEvent().Disconnect(command, false);
    }
    m_Core->Shutdown();
}

const DSP::IProcessInfo& CAudioPluginFromCore::CAudioProcessor::GetProcessInfo() const
{
    return m_Core->m_Filter->GetProcessInfo();
}

const DSP::IIOConfiguration& CAudioPluginFromCore::CAudioProcessor::GetCurrentIOConfiguration() const
{
    return m_Core->m_Filter->GetCurrentIOConfiguration();
}

std::int32_t CAudioPluginFromCore::CAudioProcessor::GetTailSamples() const
{
    return m_Core->m_Filter->GetTailSamples();
}

std::int32_t CAudioPluginFromCore::CAudioProcessor::GetLatencySamples() const
{
    return m_Core->m_Filter->GetLatencySamples();
}

void CAudioPluginFromCore::CAudioProcessor::Init(double sampleRate, const DSP::CProcessSetup& setup)
{
    m_SampleRate = sampleRate;
    m_Setup = setup;
    m_Setup.applyDefaults = false;
    // With applyDefaults the core loads its default state here.
    m_Core->Initialize(sampleRate, setup);

    m_Core->BeginUpdate();
    const DSP::IIOConfiguration& configuration = m_Core->m_Filter->GetCurrentIOConfiguration();
    const int inputs = configuration.GetInputs().GetCount();
    const int outputs = configuration.GetOutputs().GetCount();
    m_InputMapper.GetMap().Resize(inputs, false);
    m_OutputMapper.GetMap().Resize(outputs, false);
    // One scratch stream per configured output: a block may connect none of them, and Process must
    // not allocate.
    auto& scratch = m_ScratchOutputs.GetVector();
    scratch.Resize(outputs, false);
    if (setup.maxBlockSize >= 0)
    {
        for (int index = 0; index < outputs; ++index)
        {
            scratch[index].SetCount(setup.maxBlockSize);
        }
    }
    RefreshOutputs(nullptr);
    m_Core->EndUpdate();
}

void CAudioPluginFromCore::CAudioProcessor::Start()
{
    // Initialize takes the update lock and then the processing lock around its filter calls, the order
    // Process follows; taking the processing lock first here could deadlock against a running block.
    m_Core->Initialize(m_SampleRate, m_Setup);
    RefreshOutputs(nullptr);
}

void CAudioPluginFromCore::CAudioProcessor::Process(const DSP::CProcessContext& context)
{
    const std::int32_t samples = context.samplesCount;
    if (context.midiInput != nullptr)
    {
        HandleMIDIInput(*context.midiInput);
    }
    m_Core->CountDownMIDIEdits(samples);
    m_Core->BeginUpdate();
    m_Core->m_BypassManager.SetBypass(IsBypassParameterOn());

    const bool silent = IsSilent(context);
    DSP::CProcessContext copy = context;
    MapInputs(context, copy);
    MapOutputs(context, copy);

    DSP::CFilterPropertiesVariations* variations = m_Core->GetInputChangesForBlock(samples);
    if (copy.inputChanges == nullptr)
    {
        copy.inputChanges = variations;
    }
    {
        CProcessingLock lock(*m_Core);
        if (silent)
        {
            m_Core->m_BypassManager.ProcessWithoutInput(copy);
        }
        else
        {
            m_Core->m_BypassManager.Process(copy);
        }
    }
    m_Core->AfterBlock(samples);
    if (variations != nullptr)
    {
        variations->CommitPending(true);
    }
    DSP::IOutputDataSync& sync = m_Core->GetOutputDataSync();
    if (sync.IsDue())
    {
        sync.Reset();
        RefreshOutputs(context.midiOutput);
    }
    m_Core->EndUpdate();
}

bool CAudioPluginFromCore::CAudioProcessor::IsSilent(const DSP::CProcessContext& context) const
{
    const int configured = m_Core->m_Filter->GetCurrentIOConfiguration().GetInputs().GetCount();
    // A generator has no input to fall silent: it always runs its processing path.
    if (configured == 0)
    {
        return false;
    }
    if (context.inputs == nullptr)
    {
        return true;
    }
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
        map[index] =
            index < connected
                ? Containers::TVectorMapper<DSP::IAudioStream>::MapItem{context.outputs, index}
                : Containers::TVectorMapper<DSP::IAudioStream>::MapItem{&m_ScratchOutputs, index - connected};
    }
    copy.outputs = &m_OutputMapper;
}

void CAudioPluginFromCore::CAudioProcessor::Reset()
{
    CProcessingLock lock(*m_Core);
    m_Core->m_Filter->Reset();
}

void CAudioPluginFromCore::CAudioProcessor::Stop()
{
    m_Core->Stop();
}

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
    if (m_Bypass.exchange(bypass) != bypass)
    {
        m_BypassChangedEvent.Notify();
    }
}

void CAudioPluginFromCore::CAudioProcessor::RefreshOutputParameters()
{
    const auto& values = m_Core->m_Filter->GetOutputParamsValues();
    for (int index = 0; index < m_OutputsCount; ++index)
    {
        m_Parameters[m_InputsCount + index].SetValue(values.GetValue(index));
    }
}

void CAudioPluginFromCore::CAudioProcessor::OnOutputRefresh()
{
    RefreshOutputParameters();
}

void CAudioPluginFromCore::CAudioProcessor::RefreshOutputs(MIDI::IMIDITarget* target)
{
    {
        CProcessingLock lock(*m_Core);
        m_Core->m_Filter->RefreshOutputParams();
    }
    RefreshOutputParameters();
    m_Core->SetOutputsUpdatePending(!m_Core->UpdateOutputs(false));
    if (target == nullptr)
    {
        return;
    }
    for (int index = 0; index < m_OutputsCount; ++index)
    {
        MIDI::CMIDIEvent event;
        if (m_Core->MakeOutputCCEvent(index, event))
        {
            target->ReceiveEvent(event);
        }
    }
}

void CAudioPluginFromCore::CAudioProcessor::HandleMIDIInput(
    const Containers::IConstVector<MIDI::IConstMIDIEvent>& events)
{
    bool controlChange = false;
    for (int index = 0; index < events.GetCount(); ++index)
    {
        controlChange = m_Core->HandleMIDIEvent(events.GetItem(index), m_CCMessage) || controlChange;
    }
    if (controlChange)
    {
        // Forced, so that MIDI learn hears a repeated message too.
        m_Core->m_MIDIController.GetLastCCMessage().Set(m_CCMessage, true);
    }
}

CAudioPluginFromCore::CAudioPluginFromCore(CAudioPluginInternalsBase* core)
    : m_Core(core, true), m_Processor(core)
{
    if (core->m_Editor != nullptr)
    {
        m_Editor = new CPluginEditor(core->m_Editor);
    }
}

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
