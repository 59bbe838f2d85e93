#pragma once

#include "Morvane/Runtime/TTypeInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The host-side audio set-up handed to components that adapt to it (custom property values, hosted
// plug-ins): a plain value record, passed by value or const reference.
struct AudioInitInfo
{
    // Hz.
    double sampleRate = 0.0;
    // Samples; 0 = unknown.
    std::int32_t maxBlockSize = 0;
    // -1 = not given.
    std::int32_t inputChannels = -1;
    std::int32_t outputChannels = -1;
    // 0 = not given.
    std::int32_t inputBusses = 0;
    std::int32_t outputBusses = 0;

    // Every field equal, the sample rate compared exactly.
    bool operator==(const AudioInitInfo& other) const = default;
};

// A component that receives the host's audio set-up. Custom property values are asked for it by
// identifier; the plug-in core calls Init under its input-objects lock.
class IAudioInit
{
public:
    virtual void Init(const AudioInitInfo& info) = 0;
    virtual ~IAudioInit() = default;
};

} // namespace Morvane::Audio::DSP

MV_RUNTIME_TYPE_INFO(Audio::DSP::IAudioInit, Morvane::Audio::DSP::IAudioInit);
