#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/IAudioData.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Core/Array.h"

#include <cstdint>

namespace Morvane::Serialization
{
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization

namespace Morvane::Audio::DSP
{

// Audio data held in memory, one CAudioStream per channel. Builders set the public fields
// directly: the rate, the samples count and the channel array, each channel given a buffer
// with SetChannel. Interleaved data has one buffer owned by channel 0 that the other
// channels view at offsets 1, 2, ... with the channel count as increment; deleting the data
// frees every owned buffer once. Used by one thread at a time.
class CAudioData : public virtual IAudioData
{
public:
    using Channels = Core::Array<CAudioStream>;

    // Rate 0, no samples, no channels.
    CAudioData();
    // A self-contained copy: interleaved channels get one copy of the shared block, viewed
    // as in the source; every other channel is copied with the stream copy constructor.
    CAudioData(const CAudioData& other);
    // Every channel gets its own contiguous buffer of the samples count (none for 0 samples),
    // filled from the source channels whatever their increment.
    explicit CAudioData(const IAudioData& other);
    CAudioData& operator=(const CAudioData&) = delete;
    ~CAudioData() override;

    double GetSampleRate() const override;
    int64_t GetSamplesCount() const override;
    const Containers::IConstVector<IAudioStream>& GetStreams() const override;
    Containers::IVector<IAudioStream>& GetStreams() override;

    // Replaces channel index (0 <= index < channel count) by a stream over the buffer, as
    // CAudioStream's constructor takes them; the old stream frees its buffer when it owned it.
    void SetChannel(int index, float* buffer, int32_t samplesCount, int32_t offset, int32_t increment,
                    bool ownsBuffer);

    double m_SampleRate;
    int64_t m_SamplesCount;
    Channels m_Channels;
    Containers::TVectorAdapter<CAudioStream, IAudioStream, Channels> m_ChannelsView;
};

// Writes the data as named fields: counts and rate, then either the shared interleaved block
// with each channel's increment and offset, or each channel's increment and samples. True
// when every field was written; every field is attempted.
bool WriteAudioData(Serialization::IWriteDataStream& stream, const IAudioData& data);

// Reads what WriteAudioData wrote into new data owned by the caller, or null when a required
// field is missing or the record is inconsistent (negative or oversized counts, increments or
// offsets; views outside the stored block). On an incremental stream with current data every
// missing field falls back to the current data.
CAudioData* ReadAudioData(const Serialization::IReadDataStream& stream, const IAudioData* current);

} // namespace Morvane::Audio::DSP
