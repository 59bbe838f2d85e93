#pragma once

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The set-up a filter (or a hosted processor) is initialised with together with the sample rate:
// the channel layout it will be driven with and the sizes its callers prepare. A plain record,
// copied freely; the plug-in core clears applyDefaults in the copy it hands to its filter because
// it pushes the complete parameter state itself right after.
struct CProcessSetup
{
    // Apply the default value of every input during initialisation: set when the host initialises
    // the plug-in, not when only the sample rate changes.
    bool applyDefaults = false;
    // Largest number of samples of one block; -1 (or 0) when unknown.
    std::int32_t maxBlockSize = -1;
    // Number of ramp entries per input kind that the input variations prepare.
    std::int32_t variationSlots = 1;
    // Alternative I/O configuration of the process information to use; -1 selects the main one.
    std::int32_t ioConfigurationIndex = -1;
    // Channels the caller will supply; -1 means all of the selected configuration.
    std::int32_t inputsCount = -1;
    std::int32_t outputsCount = -1;
};

} // namespace Morvane::Audio::DSP
