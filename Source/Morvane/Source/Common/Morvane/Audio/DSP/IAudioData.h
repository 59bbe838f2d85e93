#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// Multichannel audio in memory: a sample rate, a number of samples per channel and one
// stream per channel saying where that channel's samples lie. The impulse capture fills
// one and saves it; the audio-file functions load, convert, save and serialise them.
class IAudioData
{
public:
    // Hz.
    virtual double GetSampleRate() const = 0;
    // Samples per channel.
    virtual int64_t GetSamplesCount() const = 0;
    virtual const Containers::IConstVector<IAudioStream>& GetStreams() const = 0;
    virtual Containers::IVector<IAudioStream>& GetStreams() = 0;
    virtual ~IAudioData() = default;
};

} // namespace Morvane::Audio::DSP

MV_RUNTIME_TYPE_INFO(Audio::DSP::IAudioData, Morvane::Audio::DSP::IAudioData);
