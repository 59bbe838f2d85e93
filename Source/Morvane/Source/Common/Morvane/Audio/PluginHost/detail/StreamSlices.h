#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Morvane::Audio::PluginHost::detail
{

// The hosted processors' copies between a host stream of any increment and a contiguous buffer of
// their own, for length samples from sample offset on. Inline: they run on the block path.

// Zeros where the stream has no samples (none at all, or fewer than offset + length).
inline void ReadStreamSlice(const DSP::IAudioStream& stream, std::int32_t offset, std::int32_t length, float* target)
{
    const float* samples = stream.GetSamples();
    const std::int32_t increment = stream.GetIncrement();
    const std::int32_t available =
        samples != nullptr ? std::clamp(stream.GetSamplesCount() - offset, 0, length) : 0;
    for (std::int32_t n = 0; n < available; ++n)
    {
        target[n] = samples[static_cast<std::ptrdiff_t>(offset + n) * increment];
    }
    std::fill(target + available, target + length, 0.0f);
}

// Writes only what the stream can hold.
inline void WriteStreamSlice(const float* source, std::int32_t offset, std::int32_t length, DSP::IAudioStream& stream)
{
    float* samples = stream.GetSamplesForWrite();
    if (samples == nullptr)
    {
        return;
    }
    const std::int32_t increment = stream.GetIncrement();
    const std::int32_t available = std::clamp(stream.GetSamplesCount() - offset, 0, length);
    for (std::int32_t n = 0; n < available; ++n)
    {
        samples[static_cast<std::ptrdiff_t>(offset + n) * increment] = source[n];
    }
}

} // namespace Morvane::Audio::PluginHost::detail
