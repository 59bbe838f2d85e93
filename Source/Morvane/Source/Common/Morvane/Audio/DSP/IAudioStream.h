#pragma once

#include <cstdint>

namespace Morvane::Audio::DSP
{

// One channel of 32-bit float samples as filters, the bypass manager and the plug-in
// core see it. Sample k is the float k * GetIncrement() places after GetSamples():
// increment 1 is contiguous, n is interleaved with n channels, 0 is a single sample
// that stands for every sample of the stream. The silent flag says the samples are
// known to be zero, so copies, scaling and tests can skip them. Not thread-safe: a
// block's streams are used by one thread at a time.
class IAudioStream
{
public:
    // The first sample, for reading.
    virtual const float* GetSamples() const = 0;
    // The first sample, for writing; clears the silent flag.
    virtual float* GetSamplesForWrite() = 0;
    virtual int32_t GetSamplesCount() const = 0;
    virtual int32_t GetIncrement() const = 0;
    virtual bool IsSilent() const = 0;
    virtual void SetSilent(bool silent) = 0;
    virtual ~IAudioStream() = default;
};

} // namespace Morvane::Audio::DSP
