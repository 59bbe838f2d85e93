#pragma once

// Reading the audio set-up that the hosting actions hand to hosted plug-ins from the skin model's
// parameters.

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"

#include <cstdint>

namespace Morvane::Audio::PluginHost::detail
{

// The skin model's objects that the hosting actions bind by fixed or default identifiers; the actions and
// their factories take them as their own constants.
struct AudioSetupIds
{
    static constexpr const char* kDefaultSampleRateId = "dsp.sample_rate";
    static constexpr const char* kDefaultMaxBlockSizeId = "dsp.max_block_size";
    static constexpr const char* kConnectedInputsId = "dsp.connected_inputs_count";
    static constexpr const char* kConnectedOutputsId = "dsp.connected_outputs_count";
    static constexpr const char* kInputBussesId = "dsp.input_busses_count";
    static constexpr const char* kOutputBussesId = "dsp.output_busses_count";
    // The preferences source handed to new slot values.
    static constexpr const char* kGlobalId = "global";
};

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
