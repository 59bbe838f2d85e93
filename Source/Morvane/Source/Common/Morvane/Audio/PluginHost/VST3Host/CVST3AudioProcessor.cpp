/*
 * Runs one VST3 plug-in as an audio processor of the host. The constructor proposes speaker
 * arrangements to find the bus configurations the plug-in accepts; Init applies one, sizes the
 * buffers and starts the plug-in. Process then turns host streams, MIDI and changed parameter
 * values into VST3 calls, in chunks no longer than the scratch streams, and sends the plug-in's
 * note events back. An idle timer hands over parameter changes once blocks stop arriving. Init,
 * blocks, timer and detaching share m_ProcessingLock; m_LastSent and the change counts tell what
 * the plug-in still has to learn.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/ITransportInfo.h"
#include "Morvane/Audio/DSP/ProcessInfoUtils.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/PluginHost/detail/MIDIOutputTimes.h"
#include "Morvane/Core/CAutoLock.h"
#include "Platform/VST3/UTF16.h"

#include <algorithm>
#include <cmath>

using namespace MvPlatform;

namespace Morvane::Audio::VST3Host
{

namespace
{

// Releases a section that TryLock took.
class CTryLockRelease
{
public:
    // Takes no lock itself: it may be built only after TryLock has succeeded, or the destructor
    // would unlock a section that this thread does not hold. Copying is deleted because a copy
    // would unlock a second time.
    explicit CTryLockRelease(System::CCriticalSection& lock) : m_Lock(lock) {}
    CTryLockRelease(const CTryLockRelease&) = delete;
    CTryLockRelease& operator=(const CTryLockRelease&) = delete;
    ~CTryLockRelease() { m_Lock.Unlock(); }

private:
    System::CCriticalSection& m_Lock;
};

// The arrangements proposed during discovery: mono, stereo, then 3 to 8 channels.
constexpr std::int32_t kArrangementChoices = 8;

// The samples of [offset, offset + count) that the stream holds: a stream shorter than the block is
// never read or written past its end.
std::int32_t Available(const DSP::IAudioStream& stream, std::int32_t offset, std::int32_t count)
{
    // An offset past the end gives a negative difference, which the clamp turns into 0: a stream
    // of 100 samples at offset 128 gives -28, hence 0. At offset 64 with count 64 the same stream
    // gives 36.
    return std::clamp(stream.GetSamplesCount() - offset, 0, count);
}

// Copies count samples of the stream from sample offset into target; zeros where it has no data.
void ReadStream(const DSP::IAudioStream& stream, std::int32_t offset, std::int32_t count, float* target)
{
    const float* source = stream.GetSamples();
    const std::int32_t increment = stream.GetIncrement();
    // A stream without a buffer and a silent one both count as holding nothing, so the fill at the
    // end zeroes the whole range. The target needs room for count samples even when the stream is
    // shorter.
    const std::int32_t available = source && !stream.IsSilent() ? Available(stream, offset, count) : 0;
    for (std::int32_t n = 0; n < available; ++n)
    {
        // Samples lie increment floats apart: with increment 2, sample 64 is at index 128. The
        // index is widened to 64 bits before the multiplication so that the product cannot
        // overflow.
        target[n] = source[static_cast<std::int64_t>(offset + n) * increment];
    }
    std::fill(target + available, target + count, 0.0f);
}

// The counterpart of ReadStream: the source is contiguous, the stream may be strided. Samples past
// the stream's end are dropped, and a stream that offers no write buffer is left as it is.
void WriteStream(const float* source, std::int32_t offset, std::int32_t count, DSP::IAudioStream& stream)
{
    float* target = stream.GetSamplesForWrite();
    if (!target)
    {
        return;
    }
    const std::int32_t increment = stream.GetIncrement();
    const std::int32_t available = Available(stream, offset, count);
    for (std::int32_t n = 0; n < available; ++n)
    {
        target[static_cast<std::int64_t>(offset + n) * increment] = source[n];
    }
}

// The stream's first sample when the plug-in can use the stream's own buffer over samples 0..end
// (contiguous and long enough), else null. Increment and length are asked before the buffer, and the
// buffer only then: every question is a virtual call on the audio thread's path.
const float* DirectSamples(const DSP::IAudioStream& stream, std::int32_t end)
{
    return stream.GetIncrement() == 1 && stream.GetSamplesCount() >= end ? stream.GetSamples() : nullptr;
}

// The test of DirectSamples, for writing. PointOutputs uses it to choose between host buffer and
// scratch, and WriteBackOutputs repeats it to find the streams that need a copy, so both must go
// on using the same condition.
float* WritableDirectSamples(DSP::IAudioStream& stream, std::int32_t end)
{
    return stream.GetIncrement() == 1 && stream.GetSamplesCount() >= end ? stream.GetSamplesForWrite() : nullptr;
}

// The processing records of one direction take the channel counts of its flush records, and each
// bus's channel pointers become its slice of one array, so that a block points every channel of the
// direction in one pass.
void LinkProcessRecords(const std::vector<AudioBusBuffers>& flush, std::vector<AudioBusBuffers>& process,
                        std::vector<float*>& pointers)
{
    size_t total = 0;
    for (const AudioBusBuffers& record : flush)
    {
        total += static_cast<size_t>(record.numChannels);
    }
    // Sized before any slice is taken: assign may move the array, and slices taken earlier would
    // dangle. Two buses of 2 and 1 channels make three pointers: the first bus gets the slice at
    // 0, the second the slice at 2. The process vector must have a record for each flush record.
    pointers.assign(total, nullptr);
    size_t first = 0;
    for (size_t bus = 0; bus < flush.size(); ++bus)
    {
        AudioBusBuffers& record = process[bus];
        record.numChannels = flush[bus].numChannels;
        record.silenceFlags = 0;
        record.channelBuffers32 = pointers.data() + first;
        first += static_cast<size_t>(record.numChannels);
    }
}

// Points each plug-in input channel at its host stream when the plug-in can read that in place, else
// at its scratch stream, filled from the stream, from the only host stream (a mono source feeds every
// channel) or with silence.
void PointInputs(Containers::IVector<DSP::IAudioStream>* inputs, std::int32_t streams, float** pointers,
                 std::int32_t channels, DSP::CDynamicAudioStream* scratch, std::int32_t offset, std::int32_t count)
{
    const std::int32_t end = offset + count;
    for (std::int32_t k = 0; k < channels; ++k)
    {
        const DSP::IAudioStream* source = nullptr;
        if (k < streams)
        {
            source = &inputs->GetItem(k);
            if (const float* direct = DirectSamples(*source, end))
            {
                // The VST3 record takes non-const channel pointers for inputs too, hence the cast.
                // The pointer is moved on by offset because the plug-in counts its samples from
                // the start of the chunk.
                pointers[k] = const_cast<float*>(direct) + offset;
                continue;
            }
        }
        else if (streams == 1)
        {
            // With a mono host and a stereo plug-in, channel 0 reads the host buffer in place if
            // it can, and channel 1 gets a copy in its own scratch stream. With two or more host
            // streams, or none, the surplus channels get silence.
            source = &inputs->GetItem(0);
        }
        float* samples = scratch[k].GetSamplesForWrite();
        if (source)
        {
            ReadStream(*source, offset, count, samples);
        }
        else
        {
            std::fill(samples, samples + count, 0.0f);
        }
        pointers[k] = samples;
    }
}

// Points each plug-in output channel at its host stream when the plug-in can write that in place, else
// at its scratch stream. True when a host stream goes through scratch and needs WriteBackOutputs; the
// plug-in's outputs without a host stream are dropped.
bool PointOutputs(Containers::IVector<DSP::IAudioStream>* outputs, std::int32_t streams, float** pointers,
                  std::int32_t channels, DSP::CDynamicAudioStream* scratch, std::int32_t offset, std::int32_t count)
{
    const std::int32_t end = offset + count;
    // Without a host list, streams is 0 and outputs is never dereferenced.
    const std::int32_t hosted = std::min(streams, channels);
    bool scratchUsed = false;
    for (std::int32_t k = 0; k < hosted; ++k)
    {
        if (float* direct = WritableDirectSamples(outputs->GetItem(k), end))
        {
            pointers[k] = direct + offset;
        }
        else
        {
            pointers[k] = scratch[k].GetSamplesForWrite();
            scratchUsed = true;
        }
    }
    // The plug-in needs memory for channels that no host stream receives. They do not set
    // scratchUsed, since nothing has to be copied back from them.
    for (std::int32_t k = std::max(hosted, 0); k < channels; ++k)
    {
        pointers[k] = scratch[k].GetSamplesForWrite();
    }
    return scratchUsed;
}

// Copies the outputs that went through scratch streams into their strided or short host streams.
void WriteBackOutputs(Containers::IVector<DSP::IAudioStream>& outputs, std::int32_t streams, float* const* pointers,
                      std::int32_t channels, std::int32_t offset, std::int32_t count)
{
    const std::int32_t end = offset + count;
    const std::int32_t written = std::min(streams, channels);
    for (std::int32_t k = 0; k < written; ++k)
    {
        DSP::IAudioStream& stream = outputs.GetItem(k);
        // The same question with the same end as in PointOutputs, so this picks the streams that
        // went through scratch. It has to run after the process call and before the next
        // PointOutputs, which points the channels elsewhere.
        if (!WritableDirectSamples(stream, end))
        {
            WriteStream(pointers[k], offset, count, stream);
        }
    }
}

} // namespace

// Gives a speaker mask with one bit set for each channel, so that counting the bits returns the
// channel count: 0x107 has four bits, 0x3F six. The listed counts have fixed layouts; other counts
// fall through to the lowest bits. Keep the bit count right when adding a case, since Init derives
// buffer sizes from the mask.
SpeakerArrangement CVST3AudioProcessor::SpeakerArrangementFromChannelCount(std::int32_t channels)
{
    switch (channels)
    {
    case 0:
        return 0;
    case 1:
        return 0x80000;
    case 2:
        return 0x3;
    case 3:
        return 0x7;
    case 4:
        return 0x107;
    case 5:
        return 0x37;
    case 6:
        return 0x3F;
    case 7:
        return 0x13F;
    case 8:
        return 0xFF;
    case 9:
        return 0x2D037;
    case 10:
        return 0x2D03F;
    case 11:
        return 0x2D83F;
    case 12:
        return 0x2F83F;
    case 13:
        return 0x2FE37;
    case 14:
        return 0x2FE3F;
    case 24:
        return 0x7307FFFF;
    default:
        // A negative count has no speakers; 64 or more fill every bit.
        if (channels < 0)
        {
            return 0;
        }
        // 16 channels give 0xFFFF. The test for 64 comes first because shifting a 64-bit value by
        // 64 or more is undefined.
        return channels >= 64 ? ~SpeakerArrangement(0) : (SpeakerArrangement(1) << channels) - 1;
    }
}

// Takes its own references to the three interfaces, which DetachPlugin gives back, and any of them
// may be null. Bus discovery runs here, while the plug-in has not yet been activated by this
// class; no audio is processed until Init has set it up.
CVST3AudioProcessor::CVST3AudioProcessor(MvPlatform::IAudioProcessor* processor, IComponent* component,
                                         IEditController* controller, System::ITimerProvider* timers)
    : m_Parameters(controller), m_Processor(processor), m_Controller(controller), m_Component(component)
{
    for (FUnknown* unknown : {static_cast<FUnknown*>(m_Processor), static_cast<FUnknown*>(m_Component),
                              static_cast<FUnknown*>(m_Controller)})
    {
        if (unknown)
        {
            unknown->addRef();
        }
    }
    if (m_Controller)
    {
        void* mapping = nullptr;
        if (m_Controller->queryInterface(IMidiMapping::iid, &mapping) == kResultOk && mapping)
        {
            // queryInterface has already added a reference for the caller, so there is no addRef
            // here; DetachPlugin releases this pointer along with the other three.
            m_MidiMapping = static_cast<IMidiMapping*>(mapping);
        }
    }
    m_InputEvents = new EventList(kMaxEvents);
    m_OutputEvents = new EventList(kMaxEvents);
    const std::int32_t parameters = m_Parameters.GetParametersCount();
    m_InputChanges = new ParameterChanges(parameters, kMaxPointsPerQueue);
    m_OutputChanges = new ParameterChanges(parameters);
    // ConvertMIDIInput looks at no more than kMaxEvents events and adds at most one point for
    // each, so with this reserve push_back does not allocate on the audio thread.
    m_MIDIPoints.reserve(static_cast<size_t>(kMaxEvents));

    SetUpBuses();

    if (m_Controller)
    {
        const int32 count = m_Parameters.GetParametersCount();
        // The scan ends as soon as both parameters are known; the first of each kind wins. A
        // parameter that carries both flags counts as the bypass, because the program-change test
        // stands in the else branch.
        for (int32 i = 0; i < count && (m_BypassParameterIndex < 0 || m_ProgramChangeParameterIndex < 0); ++i)
        {
            ParameterInfo info{};
            if (m_Controller->getParameterInfo(i, info) != kResultOk)
            {
                continue;
            }
            if (info.flags & ParameterInfo::kIsBypass)
            {
                if (m_BypassParameterIndex < 0)
                {
                    m_BypassParameterIndex = i;
                }
            }
            else if ((info.flags & ParameterInfo::kIsProgramChange) && m_ProgramChangeParameterIndex < 0)
            {
                m_ProgramChangeParameterIndex = i;
            }
        }
    }

    // The count is read before the values: a write in between is seen by the first scan.
    m_SeenChanges = m_Parameters.GetChangeCount();
    m_HandedChanges.store(m_SeenChanges, std::memory_order_relaxed);
    // Starts out equal to the current values, so the first scan sends only what has changed since
    // construction and not the whole parameter list.
    m_LastSent.resize(static_cast<size_t>(parameters));
    for (std::int32_t i = 0; i < parameters; ++i)
    {
        m_LastSent[static_cast<size_t>(i)] = m_Parameters.GetNormalizedValue(i);
    }

    if (HasBypassParameter())
    {
        // Brings m_Bypassed in line with the controller before the event is connected; from then
        // on the command reports later changes of the value.
        OnBypassParamChanged();
        m_Parameters.GetAdapter(m_BypassParameterIndex).GetValueChangedEvent().Connect(&m_BypassParameterCommand);
    }

    m_Timers = timers ? timers : m_MessageLoop.Get();
    m_IdleTimerCommand = new Core::TCommand<CVST3AudioProcessor>(this, &CVST3AudioProcessor::OnIdleTimer);
    // Added last, when the members that a tick uses exist. Ticks still do nothing until Init sets
    // m_Initialised.
    m_Timers->AddTimer(kIdleTimerPeriod, m_IdleTimerCommand);
}

CVST3AudioProcessor::~CVST3AudioProcessor()
{
    // Must come before the releases below: it removes the idle timer and lets go of the plug-in,
    // both of which use the event lists and the parameter queues.
    DetachPlugin();
    if (m_BypassParameterIndex >= 0 && m_BypassParameterIndex < m_Parameters.GetCount())
    {
        Core::ICommand* command = &m_BypassParameterCommand;
        m_Parameters.GetAdapter(m_BypassParameterIndex).GetValueChangedEvent().Disconnect(command, false);
    }
    m_InputEvents->release();
    m_OutputEvents->release();
    m_InputChanges->release();
    m_OutputChanges->release();
}

std::int64_t CVST3AudioProcessor::CurrentTimeNanoseconds() const
{
    // One millisecond is 1.0e6 nanoseconds; the fraction of a nanosecond is cut off.
    return static_cast<std::int64_t>(m_Clock.GetCurrentTimeMilliseconds() * 1.0e6);
}

bool CVST3AudioProcessor::HasBypassParameter() const
{
    // A bypass parameter beyond the last automatable one has no adapter to follow or to set: the
    // delay lines bypass instead.
    return m_BypassParameterIndex >= 0 && m_BypassParameterIndex < m_Parameters.GetCount();
}

// Falls back to m_ProcessInfo itself while no listed configuration is in use, which Init marks
// with -1. The reference points into the list, so it is valid only as long as the list is not
// resized.
const DSP::IIOConfiguration& CVST3AudioProcessor::GetCurrentIOConfiguration() const
{
    const auto& configurations = m_ProcessInfo.GetConfigurations();
    if (m_CurrentConfiguration >= 0 && m_CurrentConfiguration < configurations.GetCount())
    {
        return configurations.GetItem(m_CurrentConfiguration);
    }
    return m_ProcessInfo;
}

std::int32_t CVST3AudioProcessor::GetTailSamples() const
{
    return m_Processor ? static_cast<std::int32_t>(m_Processor->getTailSamples()) : 0;
}

std::int32_t CVST3AudioProcessor::GetLatencySamples() const
{
    return m_Processor ? static_cast<std::int32_t>(m_Processor->getLatencySamples()) : 0;
}

// The record points into this bus's own channel array, whose entries stay null: flush calls carry
// no samples. Assigning the array again may move it, so copies of the record made earlier must be
// renewed, as Init does.
void CVST3AudioProcessor::SizeBuffers(std::vector<BusBuffers>& buffers, std::int32_t bus, std::int32_t channels,
                                      bool flush)
{
    BusBuffers& buffer = buffers[static_cast<size_t>(bus)];
    buffer.channels.assign(static_cast<size_t>(channels), nullptr);
    buffer.record.numChannels = channels;
    buffer.record.silenceFlags = 0;
    buffer.record.channelBuffers32 = buffer.channels.data();
    (void)flush;
}

// Can be called again for a new rate or block size. The order is that of VST3: stop processing,
// deactivate, set up processing, choose arrangements and active buses, activate, start. The lock
// is held throughout, so neither a block nor an idle tick meets a half-configured plug-in.
void CVST3AudioProcessor::Init(double sampleRate, const DSP::CProcessSetup& setup)
{
    m_BlockSeen = true;
    {
        Core::CAutoLock lock(m_ProcessingLock);
        // True while the host is taken to be processing: the idle timer then leaves parameter
        // changes to the blocks. The flag is read and written under the lock.
        m_ProcessingLock.m_Value = true;
        if (m_Processor && m_Component)
        {
            Stop();
            m_Component->setActive(false);
            m_Active = false;
            m_SampleRate = sampleRate;
            m_MaxBlockSize = std::max(setup.maxBlockSize, 0);
            // A host that names no maximum leaves m_MaxBlockSize at 0, and the plug-in is set up
            // for kChunkSize. ProcessBlock sees the 0 and cuts longer blocks into pieces of that
            // size.
            const std::int32_t blockSize = setup.maxBlockSize >= 1 ? setup.maxBlockSize : kChunkSize;
            ProcessSetup processSetup{kRealtime, kSample32, blockSize, sampleRate};
            m_Processor->setupProcessing(processSetup);

            const std::int32_t configurations = m_ProcessInfo.GetConfigurations().GetCount();
            const std::int32_t asked = setup.ioConfigurationIndex;
            std::int32_t list = 0;
            m_CurrentConfiguration = -1;
            if (asked >= 0 && asked < configurations)
            {
                list = asked;
                m_CurrentConfiguration = asked;
            }
            else
            {
                // Reached when the asked index is out of range. If no match is found either, list
                // stays 0, so the plug-in's default arrangement is applied while
                // m_CurrentConfiguration stays -1 and names no entry.
                const std::int32_t best = DSP::ProcessInfoUtils::FindBestIOConfiguration(
                    m_ProcessInfo, -1, -1, m_AudioInputBuses, m_AudioOutputBuses);
                if (best >= 0 && best < configurations)
                {
                    list = best;
                    // The configuration applied is the one the processor reports as current.
                    m_CurrentConfiguration = best;
                }
            }

            m_TotalInputChannels = 0;
            m_TotalOutputChannels = 0;
            if (list < static_cast<std::int32_t>(m_ArrangementLists.size()))
            {
                // A list holds the input buses first, then the output buses, hence the shift by
                // m_AudioInputBuses below. Discovery left the plug-in with the last arrangement it
                // accepted, so the chosen one has to be set again here.
                const ArrangementList& arrangements = m_ArrangementLists[static_cast<size_t>(list)];
                std::vector<SpeakerArrangement> inputs(static_cast<size_t>(m_AudioInputBuses));
                std::vector<SpeakerArrangement> outputs(static_cast<size_t>(m_AudioOutputBuses));
                for (std::int32_t i = 0; i < m_AudioInputBuses; ++i)
                {
                    inputs[static_cast<size_t>(i)] = arrangements[static_cast<size_t>(i)].arrangement;
                }
                for (std::int32_t i = 0; i < m_AudioOutputBuses; ++i)
                {
                    outputs[static_cast<size_t>(i)] = arrangements[static_cast<size_t>(m_AudioInputBuses + i)].arrangement;
                }
                m_Processor->setBusArrangements(inputs.data(), m_AudioInputBuses, outputs.data(), m_AudioOutputBuses);

                for (int direction = kInput; direction <= kOutput; ++direction)
                {
                    const bool isInput = direction == kInput;
                    const std::int32_t buses = isInput ? m_AudioInputBuses : m_AudioOutputBuses;
                    const std::int32_t wanted = isInput ? setup.inputsCount : setup.outputsCount;
                    std::int32_t& total = isInput ? m_TotalInputChannels : m_TotalOutputChannels;
                    for (std::int32_t i = 0; i < buses; ++i)
                    {
                        const BusArrangement& entry =
                            arrangements[static_cast<size_t>(isInput ? i : m_AudioInputBuses + i)];
                        // A negative count asks for all buses. Otherwise a bus is switched on
                        // while the channels before it do not yet reach the count: for 2 wanted
                        // inputs and two stereo buses, the first sees 0 < 2 and is on, the second
                        // sees 2 < 2 and is off.
                        const bool state = entry.active && (wanted < 0 || total < wanted);
                        m_Component->activateBus(kAudio, direction, i, state ? 1 : 0);
                        const std::int32_t channels = SpeakerArr::getChannelCount(entry.arrangement);
                        SizeBuffers(isInput ? m_FlushInputs : m_FlushOutputs, i, channels, true);
                        // Inactive buses count as well: they keep their channels in the records
                        // and need pointers and scratch streams like the active ones.
                        total += channels;
                    }
                }
            }
            // Copied only after SizeBuffers has run for the buses, because the records carry
            // pointers to the channel arrays that it assigns. LinkProcessRecords then takes its
            // channel counts from these copies.
            for (std::int32_t i = 0; i < m_AudioInputBuses; ++i)
            {
                m_FlushInputRecords[static_cast<size_t>(i)] = m_FlushInputs[static_cast<size_t>(i)].record;
            }
            for (std::int32_t i = 0; i < m_AudioOutputBuses; ++i)
            {
                m_FlushOutputRecords[static_cast<size_t>(i)] = m_FlushOutputs[static_cast<size_t>(i)].record;
            }
            LinkProcessRecords(m_FlushInputRecords, m_ProcessInputRecords, m_InputPointers);
            LinkProcessRecords(m_FlushOutputRecords, m_ProcessOutputRecords, m_OutputPointers);

            // One stream for each plug-in channel, inputs first and then outputs. ProcessBlock
            // relies on this order when it finds the output streams at scratch +
            // m_TotalInputChannels.
            m_ScratchStreams.resize(static_cast<size_t>(m_TotalInputChannels + m_TotalOutputChannels));
            for (DSP::CDynamicAudioStream& stream : m_ScratchStreams)
            {
                stream.SetCount(blockSize);
            }
            m_ScratchSize = blockSize;
            m_BypassDelay.SetUp(0, std::min(m_TotalInputChannels, m_TotalOutputChannels));
            m_Component->setActive(true);
            m_Active = true;
            Start();
            // The latency is asked only now, with the plug-in active and set up for this rate and
            // block size; the earlier call set up the lines with a delay of 0.
            m_BypassDelay.SetUp(GetLatencySamples(), -1);
            // Lines that SetUp added start with delay 0: the next block hands every line the latency.
            m_LinesLatency.reset();
        }
        // Set at the very end, still under the lock: it opens the way for OnIdleTimer and
        // HandPendingChanges, which would otherwise call a plug-in that has not been set up.
        m_Initialised = true;
    }
    m_BlockSeen = true;
}

// m_Started makes repeated calls harmless: setProcessing(1) is sent once for each change from
// stopped to started. Init calls this under m_ProcessingLock and after setActive(true), the order
// VST3 asks for.
void CVST3AudioProcessor::Start()
{
    if (!m_Started)
    {
        m_Started = true;
        if (m_Processor)
        {
            m_Processor->setProcessing(1);
        }
    }
}

// The reverse of Start, called before the plug-in is deactivated. The flag is cleared even without
// a processor, so a later Start begins from a known state.
void CVST3AudioProcessor::Stop()
{
    if (m_Started)
    {
        m_Started = false;
        if (m_Processor)
        {
            m_Processor->setProcessing(0);
        }
    }
}

// An index outside the adapters is ignored. The range is that of GetCount, not of
// GetParametersCount, which the parameter scan uses.
void CVST3AudioProcessor::SetParameter(std::int32_t index, double value)
{
    if (index >= 0 && index < m_Parameters.GetCount())
    {
        m_Parameters.GetAdapter(index).SetValueSilently(value);
    }
}

// The flag is set first and the parameter after it, so that a value-changed event raised by
// SetValue finds the flag already at the new state and has nothing to announce. Without a bypass
// parameter the flag alone acts, and ProcessBlock reads it.
void CVST3AudioProcessor::SetBypass(bool bypass)
{
    const bool previous = m_Bypassed.exchange(bypass);
    if (HasBypassParameter() && m_Controller)
    {
        CVST3HostParamAdapter& adapter = m_Parameters.GetAdapter(m_BypassParameterIndex);
        adapter.SetValue(bypass ? adapter.GetInfo().GetMax() : adapter.GetInfo().GetMin());
    }
    // Read again instead of using the argument: the controller may have refused the value, and
    // OnBypassParamChanged may have set the flag back. Listeners are told here only if the state
    // really differs from before.
    if (m_Bypassed.load() != previous)
    {
        m_BypassChangedEvent.Notify();
    }
}

void CVST3AudioProcessor::OnBypassParamChanged()
{
    if (!m_Controller || !HasBypassParameter())
    {
        return;
    }
    const std::int32_t id = m_Parameters.GetParameterId(m_BypassParameterIndex);
    // The controller's value decides, not the adapter's: above 0.5 means bypassed, exactly 0.5
    // does not. The exchange gives the old state in one step, so a repeated value sends no
    // notification.
    const bool bypassed = m_Controller->getParamNormalized(static_cast<ParamID>(id)) > 0.5;
    if (m_Bypassed.exchange(bypassed) != bypassed)
    {
        m_BypassChangedEvent.Notify();
    }
}

// Compares each parameter with the value last sent and queues a point at offset 0 for those that
// differ. True only when the plug-in's queue took at least one point. The caller holds
// m_ProcessingLock, which guards m_LastSent and the queue; the queue is emptied first, so it never
// holds points of an earlier call.
bool CVST3AudioProcessor::QueueParameterChanges()
{
    m_InputChanges->clearQueue();
    // The count is read before the values, so a write that lands during the scan raises it again and
    // the next scan finds that value.
    const std::uint64_t changes = m_Parameters.GetChangeCount();
    if (changes == m_SeenChanges)
    {
        return false;
    }
    m_SeenChanges = changes;
    bool added = false;
    const std::int32_t count = m_Parameters.GetParametersCount();
    for (std::int32_t i = 0; i < count; ++i)
    {
        const double value = m_Parameters.GetNormalizedValue(i);
        double& last = m_LastSent[static_cast<size_t>(i)];
        if (value == last)
        {
            continue;
        }
        // Stored before the id is checked, so a parameter without a valid id is noted once and not
        // found different again in each later scan.
        last = value;
        const std::int32_t id = m_Parameters.GetParameterId(i);
        if (id < 0)
        {
            continue;
        }
        int32 index = 0;
        const ParamID parameter = static_cast<ParamID>(id);
        if (IParamValueQueue* queue = m_InputChanges->addParameterData(parameter, index))
        {
            // addPoint stands left of the ||, so it is called for each changed parameter; the
            // other way round, the first success would keep the later points from being added.
            added = queue->addPoint(0, value, index) == kResultOk || added;
        }
    }
    return added;
}

// Starts from an empty context, so nothing of the previous block's transport remains. Without a
// transport, only the sample rate and the system time are filled in and no musical position is
// marked valid. Loop bounds are set only while looping, together with the flags that announce
// them.
void CVST3AudioProcessor::FillProcessContext(DSP::ITransportInfo* transport)
{
    m_Context = ProcessContext{};
    m_Context.sampleRate = m_SampleRate;
    if (transport)
    {
        m_Context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                          ProcessContext::kProjectTimeMusicValid | ProcessContext::kBarPositionValid;
        m_Context.projectTimeSamples = transport->GetSamplePosition();
        m_Context.tempo = transport->GetTempo();
        m_Context.timeSigNumerator = transport->GetTimeSigNumerator();
        m_Context.timeSigDenominator = transport->GetTimeSigDenominator();
        m_Context.projectTimeMusic = transport->GetPPQPosition();
        m_Context.barPositionMusic = transport->GetBarStartPosition();
        if (transport->IsPlaying())
        {
            m_Context.state |= ProcessContext::kPlaying;
        }
        if (transport->IsRecording())
        {
            m_Context.state |= ProcessContext::kRecording;
        }
        if (transport->IsLooping())
        {
            m_Context.cycleStartMusic = transport->GetLoopStart();
            m_Context.cycleEndMusic = transport->GetLoopEnd();
            m_Context.state |= ProcessContext::kCycleActive | ProcessContext::kCycleValid;
        }
    }
    m_Context.systemTime = CurrentTimeNanoseconds();
    m_Context.state |= ProcessContext::kSystemTimeValid;
}

// Moves the context on by one chunk, so that the next chunk of the same block sees its own
// position without the transport being asked again. A stopped transport keeps its position; the
// system time goes on regardless.
void CVST3AudioProcessor::AdvanceTransport(std::int32_t samples)
{
    ProcessContext& context = m_Context;
    if (context.state & (ProcessContext::kPlaying | ProcessContext::kRecording))
    {
        context.projectTimeSamples += samples;
        // Keeps a zero or meaningless rate from being used as a divisor.
        if (context.sampleRate > 1.0)
        {
            // At 120 and 4/4, 48000 samples at 48 kHz are one second: 1 * 120 / 15 / 4 gives 2
            // quarters. A denominator of 0 cannot be divided by and takes the plain 60 seconds per
            // minute.
            double quarters = samples / context.sampleRate * context.tempo;
            if (context.timeSigDenominator == 0)
            {
                quarters /= 60.0;
            }
            else
            {
                quarters = quarters * (1.0 / 15.0) / context.timeSigDenominator;
            }
            context.projectTimeMusic += quarters;
            // The bar's length in quarters: 4/4 gives 4, 6/8 gives 3. A length of 0 or less and
            // positions that are not finite skip the step below, which divides by the length.
            const double bar = context.timeSigDenominator == 0
                                   ? static_cast<double>(context.timeSigNumerator)
                                   : context.timeSigNumerator * 4.0 / context.timeSigDenominator;
            if (bar > 0.0 && std::isfinite(context.projectTimeMusic) && std::isfinite(context.barPositionMusic) &&
                context.projectTimeMusic >= context.barPositionMusic + bar)
            {
                // Whole bars in one step: a transport far ahead of its bar start must not cost a loop
                // per bar on the audio thread.
                const double bars = std::floor((context.projectTimeMusic - context.barPositionMusic) / bar);
                // With 4 quarters to the bar, a bar start of 0 and a position of 9, floor(9 / 4)
                // is 2 and the bar start moves to 8.
                context.barPositionMusic += bars * bar;
                // Makes up for a bar lost to rounding in the division. The second condition ends
                // the loop when the position is so large that adding a bar no longer changes the
                // double; without it the loop would never finish.
                while (context.projectTimeMusic >= context.barPositionMusic + bar &&
                       context.barPositionMusic + bar > context.barPositionMusic)
                {
                    context.barPositionMusic += bar;
                }
            }
        }
    }
    if (context.sampleRate > 1.0)
    {
        // 480 samples at 48000 Hz add 10,000,000 nanoseconds.
        context.systemTime += static_cast<std::int64_t>(samples / context.sampleRate * 1.0e9);
    }
}

// A process call with 0 samples, the VST3 way to hand over parameters without audio. It uses the
// flush records, whose channel pointers are null, so the pointers of the last block are not
// touched. No output lists are passed, so nothing the plug-in might report comes back.
void CVST3AudioProcessor::FlushParameters(IParameterChanges* changes, ProcessContext* context)
{
    if (!m_Processor)
    {
        return;
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = 0;
    data.numInputs = m_AudioInputBuses;
    data.numOutputs = m_AudioOutputBuses;
    data.inputs = m_FlushInputRecords.empty() ? nullptr : m_FlushInputRecords.data();
    data.outputs = m_FlushOutputRecords.empty() ? nullptr : m_FlushOutputRecords.data();
    data.inputParameterChanges = changes;
    data.inputEvents = m_InputEvents;
    data.processContext = context;
    m_Processor->process(data);
}

// Translates note on, note off and polyphonic pressure; for any other type it returns false and
// leaves converted untouched. The time is still counted from the chunk's start, and
// SendOutputEvents moves it to the block's.
bool CVST3AudioProcessor::ConvertOutputEvent(const Event& event, MIDI::CMIDIEvent& converted)
{
    std::int16_t channel = 0;
    std::int16_t pitch = 0;
    float value = 0.0f;
    std::int32_t type = 0;
    switch (event.type)
    {
    case Event::kNoteOnEvent:
        type = MIDI::kMIDINoteOn;
        channel = event.noteOn.channel;
        pitch = event.noteOn.pitch;
        value = event.noteOn.velocity;
        break;
    case Event::kNoteOffEvent:
        type = MIDI::kMIDINoteOff;
        channel = event.noteOff.channel;
        pitch = event.noteOff.pitch;
        value = event.noteOff.velocity;
        break;
    case Event::kPolyPressureEvent:
        type = MIDI::kMIDIPolyphonicPressure;
        channel = event.polyPressure.channel;
        pitch = event.polyPressure.pitch;
        value = event.polyPressure.pressure;
        break;
    default:
        return false;
    }
    converted = MIDI::CMIDIEvent();
    converted.SetTime(event.sampleOffset);
    converted.SetLength(3);
    MIDI::SetMIDIEventType(converted, type);
    // VST3 channels run from 0 to 15, MIDI event channels from 1 to 16. The unsigned cast turns a
    // negative channel into a large number, so one comparison catches both ends: -1 becomes 65535
    // and ends up as channel 1.
    MIDI::SetMIDIEventChannel(converted, static_cast<std::uint16_t>(channel) < 16 ? channel + 1 : 1);
    MIDI::SetMIDINoteNumber(converted, std::clamp<std::int32_t>(pitch, 0, 127));
    // NaN is taken out first because clamp would pass it through and its conversion to an integer
    // is undefined. Adding 0.5 rounds to the nearest step: 0.5 becomes 63.5 and then 64.
    const double scaled = std::isnan(value) ? 0.0 : std::clamp(static_cast<double>(value) * 127.0, 0.0, 127.0);
    MIDI::SetMIDINoteVelocity(converted, static_cast<std::int32_t>(scaled + 0.5));
    return true;
}

// Sorts the MIDI events of one chunk into two paths: notes and polyphonic pressure go straight
// into m_InputEvents, while controllers, channel pressure, pitch bend and program changes become
// parameter points. The result speaks of the points only: it is false for a chunk that holds
// nothing but notes.
bool CVST3AudioProcessor::ConvertMIDIInput(const DSP::CProcessContext& context, std::int32_t offset,
                                           std::int32_t count)
{
    m_MIDIPoints.clear();
    const auto* events = context.midiInput;
    if (!events)
    {
        return false;
    }
    const std::int32_t considered = std::min(events->GetCount(), kMaxEvents);
    for (std::int32_t e = 0; e < considered; ++e)
    {
        const MIDI::IConstMIDIEvent& source = events->GetItem(e);
        const double time = source.GetTime();
        // Written as a negation so that a time of NaN is skipped as well. The range is half open,
        // so an event on the border of two chunks goes to the later one alone.
        if (!(time >= offset && time < offset + count))
        {
            continue;
        }
        // From the block's time to the chunk's: time 600 in the chunk that starts at 512 becomes
        // offset 88.
        const std::int32_t sampleOffset = static_cast<std::int32_t>(time) - offset;
        const std::int16_t channel = static_cast<std::int16_t>(MIDI::GetMIDIEventChannel(source) - 1);
        Event event{};
        event.sampleOffset = sampleOffset;
        double value = 0.0;
        std::int32_t controller = -1;
        switch (MIDI::GetMIDIEventType(source))
        {
        case MIDI::kMIDINoteOn:
            event.type = Event::kNoteOnEvent;
            event.noteOn.channel = channel;
            event.noteOn.pitch = static_cast<std::int16_t>(MIDI::GetMIDINoteNumber(source));
            event.noteOn.velocity = MIDI::GetMIDINoteVelocity(source) / 127.0f;
            m_InputEvents->addEvent(event);
            continue;
        case MIDI::kMIDINoteOff:
            event.type = Event::kNoteOffEvent;
            event.noteOff.channel = channel;
            event.noteOff.pitch = static_cast<std::int16_t>(MIDI::GetMIDINoteNumber(source));
            event.noteOff.velocity = MIDI::GetMIDINoteVelocity(source) / 127.0f;
            m_InputEvents->addEvent(event);
            continue;
        case MIDI::kMIDIPolyphonicPressure:
            event.type = Event::kPolyPressureEvent;
            event.polyPressure.channel = channel;
            event.polyPressure.pitch = static_cast<std::int16_t>(MIDI::GetMIDINoteNumber(source));
            event.polyPressure.pressure = MIDI::GetMIDINoteVelocity(source) / 127.0f;
            m_InputEvents->addEvent(event);
            continue;
        case MIDI::kMIDIControlChange:
            controller = MIDI::GetMIDIControllerNumber(source);
            value = MIDI::GetMIDIControllerValue(source) / 127.0;
            break;
        case MIDI::kMIDIChannelPressure:
            controller = kAfterTouch;
            value = MIDI::GetMIDIChannelPressure(source) / 127.0;
            break;
        case MIDI::kMIDIPitchBend:
            controller = kPitchBend;
            // Maps the signed bend range to 0..1: -8192 gives 0, the centre 0 gives 0.5, and 8191
            // gives just under 1.
            value = (MIDI::GetMIDIPitchBend(source) + 8192) / 16384.0;
            break;
        case MIDI::kMIDIProgramChange:
        {
            if (m_ProgramChangeParameterIndex < 0 || !m_Controller)
            {
                continue;
            }
            ParameterInfo info{};
            const std::int32_t program = MIDI::GetMIDIProgramNumber(source);
            // The program becomes a step of the program-change parameter: 64 of 127 steps gives
            // about 0.504. A parameter without steps would mean a division by 0, and a program
            // beyond the last step has no value, so both are dropped.
            if (m_Controller->getParameterInfo(m_ProgramChangeParameterIndex, info) == kResultOk &&
                info.stepCount > 0 && program >= 0 && program <= info.stepCount)
            {
                m_MIDIPoints.push_back(
                    {info.id, sampleOffset, static_cast<double>(program) / info.stepCount, e});
            }
            continue;
        }
        default:
            continue;
        }
        // Controllers reach a VST3 plug-in as parameters, not as events, so without a mapping or
        // an event input bus they have nowhere to go. Notes and program changes have left the
        // switch by continue and do not get here.
        if (controller < 0 || !m_MidiMapping || m_EventInputBuses <= 0)
        {
            continue;
        }
        ParamID id = 0;
        // Asked for event bus 0. A controller that the plug-in has not assigned to a parameter is
        // dropped.
        if (m_MidiMapping->getMidiControllerAssignment(0, channel, static_cast<CtrlNumber>(controller), id) == kResultOk)
        {
            m_MIDIPoints.push_back({id, sampleOffset, value, e});
        }
    }
    return AddMIDIPoints();
}

// Sorts the collected points and adds them to m_InputChanges, which may already hold the
// framework's points for this call. Sorting brings one parameter's points together, so its queue
// is fetched once and filled in rising offsets. True when at least one point was taken.
bool CVST3AudioProcessor::AddMIDIPoints()
{
    if (m_MIDIPoints.empty())
    {
        return false;
    }
    // By parameter, then by time; of two points at one offset the later event's comes last.
    std::sort(m_MIDIPoints.begin(), m_MIDIPoints.end(),
              [](const MIDIPoint& left, const MIDIPoint& right)
              {
                  if (left.id != right.id)
                  {
                      return left.id < right.id;
                  }
                  return left.offset != right.offset ? left.offset < right.offset : left.order < right.order;
              });
    bool added = false;
    const size_t total = m_MIDIPoints.size();
    for (size_t first = 0; first < total;)
    {
        // One parameter's points, one per offset: the last event at an offset gives the value there.
        const ParamID id = m_MIDIPoints[first].id;
        // Compacts in place: distinct is where the next kept point goes and never runs ahead of
        // end, so no unread point is overwritten. Offsets 0, 5, 5, 9 leave three points, with the
        // second event at 5 replacing the first.
        size_t end = first;
        size_t distinct = first;
        for (; end < total && m_MIDIPoints[end].id == id; ++end)
        {
            if (distinct > first && m_MIDIPoints[distinct - 1].offset == m_MIDIPoints[end].offset)
            {
                m_MIDIPoints[distinct - 1] = m_MIDIPoints[end];
            }
            else
            {
                m_MIDIPoints[distinct++] = m_MIDIPoints[end];
            }
        }
        int32 index = 0;
        if (IParamValueQueue* queue = m_InputChanges->addParameterData(id, index))
        {
            const size_t count = distinct - first;
            // The queue may already hold the framework's point for the same parameter, which takes
            // up room. At least one point is tried even when the queue is full.
            const size_t room = static_cast<size_t>(std::max(kMaxPointsPerQueue - queue->getPointCount(), 1));
            const size_t kept = std::min(count, room);
            // With 5 points and room for 3, k * 4 / 2 picks points 0, 2 and 4. With room for one,
            // the last point is taken, as it holds the value in force at the end of the chunk.
            for (size_t k = 0; k < kept; ++k)
            {
                // Evenly over the call when there are more than fit; the first and the last always.
                const size_t pick =
                    kept == count ? k : (kept == 1 ? count - 1 : k * (count - 1) / (kept - 1));
                const MIDIPoint& point = m_MIDIPoints[first + pick];
                added = queue->addPoint(point.offset, point.value, index) == kResultOk || added;
            }
        }
        first = end;
    }
    return added;
}

// The host's entry on the audio thread. It sets m_BlockSeen on both sides of the locked part: an
// idle tick that held the lock as the block arrived may have cleared the first mark, and the
// second makes the next tick count the host as alive.
void CVST3AudioProcessor::Process(const DSP::CProcessContext& context)
{
    m_BlockSeen = true;
    {
        Core::CAutoLock lock(m_ProcessingLock);
        m_ProcessingLock.m_Value = true;
        if (m_Processor)
        {
            // A block whose change count is unchanged skips the call and the scan; it only empties
            // what the last block left in the queue.
            bool queued = false;
            if (m_Parameters.GetChangeCount() != m_SeenChanges)
            {
                // The blocks before this one handed the plug-in every value up to the count they saw:
                // told only here, so that a block without changes pays nothing for it.
                m_HandedChanges.store(m_SeenChanges, std::memory_order_release);
                queued = QueueParameterChanges();
            }
            else
            {
                m_InputChanges->clearQueue();
            }
            ProcessBlock(context, queued);
        }
    }
    m_BlockSeen = true;
}

// Handles one block under the lock taken by Process. parametersQueued tells whether m_InputChanges
// already holds points for this block. A plug-in with its own bypass parameter is called even
// while bypassed and bypasses by itself; for others the delay lines stand in and the plug-in gets
// no audio.
void CVST3AudioProcessor::ProcessBlock(const DSP::CProcessContext& context, bool parametersQueued)
{
    const std::int32_t samples = std::max(context.samplesCount, 0);
    if (!HasBypassParameter())
    {
        // The lines take the latency when it changes, not in every block.
        if (const std::int32_t latency = GetLatencySamples(); latency != m_LinesLatency)
        {
            m_BypassDelay.SetLatency(latency);
            m_LinesLatency = latency;
        }
        if (m_Bypassed.load())
        {
            m_BypassDelay.Process(context);
            // The delay lines write only the channels they have; every other host output is silenced
            // so that no stale audio stays in it.
            if (context.outputs)
            {
                for (int k = m_BypassDelay.GetChannelsCount(); k < context.outputs->GetCount(); ++k)
                {
                    DSP::IAudioStream& stream = context.outputs->GetItem(k);
                    DSP::ClearAudioStream(stream, std::min(samples, stream.GetSamplesCount()));
                }
            }
            // The scan has already noted these values as sent, so they must reach the plug-in now:
            // a later scan would find no difference and they would be lost.
            if (parametersQueued)
            {
                FillProcessContext(context.transportInfo);
                FlushParameters(m_InputChanges, &m_Context);
            }
            return;
        }
        // The lines get the block while the plug-in is in use too, not only once the bypass is on.
        m_BypassDelay.Feed(context);
    }
    FillProcessContext(context.transportInfo);

    // The lists are asked their counts once a block, not once for each chunk and each channel.
    const std::int32_t inputStreams = context.inputs ? context.inputs->GetCount() : 0;
    const std::int32_t outputStreams = context.outputs ? context.outputs->GetCount() : 0;
    // No chunk may exceed the scratch streams: with 512 samples of scratch, a block of 1200 runs
    // as 512, 512 and 176. The lower bounds of 1 keep the chunk from being 0, with which the
    // offset would never advance.
    const std::int32_t chunk =
        std::min((m_MaxBlockSize != 0 || samples <= kChunkSize) ? std::max(samples, 1) : kChunkSize,
                 std::max(m_ScratchSize, 1));

    // Filled once for the whole block: between chunks, only the sample count and the parameter
    // changes are set anew. The records keep pointing at the pointer arrays, whose entries
    // PointInputs and PointOutputs replace for each chunk.
    m_Data = ProcessData{};
    m_Data.processMode = kRealtime;
    m_Data.symbolicSampleSize = kSample32;
    m_Data.numInputs = m_AudioInputBuses;
    m_Data.numOutputs = m_AudioOutputBuses;
    m_Data.inputs = m_ProcessInputRecords.empty() ? nullptr : m_ProcessInputRecords.data();
    m_Data.outputs = m_ProcessOutputRecords.empty() ? nullptr : m_ProcessOutputRecords.data();
    m_Data.outputParameterChanges = m_OutputChanges;
    m_Data.inputEvents = m_InputEvents;
    m_Data.outputEvents = m_OutputEvents;
    m_Data.processContext = &m_Context;
    DSP::CDynamicAudioStream* scratch = m_ScratchStreams.data();

    for (std::int32_t offset = 0; offset < samples; offset += chunk)
    {
        const std::int32_t count = std::min(chunk, samples - offset);
        // Inputs first, then outputs: each has its own scratch streams.
        PointInputs(context.inputs, inputStreams, m_InputPointers.data(), m_TotalInputChannels, scratch, offset, count);
        const bool scratchOutputs = PointOutputs(context.outputs, outputStreams, m_OutputPointers.data(),
                                                 m_TotalOutputChannels, scratch + m_TotalInputChannels, offset, count);

        // The framework's parameter changes go with the first call only; MIDI points with the chunk
        // that holds them.
        if (offset > 0)
        {
            // Without this the framework's points, which have offset 0, would be applied again at
            // the start of each later chunk, and the MIDI points of the previous chunk with them.
            m_InputChanges->clearQueue();
            parametersQueued = false;
        }
        const bool midiPoints = context.midiInput && ConvertMIDIInput(context, offset, count);
        // Null when neither source added a point, so the plug-in has no empty list to look
        // through.
        m_Data.inputParameterChanges = (parametersQueued || midiPoints) ? m_InputChanges : nullptr;
        m_Data.numSamples = count;
        m_Processor->process(m_Data);
        // Emptied after each call, so that the next chunk, or a flush, does not play the same
        // notes again.
        m_InputEvents->clear();

        if (context.midiOutput)
        {
            SendOutputEvents(*context.midiOutput, offset, samples);
        }
        // Output events have been sent on by now; output parameter changes are not used and are
        // dropped. Both lists must be empty before the next call adds to them.
        m_OutputEvents->clear();
        m_OutputChanges->clearQueue();

        // Host buffers that the plug-in wrote in place need nothing more.
        if (scratchOutputs)
        {
            WriteBackOutputs(*context.outputs, outputStreams, m_OutputPointers.data(), m_TotalOutputChannels, offset,
                             count);
        }
        // Runs after the plug-in has seen the context, so the first chunk gets the transport's own
        // position and each later one the position at its start.
        AdvanceTransport(count);
    }

    // Host outputs beyond the plug-in's: a mono plug-in feeds them all, any other gets silence.
    if (outputStreams > m_TotalOutputChannels)
    {
        // Exists here, because outputStreams is greater than a count that is at least 0. With a
        // mono plug-in and four host outputs, stream 0 is copied to 1, 2 and 3; with no plug-in
        // outputs at all, the loop starts at 0 and silences them all.
        DSP::IAudioStream& first = context.outputs->GetItem(0);
        for (std::int32_t k = m_TotalOutputChannels; k < outputStreams; ++k)
        {
            DSP::IAudioStream& stream = context.outputs->GetItem(k);
            const std::int32_t length = std::min(samples, stream.GetSamplesCount());
            if (m_TotalOutputChannels == 1)
            {
                DSP::CopyAudioStream(first, stream, std::min(length, first.GetSamplesCount()));
            }
            else
            {
                DSP::ClearAudioStream(stream, length);
            }
        }
    }
}

// Sends one chunk's note events to the host. An event at sample 10 of the chunk that starts at 512
// is reported at 522. Events that ConvertOutputEvent does not translate are skipped.
void CVST3AudioProcessor::SendOutputEvents(MIDI::IMIDITarget& target, std::int32_t offset, std::int32_t samples)
{
    for (int32 e = 0; e < m_OutputEvents->getEventCount(); ++e)
    {
        Event event{};
        MIDI::CMIDIEvent converted;
        if (m_OutputEvents->getEvent(e, event) == kResultOk && ConvertOutputEvent(event, converted))
        {
            // Times count from the block's start, whichever chunk the event came from, and stay within
            // the block, whatever the plug-in said.
            converted.SetTime(PluginHost::detail::ClampToBlock(converted.GetTime() + offset, samples));
            target.ReceiveEvent(converted);
        }
    }
}

// Notices when the host has stopped sending blocks and then hands over parameter changes in their
// place, so that the plug-in still follows edits while the audio is off. As long as m_Value is
// true, a tick only counts and leaves the changes to the next block.
void CVST3AudioProcessor::OnIdleTimer()
{
    if (!m_Initialised.load())
    {
        return;
    }
    // Never waits: a block in progress means the host is calling anyway.
    if (!m_ProcessingLock.TryLock())
    {
        return;
    }
    CTryLockRelease release(m_ProcessingLock);
    // Lines that the plug-in's latency outgrew while it ran are lengthened here, off the audio thread.
    m_BypassDelay.MakeRequestedLines();
    // Reads and clears the mark in one step, so a block that sets it right after is seen by the
    // next tick. The count of idle ticks starts over with each block seen.
    if (m_BlockSeen.exchange(false))
    {
        m_IdleTicks = 0;
    }
    else if (m_ProcessingLock.m_Value)
    {
        ++m_IdleTicks;
        if (m_IdleTicks * kIdleTimerPeriod >= kIdleTimeout)
        {
            m_IdleTicks = 0;
            // The host now counts as idle until the next Process or Init sets the flag again. The
            // same tick goes on to flush, and so does each later one.
            m_ProcessingLock.m_Value = false;
        }
    }
    else
    {
        m_IdleTicks = 0;
    }
    if (m_ProcessingLock.m_Value || !m_Processor)
    {
        return;
    }
    FlushQueuedChanges();
}

// For callers that hold m_ProcessingLock when no block is running. The context carries the sample
// rate and the system time but no transport, since none is at hand. The count is published even
// when nothing was queued: the plug-in then already has the values.
void CVST3AudioProcessor::FlushQueuedChanges()
{
    if (QueueParameterChanges())
    {
        m_Context = ProcessContext{};
        m_Context.sampleRate = m_SampleRate;
        m_Context.systemTime = CurrentTimeNanoseconds();
        m_Context.state = ProcessContext::kSystemTimeValid;
        FlushParameters(m_InputChanges, &m_Context);
    }
    m_HandedChanges.store(m_SeenChanges, std::memory_order_release);
}

// Makes sure the plug-in has the latest values before its state is read. Unlike the idle timer it
// waits for a running block to end. Before Init nothing is handed over and m_HandedChanges stays
// as it was, so a later call tries again.
void CVST3AudioProcessor::HandPendingChanges()
{
    // Saves come often (every undo step captures the state): with nothing written since the plug-in
    // last had its values, no block is waited for.
    if (m_Parameters.GetChangeCount() == m_HandedChanges.load(std::memory_order_acquire))
    {
        return;
    }
    Core::CAutoLock lock(m_ProcessingLock);
    if (m_Initialised.load() && m_Processor)
    {
        FlushQueuedChanges();
    }
}

void CVST3AudioProcessor::FollowController(ComponentState state)
{
    if (!m_Controller)
    {
        return;
    }
    // Asked before the lock is taken, so that a block waits only for the comparisons.
    const std::int32_t count = m_Parameters.GetParametersCount();
    std::vector<double> shown(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const std::int32_t id = m_Parameters.GetParameterId(i);
        shown[static_cast<size_t>(i)] =
            id >= 0 ? m_Controller->getParamNormalized(static_cast<ParamID>(id)) : 0.0;
    }
    Core::CAutoLock lock(m_ProcessingLock);
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (m_Parameters.GetParameterId(i) < 0)
        {
            continue;
        }
        double& last = m_LastSent[static_cast<size_t>(i)];
        // An edit not yet sent stays due: the plug-in learns of it at the next block, with the value
        // the controller shows now.
        const bool due = m_Parameters.GetNormalizedValue(i) != last;
        const double value = shown[static_cast<size_t>(i)];
        m_Parameters.SetNormalizedValue(i, value);
        if (state == ComponentState::kAsController && !due)
        {
            last = value;
        }
    }
}

// Ends all use of the plug-in; the destructor calls it too, and a second call finds only null
// pointers and cleared flags. The timer goes first, so no further tick is started for a plug-in
// that is being let go of.
void CVST3AudioProcessor::DetachPlugin()
{
    if (m_IdleTimerCommand)
    {
        // The holder keeps its reference on the message-loop thread until the processor is
        // destroyed, so the thread outlives the removal.
        m_Timers->RemoveTimer(m_IdleTimerCommand, true);
        m_IdleTimerCommand = nullptr;
    }
    {
        Core::CAutoLock lock(m_ProcessingLock);
        // Stopped and deactivated before it is let go of, as a plug-in is ended in that order.
        Stop();
        if (m_Active && m_Component)
        {
            m_Component->setActive(false);
        }
        m_Active = false;
        // The parameters work through the controller, so they are detached while it is still
        // referenced.
        m_Parameters.Detach();
        // Gives back the references taken in the constructor and sets the pointers to null, which
        // the other methods test before they call the plug-in. The controller goes last.
        for (FUnknown** unknown : {reinterpret_cast<FUnknown**>(&m_Processor), reinterpret_cast<FUnknown**>(&m_Component),
                                   reinterpret_cast<FUnknown**>(&m_MidiMapping), reinterpret_cast<FUnknown**>(&m_Controller)})
        {
            if (*unknown)
            {
                (*unknown)->release();
                *unknown = nullptr;
            }
        }
    }
}

// Describes the first inputBusses and outputBusses buses as the plug-in reports them at this
// moment. The channel counts come from getBusInfo and not from a proposed mask, so the arrangement
// in question must be in force when this is called.
void CVST3AudioProcessor::FillConfiguration(DSP::CIOConfiguration& configuration, std::int32_t inputBusses,
                                            std::int32_t outputBusses)
{
    for (int direction = kInput; direction <= kOutput; ++direction)
    {
        const bool isInput = direction == kInput;
        const std::int32_t count = isInput ? inputBusses : outputBusses;
        auto& busses = isInput ? configuration.GetInputBusses() : configuration.GetOutputBusses();
        busses.GetVector().Resize(count, true);
        std::int32_t first = 0;
        for (std::int32_t i = 0; i < count; ++i)
        {
            BusInfo info{};
            m_Component->getBusInfo(kAudio, direction, i, info);
            // A plug-in's count is limited so that totals stay meaningful.
            const std::int32_t channels = std::clamp<std::int32_t>(info.channelCount, 0, 64);
            DSP::CBusInfo& bus = busses.GetVector()[i];
            bus.SetName(ConvertUTF16ToUTF8(info.name, 128).c_str());
            // Buses follow one another without gaps: counts of 2 and 6 give first channels 0 and
            // 2, and 8 streams in total.
            bus.SetFirstChannel(first);
            bus.SetChannelsCount(channels);
            first += channels;
        }
        if (isInput)
        {
            configuration.GetInputs().GetVector().Resize(first, true);
        }
        else
        {
            configuration.GetOutputs().GetVector().Resize(first, true);
        }
    }
}

// Compares the channel layout alone: stream and bus counts, then each bus's first channel and
// width. Names are left out, so two arrangements that differ only in their speakers count as the
// same configuration.
bool CVST3AudioProcessor::IsSameConfiguration(const DSP::IIOConfiguration& left, const DSP::IIOConfiguration& right)
{
    if (left.GetInputs().GetCount() != right.GetInputs().GetCount() ||
        left.GetOutputs().GetCount() != right.GetOutputs().GetCount() ||
        left.GetInputBusses().GetCount() != right.GetInputBusses().GetCount() ||
        left.GetOutputBusses().GetCount() != right.GetOutputBusses().GetCount())
    {
        return false;
    }
    for (const auto* pair : {&left.GetInputBusses(), &left.GetOutputBusses()})
    {
        // The address of the list tells which side is being compared. The counts were found equal
        // above, so one index is valid in both lists.
        const auto& other = pair == &left.GetInputBusses() ? right.GetInputBusses() : right.GetOutputBusses();
        for (int i = 0; i < pair->GetCount(); ++i)
        {
            if (pair->GetItem(i).GetFirstChannel() != other.GetItem(i).GetFirstChannel() ||
                pair->GetItem(i).GetChannelsCount() != other.GetItem(i).GetChannelsCount())
            {
                return false;
            }
        }
    }
    return true;
}

// Called right after the plug-in accepted the arrangements, while they are still in force. It adds
// the full set of buses and each smaller selection of leading buses: accepting 2 inputs and 1
// output gives the pairs 1 and 1, then 2 and 1. Zero buses are listed only for a direction that
// was proposed with none.
void CVST3AudioProcessor::AddConfigurations(const std::vector<SpeakerArrangement>& arrangements,
                                            std::int32_t inputBusses, std::int32_t outputBusses)
{
    auto& configurations = m_ProcessInfo.GetConfigurations();
    for (std::int32_t a = inputBusses > 0 ? 1 : 0; a <= inputBusses; ++a)
    {
        for (std::int32_t b = outputBusses > 0 ? 1 : 0; b <= outputBusses; ++b)
        {
            DSP::CIOConfiguration configuration;
            FillConfiguration(configuration, a, b);
            bool known = false;
            for (int i = 0; i < configurations.GetCount() && !known; ++i)
            {
                // Discovery meets the same layout many times; the first arrangement list found for
                // it is the one that stays.
                known = IsSameConfiguration(configurations.GetItem(i), configuration);
            }
            if (known)
            {
                continue;
            }
            const int index = configurations.GetCount();
            configurations.GetVector().Resize(index + 1, false);
            // The configuration and its arrangement list must be added together: Init uses one
            // index for both vectors.
            configurations.GetVector()[index] = configuration;
            ArrangementList list(static_cast<size_t>(m_AudioInputBuses + m_AudioOutputBuses));
            for (std::int32_t k = 0; k < m_AudioInputBuses; ++k)
            {
                // Buses from a up to inputBusses keep the accepted arrangement but are marked
                // inactive, because the plug-in agreed to the set as a whole. Buses that were not
                // part of the proposal get the empty arrangement 0.
                list[static_cast<size_t>(k)] = {k < a, k < inputBusses ? arrangements[static_cast<size_t>(k)] : 0};
            }
            for (std::int32_t k = 0; k < m_AudioOutputBuses; ++k)
            {
                const size_t at = static_cast<size_t>(m_AudioInputBuses + k);
                list[at] = {k < b, k < outputBusses ? arrangements[at] : 0};
            }
            m_ArrangementLists.push_back(std::move(list));
        }
    }
}

// Finds the configurations by trial, as VST3 has no call that lists them: it records the plug-in's
// default first, then proposes combinations of channel counts and keeps what is accepted. Without
// a processor or a component there are no buses and no configurations.
void CVST3AudioProcessor::SetUpBuses()
{
    if (!m_Processor || !m_Component)
    {
        return;
    }
    // The limit bounds the trials below, whose number grows with the bus counts; a negative answer
    // is treated as no buses.
    m_AudioInputBuses = std::clamp<std::int32_t>(m_Component->getBusCount(kAudio, kInput), 0, kMaxBuses);
    m_AudioOutputBuses = std::clamp<std::int32_t>(m_Component->getBusCount(kAudio, kOutput), 0, kMaxBuses);
    m_EventInputBuses = std::max<std::int32_t>(m_Component->getBusCount(kEvent, kInput), 0);
    m_EventOutputBuses = std::max<std::int32_t>(m_Component->getBusCount(kEvent, kOutput), 0);
    m_FlushInputs.resize(static_cast<size_t>(m_AudioInputBuses));
    m_FlushOutputs.resize(static_cast<size_t>(m_AudioOutputBuses));
    m_ProcessInputRecords.assign(static_cast<size_t>(m_AudioInputBuses), AudioBusBuffers{});
    m_FlushInputRecords.assign(static_cast<size_t>(m_AudioInputBuses), AudioBusBuffers{});
    m_ProcessOutputRecords.assign(static_cast<size_t>(m_AudioOutputBuses), AudioBusBuffers{});
    m_FlushOutputRecords.assign(static_cast<size_t>(m_AudioOutputBuses), AudioBusBuffers{});

    const std::int32_t nIn = m_AudioInputBuses;
    const std::int32_t nOut = m_AudioOutputBuses;
    // The first bus of a direction has its own choice of width, and all further buses of that
    // direction share a second one. Two inputs and one output make 3 choices, hence 8 * 8 * 8 =
    // 512 combinations.
    const std::int32_t choices = (nIn > 0) + (nIn > 1) + (nOut > 0) + (nOut > 1);
    std::int32_t combinations = 1;
    for (std::int32_t d = 0; d < choices; ++d)
    {
        combinations *= kArrangementChoices;
    }
    const std::int32_t products = std::max(nIn, 1) * std::max(nOut, 1);
    m_ArrangementLists.reserve(static_cast<size_t>(combinations + products * products + 1));

    // Configuration 0: the plug-in's default.
    ArrangementList defaults(static_cast<size_t>(nIn + nOut));
    std::int32_t lastActive[2] = {-1, -1};
    for (int direction = kInput; direction <= kOutput; ++direction)
    {
        const std::int32_t count = direction == kInput ? nIn : nOut;
        for (std::int32_t j = 0; j < count; ++j)
        {
            BusArrangement& entry = defaults[static_cast<size_t>(direction == kInput ? j : nIn + j)];
            BusInfo info{};
            m_Component->getBusInfo(kAudio, direction, j, info);
            SpeakerArrangement arrangement = 0;
            // Asked before anything is proposed, since a proposal that is accepted would replace
            // the default. If the plug-in gives no answer, the mask is built from the bus's
            // channel count.
            if (m_Processor->getBusArrangement(direction, j, arrangement) != kResultOk)
            {
                arrangement = SpeakerArrangementFromChannelCount(info.channelCount);
            }
            entry.arrangement = arrangement;
            if (!(info.flags & BusInfo::kDefaultActive))
            {
                entry.active = false;
            }
            else
            {
                // Remembers the last bus that is active by default. Configuration 0 lists the
                // buses up to it, including an inactive one in between: with buses 0 and 2 active,
                // three are listed.
                lastActive[direction] = j;
            }
        }
    }
    m_ArrangementLists.push_back(defaults);
    auto& configurations = m_ProcessInfo.GetConfigurations();
    configurations.GetVector().Resize(1, true);
    FillConfiguration(configurations.GetVector()[0], lastActive[kInput] + 1, lastActive[kOutput] + 1);

    std::vector<SpeakerArrangement> arrangements(static_cast<size_t>(nIn + nOut));
    const std::int32_t firstOutputDigit = (nIn > 0) + (nIn > 1);
    // The bits of t hold the widths, 3 bits for each choice, where 0 to 7 stand for 1 to 8
    // channels. For t = 9 the two lowest digits are both 1, so the first two choices are both
    // stereo.
    for (std::int32_t t = 0; t < combinations; ++t)
    {
        auto digit = [t](std::int32_t d) {
            return SpeakerArrangementFromChannelCount(((t >> (3 * d)) & 7) + 1);
        };
        for (std::int32_t a = nIn > 0 ? 1 : 0; a <= nIn; ++a)
        {
            for (std::int32_t b = nOut > 0 ? 1 : 0; b <= nOut; ++b)
            {
                for (std::int32_t j = 0; j < nIn; ++j)
                {
                    // Buses past the first a are proposed with the empty arrangement 0. The array
                    // always has an entry for each bus of the plug-in, because the call below
                    // passes the full counts nIn and nOut.
                    arrangements[static_cast<size_t>(j)] = j < a ? digit(j == 0 ? 0 : 1) : 0;
                }
                for (std::int32_t j = 0; j < nOut; ++j)
                {
                    arrangements[static_cast<size_t>(nIn + j)] =
                        j < b ? digit(j == 0 ? firstOutputDigit : firstOutputDigit + 1) : 0;
                }
                if (m_Processor->setBusArrangements(arrangements.data(), nIn, arrangements.data() + nIn, nOut) ==
                    kResultOk)
                {
                    // Must follow the accepting call directly: FillConfiguration asks the
                    // component for its buses, and the next accepted proposal would change the
                    // answer.
                    AddConfigurations(arrangements, a, b);
                }
            }
        }
    }
    // Done once the list of configurations is complete.
    m_ProcessInfo.UpdateMainBusses();
    m_ProcessInfo.UpdateMainChannelsCounts();
}

} // namespace Morvane::Audio::VST3Host
