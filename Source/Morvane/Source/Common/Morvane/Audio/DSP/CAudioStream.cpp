/*
 * Gives strided access to float buffers, which a stream either owns or merely views, and presents
 * streams as vectors. Sample addresses come from the buffer start, an offset and an increment,
 * while the buffer start itself is kept because that is the pointer to free. The silent flag and
 * the samples are linked: setting it zeroes them, and asking for write access clears it.
 * CAudioStreams reaches into its streams to re-point them at new buffers without allocating.
 */
#include "Morvane/Audio/DSP/CAudioStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Morvane::Audio::DSP
{

namespace
{

// Zeroes count samples stepping by increment (only the first when it is 0).
void ZeroStridedSamples(float* samples, int32_t count, int32_t increment)
{
    if (samples == nullptr || count <= 0)
    {
        return;
    }
    // All samples share one float here.
    if (increment == 0)
    {
        samples[0] = 0.0f;
    }
    else if (increment == 1)
    {
        // Contiguous floats can be cleared as bytes, because zero bytes are 0.0f.
        std::memset(samples, 0, sizeof(float) * static_cast<size_t>(count));
    }
    else
    {
        for (int32_t k = 0; k < count; ++k)
        {
            // The index is widened to 64 bits before multiplying, so a long strided stream does
            // not overflow it. Three samples with increment 2 clear floats 0, 2 and 4.
            samples[static_cast<int64_t>(k) * increment] = 0.0f;
        }
    }
}

} // namespace

CAudioStream::CAudioStream() : CAudioStream(nullptr, 0, 0, 1, false) {}

CAudioStream::CAudioStream(float* buffer, int32_t samplesCount, int32_t offset, int32_t increment,
                           bool ownsBuffer)
    : m_Samples(buffer), m_Offset(offset), m_SamplesCount(samplesCount), m_Increment(increment),
      m_OwnsBuffer(ownsBuffer), m_Silent(false)
{
}

// A count of 0 or less allocates nothing.
CAudioStream::CAudioStream(int32_t samplesCount)
    : m_Samples(samplesCount > 0 ? new float[samplesCount] : nullptr), m_Offset(0),
      m_SamplesCount(samplesCount), m_Increment(1), m_OwnsBuffer(true), m_Silent(false)
{
}

CAudioStream::CAudioStream(const CAudioStream& other)
    : m_Samples(other.m_Samples), m_Offset(other.m_Offset), m_SamplesCount(other.m_SamplesCount),
      m_Increment(other.m_Increment), m_OwnsBuffer(other.m_OwnsBuffer), m_Silent(other.m_Silent)
{
    if (!other.m_OwnsBuffer || other.m_Samples == nullptr || other.m_SamplesCount <= 0)
    {
        return;
    }
    // The floats the source's samples reach: its own buffer holds at least these, so
    // copying them never reads past it (a single-sample stream still needs one float).
    const int64_t lastStep = static_cast<int64_t>(m_SamplesCount - 1) * m_Increment;
    // Three samples with increment 2 and offset 1 reach 1 + 4 + 1 = 6 floats, counted from the
    // buffer start so that the offset stays valid in the copy.
    const int64_t spanned = m_Offset + std::max<int64_t>(lastStep, 0) + 1;
    // In that example 3 * 2 + 1 = 7 floats are allocated; the seventh is not copied and stays
    // zero. With increment 0 and offset 0 the product is 0, and the span keeps the size at 1.
    const int64_t size =
        std::max<int64_t>(static_cast<int64_t>(m_SamplesCount) * m_Increment + m_Offset, spanned);
    m_Samples = new float[static_cast<size_t>(size)]();
    std::memcpy(m_Samples, other.m_Samples, sizeof(float) * static_cast<size_t>(spanned));
}

CAudioStream& CAudioStream::operator=(const CAudioStream& other)
{
    if (&other != this)
    {
        // Any allocation happens before this stream is touched, so a throw leaves it unchanged.
        // After the swap the local copy frees the old buffer.
        CAudioStream copy(other);
        Swap(copy);
    }
    return *this;
}

CAudioStream& CAudioStream::operator=(CAudioStream&& other) noexcept
{
    // Swapping allocates nothing, which keeps the noexcept promise. No move constructor is
    // declared, so constructing from an expiring stream copies it.
    Swap(other);
    return *this;
}

CAudioStream::~CAudioStream()
{
    ReleaseBuffer();
}

// Has to cover every field: both assignments rely on it, and one left out would keep its old
// value.
void CAudioStream::Swap(CAudioStream& other) noexcept
{
    std::swap(m_Samples, other.m_Samples);
    std::swap(m_Offset, other.m_Offset);
    std::swap(m_SamplesCount, other.m_SamplesCount);
    std::swap(m_Increment, other.m_Increment);
    std::swap(m_OwnsBuffer, other.m_OwnsBuffer);
    std::swap(m_Silent, other.m_Silent);
}

// Frees from the buffer start, not from the offset. Count, increment and offset stay as they were,
// and a second call does nothing.
void CAudioStream::ReleaseBuffer()
{
    if (m_OwnsBuffer)
    {
        delete[] m_Samples;
    }
    m_Samples = nullptr;
    m_OwnsBuffer = false;
}

const float* CAudioStream::GetSamples() const
{
    // The null test comes before the offset is added, so a stream without a buffer answers null
    // whatever its offset.
    return m_Samples != nullptr ? m_Samples + m_Offset : nullptr;
}

float* CAudioStream::GetSamplesForWrite()
{
    // The caller may now write anything, so the stream can no longer be called silent.
    m_Silent = false;
    return m_Samples != nullptr ? m_Samples + m_Offset : nullptr;
}

int32_t CAudioStream::GetSamplesCount() const
{
    return m_SamplesCount;
}

int32_t CAudioStream::GetIncrement() const
{
    return m_Increment;
}

bool CAudioStream::IsSilent() const
{
    return m_Silent;
}

void CAudioStream::SetSilent(bool silent)
{
    // Repeating the current state does no work. Samples written through GetSamplesForWrite have
    // cleared the flag, so the next call with true zeroes them again.
    if (silent == m_Silent)
    {
        return;
    }
    m_Silent = silent;
    if (silent && m_Samples != nullptr)
    {
        // Uses the pointer directly, because GetSamplesForWrite would clear the flag just set.
        ZeroStridedSamples(m_Samples + m_Offset, m_SamplesCount, m_Increment);
    }
}

CAudioStreams::CAudioStreams(int32_t count, CAudioStream* streams, bool ownsStreams)
    : m_Streams(streams), m_OwnsStreams(ownsStreams), m_Count(streams != nullptr && count > 0 ? count : 0)
{
}

CAudioStreams::CAudioStreams(int32_t count)
    : m_Streams(count > 0 ? new CAudioStream[count] : nullptr), m_OwnsStreams(true),
      m_Count(count > 0 ? count : 0)
{
}

CAudioStreams::CAudioStreams(float* const* channelBuffers, int32_t count) : CAudioStreams(count)
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        // The default streams do not own a buffer, so the caller's memory is not freed with them.
        // channelBuffers must have at least count entries.
        m_Streams[i].m_Samples = channelBuffers[i];
    }
}

CAudioStreams::~CAudioStreams()
{
    if (m_OwnsStreams)
    {
        delete[] m_Streams;
    }
}

void CAudioStreams::SetBuffers(float* const* channelBuffers, int32_t samplesCount)
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        CAudioStream& stream = m_Streams[i];
        // A stream that owned a buffer would leak it once re-pointed.
        stream.ReleaseBuffer();
        // The kept offset still applies: the first sample lies at channelBuffers[i] plus that
        // offset.
        stream.m_Samples = channelBuffers[i];
        stream.m_SamplesCount = samplesCount;
        stream.m_Increment = 1;
    }
}

int CAudioStreams::GetCount() const
{
    return m_Count;
}

const IAudioStream& CAudioStreams::GetItem(int index) const
{
    // The index is not checked; callers stay within 0 to GetCount() - 1.
    return m_Streams[index];
}

IAudioStream& CAudioStreams::GetItem(int index)
{
    return m_Streams[index];
}

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool ownsStream)
    : m_Stream(stream), m_OwnsStream(ownsStream), m_Count(stream != nullptr ? 1 : 0)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_OwnsStream)
    {
        // An owned stream must come from a plain new, not from an array.
        delete m_Stream;
    }
}

int CAudioStreamToStreams::GetCount() const
{
    return m_Count;
}

const IAudioStream& CAudioStreamToStreams::GetItem(int /*index*/) const
{
    return *m_Stream;
}

IAudioStream& CAudioStreamToStreams::GetItem(int /*index*/)
{
    return *m_Stream;
}

} // namespace Morvane::Audio::DSP
