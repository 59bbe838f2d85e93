#pragma once

// Reading the audio set-up that the hosting actions hand to hosted plug-ins from the skin model's
// parameters.

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"

#include <cstdint>

namespace Morvane::Audio::PluginHost::detail
{

// The parameter's value truncated to an int, or the fallback when it is unbound or not a number; values
// beyond an int are held at its limits.
std::int32_t TruncatedParamValue(const ModelDynamicObjects::ConstParam* parameter, std::int32_t fallback);

// The rate (0 when unbound), and the block size, connected input and output channels and bus counts
// truncated (0, -1, -1, 0 and 0 when unbound).
DSP::AudioInitInfo ReadAudioSetup(const ModelDynamicObjects::ConstParam* sampleRate,
                                  const ModelDynamicObjects::ConstParam* maxBlockSize,
                                  const ModelDynamicObjects::ConstParam* connectedInputs,
                                  const ModelDynamicObjects::ConstParam* connectedOutputs,
                                  const ModelDynamicObjects::ConstParam* inputBusses,
                                  const ModelDynamicObjects::ConstParam* outputBusses);

} // namespace Morvane::Audio::PluginHost::detail
