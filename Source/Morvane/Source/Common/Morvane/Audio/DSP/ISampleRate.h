#pragma once

#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::DSP
{

// A component that works at a sample rate (Hz) of its own; custom property values are asked for it by
// identifier and told the host's rate when it differs from theirs.
class ISampleRate
{
public:
    virtual void SetSampleRate(double sampleRate) = 0;
    virtual double GetSampleRate() const = 0;
    virtual ~ISampleRate() = default;
};

} // namespace Morvane::Audio::DSP

MV_RUNTIME_TYPE_INFO(Audio::DSP::ISampleRate, Morvane::Audio::DSP::ISampleRate);
