#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Core/TDynamicVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A contiguous stream that owns a resizable sample buffer. The plug-in core, the
// bypass manager and the hosted plug-ins keep their scratch and delay channels in
// vectors of them and resize them on the audio thread: resizing allocates only when
// the count grows beyond the capacity.
class CDynamicAudioStream : public virtual IAudioStream
{
public:
    CDynamicAudioStream();
    CDynamicAudioStream(const CDynamicAudioStream& other);
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);
    ~CDynamicAudioStream() override;

    const float* GetSamples() const override;
    float* GetSamplesForWrite() override;
    int32_t GetSamplesCount() const override;
    int32_t GetIncrement() const override;
    bool IsSilent() const override;
    // A change of the flag, in either direction, zeroes every sample.
    void SetSilent(bool silent) override;

    // Sets the samples count. Growing first ends the silence and zeroes the samples
    // added; the capacity grows to max(capacity + 1, n) and shrinks to n only when
    // shrink is set and n < capacity - 1. A negative count counts as 0.
    void SetCount(int32_t count, bool shrink = false);
    // Zeroes every sample and keeps the silent flag.
    void ZeroSamples();
    int32_t GetCapacity() const;

private:
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_Samples;
    bool m_Silent;
};

} // namespace Morvane::Audio::DSP
