#pragma once

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::DSP
{

// Chooses the audio set-up a hosted plug-in is initialised with from its process information and the
// host's set-up. A plug-in slot value looks for one named "AudioInitConfig" in its metadata and uses the
// host's set-up unchanged without one.
class IAudioInitConfig
{
public:
    virtual AudioInitInfo Adjust(const IProcessInfo& processInfo, const AudioInitInfo& hostInfo) const = 0;
    virtual ~IAudioInitConfig() = default;
};

} // namespace Morvane::Audio::DSP

MV_RUNTIME_TYPE_INFO(Audio::DSP::IAudioInitConfig, Morvane::Audio::DSP::IAudioInitConfig);
