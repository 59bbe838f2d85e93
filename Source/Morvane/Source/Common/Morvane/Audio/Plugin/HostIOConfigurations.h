#pragma once

#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Core/Array.h"

#include <cstdint>

// The choice of the I/O configurations a plug-in declares to its host, and the channel counts a
// host is given for a configuration. The host wrapper calls them when it declares its effect types
// and when it sets up an instance; the plug-in core uses the channel counts. They hold no state.
namespace Morvane::Audio::Plugin
{

// The indices of the alternative configurations to declare: one per distinct pair of channel
// counts (of the first bus of each direction, or of the channels when the direction has no bus),
// in ascending order of inputs, then outputs. A configuration is usable without busses when it has
// at most 8 inputs and 8 outputs, with busses when each bus has 1 to 9 channels. Of two with the
// same pair, one with a side-chain input replaces one without, and one with more output busses
// replaces one with fewer when both agree on having a side-chain. Without alternatives: [0].
Core::Array<int> SelectHostIOConfigurations(const DSP::IProcessInfo& processInfo);

// The configuration's input and output counts, normalised like NormalizeIOChannelCounts.
void GetIOChannelCounts(const DSP::IIOConfiguration& configuration, std::int32_t& inputsCount,
                        std::int32_t& outputsCount);

// A side without channels takes the other side's count, the inputs first; (0, 0) becomes (2, 2).
void NormalizeIOChannelCounts(std::int32_t& inputsCount, std::int32_t& outputsCount);

// True when the configuration has a side-chain input: more than one input bus.
bool HasMultipleInputBusses(const DSP::IIOConfiguration& configuration);

} // namespace Morvane::Audio::Plugin
