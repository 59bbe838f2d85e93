#include "Morvane/Audio/DSP/CFilterBypassManager.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/CoreUtilities/TCollection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Morvane::Audio::DSP
{

namespace
{

using Streams = Containers::IVector<IAudioStream>;

// What the filter gets in place of the block's MIDI while bypassed; lives on the stack for one call.
struct CBypassedMidi
{
    CDummyMidiTarget m_Target;
    CoreUtilities::TCollection<MIDI::CMIDIEvent, MIDI::IConstMIDIEvent,
                               Containers::IConstVector<MIDI::IConstMIDIEvent>>
        m_Events;
};

// While bypassed the block's MIDI goes straight to the host and the filter sees none of it.
void RouteMidi(CProcessContext& context, bool bypassed, CBypassedMidi& standIns)
{
    if (!bypassed || context.midiOutput == nullptr)
    {
        return;
    }
    if (context.midiInput != nullptr)
    {
        context.midiOutput->ReceiveEvents(*context.midiInput);
    }
    context.midiInput = &standIns.m_Events;
    context.midiOutput = &standIns.m_Target;
}

float ClampGain(float gain)
{
    return std::min(std::max(gain, 0.0f), 1.0f);
}

} // namespace

CFilterBypassManagerBase::CFilterBypassManagerBase(CDynamicAudioStreams* wetBuffers)
    : m_WetBuffers(wetBuffers), m_SampleRate(0.0), m_RampState(kSteady), m_Gain(0.0f), m_GainStep(0.0f),
      m_FadeTime(0.0), m_Active(true), m_Filter(nullptr), m_Latency(0), m_Processed(false), m_Silence(0, 0)
{
}

CFilterBypassManagerBase::CFilterBypassManagerBase(const CFilterBypassManagerBase& other,
                                                   CDynamicAudioStreams* wetBuffers)
    : m_WetBuffers(wetBuffers), m_SampleRate(other.m_SampleRate), m_RampState(other.m_RampState),
      m_Gain(other.m_Gain), m_GainStep(other.m_GainStep), m_FadeTime(other.m_FadeTime),
      m_Active(other.m_Active), m_Filter(other.m_Filter), m_DelayLines(other.m_DelayLines),
      m_ChannelMap(other.m_ChannelMap), m_Latency(other.m_Latency), m_Processed(other.m_Processed),
      m_Silence(other.m_Silence)
{
}

CFilterBypassManagerBase::~CFilterBypassManagerBase() = default;

void CFilterBypassManagerBase::Setup(IFilter* filter, double sampleRate, int32_t maximumBlockSize)
{
    m_Filter = filter;
    int32_t inputsCount = 0;
    int32_t outputsCount = 0;
    m_Latency = 0;
    if (filter != nullptr)
    {
        filter->SetBypass(!m_Active);
        m_Latency = filter->GetLatencySamples();
        const IIOConfiguration& configuration = filter->GetCurrentIOConfiguration();
        inputsCount = configuration.GetInputs().GetCount();
        outputsCount = configuration.GetOutputs().GetCount();
    }
    m_SampleRate = sampleRate;
    const int32_t streams = std::max(inputsCount, outputsCount);

    m_WetBuffers->GetVector().Resize(streams, false);
    m_DelayLines.GetVector().Resize(inputsCount, true);
    m_ChannelMap.GetMap().Resize(streams, true);

    const int32_t history = std::max(m_Latency, 0);
    if (maximumBlockSize >= 1)
    {
        for (int32_t index = 0; index < streams; ++index)
        {
            m_WetBuffers->GetVector()[index].SetCount(maximumBlockSize);
        }
    }
    const int32_t lineLength = history + std::max(maximumBlockSize, 0);
    for (int32_t index = 0; index < inputsCount; ++index)
    {
        m_DelayLines.GetVector()[index].SetCount(lineLength);
    }
    SilenceAudioStreams(m_DelayLines);

    ComputeGainStep();
    ResetRamp();
}

void CFilterBypassManagerBase::SetFadeTime(double milliseconds)
{
    m_FadeTime = milliseconds;
    ComputeGainStep();
}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
    if (m_Filter != nullptr)
    {
        m_Filter->SetBypass(bypass);
    }
    if (!bypass == m_Active)
    {
        return;
    }
    const float previousStep = m_GainStep;
    m_Active = !bypass;
    m_GainStep = -m_GainStep;
    // Without a fade time, or before any audio has gone through, the switch is immediate; during a
    // switch only the direction turns round and the phase goes on from the present gain.
    if (previousStep == 0.0f || m_RampState != kSteady || !m_Processed)
    {
        return;
    }
    if (bypass)
    {
        m_RampState = kOutputCrossfade;
        m_Gain = 1.0f;
        m_GainStep = -std::fabs(m_GainStep);
    }
    else
    {
        m_RampState = kInputFade;
        m_Gain = 0.0f;
        m_GainStep = std::fabs(m_GainStep);
    }
}

void CFilterBypassManagerBase::Process(const CProcessContext& context)
{
    const int32_t count = context.samplesCount;
    m_Processed = m_Processed || count != 0;
    if (m_Filter == nullptr)
    {
        return;
    }
    if (m_Filter->HandlesBypass())
    {
        m_Filter->Process(&context);
        return;
    }
    UpdateLatency();

    CProcessContext local = context;
    CBypassedMidi standIns;
    RouteMidi(local, !m_Active, standIns);
    // Active, with no switch in progress and no latency whose delay lines must follow the input, the
    // block only runs the filter: the dry signal would go unused.
    if (m_RampState == kSteady && m_Active && m_Latency == 0)
    {
        m_Filter->Process(&local);
        return;
    }

    const IIOConfiguration& configuration = m_Filter->GetCurrentIOConfiguration();
    const int32_t inputsCount = configuration.GetInputs().GetCount();
    const int32_t outputsCount = configuration.GetOutputs().GetCount();
    Streams& dry = GetDrySignal(context.inputs, count);
    // A block without outputs still runs the switch; its output goes nowhere.
    CEmptyStreams discarded(outputsCount, count);
    Streams& outputs = context.outputs != nullptr ? *context.outputs : discarded;

    switch (m_RampState)
    {
        case kOutputCrossfade:
            ResizeWetBuffers(outputsCount, count);
            for (int32_t index = 0; index < outputsCount; ++index)
            {
                m_WetBuffers->GetItem(index).SetSilent(false);
            }
            local.outputs = m_WetBuffers;
            m_Filter->Process(&local);
            CrossfadeOutputs(dry, outputs, count);
            break;
        case kInputFade:
        {
            ResizeWetBuffers(std::max(outputsCount, inputsCount), count);
            SilenceAudioStreams(*m_WetBuffers);
            CEmptyStreams& silence = GetSilence(inputsCount, count);
            const Streams& inputs = context.inputs != nullptr ? *context.inputs : silence;
            const bool running =
                CrossfadeAudioStreams(silence, inputs, *m_WetBuffers, count, &m_Gain, m_GainStep, -1);
            local.inputs = m_WetBuffers;
            local.outputs = m_WetBuffers;
            m_Filter->Process(&local);
            // An empty block moves no gain: it must not end the phase it starts in.
            if (!running && count > 0)
            {
                EndInputFade();
            }
            CopyAudioStreamsOrSilence(dry, outputs, count);
            break;
        }
        default:
            if (m_Active)
            {
                m_Filter->Process(&local);
            }
            else
            {
                ResizeWetBuffers(outputsCount, count);
                local.inputs = nullptr;
                local.outputs = m_WetBuffers;
                m_Filter->ProcessWithoutInput(&local);
                CopyAudioStreamsOrSilence(dry, outputs, count);
            }
            break;
    }
}

bool CFilterBypassManagerBase::ProcessWithoutInput(const CProcessContext& context)
{
    if (m_Filter == nullptr)
    {
        return false;
    }
    if (m_Filter->HandlesBypass())
    {
        return m_Filter->ProcessWithoutInput(&context);
    }
    UpdateLatency();

    CProcessContext local = context;
    CBypassedMidi standIns;
    RouteMidi(local, !m_Active, standIns);

    const int32_t count = context.samplesCount;
    const int32_t outputsCount = m_Filter->GetCurrentIOConfiguration().GetOutputs().GetCount();
    // The delay lines take in silence.
    Streams& dry = GetDrySignal(nullptr, count);
    CEmptyStreams discarded(outputsCount, count);
    Streams& outputs = context.outputs != nullptr ? *context.outputs : discarded;

    if (m_RampState == kOutputCrossfade)
    {
        ResizeWetBuffers(outputsCount, count);
        local.outputs = m_WetBuffers;
        const bool result = m_Filter->ProcessWithoutInput(&local);
        CrossfadeOutputs(dry, outputs, count);
        return result;
    }
    if (m_RampState == kInputFade)
    {
        // The faded input would be silence: the fade advances by the whole block at once.
        m_Gain = ClampGain(m_Gain + static_cast<float>(count) * m_GainStep);
        if (m_GainStep == 0.0f || (m_GainStep < 0.0f && m_Gain <= 0.0f) ||
            (m_GainStep > 0.0f && m_Gain >= 1.0f))
        {
            EndInputFade();
        }
    }
    return ProcessSteadyWithoutInput(local, dry, outputs, count);
}

bool CFilterBypassManagerBase::ProcessSteadyWithoutInput(CProcessContext& context, const Streams& dry,
                                                         Streams& outputs, int32_t count)
{
    if (m_Active)
    {
        return m_Filter->ProcessWithoutInput(&context);
    }
    const int32_t outputsCount = m_Filter->GetCurrentIOConfiguration().GetOutputs().GetCount();
    ResizeWetBuffers(outputsCount, count);
    context.inputs = nullptr;
    context.outputs = m_WetBuffers;
    const bool result = m_Filter->ProcessWithoutInput(&context);
    CopyAudioStreamsOrSilence(dry, outputs, count);
    return result;
}

int32_t CFilterBypassManagerBase::GetLatency() const
{
    return m_Latency;
}

void CFilterBypassManagerBase::UpdateLatency()
{
    if (m_Filter == nullptr)
    {
        return;
    }
    const int32_t latency = m_Filter->GetLatencySamples();
    if (latency != m_Latency)
    {
        m_Latency = latency;
        ComputeGainStep();
    }
}

void CFilterBypassManagerBase::ResetRamp()
{
    m_RampState = kSteady;
    m_Gain = m_Active ? 1.0f : 0.0f;
    m_Processed = false;
}

Streams& CFilterBypassManagerBase::GetDrySignal(Streams* inputs, int32_t count)
{
    int32_t inputsCount = 0;
    int32_t outputsCount = 0;
    const IIOConfiguration* configuration = nullptr;
    if (m_Filter != nullptr)
    {
        configuration = &m_Filter->GetCurrentIOConfiguration();
        inputsCount = configuration->GetInputs().GetCount();
        outputsCount = configuration->GetOutputs().GetCount();
    }

    Streams* source = nullptr;
    if (m_Latency > 0)
    {
        DelayInputs(inputs, count);
        source = &m_DelayLines;
    }
    else
    {
        // Missing inputs are silence, as they are with a latency.
        source = inputs != nullptr ? inputs : &GetSilence(inputsCount, count);
    }

    int32_t dryCount = source->GetCount();
    if (configuration != nullptr && configuration->GetInputBusses().GetCount() > 0)
    {
        inputsCount = configuration->GetInputBusses().GetItem(0).GetChannelsCount();
        dryCount = std::min(dryCount, inputsCount);
    }
    if (configuration != nullptr && configuration->GetOutputBusses().GetCount() > 0)
    {
        outputsCount = configuration->GetOutputBusses().GetItem(0).GetChannelsCount();
        dryCount = std::min(dryCount, outputsCount);
    }

    if (inputsCount == 1 && outputsCount > 1 && source->GetCount() > 0)
    {
        MapChannels(*source, outputsCount, true);
        return m_ChannelMap;
    }
    if (dryCount != source->GetCount())
    {
        MapChannels(*source, std::max(dryCount, 0), false);
        return m_ChannelMap;
    }
    return *source;
}

void CFilterBypassManagerBase::ComputeGainStep()
{
    // Written as negated tests so that a NaN fade time or rate stops the ramps as 0 does.
    if (!(m_FadeTime > 0.0) || !(m_SampleRate > 0.0))
    {
        m_GainStep = 0.0f;
        m_RampState = kSteady;
        return;
    }
    // The milliseconds factor is the single-precision 0.001; stored values of the step depend on it.
    float step = static_cast<float>(1.0 / (m_FadeTime * static_cast<double>(0.001f) * m_SampleRate));
    if (m_Latency >= 1)
    {
        // A switch never lasts fewer samples than the latency it hides.
        const float limit = static_cast<float>(1.0 / static_cast<double>(m_Latency));
        if (limit > 0.0f)
        {
            step = std::min(step, limit);
        }
    }
    m_GainStep = m_Active ? step : -step;
}

CEmptyStreams& CFilterBypassManagerBase::GetSilence(int32_t streams, int32_t count)
{
    m_Silence = CEmptyStreams(streams, count);
    return m_Silence;
}

void CFilterBypassManagerBase::DelayInputs(const Streams* inputs, int32_t count)
{
    const int32_t latency = m_Latency;
    const int32_t blockLength = std::max(count, 0);
    const int32_t inputsCount = inputs != nullptr ? inputs->GetCount() : 0;
    for (int32_t index = 0; index < m_DelayLines.GetCount(); ++index)
    {
        CDynamicAudioStream& line = m_DelayLines.GetVector()[index];
        const int32_t kept = line.GetSamplesCount();
        if (kept > latency)
        {
            // The last latency samples become the history of this block.
            float* samples = line.GetSamplesForWrite();
            std::memmove(samples, samples + (kept - latency), sizeof(float) * static_cast<size_t>(latency));
        }
        line.SetCount(latency + blockLength);
        float* samples = line.GetSamplesForWrite();
        if (kept < latency)
        {
            // A history shorter than the latency (the latency grew): it ends where the block begins.
            std::memmove(samples + (latency - kept), samples, sizeof(float) * static_cast<size_t>(kept));
            std::fill(samples, samples + (latency - kept), 0.0f);
        }
        float* block = samples + latency;
        const float* input = nullptr;
        int32_t increment = 0;
        if (index < inputsCount)
        {
            const IAudioStream& stream = inputs->GetItem(index);
            input = stream.GetSamples();
            increment = stream.GetIncrement();
        }
        if (input == nullptr)
        {
            std::fill(block, block + blockLength, 0.0f);
            continue;
        }
        for (int32_t sample = 0; sample < blockLength; ++sample)
        {
            block[sample] = input[static_cast<ptrdiff_t>(sample) * increment];
        }
    }
}

void CFilterBypassManagerBase::MapChannels(Streams& source, int32_t count, bool mono)
{
    auto& map = m_ChannelMap.GetMap();
    // Pre-sized by Setup: this does not allocate.
    map.Resize(count, false);
    for (int32_t index = 0; index < count; ++index)
    {
        map[index] = Containers::TVectorMapper<IAudioStream>::MapItem{&source, mono ? 0 : index};
    }
}

void CFilterBypassManagerBase::ResizeWetBuffers(int32_t streams, int32_t count)
{
    m_WetBuffers->GetVector().Resize(streams, false);
    for (int32_t index = 0; index < streams; ++index)
    {
        m_WetBuffers->GetVector()[index].SetCount(count);
    }
}

void CFilterBypassManagerBase::CrossfadeOutputs(const Streams& dry, Streams& outputs, int32_t count)
{
    const bool running = CrossfadeAudioStreams(dry, *m_WetBuffers, outputs, count, &m_Gain, m_GainStep, -1);
    // An empty block moves no gain: it must not end the phase it starts in.
    if (running || count <= 0)
    {
        return;
    }
    if (m_GainStep >= 0.0f)
    {
        m_RampState = kSteady;
    }
    else
    {
        m_RampState = kInputFade;
        m_Gain = 1.0f;
    }
}

void CFilterBypassManagerBase::EndInputFade()
{
    if (m_GainStep >= 0.0f)
    {
        m_RampState = kOutputCrossfade;
        m_Gain = 0.0f;
    }
    else
    {
        m_RampState = kSteady;
    }
}

CFilterBypassManager::CFilterBypassManager() : THolder(), CFilterBypassManagerBase(&GetHeldObject()) {}

CFilterBypassManager::CFilterBypassManager(const CFilterBypassManager& other)
    : THolder(other.GetHeldObject()), CFilterBypassManagerBase(other, &GetHeldObject())
{
}

CFilterBypassManager::~CFilterBypassManager() = default;

} // namespace Morvane::Audio::DSP
