/*
 * Routes a host's channels to and from a processor whose channels are arranged differently. For
 * each direction a forward map gives the host channel of a processor input or output, and a
 * reverse map derived from it answers the opposite question. The setters and DeSerialize keep the
 * reverse maps, the mappers and the discard streams in step with the forward maps. ProcessMapped
 * points the mappers at the block's streams, runs the processor and then completes the host
 * outputs. A negative count leaves that direction unmapped, so channels pass straight through.
 * Mappers and discard streams are rewritten for each block, so one object cannot process two
 * blocks at once.
 */
#include "Morvane/Audio/DSP/CProcessorIOMap.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <algorithm>

namespace Morvane::Audio::DSP
{

namespace
{

constexpr const char* kInputsCountName = "inputsCount";
constexpr const char* kOutputsCountName = "outputsCount";
constexpr const char* kInputsMapName = "inputsMap";
constexpr const char* kOutputsMapName = "outputsMap";
constexpr const char* kInputPrefix = "in";
constexpr const char* kOutputPrefix = "out";
constexpr const char* kMuteUnusedChannelsName = "muteUnusedChannels";

using Channels = Core::Array<int>;

std::int32_t UsedEntries(const Channels& map, std::int32_t count)
{
    // The count and the list are read from a stream separately and may disagree: a count of 4 with
    // 2 entries uses 2, and a negative count uses none.
    return std::min(std::max(count, 0), map.GetCount());
}

// Every entry -1, then each processor index in ascending order, so that the highest one naming a
// channel wins.
void RebuildReverseMap(const Channels& map, std::int32_t count, Channels& reverse)
{
    for (int channel = 0; channel < reverse.GetCount(); ++channel)
    {
        reverse[channel] = -1;
    }
    const std::int32_t used = UsedEntries(map, count);
    for (int index = 0; index < used; ++index)
    {
        const int channel = map[index];
        // A channel beyond the reverse map is skipped, not added, so callers grow the map first.
        // The map {2, 0, 2} with 3 channels gives {1, -1, 2}.
        if (channel >= 0 && channel < reverse.GetCount())
        {
            reverse[channel] = index;
        }
    }
}

void ResizeReverseMap(const Channels& map, std::int32_t count, Channels& reverse)
{
    // 64-bit, so that no stored entry can make "largest + 1" overflow.
    std::int64_t largest = -1;
    const std::int32_t used = UsedEntries(map, count);
    for (int index = 0; index < used; ++index)
    {
        largest = std::max<std::int64_t>(largest, map[index]);
    }
    // Can shrink the map as well as grow it: {5, 1} needs 6 entries, and a map without any channel
    // needs 0.
    reverse.SetCount(static_cast<int>(largest + 1));
    for (int channel = 0; channel < reverse.GetCount(); ++channel)
    {
        reverse[channel] = -1;
    }
}

void MakeIdentity(Channels& channels)
{
    for (int index = 0; index < channels.GetCount(); ++index)
    {
        channels[index] = index;
    }
}

// Gives -1 both for an index out of range and for an entry that holds no channel, so callers need
// a single test.
std::int32_t EntryOf(const Channels& channels, std::int32_t index)
{
    return index >= 0 && index < channels.GetCount() ? channels[index] : -1;
}

// The list of one map ("inCount", "in0", ...). A count out of range fails and keeps the map; a channel
// out of range reads as none.
class CChannelsReader : public virtual Serialization::IDeSerialize
{
public:
    CChannelsReader(Channels& channels, const char* prefix) : m_Channels(channels), m_Prefix(prefix) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        Core::CCharString name;
        Serialization::MakeListCountName(m_Prefix, name);
        std::int32_t count = 0;
        // A missing count passes this test and is left to the list reader; a count that was read
        // but is out of range fails here, before the channels are touched.
        if (stream.ReadInt(name, count) && (count < 0 || count > CProcessorIOMap::kMaxCount))
        {
            return false;
        }
        Serialization::TDynamicVectorDeSerializer<Channels> reader(&m_Channels, m_Prefix);
        const bool ok = reader.DeSerialize(stream);
        for (int index = 0; index < m_Channels.GetCount(); ++index)
        {
            // The reverse map gets one entry per channel up to the largest one, so this limit also
            // bounds its size. Other negative entries may stay, since the routing treats anything
            // below 0 as no channel.
            if (m_Channels[index] > CProcessorIOMap::kMaxChannel)
            {
                m_Channels[index] = -1;
            }
        }
        return ok;
    }

private:
    Channels& m_Channels;
    const char* m_Prefix;
};

bool ReadCount(const Serialization::IReadDataStream& stream, const char* name, std::int32_t& count)
{
    std::int32_t read = 0;
    // Negative counts are accepted because they mean an unmapped direction. The caller's count is
    // written only on success.
    if (!stream.ReadInt(name, read) || read > CProcessorIOMap::kMaxCount)
    {
        return false;
    }
    count = read;
    return true;
}

bool ReadChannels(const Serialization::IReadDataStream& stream, std::int32_t count, const char* objectName,
                  const char* prefix, Channels& channels)
{
    // Mirrors WriteChannels, which writes no list for an unmapped direction; looking for one would
    // report a failure.
    if (count < 0)
    {
        channels.SetCount(0);
        return true;
    }
    CChannelsReader reader(channels, prefix);
    return stream.ReadObject(objectName, reader);
}

bool WriteChannels(Serialization::IWriteDataStream& stream, std::int32_t count, const char* objectName,
                   const char* prefix, const Channels& channels)
{
    if (count < 0)
    {
        return true;
    }
    // Hands the list to the vector serializer under the same prefix that the reader uses, so the
    // two must change together.
    const Serialization::TVectorSerializer<Channels> writer(&channels, prefix);
    return stream.WriteObject(objectName, writer);
}

using DiscardStreams = Containers::TVectorAdapter<CEmptyStream, IAudioStream, Core::Array<CEmptyStream>>;
using StreamsWindow = Containers::TVectorAdapter<IAudioStream, IAudioStream, CProcessorIOMap::Streams>;

} // namespace

void CProcessorIOMap::ResizeMapper(Mapper& mapper, std::int32_t count)
{
    mapper.GetMap().Resize(std::max(count, 0), false);
}

bool CProcessorIOMap::SetCount(std::int32_t& current, std::int32_t count, Channels& map, Mapper& mapper,
                               Channels& reverse)
{
    // An unchanged count keeps the map as it is, including channels assigned since; false tells
    // the caller that nothing needs resizing.
    if (count == current)
    {
        return false;
    }
    const std::int32_t previous = current;
    current = count;
    const std::int32_t size = std::max(count, 0);
    map.SetCountFilled(size, -1);
    ResizeMapper(mapper, count);
    // A direction that was unmapped starts as the identity, which keeps the straight routing it
    // had: going from -1 to 3 gives {0, 1, 2} both ways. A direction already mapped keeps the
    // length of its reverse map, and only the contents are rebuilt.
    if (previous < 0)
    {
        MakeIdentity(map);
        reverse.SetCount(size);
        MakeIdentity(reverse);
    }
    else
    {
        RebuildReverseMap(map, current, reverse);
    }
    return true;
}

void CProcessorIOMap::SetInputsCount(std::int32_t count)
{
    SetCount(m_InputsCount, count, m_InputsMap, m_InputMapper, m_InputsReverseMap);
}

void CProcessorIOMap::SetOutputsCount(std::int32_t count)
{
    if (SetCount(m_OutputsCount, count, m_OutputsMap, m_OutputMapper, m_OutputsReverseMap))
    {
        // An output without a host channel writes to the discard stream of its own index, so there
        // must be one per output.
        m_DiscardStreams.SetCount(std::max(count, 0));
    }
}

std::int32_t CProcessorIOMap::GetInputChannel(std::int32_t input) const
{
    return m_InputsCount < 0 ? -1 : EntryOf(m_InputsMap, input);
}

std::int32_t CProcessorIOMap::GetOutputChannel(std::int32_t output) const
{
    return m_OutputsCount < 0 ? -1 : EntryOf(m_OutputsMap, output);
}

void CProcessorIOMap::SetChannel(Channels& map, std::int32_t count, Channels& reverse, std::int32_t index,
                                 std::int32_t channel)
{
    if (index < 0 || index >= map.GetCount())
    {
        return;
    }
    map[index] = channel;
    // The reverse map only grows here. A negative channel never triggers it, and the entries added
    // get their values from the rebuild below.
    if (channel >= reverse.GetCount())
    {
        reverse.SetCount(channel + 1);
    }
    // A full rebuild is needed because the channel given up may still belong to another index:
    // with {0, 0}, clearing entry 1 must hand channel 0 back to entry 0.
    RebuildReverseMap(map, count, reverse);
}

void CProcessorIOMap::SetInputChannel(std::int32_t input, std::int32_t channel)
{
    SetChannel(m_InputsMap, m_InputsCount, m_InputsReverseMap, input, channel);
}

void CProcessorIOMap::SetOutputChannel(std::int32_t output, std::int32_t channel)
{
    SetChannel(m_OutputsMap, m_OutputsCount, m_OutputsReverseMap, output, channel);
}

std::int32_t CProcessorIOMap::GetInputForChannel(std::int32_t channel) const
{
    // Needs no test of the count: when a direction becomes unmapped, the rebuild leaves no index
    // in the reverse map.
    return EntryOf(m_InputsReverseMap, channel);
}

std::int32_t CProcessorIOMap::GetOutputForChannel(std::int32_t channel) const
{
    return EntryOf(m_OutputsReverseMap, channel);
}

bool CProcessorIOMap::IsConfigured() const
{
    // A count of 0 is configured too: it is a mapped direction with no channels, unlike -1.
    return m_InputsCount != -1 || m_OutputsCount != -1;
}

bool CProcessorIOMap::IsEqual(const CProcessorIOMap& other) const
{
    // The reverse maps are not compared, since they follow from the forward ones. The length test
    // comes first and keeps std::equal within both arrays.
    const auto sameEntries = [](const Channels& a, const Channels& b) {
        return a.GetCount() == b.GetCount() &&
               std::equal(a.GetData(), a.GetData() + a.GetCount(), b.GetData());
    };
    return m_InputsCount == other.m_InputsCount && m_OutputsCount == other.m_OutputsCount &&
           sameEntries(m_InputsMap, other.m_InputsMap) && sameEntries(m_OutputsMap, other.m_OutputsMap) &&
           m_MuteUnusedChannels == other.m_MuteUnusedChannels;
}

void CProcessorIOMap::ResizeReverseMaps()
{
    ResizeReverseMap(m_InputsMap, m_InputsCount, m_InputsReverseMap);
    ResizeReverseMap(m_OutputsMap, m_OutputsCount, m_OutputsReverseMap);
}

void CProcessorIOMap::RebuildReverseMaps()
{
    RebuildReverseMap(m_InputsMap, m_InputsCount, m_InputsReverseMap);
    RebuildReverseMap(m_OutputsMap, m_OutputsCount, m_OutputsReverseMap);
}

// Gives a host output that no processor output feeds the host input of the same index, or silence
// when that input does not exist or muting is on.
void CProcessorIOMap::FillUnusedOutput(const CProcessContext& block, std::int32_t output)
{
    IAudioStream& target = block.outputs->GetItem(output);
    if (block.inputs != nullptr && output < block.inputs->GetCount() && !m_MuteUnusedChannels)
    {
        CopyAudioStream(block.inputs->GetItem(output), target, block.samplesCount);
    }
    else
    {
        SilenceAudioStream(target);
    }
}

// Runs one block in three steps: choose the streams the processor sees, call it, then settle each
// host output. Negative limits mean all the processor's channels, and the limits shape only
// unmapped directions.
void CProcessorIOMap::ProcessMapped(Plugin::IAudioProcessor& processor, const CProcessContext& block,
                                    Streams* spareOutputs, std::int32_t maxInputs, std::int32_t maxOutputs)
{
    const std::int32_t samplesCount = block.samplesCount;
    // One silent stream is enough for all unmapped inputs. It lives on the stack, so the input
    // mapper's items are valid only during this call.
    CEmptyStreams silentInput(1, samplesCount);
    for (int index = 0; index < m_DiscardStreams.GetCount(); ++index)
    {
        m_DiscardStreams[index].SetSilent(true);
        // The discard streams are kept between blocks, so their flag and length are set again for
        // this one.
        m_DiscardStreams[index].m_SamplesCount = samplesCount;
    }
    DiscardStreams discardStreams(0, -1, &m_DiscardStreams);

    const IIOConfiguration& configuration = processor.GetCurrentIOConfiguration();
    const std::int32_t processorInputs = configuration.GetInputs().GetCount();
    const std::int32_t processorOutputs = configuration.GetOutputs().GetCount();
    const std::int32_t hostInputs = block.inputs != nullptr ? block.inputs->GetCount() : 0;
    const std::int32_t hostOutputs = block.outputs != nullptr ? block.outputs->GetCount() : 0;
    if (maxInputs < 0)
    {
        maxInputs = processorInputs;
    }
    if (block.inputs != nullptr)
    {
        maxInputs = std::min(maxInputs, hostInputs);
    }
    maxInputs = std::min(maxInputs, processorInputs);
    if (maxOutputs < 0)
    {
        maxOutputs = processorOutputs;
    }
    if (block.outputs != nullptr)
    {
        maxOutputs = std::min(maxOutputs, hostOutputs);
    }
    // The limit ends as the smallest of request, host and processor: a request of -1 with 6
    // processor outputs and 2 host outputs gives 2.
    maxOutputs = std::min(maxOutputs, processorOutputs);

    // A shallow copy in which only the stream vectors are replaced; input changes, MIDI and
    // transport reach the processor as the host gave them. A null vector stays null.
    CProcessContext context = block;
    StreamsWindow firstInputs(0, maxInputs, block.inputs);
    StreamsWindow firstOutputs(0, maxOutputs, block.outputs);

    if (block.inputs != nullptr)
    {
        if (m_InputsCount < 0)
        {
            context.inputs = &firstInputs;
        }
        else
        {
            Mapper::Map& items = m_InputMapper.GetMap();
            for (int input = 0; input < items.GetCount(); ++input)
            {
                const std::int32_t channel = EntryOf(m_InputsMap, input);
                items[input] = channel >= 0 && channel < hostInputs ? Mapper::MapItem{block.inputs, channel}
                                                                    : Mapper::MapItem{&silentInput, 0};
            }
            context.inputs = &m_InputMapper;
        }
    }

    if (block.outputs != nullptr)
    {
        if (m_OutputsCount < 0)
        {
            context.outputs = &firstOutputs;
        }
        else
        {
            Mapper::Map& items = m_OutputMapper.GetMap();
            for (int output = 0; output < items.GetCount(); ++output)
            {
                const std::int32_t channel = EntryOf(m_OutputsMap, output);
                if (channel < 0 || channel >= hostOutputs)
                {
                    // The processor still gets a stream for this output, so its channel indexes do
                    // not shift.
                    items[output] = Mapper::MapItem{&discardStreams, output};
                    continue;
                }
                // Writing into a buffer that the host shares between input c and output c would spoil
                // input c for the other processor input that still reads it: write a spare buffer and
                // copy it over afterwards.
                const std::int32_t reader = EntryOf(m_InputsReverseMap, channel);
                // With inputs {0, 1}, outputs {1, 0} and shared buffers, output 0 would overwrite
                // channel 1 before input 1 is read, so it goes to a spare. An output whose own
                // index reads the channel writes in place.
                const bool sharesReadBuffer =
                    block.inputs != nullptr && channel < hostInputs && reader != -1 && reader != output &&
                    AudioStreamsOverlap(block.inputs->GetItem(channel), block.outputs->GetItem(channel));
                if (sharesReadBuffer && spareOutputs != nullptr && spareOutputs->GetCount() > channel)
                {
                    // Spares are indexed by host channel, not by processor output, so the list has
                    // to cover the host channels in use.
                    items[output] = Mapper::MapItem{spareOutputs, channel};
                }
                else
                {
                    items[output] = Mapper::MapItem{block.outputs, channel};
                }
            }
            context.outputs = &m_OutputMapper;
        }
    }

    processor.Process(context);

    if (block.outputs == nullptr)
    {
        return;
    }
    const std::int32_t usedOutputs = m_OutputsCount >= 0 ? m_OutputsCount : maxOutputs;
    // This must follow the processor call: silencing an output earlier would wipe an input that
    // shares its buffer and is still to be read.
    for (std::int32_t output = 0; output < hostOutputs; ++output)
    {
        const std::int32_t source = m_OutputsCount >= 0 ? GetOutputForChannel(output) : output;
        // Unmapped, with 2 processor outputs and 4 host outputs, outputs 0 and 1 are in use while
        // 2 and 3 are filled here.
        if (source < 0 || source >= usedOutputs)
        {
            FillUnusedOutput(block, output);
        }
        else if (source < m_OutputMapper.GetCount())
        {
            CopyAudioStream(m_OutputMapper.GetItem(source), block.outputs->GetItem(output), samplesCount);
        }
    }
}

bool CProcessorIOMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kInputsCountName, m_InputsCount);
    // The call stands before "&& ok" so that later values are still written after a failure.
    ok = stream.WriteInt(kOutputsCountName, m_OutputsCount) && ok;
    ok = WriteChannels(stream, m_InputsCount, kInputsMapName, kInputPrefix, m_InputsMap) && ok;
    ok = WriteChannels(stream, m_OutputsCount, kOutputsMapName, kOutputPrefix, m_OutputsMap) && ok;
    ok = stream.WriteBool(kMuteUnusedChannelsName, m_MuteUnusedChannels) && ok;
    return ok;
}

bool CProcessorIOMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // A count that is missing or out of range keeps the current one.
    bool ok = ReadCount(stream, kInputsCountName, m_InputsCount);
    // Mappers and discard streams follow the count even when its read failed, so they match
    // whichever value is now current.
    ResizeMapper(m_InputMapper, m_InputsCount);
    ok = ReadCount(stream, kOutputsCountName, m_OutputsCount) && ok;
    ResizeMapper(m_OutputMapper, m_OutputsCount);
    m_DiscardStreams.SetCount(std::max(m_OutputsCount, 0));

    // The lists come after the counts, because a negative count decides that no list is looked
    // for.
    ok = ReadChannels(stream, m_InputsCount, kInputsMapName, kInputPrefix, m_InputsMap) && ok;
    ok = ReadChannels(stream, m_OutputsCount, kOutputsMapName, kOutputPrefix, m_OutputsMap) && ok;

    // Sizing has to come before filling, as the rebuild ignores channels beyond the end of the
    // reverse map.
    ResizeReverseMaps();
    RebuildReverseMaps();

    // A full stream without the flag resets it to false; an incremental one leaves the current
    // value.
    if (!stream.ReadBool(kMuteUnusedChannelsName, m_MuteUnusedChannels) && !stream.IsIncremental())
    {
        m_MuteUnusedChannels = false;
    }
    // An incremental stream may leave values out, so failed reads are not reported for it.
    return ok || stream.IsIncremental();
}

} // namespace Morvane::Audio::DSP
