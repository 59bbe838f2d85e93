/*
 * Runs a hosted Audio Unit as a block processor. Construction reads the unit's channel layouts,
 * sizes the buffers and installs callbacks; Init sets rates, formats and slice size while the unit
 * is stopped, then starts it. Process takes a snapshot of the transport, sends MIDI and renders
 * the block in slices, while the unit calls back for its input and for musical time. Host samples
 * are used in place where their layout permits and go through scratch buffers otherwise. MIDI
 * output and bypass reports can arrive outside Process, so they come through a guarded link and
 * meet the block's state under a lock or in atomics.
 */
#include "Morvane/Audio/PluginHost/AUHost/CAUAudioProcessor.h"

#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Audio/DSP/ITransportInfo.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/PluginHost/detail/MIDIOutputTimes.h"
#include "Morvane/Audio/PluginHost/detail/StreamSlices.h"
#include "Morvane/Core/CAutoLock.h"
#include "Platform/AudioToolbox/AudioToolbox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Morvane::Audio::AUHost
{

using namespace MvPlatform;

namespace
{

// The steps of Process, each called from it alone: folded into it, a block pays for one call instead
// of five.
#define MV_AU_HOT [[gnu::always_inline]] inline

// Float, packed, non-interleaved.
constexpr AudioFormatFlags kStreamFormatFlags = 41;
// The channel layouts the wildcard entries stand for: 1 to 8 channels per bus.
constexpr std::int32_t kWildcardLayouts = 8;

// A count of samples from a real number: its integer part, 0 for NaN and for values below 0, and at
// most INT32_MAX.
std::int32_t ToSampleCount(double value)
{
    // Written as a negated comparison because comparisons with NaN are false: NaN takes this
    // branch together with the negative values.
    if (!(value >= 0.0))
    {
        return 0;
    }
    // Converting a double beyond the integer's range is undefined, so large values and infinity
    // are caught before the cast.
    if (value >= static_cast<double>(INT32_MAX))
    {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

// An event's sample offset: its time truncated toward zero, within what the offset can hold.
UInt32 SampleOffset(double time)
{
    // NaN and negative times fall to 0 here, and the upper limit is tested before the cast for the
    // same reason as in ToSampleCount. A time of 63.9 gives offset 63.
    if (!(time > 0.0))
    {
        return 0;
    }
    return time >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<UInt32>(time);
}

// Tells whether samples up to end can be used in place: they must be adjacent and enough. The end
// is the slice's offset plus its length, so a slice of 256 at offset 512 needs a stream of at
// least 768 samples.
bool IsContiguous(const DSP::IAudioStream& stream, const float* data, std::int32_t end)
{
    return data != nullptr && stream.GetIncrement() == 1 && stream.GetSamplesCount() >= end;
}

// A stream marked silent reads as zeros, whatever its buffer holds.
void CopyFromStream(const DSP::IAudioStream& stream, std::int32_t offset, std::int32_t length, float* target)
{
    if (stream.IsSilent())
    {
        std::fill(target, target + length, 0.0f);
        return;
    }
    PluginHost::detail::ReadStreamSlice(stream, offset, length, target);
}

} // namespace

// AudioBufferList declares one buffer and is extended past its end, so the size is computed by
// hand, for at least that one buffer. With a 16-byte AudioBuffer at offset 8, two buffers need 40
// bytes, which is five words. Storage in 64-bit words gives the alignment the data pointers need.
CAUAudioProcessor::CBufferList::CBufferList(std::int32_t buffers) : m_Count(std::max(buffers, 0))
{
    const std::size_t bytes =
        offsetof(AudioBufferList, mBuffers) + sizeof(AudioBuffer) * static_cast<std::size_t>(std::max(m_Count, 1));
    const std::size_t words = (bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
    m_Storage = std::make_unique<std::uint64_t[]>(words);
    Get()->mNumberBuffers = static_cast<UInt32>(m_Count);
    for (std::int32_t index = 0; index < m_Count; ++index)
    {
        // One channel per buffer, as the stream format is non-interleaved. The data pointers stay
        // null until PrepareOutputs sets them for a slice.
        Buffer(index) = AudioBuffer{1, 0, nullptr};
    }
}

CAUAudioProcessor::CAUAudioProcessor(AudioUnit unit, System::ITimerProvider* timers)
    : m_Parameters(unit), m_Unit(unit), m_LinesTimer(m_BypassDelay, timers)
{
    // The flags are set once, here; afterwards UpdateTimeInfo renews the host time and RenderSlice
    // advances the sample time.
    m_RenderTimeStamp.mHostTime = AudioGetCurrentHostTime();
    m_RenderTimeStamp.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
    ReadIOConfigurations();
    if (m_Unit != nullptr)
    {
        UInt32 size = 0;
        Boolean writable = false;
        // A unit that has this property does its own bypassing. For any other unit, Process
        // replaces the render with the delay lines while bypass is on.
        m_HasBypassProperty = AudioUnitGetPropertyInfo(m_Unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global,
                                                       0, &size, &writable) == noErr &&
                              size != 0;
        if (m_HasBypassProperty)
        {
            // Whether the listener was accepted is remembered, so that the destructor removes only
            // one that was added.
            m_BypassListenerAdded = AudioUnitAddPropertyListener(m_Unit, kAudioUnitProperty_BypassEffect,
                                                                 &BypassPropertyListener, m_Link) == noErr;
        }
    }
    // The order matters: the buffers are sized from the configurations read above, and the render
    // callback reads arrays that are filled here, so they exist before the unit learns of the
    // callback.
    AllocateBusBuffers();
    InstallCallbacks();
}

CAUAudioProcessor::~CAUAudioProcessor()
{
    // First: the unit's MIDI and bypass reports from its own threads reach nothing from here on, and
    // those on their way end before anything they use goes.
    m_Link->Close();
    m_Parameters.Detach();
    if (m_BypassListenerAdded)
    {
        // Removal matches on the function and its user data, so both must be the same as in the
        // constructor.
        AudioUnitRemovePropertyListenerWithUserData(m_Unit, kAudioUnitProperty_BypassEffect,
                                                    &BypassPropertyListener, m_Link);
    }
    if (m_Unit != nullptr)
    {
        // The unit is uninitialized while its handle is still valid; after the disposal the handle
        // must not be used again.
        Stop();
        AudioComponentInstanceDispose(m_Unit);
        m_Unit = nullptr;
    }
}

// On entry size is the capacity of data, on return the bytes the unit delivered. Without a unit it
// becomes 0, so callers that look at the size find nothing either.
OSStatus CAUAudioProcessor::GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                        void* data, UInt32& size) const
{
    if (m_Unit == nullptr)
    {
        size = 0;
        return kAudioUnitErr_InvalidProperty;
    }
    return AudioUnitGetProperty(m_Unit, property, scope, element, data, &size);
}

OSStatus CAUAudioProcessor::SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                        const void* data, UInt32 size) const
{
    if (m_Unit == nullptr)
    {
        return kAudioUnitErr_InvalidProperty;
    }
    return AudioUnitSetProperty(m_Unit, property, scope, element, data, size);
}

void CAUAudioProcessor::InstallCallbacks()
{
    if (m_Unit == nullptr)
    {
        return;
    }
    // The unit answers for itself; a unit that refuses a callback simply never calls it.
    const AURenderCallbackStruct render{&RenderInputCallback, this};
    for (std::int32_t bus = 0; bus < m_InputBusCount; ++bus)
    {
        SetProperty(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, static_cast<AudioUnitElement>(bus),
                    &render, sizeof(render));
    }
    // The MIDI callback gets the link instead of this, because the unit may send from a thread of
    // its own while the processor is being destroyed; once the link is closed the callback finds
    // no processor.
    const AUMIDIOutputCallbackStruct midi{&MIDIOutputCallback, m_Link};
    SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, &midi, sizeof(midi));
    // The procedures not assigned below stay null through the initialization, which tells the unit
    // that the host does not offer them.
    HostCallbackInfo host{};
    host.hostUserData = this;
    host.beatAndTempoProc = &BeatAndTempoCallback;
    host.musicalTimeLocationProc = &MusicalTimeLocationCallback;
    host.transportStateProc = &TransportStateCallback;
    SetProperty(kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &host, sizeof(host));
}

// Outside the range of the alternatives, as with -1, m_ProcessInfo itself serves as the
// configuration. The result is a reference into m_ProcessInfo, so it must not be held across a
// change of its configurations.
const DSP::IIOConfiguration& CAUAudioProcessor::GetCurrentIOConfiguration() const
{
    const auto& configurations = m_ProcessInfo.GetConfigurations();
    if (m_CurrentConfiguration >= 0 && m_CurrentConfiguration < configurations.GetCount())
    {
        return configurations.GetItem(m_CurrentConfiguration);
    }
    return m_ProcessInfo;
}

// Writes seconds on success only. An answer that is too short or NaN counts as a failure; infinity
// passes, and ToSampleCount later limits it to INT32_MAX.
bool CAUAudioProcessor::ReadSeconds(AudioUnitPropertyID property, double& seconds) const
{
    Float64 value = 0.0;
    UInt32 size = sizeof(value);
    if (GetProperty(property, kAudioUnitScope_Global, 0, &value, size) != noErr || size < sizeof(value) ||
        std::isnan(value))
    {
        return false;
    }
    seconds = value;
    return true;
}

std::int32_t CAUAudioProcessor::GetTailSamples() const
{
    double seconds = 0.0;
    if (!ReadSeconds(kAudioUnitProperty_TailTime, seconds))
    {
        return 0;
    }
    // A negative tail is handed on as -1, which keeps it apart from 0, the result for no tail or
    // no answer.
    if (seconds < 0.0)
    {
        return -1;
    }
    // Adding 0.5 before the truncation rounds to the nearest sample: 0.0101 seconds at 48000 Hz
    // are 484.8 samples, and 485.3 is cut to 485.
    return ToSampleCount(seconds * m_SampleRate + 0.5);
}

std::int32_t CAUAudioProcessor::GetLatencySamples() const
{
    double seconds = 0.0;
    if (!ReadSeconds(kAudioUnitProperty_Latency, seconds))
    {
        return 0;
    }
    // A negative latency cannot be compensated: it counts as none.
    return ToSampleCount(m_SampleRate * seconds + 0.5);
}

// A unit that does not answer is taken to have one bus, while an answer of 0 means that it has
// none. The limit of kMaxBuses also bounds the loops over bus combinations.
std::int32_t CAUAudioProcessor::ReadBusCount(AudioUnitScope scope) const
{
    UInt32 count = 0;
    UInt32 size = sizeof(count);
    if (GetProperty(kAudioUnitProperty_ElementCount, scope, 0, &count, size) != noErr || size == 0)
    {
        return 1;
    }
    return static_cast<std::int32_t>(std::min<UInt32>(count, kMaxBuses));
}

// Gives every bus of a side the same channel count and lays the busses one after another. Three
// busses of 2 channels make 6 channels, with first channels 0, 2 and 4.
void CAUAudioProcessor::BuildIOConfiguration(std::int32_t inputChannels, DSP::CIOConfiguration& configuration,
                                             std::int32_t inputBusses, std::int32_t outputChannels,
                                             std::int32_t outputBusses)
{
    for (const bool input : {true, false})
    {
        const std::int32_t channels = input ? inputChannels : outputChannels;
        const std::int32_t busses = input ? inputBusses : outputBusses;
        if (input)
        {
            configuration.GetInputs().GetVector().Resize(channels * busses, true);
        }
        else
        {
            configuration.GetOutputs().GetVector().Resize(channels * busses, true);
        }
        // A side without channels gets no busses at all, rather than a list of busses that carry
        // nothing.
        if (channels <= 0)
        {
            continue;
        }
        DSP::CBusInfoCollection& list = input ? configuration.GetInputBusses() : configuration.GetOutputBusses();
        list.GetVector().Resize(busses, true);
        for (std::int32_t bus = 0; bus < busses; ++bus)
        {
            list.GetVector()[bus].SetFirstChannel(bus * channels);
            list.GetVector()[bus].SetChannelsCount(channels);
        }
    }
}

void CAUAudioProcessor::ReadIOConfigurations()
{
    m_InputBusCount = ReadBusCount(kAudioUnitScope_Input);
    m_OutputBusCount = ReadBusCount(kAudioUnitScope_Output);
    AUChannelInfo entries[kMaxChannelEntries]{};
    UInt32 size = sizeof(entries);
    const bool read =
        GetProperty(kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, entries, size) == noErr;
    // The unit reports how many bytes it wrote, and the division counts whole entries only. A
    // failed read counts as no entries, which leads to the stream formats instead.
    const std::int32_t count = read ? static_cast<std::int32_t>(std::min<std::size_t>(
                                          size / sizeof(AUChannelInfo), static_cast<std::size_t>(kMaxChannelEntries)))
                                    : 0;
    if (count == 0)
    {
        AddConfigurationsFromStreamFormats();
    }
    else
    {
        AddConfigurationsFromEntries(entries, count);
    }
    m_ProcessInfo.UpdateMainBusses();
    m_ProcessInfo.UpdateMainChannelsCounts();
}

namespace
{

// The configurations being made, with the budget that bounds them.
class CConfigurationList
{
public:
    // False, adding nothing, once the budget is spent.
    bool Add(DSP::CIOConfiguration&& configuration)
    {
        // A configuration costs the channels of both sides, so stereo in and stereo out cost 4.
        // The number of configurations and the sum of their channels are both limited; a refused
        // one changes neither. The sum is made in 64 bits, so two large counts cannot overflow it.
        const std::int64_t channels =
            configuration.GetInputs().GetCount() + static_cast<std::int64_t>(configuration.GetOutputs().GetCount());
        if (static_cast<std::int32_t>(m_Items.size()) >= CAUAudioProcessor::kMaxConfigurations ||
            m_Channels + channels > CAUAudioProcessor::kMaxConfigurationChannels)
        {
            // Kept as a flag so that nested loops can stop through IsFull without handing the
            // refusal outwards.
            m_Full = true;
            return false;
        }
        m_Channels += channels;
        m_Items.push_back(std::move(configuration));
        return true;
    }
    bool IsFull() const { return m_Full; }
    void MoveInto(DSP::CIOConfigurationCollection& collection)
    {
        // The items are copied, so the list keeps its own. The resize sets the collection to their
        // exact number, and configurations it held beyond that are dropped.
        collection.GetVector().Resize(static_cast<int>(m_Items.size()), true);
        for (std::size_t index = 0; index < m_Items.size(); ++index)
        {
            collection.GetVector()[static_cast<int>(index)] = m_Items[index];
        }
    }

private:
    std::vector<DSP::CIOConfiguration> m_Items;
    std::int64_t m_Channels = 0;
    bool m_Full = false;
};

} // namespace

// Serves units that list no channel layouts: each bus keeps the channel count of its present
// stream format, and only the number of busses in use varies from one configuration to the next.
void CAUAudioProcessor::AddConfigurationsFromStreamFormats()
{
    std::vector<std::int32_t> inputChannels;
    std::vector<std::int32_t> outputChannels;
    for (const bool input : {true, false})
    {
        const std::int32_t busses = input ? m_InputBusCount : m_OutputBusCount;
        for (std::int32_t bus = 0; bus < busses; ++bus)
        {
            AudioStreamBasicDescription format{};
            UInt32 size = sizeof(format);
            if (GetProperty(kAudioUnitProperty_StreamFormat, input ? kAudioUnitScope_Input : kAudioUnitScope_Output,
                            static_cast<AudioUnitElement>(bus), &format, size) != noErr ||
                format.mChannelsPerFrame > static_cast<UInt32>(kMaxChannelsPerBus))
            {
                // One unreadable (or unbelievable) bus leaves the unit without configurations.
                return;
            }
            (input ? inputChannels : outputChannels).push_back(static_cast<std::int32_t>(format.mChannelsPerFrame));
        }
    }
    CConfigurationList list;
    // A side that has busses is counted from 1, a side without any makes a single pass with 0. Two
    // input busses and one output bus give (1,1) and (2,1); no input and two output busses give
    // (0,1) and (0,2). Without the pass for 0, a unit that has no input would get no
    // configuration.
    for (std::int32_t a = m_InputBusCount > 0 ? 1 : 0; a <= m_InputBusCount; ++a)
    {
        for (std::int32_t b = m_OutputBusCount > 0 ? 1 : 0; b <= m_OutputBusCount; ++b)
        {
            DSP::CIOConfiguration configuration;
            for (const bool input : {true, false})
            {
                const std::vector<std::int32_t>& channels = input ? inputChannels : outputChannels;
                const std::int32_t busses = input ? a : b;
                DSP::CBusInfoCollection& busList =
                    input ? configuration.GetInputBusses() : configuration.GetOutputBusses();
                busList.GetVector().Resize(busses, true);
                // Counts the channels laid out so far. Busses of 2, 1 and 2 channels start at 0, 2
                // and 3, and the final 5 is the side's total.
                std::int32_t first = 0;
                for (std::int32_t bus = 0; bus < busses; ++bus)
                {
                    busList.GetVector()[bus].SetFirstChannel(first);
                    busList.GetVector()[bus].SetChannelsCount(channels[static_cast<std::size_t>(bus)]);
                    first += channels[static_cast<std::size_t>(bus)];
                }
                if (input)
                {
                    configuration.GetInputs().GetVector().Resize(first, true);
                }
                else
                {
                    configuration.GetOutputs().GetVector().Resize(first, true);
                }
            }
            if (!list.Add(std::move(configuration)))
            {
                // When the budget is spent, the configurations gathered up to there are still
                // published.
                list.MoveInto(m_ProcessInfo.GetConfigurations());
                return;
            }
        }
    }
    list.MoveInto(m_ProcessInfo.GetConfigurations());
}

// Turns the unit's channel pairs into configurations. Counts of 0 and above are taken literally,
// while negative ones stand for a range. Which of the two readings below applies is decided once
// for the whole list, from the lowest value on each side.
void CAUAudioProcessor::AddConfigurationsFromEntries(const AUChannelInfo* entries, std::int32_t count)
{
    // Entries beyond what a bus can carry are not believed, and take no part in the rules below.
    std::vector<AUChannelInfo> believed;
    for (std::int32_t index = 0; index < count; ++index)
    {
        const AUChannelInfo& entry = entries[index];
        if (std::abs(entry.inChannels) <= kMaxChannelsPerBus && std::abs(entry.outChannels) <= kMaxChannelsPerBus)
        {
            believed.push_back(entry);
        }
    }
    // The lowest input and output values over all believed entries, at most 0. The entries {-1,-1}
    // and {2,2} give -1 and -1, which is a wildcard. The entry {-2,-2} gives -2 and -2, which is
    // not among the wildcard pairs and is read as up to two channels on each side.
    std::int32_t g = 0;
    std::int32_t f = 0;
    for (const AUChannelInfo& entry : believed)
    {
        g = std::min<std::int32_t>(g, entry.inChannels);
        f = std::min<std::int32_t>(f, entry.outChannels);
    }

    CConfigurationList list;
    // One configuration per bus combination, the input busses counted in the outer loop.
    const auto addPerCombination = [this, &list](std::int32_t inputs, std::int32_t outputs) {
        for (std::int32_t a = m_InputBusCount > 0 ? 1 : 0; a <= m_InputBusCount; ++a)
        {
            for (std::int32_t b = m_OutputBusCount > 0 ? 1 : 0; b <= m_OutputBusCount; ++b)
            {
                DSP::CIOConfiguration configuration;
                BuildIOConfiguration(inputs, configuration, a, outputs, b);
                // Returning ends both loops. The list is marked full by then, and the loops that
                // call this lambda test for that before they go on.
                if (!list.Add(std::move(configuration)))
                {
                    return;
                }
            }
        }
    };

    const bool wildcard = (g == -1 && f == -1) || (g == -2 && f == -1) || (g == -1 && f == -2);
    if (wildcard)
    {
        for (std::int32_t a = m_InputBusCount > 0 ? 1 : 0; a <= m_InputBusCount && !list.IsFull(); ++a)
        {
            for (std::int32_t b = m_OutputBusCount > 0 ? 1 : 0; b <= m_OutputBusCount && !list.IsFull(); ++b)
            {
                // Input and output busses get the same channel count here. Two input busses and
                // one output bus make two combinations, so up to 16 configurations.
                for (std::int32_t channels = 1; channels <= kWildcardLayouts; ++channels)
                {
                    DSP::CIOConfiguration configuration;
                    BuildIOConfiguration(channels, configuration, a, channels, b);
                    if (!list.Add(std::move(configuration)))
                    {
                        break;
                    }
                }
            }
        }
        for (const AUChannelInfo& entry : believed)
        {
            if (list.IsFull())
            {
                break;
            }
            // The layouts of equal channel counts up to 8 are among the wildcard's already.
            if (entry.inChannels >= 0 && entry.outChannels >= 0 &&
                (entry.inChannels > kWildcardLayouts || entry.inChannels != entry.outChannels))
            {
                // The pair {1,2} gets here because its counts differ, and {10,10} because it lies
                // above the wildcard layouts; {2,2} does not, as it was added above.
                addPerCombination(entry.inChannels, entry.outChannels);
            }
        }
    }
    else
    {
        for (const AUChannelInfo& entry : believed)
        {
            if (list.IsFull())
            {
                break;
            }
            if (entry.inChannels >= 0 && entry.outChannels >= 0)
            {
                addPerCombination(entry.inChannels, entry.outChannels);
            }
            else if (entry.inChannels <= 0 && entry.outChannels <= 0)
            {
                // A negative count is an upper limit, and every count from 0 up to it is offered.
                // {0,-2} gives the pairs (0,0), (0,1) and (0,2), {-4,-4} gives 25, each of them
                // once per bus combination. This grows fast, hence the test for a full list in
                // both loops.
                for (std::int32_t i = 0; i <= -entry.inChannels && !list.IsFull(); ++i)
                {
                    for (std::int32_t o = 0; o <= -entry.outChannels && !list.IsFull(); ++o)
                    {
                        addPerCombination(i, o);
                    }
                }
            }
            // One count given and the other a wildcard: no configuration.
        }
    }
    list.MoveInto(m_ProcessInfo.GetConfigurations());
}

// The default holds until Init brings a block size above 0. The unit's slice limit, the scratch
// buffers and the slices of Process all take their length from here; if one of them used another
// value, a render could run past the scratch buffers.
std::int32_t CAUAudioProcessor::GetFramesPerSlice() const
{
    return m_MaxBlockSize > 0 ? m_MaxBlockSize : kDefaultFramesPerSlice;
}

// Rebuilds everything that depends on the configuration and the block size, so that the steps of a
// block find their arrays at full size and only fill in pointers. It replaces memory the render
// steps use, so it must not run during a block.
void CAUAudioProcessor::AllocateBusBuffers()
{
    const DSP::IIOConfiguration& configuration = GetCurrentIOConfiguration();
    const std::int32_t inputs = configuration.GetInputs().GetCount();
    const std::int32_t outputs = configuration.GetOutputs().GetCount();
    const UInt32 bytes = m_MaxBlockSize > 0 ? static_cast<UInt32>(m_MaxBlockSize) * 4u : 4096u;

    // The render callback's sources: nothing to read until a block points them.
    m_InputSources.assign(static_cast<std::size_t>(std::max(inputs, 0)), nullptr);
    // A block size of 512 gives 2048 bytes per channel. PrepareInputs and PrepareOutputs later
    // replace this by the size of the slice at hand.
    m_InputSourceBytes = bytes;
    m_OutputLists.clear();
    const auto& busses = configuration.GetOutputBusses();
    m_OutputLists.reserve(static_cast<std::size_t>(busses.GetCount()));
    m_OutputChannels = 0;
    for (int bus = 0; bus < busses.GetCount(); ++bus)
    {
        m_OutputLists.emplace_back(std::max(busses.GetItem(bus).GetChannelsCount(), 0));
        m_OutputChannels += m_OutputLists.back().GetCount();
    }
    for (CBufferList& list : m_OutputLists)
    {
        for (std::int32_t index = 0; index < list.GetCount(); ++index)
        {
            list.Buffer(index).mDataByteSize = bytes;
        }
    }
    // One pool, indexed by channel, serves both inputs and outputs, so it has the size of the
    // larger need. The sum over the output busses is counted separately because PrepareOutputs
    // indexes the pool by it.
    const std::int32_t scratch = std::max({inputs, outputs, m_OutputChannels});
    m_Scratch.resize(static_cast<std::size_t>(scratch));
    for (std::vector<float>& buffer : m_Scratch)
    {
        buffer.assign(static_cast<std::size_t>(GetFramesPerSlice()), 0.0f);
    }
    m_OutputPointers.assign(static_cast<std::size_t>(m_OutputChannels), nullptr);
    // The addresses are taken only after the buffers have their final size. Resizing one of them
    // later without refreshing this list would leave a dangling pointer.
    m_ScratchBuffers.clear();
    for (std::vector<float>& buffer : m_Scratch)
    {
        m_ScratchBuffers.push_back(buffer.data());
    }
    // Flattens the buffers of all output busses into channel order: after a bus of 2 channels,
    // index 2 is the first buffer of the next bus. The pointers lead into m_OutputLists and last
    // until that is rebuilt.
    m_OutputBuffers.clear();
    for (CBufferList& list : m_OutputLists)
    {
        for (std::int32_t index = 0; index < list.GetCount(); ++index)
        {
            m_OutputBuffers.push_back(&list.Buffer(index));
        }
    }
    m_InputBusFirstChannels.clear();
    const auto& inputBusses = configuration.GetInputBusses();
    for (int bus = 0; bus < inputBusses.GetCount(); ++bus)
    {
        m_InputBusFirstChannels.push_back(inputBusses.GetItem(bus).GetFirstChannel());
    }
    // Bypass can pass on only channels that exist on both sides, so four inputs and two outputs
    // get two delay lines.
    m_BypassDelay.SetUp(GetLatencySamples(), std::min(inputs, outputs));
}

void CAUAudioProcessor::Init(double sampleRate, const DSP::CProcessSetup& setup)
{
    // Units generally refuse a change of stream format or slice size while initialized, so a
    // running unit is stopped before anything is set.
    Stop();
    // Taken as ready until a stream format is refused or the start fails; Process gives silence
    // once this is false.
    m_Ready = true;
    m_SampleRate = sampleRate;
    for (const bool input : {true, false})
    {
        const AudioUnitScope scope = input ? kAudioUnitScope_Input : kAudioUnitScope_Output;
        const std::int32_t busses = input ? m_InputBusCount : m_OutputBusCount;
        for (std::int32_t bus = 0; bus < busses; ++bus)
        {
            Float64 rate = 0.0;
            UInt32 size = sizeof(rate);
            const AudioUnitElement element = static_cast<AudioUnitElement>(bus);
            // The rate is written where it differs or cannot be read; a bus that already runs at
            // it is left alone.
            if (GetProperty(kAudioUnitProperty_SampleRate, scope, element, &rate, size) != noErr || rate != sampleRate)
            {
                SetProperty(kAudioUnitProperty_SampleRate, scope, element, &sampleRate, sizeof(sampleRate));
            }
        }
    }
    m_MaxBlockSize = std::max(setup.maxBlockSize, 0);
    const UInt32 frames = static_cast<UInt32>(GetFramesPerSlice());
    SetProperty(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &frames, sizeof(frames));

    const std::int32_t alternatives = m_ProcessInfo.GetConfigurations().GetCount();
    // Out of three alternatives the index 2 is taken, while 3 or a negative index becomes -1. This
    // has to precede the format loop, which asks for the current configuration.
    m_CurrentConfiguration =
        setup.ioConfigurationIndex >= 0 && setup.ioConfigurationIndex < alternatives ? setup.ioConfigurationIndex : -1;

    AudioStreamBasicDescription format{};
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kStreamFormatFlags;
    // In a non-interleaved format the sizes describe a single channel: one 32-bit float makes 4
    // bytes per frame, however many channels the bus has.
    format.mBytesPerPacket = 4;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = 4;
    format.mBitsPerChannel = 32;
    const DSP::IIOConfiguration& configuration = GetCurrentIOConfiguration();
    for (const bool input : {true, false})
    {
        const auto& busses = input ? configuration.GetInputBusses() : configuration.GetOutputBusses();
        for (int bus = 0; bus < busses.GetCount(); ++bus)
        {
            format.mChannelsPerFrame = static_cast<UInt32>(std::max(busses.GetItem(bus).GetChannelsCount(), 0));
            // Only this answer makes the unit unusable. The loop goes on after it, so the
            // remaining busses still get their formats.
            if (SetProperty(kAudioUnitProperty_StreamFormat, input ? kAudioUnitScope_Input : kAudioUnitScope_Output,
                            static_cast<AudioUnitElement>(bus), &format, sizeof(format)) == kAudioUnitErr_FormatNotSupported)
            {
                m_Ready = false;
            }
        }
    }
    // The unit starts before the buffers are rebuilt because AllocateBusBuffers asks for its
    // latency, which a unit may know only once it is initialized.
    Start();
    AllocateBusBuffers();
}

void CAUAudioProcessor::Start()
{
    if (m_Started)
    {
        return;
    }
    // Set before the attempt, so that Stop makes the matching call even after a failed start, and
    // a second Start changes nothing until then.
    m_Started = true;
    if (m_Unit == nullptr || AudioUnitInitialize(m_Unit) != noErr)
    {
        m_Ready = false;
    }
    if (m_Unit == nullptr)
    {
        return;
    }
    // A reset clears what the unit still holds of earlier audio, such as delay or reverb tails,
    // first for the unit as a whole and then bus by bus.
    AudioUnitReset(m_Unit, kAudioUnitScope_Global, 0);
    for (std::int32_t bus = 0; bus < m_InputBusCount; ++bus)
    {
        AudioUnitReset(m_Unit, kAudioUnitScope_Input, static_cast<AudioUnitElement>(bus));
    }
    for (std::int32_t bus = 0; bus < m_OutputBusCount; ++bus)
    {
        AudioUnitReset(m_Unit, kAudioUnitScope_Output, static_cast<AudioUnitElement>(bus));
    }
}

void CAUAudioProcessor::Stop()
{
    // Without a start before it this does nothing, so Init and the destructor can call it in any
    // state.
    if (m_Started)
    {
        m_Started = false;
        if (m_Unit != nullptr)
        {
            AudioUnitUninitialize(m_Unit);
        }
    }
}

void CAUAudioProcessor::SetBypass(bool bypass)
{
    // The state is stored before the unit hears of it. If the unit calls the property listener
    // from inside SetProperty, the listener finds the value already in place and sends no second
    // notification.
    const bool previous = m_Bypassed.exchange(bypass);
    if (m_HasBypassProperty)
    {
        const UInt32 value = bypass ? 1 : 0;
        SetProperty(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value, sizeof(value));
    }
    if (previous != bypass)
    {
        m_BypassChangedEvent.Notify();
    }
}

// Where the unit has a bypass property its answer wins and is stored, which is why a const getter
// writes m_Bypassed. If the unit does not answer, the last known state is returned.
bool CAUAudioProcessor::GetBypass() const
{
    if (m_HasBypassProperty)
    {
        UInt32 value = 0;
        UInt32 size = sizeof(value);
        if (GetProperty(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value, size) == noErr && size != 0)
        {
            m_Bypassed.store(value != 0);
        }
    }
    return m_Bypassed.load();
}

void CAUAudioProcessor::SetParameter(std::int32_t index, double value)
{
    // An index outside the unit's parameters is ignored.
    if (index >= 0 && index < m_Parameters.GetCount())
    {
        m_Parameters.GetAdapter(index).SetValue(value);
    }
}

// Takes the snapshot from which the three host callbacks answer, so that they agree within a block
// even if the transport moves on. Without a transport the previous snapshot stays in place; the
// host time is renewed in either case.
MV_AU_HOT void CAUAudioProcessor::UpdateTimeInfo(DSP::ITransportInfo* transport)
{
    m_RenderTimeStamp.mHostTime = AudioGetCurrentHostTime();
    if (transport == nullptr)
    {
        return;
    }
    m_Time.tempo = transport->GetTempo();
    m_Time.position = transport->GetPPQPosition();
    m_Time.numerator = transport->GetTimeSigNumerator();
    m_Time.denominator = transport->GetTimeSigDenominator();
    m_Time.barStart = transport->GetBarStartPosition();
    // The value last told to the unit, playingReported, is left alone here; TransportStateCallback
    // compares the two to detect a change.
    m_Time.playing = transport->IsPlaying();
    m_Time.samplePosition = static_cast<double>(transport->GetSamplePosition());
    m_Time.looping = transport->IsLooping();
    m_Time.loopStart = transport->GetLoopStart();
    m_Time.loopEnd = transport->GetLoopEnd();
}

void CAUAudioProcessor::SetMIDIOutputTarget(MIDI::IMIDITarget* target, std::int32_t length)
{
    // Only Process sets the target, and it clears it before it returns: a block without a MIDI output
    // finds it null already, and whatever the unit sent meanwhile waits in the buffer.
    if (target == nullptr && m_MIDIOutputTarget == nullptr)
    {
        return;
    }
    // MIDIOutputCallback holds the same lock for its whole packet list, so the target cannot
    // change halfway through one. The waiting events are handed over under it too, and so go out
    // ahead of whatever the unit sends in this block.
    Core::CAutoLock lock(m_MIDILock);
    m_MIDIOutputTarget = target;
    m_MIDIOutputLength = length;
    if (target != nullptr && m_MIDIOutputBuffer.GetCount() > 0)
    {
        // Sent between blocks, at times of the unit's choosing: they go out within this block.
        PluginHost::detail::ClampToBlock(m_MIDIOutputBuffer.GetEditableEvents(), length);
        target->ReceiveEvents(m_MIDIOutputBuffer.GetEvents());
        m_MIDIOutputBuffer.Clear();
    }
}

void CAUAudioProcessor::SendMIDI(const Containers::IConstVector<MIDI::IConstMIDIEvent>* events)
{
    if (events == nullptr || m_Unit == nullptr)
    {
        return;
    }
    for (int index = 0; index < events->GetCount(); ++index)
    {
        const MIDI::IConstMIDIEvent& event = events->GetItem(index);
        const std::int32_t length = event.GetLength();
        const unsigned char* data = event.GetData();
        if (data == nullptr || length <= 0)
        {
            continue;
        }
        if (length > MIDI::CMIDIEvent::kDataSize)
        {
            // An event holds four bytes: a longer length has nothing behind it to send.
            continue;
        }
        // A full-length event goes out as system exclusive data, a call that has no place for a
        // sample offset. Shorter ones go as a status byte and two data bytes, together with their
        // offset.
        if (length == MIDI::CMIDIEvent::kDataSize)
        {
            MusicDeviceSysEx(m_Unit, data, static_cast<UInt32>(length));
        }
        else
        {
            MusicDeviceMIDIEvent(m_Unit, data[0], data[1], data[2], SampleOffset(event.GetTime()));
        }
    }
}

// Sets one source pointer per input channel for the current slice; RenderInputCallback copies from
// them when the unit asks. A pointer leads into the host's stream where that is contiguous, and
// into the channel's scratch buffer otherwise.
MV_AU_HOT void CAUAudioProcessor::PrepareInputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length,
                                      std::int32_t feedChannels)
{
    const std::int32_t channels = static_cast<std::int32_t>(m_InputSources.size());
    // What the loop needs is read once: the streams' answers are calls the compiler cannot see through.
    const float** sources = m_InputSources.data();
    float* const* scratch = m_ScratchBuffers.data();
    const std::int32_t streams = m_InputStreams;
    const std::int32_t end = offset + length;
    for (std::int32_t channel = 0; channel < channels; ++channel)
    {
        // A mono source feeds every input channel.
        const std::int32_t source = channel < streams ? channel : (streams == 1 ? 0 : -1);
        // With four input channels and two streams, channels 2 and 3 have no source and get zeros;
        // with a single stream all four read stream 0.
        float* pointer = nullptr;
        if (source >= 0)
        {
            const DSP::IAudioStream& stream = block.inputs->GetItem(source);
            const float* data = stream.GetSamples();
            // A silent stream's samples are zeros: it is passed as it is too.
            if (IsContiguous(stream, data, end))
            {
                // The cast is there only because the same variable may hold a writable scratch
                // pointer. From here on the samples are reached through pointers to const.
                pointer = const_cast<float*>(data) + offset;
            }
            else
            {
                pointer = scratch[channel];
                CopyFromStream(stream, offset, length, pointer);
            }
        }
        else
        {
            pointer = scratch[channel];
            std::fill(pointer, pointer + length, 0.0f);
        }
        sources[channel] = pointer;
    }
    m_InputSourceBytes = static_cast<UInt32>(length) * 4u;
    // The delay lines are fed before the render, because the unit's output may overwrite the input
    // when the host uses one buffer for both.
    if (feedChannels > 0)
    {
        m_BypassDelay.FeedChannels(sources, std::min(feedChannels, channels), length);
    }
}

// Points each output buffer of the unit at the place its samples should land: straight into the
// host's stream at the slice's offset, or into scratch memory.
MV_AU_HOT void CAUAudioProcessor::PrepareOutputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length)
{
    const std::int32_t channels = m_OutputChannels;
    const std::int32_t streams = std::min(m_OutputStreams, channels);
    AudioBuffer* const* buffers = m_OutputBuffers.data();
    float* const* scratch = m_ScratchBuffers.data();
    float** pointers = m_OutputPointers.data();
    const UInt32 bytes = static_cast<UInt32>(length) * 4u;
    const std::int32_t end = offset + length;
    bool throughScratch = false;
    for (std::int32_t channel = 0; channel < channels; ++channel)
    {
        float* pointer = nullptr;
        if (channel < streams)
        {
            DSP::IAudioStream& stream = block.outputs->GetItem(channel);
            float* data = stream.GetSamplesForWrite();
            if (IsContiguous(stream, data, end))
            {
                pointer = data + offset;
            }
        }
        // Null means that the host has no stream for this channel or that its samples cannot be
        // written in place. The unit still needs memory to render into, even if the result is
        // dropped later.
        if (pointer == nullptr)
        {
            pointer = scratch[channel];
            throughScratch = true;
        }
        pointers[channel] = pointer;
        *buffers[channel] = AudioBuffer{1, bytes, pointer};
    }
    // Lets WriteBackOutputs return at once when every channel was rendered in place.
    m_OutputsThroughScratch = throughScratch;
    // The unit receives the lists as writable memory, so the buffer counts are restored for each
    // slice, as the pointers and sizes were above.
    for (CBufferList& list : m_OutputLists)
    {
        list.Get()->mNumberBuffers = static_cast<UInt32>(list.GetCount());
    }
}

MV_AU_HOT void CAUAudioProcessor::RenderSlice(std::int32_t length)
{
    // Index of the bus's first channel in m_OutputPointers: with busses of 2 and 1 channels it is
    // 0, then 2. It advances after a failed render too, or the next bus would silence the wrong
    // channels.
    std::int32_t first = 0;
    for (std::size_t bus = 0; bus < m_OutputLists.size(); ++bus)
    {
        CBufferList& list = m_OutputLists[bus];
        AudioUnitRenderActionFlags flags = 0;
        const OSStatus status = AudioUnitRender(m_Unit, &flags, &m_RenderTimeStamp, static_cast<UInt32>(bus),
                                                static_cast<UInt32>(length), list.Get());
        if (status != noErr)
        {
            // A bus the unit did not render is silent rather than left as it was.
            for (std::int32_t index = 0; index < list.GetCount(); ++index)
            {
                float* pointer = m_OutputPointers[static_cast<std::size_t>(first + index)];
                std::fill(pointer, pointer + length, 0.0f);
            }
        }
        first += list.GetCount();
    }
    // Advanced once, after all busses: they are outputs of the same moment, and a unit recognizes
    // by an unchanged sample time that it has rendered this slice already.
    m_RenderTimeStamp.mSampleTime += length;
}

void CAUAudioProcessor::WriteBackOutputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length)
{
    if (!m_OutputsThroughScratch)
    {
        return;
    }
    // Channels beyond the host's streams were rendered into scratch memory only to satisfy the
    // unit, and are not copied anywhere.
    const std::int32_t streams = std::min(m_OutputStreams, m_OutputChannels);
    for (std::int32_t channel = 0; channel < streams; ++channel)
    {
        const float* scratch = m_Scratch[static_cast<std::size_t>(channel)].data();
        // The comparison finds the channels that went through scratch; for the others the samples
        // are already in the host's stream.
        if (m_OutputPointers[static_cast<std::size_t>(channel)] == scratch)
        {
            PluginHost::detail::WriteStreamSlice(scratch, offset, length, block.outputs->GetItem(channel));
        }
    }
}

// Writes zeros to the host's outputs from the given channel on. Process uses it for the whole
// block when nothing can be rendered, and for the channels that neither the unit nor the delay
// lines fill.
void CAUAudioProcessor::SilenceOutputs(const DSP::CProcessContext& block, std::int32_t from)
{
    const std::int32_t streams = block.outputs != nullptr ? block.outputs->GetCount() : 0;
    for (std::int32_t channel = std::max(from, 0); channel < streams; ++channel)
    {
        DSP::IAudioStream& stream = block.outputs->GetItem(channel);
        float* samples = stream.GetSamplesForWrite();
        if (samples == nullptr)
        {
            continue;
        }
        const std::int32_t increment = stream.GetIncrement();
        // Bounded by the stream's own length as well as the block's, so a stream shorter than the
        // block is not overrun.
        const std::int32_t count = std::min(stream.GetSamplesCount(), std::max(block.samplesCount, 0));
        for (std::int32_t n = 0; n < count; ++n)
        {
            // The index is widened before the multiplication, so the product with a large
            // increment cannot overflow 32 bits.
            samples[static_cast<std::ptrdiff_t>(n) * increment] = 0.0f;
        }
    }
}

void CAUAudioProcessor::Process(const DSP::CProcessContext& block)
{
    if (!m_Ready || m_Unit == nullptr)
    {
        // Nothing is rendered, no MIDI is handled and the delay lines stay as they are; the host's
        // outputs still get a block, of silence.
        SilenceOutputs(block, 0);
        return;
    }
    // A negative count becomes 0: the slice loop does not run, but MIDI is still passed in both
    // directions.
    const std::int32_t samples = std::max(block.samplesCount, 0);
    // The stream counts are read once per block; the slice steps rely on these members and do not
    // test the stream lists for null themselves.
    m_InputStreams = block.inputs != nullptr ? block.inputs->GetCount() : 0;
    m_OutputStreams = block.outputs != nullptr ? block.outputs->GetCount() : 0;
    UpdateTimeInfo(block.transportInfo);
    SetMIDIOutputTarget(block.midiOutput, samples);
    // Only a unit without its own bypass property comes this way. It is neither rendered nor sent
    // MIDI while bypassed; the delay lines pass the input on, late by the unit's latency, so the
    // timing stays the same.
    if (!m_HasBypassProperty && m_Bypassed.load())
    {
        // Feeding the lines does not depend on their delays, so the unit's latency is asked only in the
        // blocks that the lines delay.
        m_BypassDelay.SetLatency(GetLatencySamples());
        m_BypassDelay.Process(block);
        // The lines write the channels they have; the other outputs are silent.
        SilenceOutputs(block, m_BypassDelay.GetChannelsCount());
        // The target belongs to the host's block and must not be kept past it, so both ways out of
        // a block that set it clear it again. Later events then go to the buffer.
        SetMIDIOutputTarget(nullptr, 0);
        return;
    }
    // The lines hear the channels both sides of the block have, as the unit hears them, so that the
    // delayed signal is continuous when bypass is switched on.
    const std::int32_t feedChannels =
        !m_HasBypassProperty && block.inputs != nullptr && block.outputs != nullptr
            ? std::min({m_InputStreams, m_OutputStreams, m_BypassDelay.GetChannelsCount()})
            : 0;
    // Events are sent once, before the first slice, so they are already queued when the unit
    // renders.
    SendMIDI(block.midiInput);
    // Events the unit sends during the renders count from the block's start, whichever slice sends them.
    m_MIDITimeOrigin.store(m_RenderTimeStamp.mSampleTime, std::memory_order_release);
    // The unit never renders more than the frames per slice it was given: a longer block goes in slices.
    const std::int32_t slice = GetFramesPerSlice();
    m_InputsLive = true;
    // With 512 frames per slice, a block of 1200 samples is rendered as 512, 512 and 176.
    for (std::int32_t offset = 0; offset < samples; offset += slice)
    {
        const std::int32_t length = std::min(slice, samples - offset);
        PrepareInputs(block, offset, length, feedChannels);
        PrepareOutputs(block, offset, length);
        RenderSlice(length);
        WriteBackOutputs(block, offset, length);
    }
    // From here the source pointers may lead to host memory that is no longer valid, so a unit
    // that asks for input between blocks gets zeros.
    m_InputsLive = false;
    // The sample time now stands at the start of the next block, so events sent in between are
    // timed from there.
    m_MIDITimeOrigin.store(m_RenderTimeStamp.mSampleTime, std::memory_order_release);
    // The host may offer more streams than the unit has output channels; without this the extra
    // ones would keep old samples.
    if (m_OutputStreams > m_OutputChannels)
    {
        SilenceOutputs(block, m_OutputChannels);
    }
    SetMIDIOutputTarget(nullptr, 0);
}

OSStatus CAUAudioProcessor::RenderInputCallback(void* userData, AudioUnitRenderActionFlags* actionFlags,
                                                const AudioTimeStamp*, UInt32 busNumber, UInt32 frames,
                                                AudioBufferList* data)
{
    auto* self = static_cast<CAUAudioProcessor*>(userData);
    // Without input channels or a buffer list there is nothing to fill, and the call still counts
    // as a success.
    if (self == nullptr || self->m_InputSources.empty() || data == nullptr)
    {
        return noErr;
    }
    // Everything the loop needs is read once: the copies cannot change it, and the unit's list is
    // the unit's, not ours.
    const std::int64_t count = static_cast<std::int64_t>(self->m_InputSources.size());
    const float* const* sources = self->m_InputSources.data();
    // Outside the renders of a block the unit hears silence.
    const std::size_t available = self->m_InputsLive ? self->m_InputSourceBytes : 0;
    const std::vector<std::int32_t>& firstChannels = self->m_InputBusFirstChannels;
    // A bus the configuration lacks starts at count, which puts all its channels past the last
    // source, so they get zeros. For a bus whose first channel is 2, buffer 1 reads channel 3.
    const std::int64_t first = busNumber < firstChannels.size() ? firstChannels[busNumber] : count;
    const std::size_t bytes = static_cast<std::size_t>(frames) * sizeof(float);
    const UInt32 buffers = data->mNumberBuffers;
    AudioBuffer* targets = data->mBuffers;
    for (UInt32 index = 0; index < buffers; ++index)
    {
        void* const target = targets[index].mData;
        if (target == nullptr)
        {
            continue;
        }
        // Never more than the unit's buffer holds.
        const std::size_t room = std::min(bytes, static_cast<std::size_t>(targets[index].mDataByteSize));
        const std::int64_t channel = first + index;
        if (channel >= 0 && channel < count)
        {
            const float* source = sources[channel];
            // The copy ends at the shorter of the unit's buffer and the prepared slice, and the
            // rest is zeroed. If the unit asks for 512 frames of a slice of 176, 704 bytes are
            // copied and 1344 cleared. A null source leads to zeros throughout.
            const std::size_t copied = source != nullptr ? std::min(room, available) : 0;
            if (copied > 0)
            {
                std::memcpy(target, source, copied);
            }
            if (copied < room)
            {
                std::memset(static_cast<std::byte*>(target) + copied, 0, room - copied);
            }
        }
        else
        {
            std::memset(target, 0, room);
            if (actionFlags != nullptr)
            {
                *actionFlags |= kAudioUnitRenderAction_OutputIsSilence;
            }
        }
    }
    return noErr;
}

OSStatus CAUAudioProcessor::MIDIOutputCallback(void* userData, const AudioTimeStamp* timeStamp, UInt32,
                                               const MIDIPacketList* packets)
{
    // Inside the link's guard for the whole call: the processor cannot go while it takes the MIDI.
    const PluginHost::CGuestCallLink::CCall call(static_cast<PluginHost::CGuestCallLink*>(userData));
    // A closed link gives no processor, so a report that comes too late is refused before any
    // member is touched.
    auto* self = call.Host<CAUAudioProcessor>();
    if (self == nullptr || packets == nullptr || packets->numPackets == 0)
    {
        return -1;
    }
    const bool sampleTime = timeStamp != nullptr && (timeStamp->mFlags & kAudioTimeStampSampleTimeValid) != 0;
    const double origin = self->m_MIDITimeOrigin.load(std::memory_order_acquire);
    // Held until the return, so that SetMIDIOutputTarget cannot swap or clear the target while the
    // packets are delivered.
    Core::CAutoLock lock(self->m_MIDILock);
    // With a target set, a block is running and events go directly to the host. Otherwise they
    // wait in the buffer until the next block that has a MIDI output.
    const bool inBlock = self->m_MIDIOutputTarget != nullptr;
    MIDI::IMIDITarget& target = inBlock ? *self->m_MIDIOutputTarget : self->m_MIDIOutputBuffer;
    bool accepted = true;
    const MIDIPacket* packet = &packets->packet[0];
    // Packets vary in length, so the next one is found through MIDIPacketNext and not by array
    // index; the empty ones are stepped over the same way.
    for (UInt32 index = 0; index < packets->numPackets; ++index, packet = MIDIPacketNext(packet))
    {
        if (packet->length == 0)
        {
            continue;
        }
        // An event holds four bytes: a longer packet gives its first four, and says so in its length.
        const std::int32_t length = std::min<std::int32_t>(packet->length, MIDI::CMIDIEvent::kDataSize);
        MIDI::CMIDIEvent event;
        std::memcpy(event.GetData(), packet->data, static_cast<std::size_t>(length));
        event.SetLength(length);
        // With an origin of 1000, a unit that reports sample time 1064 places the event at offset
        // 64.
        const double time =
            sampleTime ? timeStamp->mSampleTime - origin : static_cast<double>(packet->timeStamp);
        // During a block the event goes out within it, whatever time the unit gave.
        event.SetTime(inBlock ? PluginHost::detail::ClampToBlock(time, self->m_MIDIOutputLength) : time);
        // The event is delivered before the earlier result is looked at, so one refusal does not
        // hold back the events after it; it only turns the final answer into -1.
        accepted = target.ReceiveEvent(event) && accepted;
    }
    return accepted ? noErr : -1;
}

OSStatus CAUAudioProcessor::BeatAndTempoCallback(void* userData, Float64* currentBeat, Float64* currentTempo)
{
    // Answers from the snapshot of the last block that had a transport. The unit passes null for a
    // value it does not want, which is why each pointer is tested on its own, here and in the two
    // callbacks below.
    const auto* self = static_cast<const CAUAudioProcessor*>(userData);
    if (self == nullptr)
    {
        return noErr;
    }
    if (currentBeat != nullptr)
    {
        *currentBeat = self->m_Time.position;
    }
    if (currentTempo != nullptr)
    {
        *currentTempo = self->m_Time.tempo;
    }
    return noErr;
}

OSStatus CAUAudioProcessor::MusicalTimeLocationCallback(void* userData, UInt32* samplesToNextBeat,
                                                        Float32* timeSignatureNumerator,
                                                        UInt32* timeSignatureDenominator,
                                                        Float64* currentMeasureDownBeat)
{
    const auto* self = static_cast<const CAUAudioProcessor*>(userData);
    if (self == nullptr)
    {
        return noErr;
    }
    const TimeInfo& time = self->m_Time;
    if (samplesToNextBeat != nullptr)
    {
        // At position 3.25, tempo 120 and 48000 Hz, three quarters of a beat remain: 0.75 * 60 *
        // 48000 / 120 = 18000 samples. Exactly on a beat the result is 0. A tempo of 0 also gives
        // 0 and avoids the division.
        double samples = 0.0;
        if (time.tempo != 0.0)
        {
            samples = (std::ceil(time.position) - time.position) * 60.0 * self->m_SampleRate / time.tempo;
        }
        *samplesToNextBeat = static_cast<UInt32>(ToSampleCount(samples));
    }
    if (timeSignatureNumerator != nullptr)
    {
        *timeSignatureNumerator = static_cast<Float32>(time.numerator);
    }
    if (timeSignatureDenominator != nullptr)
    {
        *timeSignatureDenominator = static_cast<UInt32>(time.denominator);
    }
    if (currentMeasureDownBeat != nullptr)
    {
        *currentMeasureDownBeat = time.barStart;
    }
    return noErr;
}

OSStatus CAUAudioProcessor::TransportStateCallback(void* userData, Boolean* isPlaying, Boolean* transportStateChanged,
                                                   Float64* currentSampleInTimeLine, Boolean* isCycling,
                                                   Float64* cycleStartBeat, Float64* cycleEndBeat)
{
    auto* self = static_cast<CAUAudioProcessor*>(userData);
    if (self == nullptr)
    {
        return noErr;
    }
    // Not const, unlike in the other two callbacks, because reporting a transport change also
    // records it.
    TimeInfo& time = self->m_Time;
    if (isPlaying != nullptr)
    {
        *isPlaying = time.playing;
    }
    if (transportStateChanged != nullptr)
    {
        // A change is reported to the first call after it only.
        *transportStateChanged = time.playing != time.playingReported;
        // Recorded only when the unit asked for the change flag, so a call without that pointer
        // does not use up the report.
        time.playingReported = time.playing;
    }
    if (currentSampleInTimeLine != nullptr)
    {
        *currentSampleInTimeLine = time.samplePosition;
    }
    if (isCycling != nullptr)
    {
        *isCycling = time.looping;
    }
    if (cycleStartBeat != nullptr)
    {
        *cycleStartBeat = time.loopStart;
    }
    if (cycleEndBeat != nullptr)
    {
        *cycleEndBeat = time.loopEnd;
    }
    return noErr;
}

void CAUAudioProcessor::BypassPropertyListener(void* userData, AudioUnit unit, AudioUnitPropertyID property,
                                               AudioUnitScope scope, AudioUnitElement)
{
    const PluginHost::CGuestCallLink::CCall call(static_cast<PluginHost::CGuestCallLink*>(userData));
    auto* self = call.Host<CAUAudioProcessor>();
    // A link given to another processor since serves only that processor's unit.
    if (self == nullptr || self->m_Unit != unit || property != kAudioUnitProperty_BypassEffect ||
        scope != kAudioUnitScope_Global || !self->m_HasBypassProperty)
    {
        return;
    }
    // The state is read before GetBypass, which overwrites it with the unit's answer; in the other
    // order the two would be equal and a change would go unnoticed. A change made through
    // SetBypass is already stored by then and is not reported twice.
    const bool cached = self->m_Bypassed.load();
    if (cached != self->GetBypass())
    {
        self->m_BypassChangedEvent.Notify();
    }
}

} // namespace Morvane::Audio::AUHost
