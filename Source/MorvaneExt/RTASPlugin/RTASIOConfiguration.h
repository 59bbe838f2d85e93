#pragma once

#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"

#include <cstdint>

// How the host wrapper reads a filter's I/O configurations: the configuration an index stands for,
// and the channel pair by which the host's stems are matched to it. Stateless.
namespace MorvaneExt::RTASPlugin
{

// Alternative index when it lies within the alternatives, else the main configuration (the process
// information itself).
const Morvane::Audio::DSP::IIOConfiguration&
GetIOConfigurationOrMain(const Morvane::Audio::DSP::IProcessInfo& processInfo, std::int32_t index);

// The channels of the first input and first output bus (the whole direction's channels when it has no
// bus), normalised with NormalizeIOChannelCounts.
void GetFirstBusChannelCounts(const Morvane::Audio::DSP::IIOConfiguration& configuration,
                              std::int32_t& inputsCount, std::int32_t& outputsCount);

} // namespace MorvaneExt::RTASPlugin
