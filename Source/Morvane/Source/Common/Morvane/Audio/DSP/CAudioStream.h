#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A stream over a caller's float buffer: a host channel, a view into an interleaved
// block, or a buffer the stream owns. The host wrapper builds them over the host's
// channel buffers for every block; the audio data keeps one per channel.
class CAudioStream : public virtual IAudioStream
{
public:
    // No buffer, no samples, increment 1, not owning.
    CAudioStream();
    // Sample k is buffer[offset + k * increment]; with ownsBuffer the stream frees the
    // buffer (array delete) when destroyed. The stream is not silent.
    CAudioStream(float* buffer, int32_t samplesCount, int32_t offset, int32_t increment, bool ownsBuffer);
    // Allocates an owned, uncleared buffer of samplesCount floats (increment 1).
    explicit CAudioStream(int32_t samplesCount);
    // A stream that owns samples gets its own copy of them; any other copy shares the
    // source's buffer.
    CAudioStream(const CAudioStream& other);
    CAudioStream& operator=(const CAudioStream& other);
    // Takes over the other's buffer, which then holds this stream's old one: an owning stream's samples
    // are swapped, not copied.
    CAudioStream& operator=(CAudioStream&& other) noexcept;
    ~CAudioStream() override;

    const float* GetSamples() const override;
    float* GetSamplesForWrite() override;
    int32_t GetSamplesCount() const override;
    int32_t GetIncrement() const override;
    bool IsSilent() const override;
    // Becoming silent zeroes the stream's samples at once (not the floats between them
    // in an interleaved buffer); becoming not silent leaves the samples alone.
    void SetSilent(bool silent) override;

private:
    friend class CAudioStreams;

    void Swap(CAudioStream& other) noexcept;
    void ReleaseBuffer();

    float* m_Samples;
    int32_t m_Offset;
    int32_t m_SamplesCount;
    int32_t m_Increment;
    bool m_OwnsBuffer;
    bool m_Silent;
};

// An array of CAudioStream presented as a stream vector. The host wrapper keeps one
// for the inputs and one for the outputs of an instance and re-points it per block.
class CAudioStreams : public Containers::IVector<IAudioStream>
{
public:
    // A view over the caller's array; a null array gives an empty vector. With
    // ownsStreams the array is destroyed (array delete) with the vector.
    CAudioStreams(int32_t count, CAudioStream* streams, bool ownsStreams);
    // An owned array of count streams without buffers.
    explicit CAudioStreams(int32_t count);
    // An owned array of count streams, stream i over channelBuffers[i] (not owned by
    // the stream), 0 samples, increment 1.
    CAudioStreams(float* const* channelBuffers, int32_t count);
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;
    ~CAudioStreams() override;

    // Points stream i at channelBuffers[i] with samplesCount samples and increment 1;
    // offsets and silent flags are kept. Allocates nothing: the audio thread calls it
    // for every block.
    void SetBuffers(float* const* channelBuffers, int32_t samplesCount);

    int GetCount() const override;
    const IAudioStream& GetItem(int index) const override;
    IAudioStream& GetItem(int index) override;

private:
    CAudioStream* m_Streams;
    bool m_OwnsStreams;
    int32_t m_Count;
};

// One stream presented as a vector of one, so that a stereo adapter can hand a single
// channel to a mono filter. Every index answers the stream.
class CAudioStreamToStreams : public Containers::IVector<IAudioStream>
{
public:
    // With ownsStream the stream is deleted with the vector; null gives count 0.
    CAudioStreamToStreams(IAudioStream* stream, bool ownsStream);
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
    ~CAudioStreamToStreams() override;

    int GetCount() const override;
    // Callers keep GetCount() above 0: there is no stream to answer otherwise.
    const IAudioStream& GetItem(int index) const override;
    IAudioStream& GetItem(int index) override;

private:
    IAudioStream* m_Stream;
    bool m_OwnsStream;
    int32_t m_Count;
};

} // namespace Morvane::Audio::DSP
