/*
 * Keeps multichannel float audio in memory, writes it as named fields and rebuilds it from them.
 * FindSharedBlock decides the layout for writing, copying and incremental reading: either all
 * channels view one interleaved buffer, or they are handled one by one. The reader works in a
 * fixed order: counts and rate, layout flag, shared block, then the channels from 0 upwards.
 * Channel 0 becomes the owner of a shared block, so it is built first and the other channels only
 * view it.
 */
#include "Morvane/Audio/DSP/CAudioData.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Audio::DSP
{

// Samples are stored as the processor's raw floats, which the stored records define as
// little-endian.
static_assert(std::endian::native == std::endian::little);

namespace
{

// Limits of a record that can be read back: a stream counts its samples in 32 bits, and no
// real audio has more channels than this.
constexpr int32_t kMaximumChannels = 1024;
// Caps the samples count and also samples count × increment, so that the later narrowing to
// int32_t stays in range.
constexpr int64_t kMaximumFloats = INT32_MAX;

// The block that every channel views when they interleave one buffer, found as
// GetInterleavedBuffer finds it, but through read access, so that the data stays untouched.
struct SharedBlock
{
    // Lowest sample address among the channels, borrowed from them; null means that they share no
    // block.
    const float* m_Base = nullptr;
    // Floats from the base to the last sample of the widest channel.
    int64_t m_Size = 0;
};

uintptr_t AddressOf(const float* samples)
{
    // Addresses are compared as integers because the channels may lie in unrelated buffers, where
    // ordering or subtracting the pointers themselves has no defined result.
    return reinterpret_cast<uintptr_t>(samples);
}

// Expects samples at or above base: the difference is unsigned, so a lower address would wrap
// round to a huge offset. Addresses 16 bytes apart give 4 floats.
int64_t FloatsBetween(const float* base, const float* samples)
{
    return static_cast<int64_t>((AddressOf(samples) - AddressOf(base)) / sizeof(float));
}

// Channels count as sharing a block when each starts less than the widest increment after the
// lowest one. Stereo at offsets 0 and 1 with increment 2 passes; two separate buffers with
// increment 1 fail, because the higher one starts at least one float later. A single channel with
// increment 1 passes too, at offset 0.
SharedBlock FindSharedBlock(const ConstAudioStreams& streams)
{
    const int count = streams.GetCount();
    const float* base = nullptr;
    int32_t maximumCount = 0;
    int32_t maximumIncrement = 0;
    for (int i = 0; i < count; ++i)
    {
        const IAudioStream& stream = streams.GetItem(i);
        const float* samples = stream.GetSamples();
        // One channel without samples rules out a shared block for all of them.
        if (samples == nullptr)
        {
            return {};
        }
        if (base == nullptr || AddressOf(samples) < AddressOf(base))
        {
            base = samples;
        }
        maximumCount = std::max(maximumCount, stream.GetSamplesCount());
        maximumIncrement = std::max(maximumIncrement, stream.GetIncrement());
    }
    // This needs a second pass: the base and the widest increment are known only once every
    // channel has been seen.
    int64_t largestOffset = 0;
    for (int i = 0; i < count; ++i)
    {
        const int64_t offset = FloatsBetween(base, streams.GetItem(i).GetSamples());
        // If every increment is 0, even offset 0 is refused here.
        if (offset >= maximumIncrement)
        {
            return {};
        }
        largestOffset = std::max(largestOffset, offset);
    }
    if (base == nullptr)
    {
        return {};
    }
    // Four samples with increment 2 and offsets 0 and 1 give (4 - 1) * 2 + 1 + 1 = 8 floats. With
    // no samples the result can be 0 or negative, which the callers treat as nothing to copy.
    return {base, static_cast<int64_t>(maximumCount - 1) * maximumIncrement + largestOffset + 1};
}

// Channel 2 and "Offset" give "audioChannel2Offset". Writer and reader both build their names
// here, so a change of format makes existing records unreadable.
std::string ChannelField(int channel, const char* field)
{
    return "audioChannel" + std::to_string(channel) + field;
}

bool WriteFloats(Serialization::IWriteDataStream& stream, const char* name, const float* samples,
                 int64_t count)
{
    // The field is still written, with zero bytes, rather than left out.
    if (count <= 0)
    {
        return stream.WriteBytes(name, nullptr, 0);
    }
    // The byte size travels as an int32_t, so at most 536870911 floats fit; more fails here
    // instead of wrapping in the cast below.
    if (count > INT32_MAX / static_cast<int64_t>(sizeof(float)))
    {
        return false;
    }
    return stream.WriteBytes(name, samples, static_cast<int32_t>(count * sizeof(float)));
}

// Writes samples count × increment floats, as stored records hold them. A strided channel
// spans fewer floats than that, so only the spanned ones are read and the rest is zeros.
bool WriteChannelSamples(Serialization::IWriteDataStream& stream, const char* name,
                         const IAudioStream& channel, int64_t samplesCount)
{
    const int64_t increment = channel.GetIncrement();
    const int64_t stored = samplesCount * increment;
    const float* samples = channel.GetSamples();
    // The data's samples count may exceed what this channel holds, and the channel must not be
    // read past its own end.
    const int64_t held = std::min<int64_t>(samplesCount, channel.GetSamplesCount());
    // No gap follows the last sample: 3 samples with increment 2 span (3 - 1) * 2 + 1 = 5 floats,
    // while 6 are stored. Null samples, an empty channel or increment 0 span nothing.
    const int64_t spanned = samples != nullptr && held > 0 && increment > 0 ? (held - 1) * increment + 1 : 0;
    // A full channel with increment 1 has no gaps to pad, so it is written straight from its
    // buffer.
    if (stored <= 0 || spanned == stored)
    {
        return WriteFloats(stream, name, samples, stored);
    }
    // Tested before the vector is allocated, so that an oversized channel fails without a huge
    // allocation.
    if (stored > INT32_MAX / static_cast<int64_t>(sizeof(float)))
    {
        return false;
    }
    std::vector<float> padded(static_cast<size_t>(stored), 0.0f);
    if (spanned > 0)
    {
        std::memcpy(padded.data(), samples, static_cast<size_t>(spanned) * sizeof(float));
    }
    return WriteFloats(stream, name, padded.data(), stored);
}

// A block read with ReadBytes, freed with the type it was allocated as.
struct ByteBlock
{
    ByteBlock() = default;
    // A copy would hold the same pointer and free it a second time.
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;
    ~ByteBlock() { delete[] static_cast<unsigned char*>(m_Data); }

    bool Read(const Serialization::IReadDataStream& stream, const char* name)
    {
        // Each block serves one read, since the destructor frees only the pointer held last.
        return stream.ReadBytes(name, m_Data, m_Size);
    }

    void* m_Data = nullptr;
    int32_t m_Size = 0;
};

// One read of a record: the counts read, the current data of an incremental read (else
// null) and the shared buffer, held here until channel 0 takes it over.
class CAudioDataReader
{
public:
    // Leaving m_Current null is what makes the record's fields mandatory in the steps that follow.
    CAudioDataReader(const Serialization::IReadDataStream& stream, const IAudioData* current)
        : m_Stream(stream), m_Current(stream.IsIncremental() ? current : nullptr)
    {
    }

    CAudioData* Read();

private:
    bool ReadSharedBlock();
    bool ReadChannel(CAudioData& data, int channel);
    bool ReadChannelSamples(CAudioData& data, int channel, int32_t increment, const IAudioStream* previous);
    // The current channel's place in the current data's shared block, or -1.
    int64_t CurrentChannelOffset(const IAudioStream& previous) const;

    const Serialization::IReadDataStream& m_Stream;
    const IAudioData* m_Current;
    // Set by Read once the count is known to be above 0 and to fit 32 bits.
    int32_t m_SamplesCount = 0;
    // Frees the shared buffer if reading fails before channel 0 is built.
    std::unique_ptr<float[]> m_PendingShared;
    // Non-owning pointer to the same buffer, still valid for later channels after m_PendingShared
    // has let go. Null means that each channel reads its own samples.
    float* m_Shared = nullptr;
    int64_t m_SharedSize = 0;
};

// The data stays in a unique_ptr until the end, so every early return also frees the channels
// built so far.
CAudioData* CAudioDataReader::Read()
{
    int32_t channelsCount = 0;
    int64_t samplesCount = 0;
    double sampleRate = 0.0;
    const bool hasChannels = m_Stream.ReadInt("channelsCount", channelsCount);
    const bool hasSamples = m_Stream.ReadInt64("samplesCount", samplesCount);
    const bool hasRate = m_Stream.ReadDouble("sampleRate", sampleRate);
    // Past this test a missing field implies that m_Current is not null, which the three fallbacks
    // below rely on.
    if (m_Current == nullptr && !(hasChannels && hasSamples && hasRate))
    {
        return nullptr;
    }
    if (!hasChannels)
    {
        channelsCount = m_Current->GetStreams().GetCount();
    }
    if (!hasSamples)
    {
        samplesCount = m_Current->GetSamplesCount();
    }
    if (!hasRate)
    {
        sampleRate = m_Current->GetSampleRate();
    }
    // Checked after the fallbacks, so that values taken from the current data meet the same limits
    // as stored ones.
    if (channelsCount < 0 || channelsCount > kMaximumChannels || samplesCount < 0 ||
        samplesCount > kMaximumFloats)
    {
        return nullptr;
    }
    auto data = std::make_unique<CAudioData>();
    data->m_SampleRate = sampleRate;
    data->m_SamplesCount = samplesCount;
    data->m_Channels.SetCount(channelsCount);
    // Nothing to allocate: the layout flag and the channel fields are not even looked up.
    if (channelsCount == 0 || samplesCount == 0)
    {
        return data.release();
    }
    m_SamplesCount = static_cast<int32_t>(samplesCount);

    bool interleaved = false;
    if (!m_Stream.ReadBool("interleaved", interleaved))
    {
        if (m_Current == nullptr)
        {
            return nullptr;
        }
        // A record without the flag follows the layout of the current data.
        interleaved = FindSharedBlock(m_Current->GetStreams()).m_Base != nullptr;
    }
    if (interleaved && !ReadSharedBlock())
    {
        return nullptr;
    }
    // Ascending order matters, because channel 0 has to take over the shared buffer before the
    // others view it.
    for (int k = 0; k < channelsCount; ++k)
    {
        if (!ReadChannel(*data, k))
        {
            return nullptr;
        }
    }
    return data.release();
}

// Fails only when the record has no block and there is no current data. Current data without a
// shared block gives a null source, which still succeeds and leaves m_Shared null.
bool CAudioDataReader::ReadSharedBlock()
{
    const float* source = nullptr;
    int64_t size = 0;
    ByteBlock block;
    if (block.Read(m_Stream, "samples"))
    {
        source = static_cast<const float*>(block.m_Data);
        // Only whole floats count: 10 bytes give 2, and a negative size gives 0.
        size = std::max(block.m_Size, 0) / static_cast<int32_t>(sizeof(float));
    }
    else if (m_Current != nullptr)
    {
        const SharedBlock current = FindSharedBlock(m_Current->GetStreams());
        source = current.m_Base;
        size = current.m_Size;
    }
    else
    {
        return false;
    }
    // Without a whole float the channels are read as separate buffers.
    if (source != nullptr && size > 0)
    {
        m_PendingShared.reset(new float[static_cast<size_t>(size)]);
        // Copied because the block read is freed on return, and the current data keeps its own
        // buffer.
        std::memcpy(m_PendingShared.get(), source, static_cast<size_t>(size) * sizeof(float));
        m_Shared = m_PendingShared.get();
        m_SharedSize = size;
    }
    return true;
}

// A non-null base means that every current channel has samples at or above it, as FloatsBetween
// expects. The -1 is turned down by the range check in ReadChannel.
int64_t CAudioDataReader::CurrentChannelOffset(const IAudioStream& previous) const
{
    const SharedBlock current = FindSharedBlock(m_Current->GetStreams());
    return current.m_Base != nullptr ? FloatsBetween(current.m_Base, previous.GetSamples()) : -1;
}

// A channel beyond the current data's count has no previous stream to fall back on: with 2 current
// channels and 3 in the record, channel 2 needs all its fields stored.
bool CAudioDataReader::ReadChannel(CAudioData& data, int channel)
{
    const IAudioStream* previous = nullptr;
    if (m_Current != nullptr && channel < m_Current->GetStreams().GetCount())
    {
        previous = &m_Current->GetStreams().GetItem(channel);
    }
    int32_t increment = 0;
    if (!m_Stream.ReadInt(ChannelField(channel, "Increment").c_str(), increment))
    {
        if (previous == nullptr)
        {
            return false;
        }
        increment = previous->GetIncrement();
    }
    // The product is formed in 64 bits before it is compared. Increment 0 is accepted and makes
    // every sample read the same float of a shared block.
    if (increment < 0 || static_cast<int64_t>(m_SamplesCount) * increment > kMaximumFloats)
    {
        return false;
    }
    // Also taken by a record marked as interleaved whose block held no whole float.
    if (m_Shared == nullptr)
    {
        return ReadChannelSamples(data, channel, increment, previous);
    }

    int32_t storedOffset = 0;
    int64_t offset = 0;
    if (m_Stream.ReadInt(ChannelField(channel, "Offset").c_str(), storedOffset))
    {
        offset = storedOffset;
    }
    else if (previous != nullptr)
    {
        offset = CurrentChannelOffset(*previous);
    }
    else
    {
        return false;
    }
    // Every sample the view reaches lies inside the shared buffer.
    if (offset < 0 || static_cast<int64_t>(m_SamplesCount - 1) * increment + offset >= m_SharedSize)
    {
        // With 4 samples, increment 2 and 8 shared floats, offset 1 ends at 3 * 2 + 1 = 7 and
        // passes; offset 2 would end at 8 and is refused.
        return false;
    }
    data.SetChannel(channel, m_Shared, m_SamplesCount, static_cast<int32_t>(offset), increment, channel == 0);
    // Released only once channel 0 owns the pointer; from then on destroying the data frees it,
    // even if a later channel fails.
    if (channel == 0)
    {
        m_PendingShared.release();
    }
    return true;
}

bool CAudioDataReader::ReadChannelSamples(CAudioData& data, int channel, int32_t increment,
                                          const IAudioStream* previous)
{
    // Gaps are stored too, so 3 samples with increment 2 need 6 floats. Increment 0 needs none and
    // leaves the channel with a null buffer.
    const int64_t floats = static_cast<int64_t>(m_SamplesCount) * increment;
    // Zeroed, so that a short block leaves no uninitialised samples.
    std::unique_ptr<float[]> buffer(floats > 0 ? new float[static_cast<size_t>(floats)]() : nullptr);
    if (floats > 0)
    {
        ByteBlock block;
        if (block.Read(m_Stream, ChannelField(channel, "Samples").c_str()))
        {
            // A block longer than the buffer is cut at its end, and a negative size counts as
            // empty.
            const int64_t bytes = std::min<int64_t>(std::max(block.m_Size, 0), floats * sizeof(float));
            if (bytes > 0)
            {
                std::memcpy(buffer.get(), block.m_Data, static_cast<size_t>(bytes));
            }
        }
        else if (previous != nullptr && previous->GetSamples() != nullptr && previous->GetSamplesCount() > 0)
        {
            // A non-owning view, so the buffer stays with the unique_ptr. It uses the increment
            // just read, which may differ from the current channel's; samples past the current
            // count stay zero.
            CAudioStream target(buffer.get(), m_SamplesCount, 0, increment, false);
            CopyAudioStream(*previous, target, std::min(m_SamplesCount, previous->GetSamplesCount()));
        }
        else
        {
            return false;
        }
    }
    data.SetChannel(channel, buffer.release(), m_SamplesCount, 0, increment, true);
    return true;
}

} // namespace

// The view points at this object's own m_Channels, so each constructor sets it up afresh instead
// of copying it from the source.
CAudioData::CAudioData() : m_SampleRate(0.0), m_SamplesCount(0), m_ChannelsView(0, -1, &m_Channels) {}

CAudioData::CAudioData(const CAudioData& other)
    : m_SampleRate(other.m_SampleRate), m_SamplesCount(other.m_SamplesCount),
      m_ChannelsView(0, -1, &m_Channels)
{
    const SharedBlock block = FindSharedBlock(other.m_ChannelsView);
    if (block.m_Base == nullptr || block.m_Size <= 0)
    {
        m_Channels = other.m_Channels;
        return;
    }
    // Copying channel 0 alone would duplicate only its own samples and leave the other
    // channels viewing the source's block: the block is copied once and viewed alike.
    const int count = other.m_Channels.GetCount();
    m_Channels.SetCount(count);
    auto* copy = new float[static_cast<size_t>(block.m_Size)];
    std::memcpy(copy, block.m_Base, static_cast<size_t>(block.m_Size) * sizeof(float));
    for (int i = 0; i < count; ++i)
    {
        const CAudioStream& channel = other.m_Channels[i];
        // The offset measured in the source's block is reused in the copy, and only channel 0 owns
        // the copy, so it is freed once.
        SetChannel(i, copy, channel.GetSamplesCount(),
                   static_cast<int32_t>(FloatsBetween(block.m_Base, channel.GetSamples())),
                   channel.GetIncrement(), i == 0);
    }
}

CAudioData::CAudioData(const IAudioData& other)
    : m_SampleRate(other.GetSampleRate()), m_SamplesCount(other.GetSamplesCount()),
      m_ChannelsView(0, -1, &m_Channels)
{
    const ConstAudioStreams& sources = other.GetStreams();
    m_Channels.SetCount(sources.GetCount());
    if (m_SamplesCount <= 0)
    {
        return;
    }
    // A stream counts its samples in 32 bits, so longer data is cut at INT32_MAX samples.
    const auto count = static_cast<int32_t>(std::min<int64_t>(m_SamplesCount, INT32_MAX));
    for (int i = 0; i < m_Channels.GetCount(); ++i)
    {
        // Zeroed, so that any sample the copy below does not write reads as 0.
        SetChannel(i, new float[static_cast<size_t>(count)](), count, 0, 1, true);
    }
    CopyAudioStreams(sources, m_ChannelsView, count);
}

CAudioData::~CAudioData() = default;

double CAudioData::GetSampleRate() const
{
    return m_SampleRate;
}

int64_t CAudioData::GetSamplesCount() const
{
    return m_SamplesCount;
}

const Containers::IConstVector<IAudioStream>& CAudioData::GetStreams() const
{
    return m_ChannelsView;
}

Containers::IVector<IAudioStream>& CAudioData::GetStreams()
{
    return m_ChannelsView;
}

void CAudioData::SetChannel(int index, float* buffer, int32_t samplesCount, int32_t offset, int32_t increment,
                            bool ownsBuffer)
{
    // Rebuilt in place: assigning a stream that owns its buffer would copy the samples.
    CAudioStream* channel = &m_Channels[index];
    // The old stream goes first, so the new buffer must not be one that this channel still owns:
    // it would be freed here.
    std::destroy_at(channel);
    std::construct_at(channel, buffer, samplesCount, offset, increment, ownsBuffer);
}

bool WriteAudioData(Serialization::IWriteDataStream& stream, const IAudioData& data)
{
    const ConstAudioStreams& channels = data.GetStreams();
    const int32_t channelsCount = channels.GetCount();
    const int64_t samplesCount = data.GetSamplesCount();
    const SharedBlock block = FindSharedBlock(channels);
    // A single channel with increment 1 is stored this way as well, with offset 0.
    const bool interleaved = block.m_Base != nullptr;

    bool written = stream.WriteInt("channelsCount", channelsCount);
    // The write stands before "&& written", so an earlier failure does not short-circuit it.
    written = stream.WriteInt64("samplesCount", samplesCount) && written;
    written = stream.WriteDouble("sampleRate", data.GetSampleRate()) && written;
    written = stream.WriteBool("interleaved", interleaved) && written;
    if (interleaved)
    {
        written = WriteFloats(stream, "samples", block.m_Base, block.m_Size) && written;
    }
    for (int32_t k = 0; k < channelsCount; ++k)
    {
        const IAudioStream& channel = channels.GetItem(k);
        written = stream.WriteInt(ChannelField(k, "Increment").c_str(), channel.GetIncrement()) && written;
        if (interleaved)
        {
            const auto offset = static_cast<int32_t>(FloatsBetween(block.m_Base, channel.GetSamples()));
            written = stream.WriteInt(ChannelField(k, "Offset").c_str(), offset) && written;
        }
        else
        {
            // The data's samples count is passed, not the channel's, because the reader sizes
            // every channel from that one stored count.
            written =
                WriteChannelSamples(stream, ChannelField(k, "Samples").c_str(), channel, samplesCount) &&
                written;
        }
    }
    return written;
}

CAudioData* ReadAudioData(const Serialization::IReadDataStream& stream, const IAudioData* current)
{
    // The reader is a temporary: a shared block that no channel took over is freed when this
    // statement ends.
    return CAudioDataReader(stream, current).Read();
}

} // namespace Morvane::Audio::DSP
