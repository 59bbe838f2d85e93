#include "Morvane/Audio/PluginHost/VSTHost/CVSTAudioProcessor.h"

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Audio/DSP/ITransportInfo.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/PluginHost/detail/MIDIOutputTimes.h"
#include "Morvane/Audio/PluginHost/detail/StreamSlices.h"
#include "Morvane/Audio/PluginHost/detail/VST2GuestCalls.h"
#include "Morvane/Core/CAutoLock.h"
#include "Platform/libSystem/libSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Morvane::Audio::VSTHost
{

using namespace MvPlatform;

namespace
{

// The transport's frame-rate codes 0 to 10, as the effect's smpteFrameRate values.
constexpr VstInt32 kFrameRates[] = {kVstSmpte24fps,    kVstSmpte24fps,  kVstSmpte25fps,  kVstSmpte2997fps,
                                    kVstSmpte2997dfps, kVstSmpte30fps,  kVstSmpte30dfps, kVstSmpte239fps,
                                    kVstSmpte249fps,   kVstSmpte599fps, kVstSmpte60fps};
// smpteOffset counts 80ths of a frame.
constexpr double kSmpteSubframes = 80.0;

VstInt32 ArrangementType(std::int32_t channels)
{
    switch (channels)
    {
    case 0:
        return kSpeakerArrEmpty;
    case 1:
        return kSpeakerArrMono;
    case 2:
        return kSpeakerArrStereo;
    default:
        return kSpeakerArrUserDefined;
    }
}

// A zeroed arrangement record of n channels, with room for at least 8 speakers.
std::unique_ptr<std::byte[]> MakeArrangement(std::int32_t channels)
{
    const std::size_t size = VstSpeakerArrangementSize(static_cast<std::size_t>(channels));
    auto record = std::make_unique<std::byte[]>(size);
    std::memset(record.get(), 0, size);
    auto* arrangement = reinterpret_cast<VstSpeakerArrangement*>(record.get());
    arrangement->type = ArrangementType(channels);
    arrangement->numChannels = channels;
    for (std::int32_t s = 0; s < channels; ++s)
    {
        VstSpeakersList(*arrangement)[s].type = kSpeakerUndefined;
    }
    return record;
}

// The stream's first sample when the effect can use the stream's own buffer over samples 0..end
// (contiguous and long enough), else null. The buffer is asked for only then, as every question is a
// virtual call on the audio thread's path.
const float* ContiguousSamples(const DSP::IAudioStream& stream, std::int32_t end)
{
    return stream.GetIncrement() == 1 && stream.GetSamplesCount() >= end ? stream.GetSamples() : nullptr;
}

float* WritableContiguousSamples(DSP::IAudioStream& stream, std::int32_t end)
{
    return stream.GetIncrement() == 1 && stream.GetSamplesCount() >= end ? stream.GetSamplesForWrite() : nullptr;
}

// Whether any of the samples is a NaN or an infinity. x * 0 is +-0 for every finite x and NaN for the
// others, so OR-ing the products leaves a NaN's bits exactly when one was there: about three
// instructions for four samples, cheap beside any effect, as it runs over every output of every call.
bool HoldsNonFinite(const float* samples, std::int32_t count)
{
    std::int32_t n = 0;
    std::uint32_t bits = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    __m128 first = zero;
    __m128 second = zero;
    for (; n + 16 <= count; n += 16)
    {
        const __m128 a = _mm_or_ps(_mm_mul_ps(_mm_loadu_ps(samples + n), zero),
                                   _mm_mul_ps(_mm_loadu_ps(samples + n + 4), zero));
        const __m128 b = _mm_or_ps(_mm_mul_ps(_mm_loadu_ps(samples + n + 8), zero),
                                   _mm_mul_ps(_mm_loadu_ps(samples + n + 12), zero));
        first = _mm_or_ps(first, a);
        second = _mm_or_ps(second, b);
    }
    for (; n + 4 <= count; n += 4)
    {
        first = _mm_or_ps(first, _mm_mul_ps(_mm_loadu_ps(samples + n), zero));
    }
    alignas(16) std::uint32_t lanes[4];
    _mm_store_ps(reinterpret_cast<float*>(lanes), _mm_or_ps(first, second));
    bits = lanes[0] | lanes[1] | lanes[2] | lanes[3];
#endif
    for (; n < count; ++n)
    {
        const float product = samples[n] * 0.0f;
        std::uint32_t word = 0;
        std::memcpy(&word, &product, sizeof(word));
        bits |= word;
    }
    // The sign bits of -0 products say nothing.
    return (bits & 0x7FFFFFFFu) != 0;
}

} // namespace

CVSTAudioProcessor::CVSTAudioProcessor(AEffect* effect, VSTHostCallback hostCallback,
                                       System::ITimerProvider* timers)
    : m_Parameters(effect, hostCallback), m_Effect(effect),
      m_ProcessInfo(MvVST2BoundedCount(effect->numInputs, kMvVST2MaxChannels),
                    MvVST2BoundedCount(effect->numOutputs, kMvVST2MaxChannels)),
      m_LinesTimer(m_BypassDelay, timers),
      m_EventBlock(std::make_unique<std::byte[]>(VstEventsSize(kMaxEvents))),
      m_MidiEvents(std::make_unique<VstMidiEvent[]>(kMaxEvents))
{
    std::memset(m_EventBlock.get(), 0, VstEventsSize(kMaxEvents));
    std::memset(m_MidiEvents.get(), 0, sizeof(VstMidiEvent) * kMaxEvents);
    VstEvent** list = VstEventsList(*reinterpret_cast<VstEvents*>(m_EventBlock.get()));
    for (std::int32_t i = 0; i < kMaxEvents; ++i)
    {
        list[i] = reinterpret_cast<VstEvent*>(&m_MidiEvents[static_cast<std::size_t>(i)]);
    }
    // The system's time base does not change while the process runs: it is asked once, not in every
    // block that refreshes the time information.
    mach_timebase_info_data_t base{1, 1};
    mach_timebase_info(&base);
    m_TimeBaseNumerator = base.numer;
    m_TimeBaseDenominator = base.denom != 0 ? base.denom : 1;
    ResetTimeInfo();
    for (int direction = 0; direction < 2; ++direction)
    {
        const bool input = direction == 0;
        const std::int32_t count = input ? m_ProcessInfo.GetInputs().GetCount() : m_ProcessInfo.GetOutputs().GetCount();
        for (std::int32_t i = 0; i < count; ++i)
        {
            VstPinProperties pin{};
            if (Dispatch(input ? effGetInputProperties : effGetOutputProperties, i, 0, &pin) != 0)
            {
                pin.label[sizeof(pin.label) - 1] = 0;
                if (input)
                {
                    m_ProcessInfo.GetInputs().GetVector()[i].SetName(pin.label);
                }
                else
                {
                    m_ProcessInfo.GetOutputs().GetVector()[i].SetName(pin.label);
                }
            }
        }
    }
    m_CurrentConfiguration.Assign(m_ProcessInfo);
    AllocateChannels();
    m_SelfBypassing = Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")) == 1;
    m_TimeInfoWanted = Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveTimeInfo")) == 1;
}

CVSTAudioProcessor::~CVSTAudioProcessor() = default;

VstIntPtr CVSTAudioProcessor::Dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr,
                                       float opt) const
{
    return PluginHost::detail::GuestDispatch(m_Effect, opcode, index, value, ptr, opt);
}

std::int32_t CVSTAudioProcessor::GetTailSamples() const
{
    const VstIntPtr tail = Dispatch(effGetTailSize);
    if (tail == 0)
    {
        return -1;
    }
    if (tail == 1)
    {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp<VstIntPtr>(tail, INT32_MIN, INT32_MAX));
}

std::int32_t CVSTAudioProcessor::GetLatencySamples() const
{
    return m_Effect->initialDelay;
}

std::int32_t CVSTAudioProcessor::GetMaxBlockSize() const
{
    return m_MaxBlockSize > 0 ? m_MaxBlockSize : kDefaultBlockSize;
}

void CVSTAudioProcessor::AllocateChannels()
{
    // Only here, outside Process: a block that finds larger counts is not sent to the effect. Counts
    // beyond the record's limits size nothing, so such an effect stays silent.
    m_AllocatedInputs = MvVST2BoundedCount(m_Effect->numInputs, kMvVST2MaxChannels);
    m_AllocatedOutputs = MvVST2BoundedCount(m_Effect->numOutputs, kMvVST2MaxChannels);
    m_InputPointers.assign(static_cast<std::size_t>(m_AllocatedInputs), nullptr);
    m_OutputPointers.assign(static_cast<std::size_t>(m_AllocatedOutputs), nullptr);
    m_Scratch.resize(static_cast<std::size_t>(std::max(m_AllocatedInputs, m_AllocatedOutputs)));
    for (std::vector<float>& scratch : m_Scratch)
    {
        scratch.assign(static_cast<std::size_t>(GetMaxBlockSize()), 0.0f);
    }
    m_BypassDelay.SetUp(GetLatencySamples(), std::min(m_AllocatedInputs, m_AllocatedOutputs));
    // New lines start with delay 0: the next block gives every line the latency again.
    m_LinesLatency.reset();
}

void CVSTAudioProcessor::Init(double sampleRate, const DSP::CProcessSetup& setup)
{
    Stop();
    m_SampleRate = sampleRate;
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    m_MaxBlockSize = std::max(setup.maxBlockSize, 0);
    Dispatch(effSetBlockSize, 0, GetMaxBlockSize());
    // A negative request means all the effect's channels.
    const std::int32_t effectInputs = MvVST2BoundedCount(m_Effect->numInputs, kMvVST2MaxChannels);
    const std::int32_t effectOutputs = MvVST2BoundedCount(m_Effect->numOutputs, kMvVST2MaxChannels);
    const std::int32_t inputs =
        std::max(setup.inputsCount < 0 ? effectInputs : std::min(setup.inputsCount, effectInputs), 0);
    const std::int32_t outputs =
        std::max(setup.outputsCount < 0 ? effectOutputs : std::min(setup.outputsCount, effectOutputs), 0);
    {
        const std::unique_ptr<std::byte[]> input = MakeArrangement(inputs);
        const std::unique_ptr<std::byte[]> output = MakeArrangement(outputs);
        const VstIntPtr accepted =
            Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input.get()), output.get());
        m_CurrentConfiguration.Assign(m_ProcessInfo);
        if (accepted != 0)
        {
            m_CurrentConfiguration.GetInputs().GetVector().Resize(std::min(inputs, m_CurrentConfiguration.GetInputs().GetCount()), true);
            m_CurrentConfiguration.GetOutputs().GetVector().Resize(std::min(outputs, m_CurrentConfiguration.GetOutputs().GetCount()), true);
        }
    }
    Start();
    AllocateChannels();
}

void CVSTAudioProcessor::Start()
{
    if (!m_Started)
    {
        m_Started = true;
        Dispatch(effMainsChanged, 0, 1);
    }
}

void CVSTAudioProcessor::Stop()
{
    if (m_Started)
    {
        m_Started = false;
        Dispatch(effMainsChanged, 0, 0);
    }
}

void CVSTAudioProcessor::SetBypass(bool bypass)
{
    if (m_SelfBypassing)
    {
        Dispatch(effSetBypass, 0, bypass ? 1 : 0);
    }
    const bool changed = bypass != m_Bypassed;
    m_Bypassed = bypass;
    if (changed)
    {
        m_BypassChangedEvent.Notify();
    }
}

Core::IEventProvider* CVSTAudioProcessor::GetBypassChangedEvent()
{
    if (m_SelfBypassing)
    {
        return nullptr;
    }
    return &m_BypassChangedEvent;
}

void CVSTAudioProcessor::SetParameter(std::int32_t index, double value)
{
    if (index >= 0 && index < m_Parameters.GetCount())
    {
        PluginHost::detail::GuestSetParameter(m_Effect, index, static_cast<float>(value));
    }
}

double CVSTAudioProcessor::NowNanoseconds() const
{
    return static_cast<double>(mach_absolute_time()) * m_TimeBaseNumerator / m_TimeBaseDenominator;
}

VstTimeInfo* CVSTAudioProcessor::GetTimeInfo()
{
    m_TimeInfoWanted = true;
    return &m_TimeInfo;
}

void CVSTAudioProcessor::ResetTimeInfo()
{
    m_TimeInfo = VstTimeInfo{};
    m_TimeInfo.sampleRate = m_SampleRate;
    m_TimeInfo.nanoSeconds = NowNanoseconds();
    m_TimeInfo.tempo = kDefaultTempo;
    m_TimeInfo.timeSigNumerator = 4;
    m_TimeInfo.timeSigDenominator = 4;
    m_TimeInfo.flags = kVstNanosValid | kVstPpqPosValid | kVstBarsValid;
}

void CVSTAudioProcessor::RefreshTimeInfo(DSP::ITransportInfo* transport)
{
    if (!m_TimeInfoWanted)
    {
        return;
    }
    VstTimeInfo& time = m_TimeInfo;
    time = VstTimeInfo{};
    time.sampleRate = m_SampleRate;
    bool playing = false;
    bool recording = false;
    if (transport != nullptr)
    {
        time.samplePos = static_cast<double>(transport->GetSamplePosition());
        time.tempo = transport->GetTempo();
        time.timeSigNumerator = transport->GetTimeSigNumerator();
        time.timeSigDenominator = transport->GetTimeSigDenominator();
        time.ppqPos = transport->GetPPQPosition();
        time.barStartPos = transport->GetBarStartPosition();
        playing = transport->IsPlaying();
        recording = transport->IsRecording();
        time.flags |= playing ? kVstTransportPlaying : 0;
        time.flags |= recording ? kVstTransportRecording : 0;
        if (transport->IsLooping())
        {
            time.cycleStartPos = transport->GetLoopStart();
            time.cycleEndPos = transport->GetLoopEnd();
            time.flags |= kVstTransportCycleActive | kVstCyclePosValid;
        }
        const double offset = transport->GetSMPTEOffset() * kSmpteSubframes;
        // A non-finite or out-of-range offset reads as none rather than as an undefined conversion.
        time.smpteOffset = std::isfinite(offset) && std::fabs(offset) < 2147483647.0 ? static_cast<VstInt32>(offset) : 0;
        const std::int32_t code = transport->GetSMPTEFrameRate();
        const bool known = code > 0 && code < static_cast<std::int32_t>(std::size(kFrameRates));
        time.smpteFrameRate = known ? kFrameRates[code] : 0;
        time.flags |= known ? kVstSmpteValid : 0;
    }
    if (playing != m_WasPlaying || recording != m_WasRecording)
    {
        time.flags |= kVstTransportChanged;
    }
    m_WasPlaying = playing;
    m_WasRecording = recording;
    time.nanoSeconds = NowNanoseconds();
    time.flags |= kVstNanosValid;
    if (time.tempo == 0.0)
    {
        time.tempo = kDefaultTempo;
    }
    else
    {
        time.flags |= kVstTempoValid;
    }
    if (time.timeSigNumerator == 0 || time.timeSigDenominator == 0)
    {
        time.timeSigNumerator = 4;
        time.timeSigDenominator = 4;
    }
    else
    {
        time.flags |= kVstTimeSigValid;
    }
    time.flags |= kVstPpqPosValid | kVstBarsValid;
}

void CVSTAudioProcessor::SetMIDIOutputTarget(MIDI::IMIDITarget* target, std::int32_t length)
{
    // Only Process sets the target, and it clears it before it returns: a block without a MIDI output
    // finds it null already and changes nothing, so it takes no lock.
    if (target == nullptr && m_MIDIOutputTarget == nullptr)
    {
        return;
    }
    Core::CAutoLock lock(m_MIDIOutputLock);
    m_MIDIOutputTarget = target;
    m_MIDIOutputLength = length;
    if (target != nullptr && m_MIDIOutputBuffer.GetCount() > 0)
    {
        // Sent between blocks, at times of the effect's choosing: they go out within this block.
        PluginHost::detail::ClampToBlock(m_MIDIOutputBuffer.GetEditableEvents(), length);
        target->ReceiveEvents(m_MIDIOutputBuffer.GetEvents());
        m_MIDIOutputBuffer.Clear();
    }
}

bool CVSTAudioProcessor::ReceivePluginMIDI(const VstEvents* events)
{
    if (events == nullptr || events->numEvents <= 0)
    {
        return false;
    }
    Core::CAutoLock lock(m_MIDIOutputLock);
    const bool inBlock = m_MIDIOutputTarget != nullptr;
    MIDI::IMIDITarget& target = inBlock ? *m_MIDIOutputTarget : m_MIDIOutputBuffer;
    // During a block the effect counts from the start of its current call, which may be a cut of the
    // block; the time is taken into the block, whatever the effect says.
    const double callOffset = inBlock ? m_MIDICallOffset.load(std::memory_order_relaxed) : 0;
    bool accepted = true;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
        const VstEvent* event = VstEventsList(*events)[i];
        if (event == nullptr || event->type != kVstMidiType)
        {
            continue;
        }
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        MIDI::CMIDIEvent converted;
        for (int b = 0; b < MIDI::CMIDIEvent::kDataSize; ++b)
        {
            converted.GetData()[b] = static_cast<unsigned char>(midi->midiData[b]);
        }
        converted.SetLength(3);
        const double time = callOffset + midi->deltaFrames;
        converted.SetTime(inBlock ? PluginHost::detail::ClampToBlock(time, m_MIDIOutputLength) : time);
        accepted = target.ReceiveEvent(converted) && accepted;
    }
    return accepted;
}

void CVSTAudioProcessor::SendEvents(const Containers::IConstVector<MIDI::IConstMIDIEvent>& events,
                                    std::int32_t offset, std::int32_t length)
{
    auto* block = reinterpret_cast<VstEvents*>(m_EventBlock.get());
    std::int32_t count = 0;
    for (int i = 0; i < events.GetCount() && count < kMaxEvents; ++i)
    {
        const MIDI::IConstMIDIEvent& event = events.GetItem(i);
        const double time = event.GetTime();
        // Only events inside this call reach the effect; a stale or wild time (NaN included) is dropped.
        if (!(time >= offset && time < static_cast<double>(offset) + length))
        {
            continue;
        }
        VstMidiEvent& record = m_MidiEvents[static_cast<std::size_t>(count++)];
        record = VstMidiEvent{};
        record.type = kVstMidiType;
        record.byteSize = sizeof(VstMidiEvent);
        record.deltaFrames = static_cast<VstInt32>(time) - offset;
        const unsigned char* data = event.GetData();
        const std::int32_t bytes = data != nullptr ? std::clamp(event.GetLength(), 0, 4) : 0;
        if (bytes > 0)
        {
            std::memcpy(record.midiData, data, static_cast<std::size_t>(bytes));
        }
    }
    if (count > 0)
    {
        block->numEvents = count;
        Dispatch(effProcessEvents, 0, 0, block);
    }
}

bool CVSTAudioProcessor::PreparePointers(const DSP::CProcessContext& block, CBlockLayout layout, std::int32_t offset,
                                         std::int32_t length)
{
    const std::int32_t end = offset + length;
    float** inputPointers = m_InputPointers.data();
    const std::int32_t inputs = m_Effect->numInputs;
    for (std::int32_t i = 0; i < inputs; ++i)
    {
        const float* samples = i < layout.inputStreams ? ContiguousSamples(block.inputs->GetItem(i), end) : nullptr;
        inputPointers[i] = samples != nullptr ? const_cast<float*>(samples) + offset
                                              : FillInputScratch(block, layout.inputStreams, i, offset, length);
    }
    float** outputPointers = m_OutputPointers.data();
    const std::int32_t outputs = m_Effect->numOutputs;
    bool scratchUsed = false;
    for (std::int32_t j = 0; j < outputs; ++j)
    {
        float* samples = j < layout.outputStreams ? WritableContiguousSamples(block.outputs->GetItem(j), end) : nullptr;
        scratchUsed = scratchUsed || samples == nullptr;
        outputPointers[j] = samples != nullptr ? samples + offset : m_Scratch[static_cast<std::size_t>(j)].data();
    }
    return scratchUsed;
}

float* CVSTAudioProcessor::FillInputScratch(const DSP::CProcessContext& block, std::int32_t streams, std::int32_t input,
                                            std::int32_t offset, std::int32_t length)
{
    float* scratch = m_Scratch[static_cast<std::size_t>(input)].data();
    if (input < streams)
    {
        PluginHost::detail::ReadStreamSlice(block.inputs->GetItem(input), offset, length, scratch);
    }
    else if (streams == 1)
    {
        // A mono source feeds every effect input.
        PluginHost::detail::ReadStreamSlice(block.inputs->GetItem(0), offset, length, scratch);
    }
    else
    {
        std::fill(scratch, scratch + length, 0.0f);
    }
    return scratch;
}

void CVSTAudioProcessor::WriteBackOutputs(const DSP::CProcessContext& block, std::int32_t streams, std::int32_t offset,
                                          std::int32_t length)
{
    const std::int32_t count = std::min(streams, m_Effect->numOutputs);
    for (std::int32_t k = 0; k < count; ++k)
    {
        const float* scratch = m_Scratch[static_cast<std::size_t>(k)].data();
        if (m_OutputPointers[static_cast<std::size_t>(k)] == scratch)
        {
            PluginHost::detail::WriteStreamSlice(scratch, offset, length, block.outputs->GetItem(k));
        }
    }
}

void CVSTAudioProcessor::SilenceOutputs(const DSP::CProcessContext& block, std::int32_t from)
{
    const std::int32_t streams = block.outputs != nullptr ? block.outputs->GetCount() : 0;
    for (std::int32_t k = std::max(from, 0); k < streams; ++k)
    {
        DSP::IAudioStream& stream = block.outputs->GetItem(k);
        float* samples = stream.GetSamplesForWrite();
        const std::int32_t count = std::min(stream.GetSamplesCount(), std::max(block.samplesCount, 0));
        if (samples == nullptr)
        {
            continue;
        }
        for (std::int32_t n = 0; n < count; ++n)
        {
            samples[static_cast<std::ptrdiff_t>(n) * stream.GetIncrement()] = 0.0f;
        }
    }
}

bool CVSTAudioProcessor::TakeNonFiniteOutputReport()
{
    if (m_NonFiniteReported || !m_NonFiniteOutput.load(std::memory_order_acquire))
    {
        return false;
    }
    m_NonFiniteReported = true;
    return true;
}

bool CVSTAudioProcessor::CallOutputIsNonFinite(std::int32_t outputs, std::int32_t length) const
{
    for (std::int32_t k = 0; k < outputs; ++k)
    {
        if (HoldsNonFinite(m_OutputPointers[static_cast<std::size_t>(k)], length))
        {
            return true;
        }
    }
    return false;
}

void CVSTAudioProcessor::Process(const DSP::CProcessContext& block)
{
    const std::int32_t n = std::max(block.samplesCount, 0);
    RefreshTimeInfo(block.transportInfo);
    SetMIDIOutputTarget(block.midiOutput, n);
    // Counts above what Init sized would index past the pointer arrays: the effect waits for the next
    // Init, and the block is silent.
    if (m_Effect->numInputs > m_AllocatedInputs || m_Effect->numOutputs > m_AllocatedOutputs ||
        m_Effect->processReplacing == nullptr)
    {
        SilenceOutputs(block, 0);
        SetMIDIOutputTarget(nullptr, 0);
        return;
    }
    if (!m_SelfBypassing)
    {
        // The lines take the latency when it changes, not in every block.
        if (const std::int32_t latency = GetLatencySamples(); latency != m_LinesLatency)
        {
            m_BypassDelay.SetLatency(latency);
            m_LinesLatency = latency;
        }
        if (m_Bypassed)
        {
            m_BypassDelay.Process(block);
            // The lines write the channels both sides have (all of them when they drain without input);
            // the other outputs are silent.
            std::int32_t written = m_BypassDelay.GetChannelsCount();
            if (block.inputs != nullptr)
            {
                written = std::min(written, block.inputs->GetCount());
            }
            SilenceOutputs(block, written);
            SetMIDIOutputTarget(nullptr, 0);
            return;
        }
    }
    // The lists are asked their counts once a block, not once for each call and each step.
    CBlockLayout layout;
    layout.inputStreams = block.inputs != nullptr ? block.inputs->GetCount() : 0;
    layout.outputStreams = block.outputs != nullptr ? block.outputs->GetCount() : 0;
    // The lines are fed what the effect hears of each channel both sides have, call by call; when the
    // effect has fewer inputs than lines now, the block's own inputs feed them, whole.
    if (!m_SelfBypassing)
    {
        // No list counts as no stream: then nothing is fed.
        layout.fedLines = std::min({layout.inputStreams, layout.outputStreams, m_BypassDelay.GetChannelsCount()});
        if (layout.fedLines > m_Effect->numInputs)
        {
            m_BypassDelay.Feed(block);
            layout.fedLines = 0;
        }
    }
    // Calls never exceed the block size the effect was told, which is also the scratch buffers' size.
    const std::int32_t callSize = GetMaxBlockSize();
    // Only the outputs that reach a stream are checked; the others are never heard.
    const std::int32_t heardOutputs =
        m_ChecksOutput ? std::min(layout.outputStreams, m_Effect->numOutputs) : 0;
    bool nonFinite = false;
    for (std::int32_t offset = 0; offset < n; offset += callSize)
    {
        const std::int32_t length = std::min(callSize, n - offset);
        if (block.midiInput != nullptr)
        {
            SendEvents(*block.midiInput, offset, length);
        }
        const bool scratchOutputs = PreparePointers(block, layout, offset, length);
        m_MIDICallOffset.store(offset, std::memory_order_relaxed);
        // Before the effect runs: it may process in place over the host's buffers. The lines keep only
        // their last samples, which is all a feed copies.
        for (std::int32_t i = 0; i < layout.fedLines; ++i)
        {
            m_BypassDelay.FeedChannel(i, m_InputPointers[static_cast<std::size_t>(i)], length);
        }
        PluginHost::detail::GuestProcessReplacing(m_Effect, m_InputPointers.data(), m_OutputPointers.data(),
                                                  length);
        nonFinite = nonFinite || CallOutputIsNonFinite(heardOutputs, length);
        // Host buffers that the effect wrote in place need nothing more.
        if (scratchOutputs)
        {
            WriteBackOutputs(block, layout.outputStreams, offset, length);
        }
    }
    if (nonFinite)
    {
        // The whole block, calls already written back included: what follows the slot never hears a
        // NaN or an infinity, nor the fragment of a block around one.
        SilenceOutputs(block, 0);
        if (!m_NonFiniteOutput.load(std::memory_order_relaxed))
        {
            m_NonFiniteOutput.store(true, std::memory_order_release);
        }
    }
    else if (layout.outputStreams > m_Effect->numOutputs)
    {
        SilenceOutputs(block, m_Effect->numOutputs);
    }
    SetMIDIOutputTarget(nullptr, 0);
}

} // namespace Morvane::Audio::VSTHost
