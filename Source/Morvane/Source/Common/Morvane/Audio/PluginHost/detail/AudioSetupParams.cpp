/*
 * Fills one audio set-up record from six model parameters that may each be unbound. The integer
 * fields go through a shared truncating conversion with a fallback for each field, while the
 * sample rate is copied as the double it is.
 */
#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"

#include <cmath>
#include <limits>

namespace Morvane::Audio::PluginHost::detail
{

std::int32_t TruncatedParamValue(const ModelDynamicObjects::ConstParam* parameter, std::int32_t fallback)
{
    if (parameter == nullptr)
    {
        return fallback;
    }
    const double value = parameter->GetValue();
    // A NaN compares false with both limits, so the clamp below would pass it on to the cast,
    // which is undefined for it.
    if (std::isnan(value))
    {
        return fallback;
    }
    // A double holds both limits exactly, and clamping before the cast keeps it defined: 3e9 gives
    // 2147483647, and -2.7 gives -2.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lowest ? lowest : (value > highest ? highest : value));
}

DSP::AudioInitInfo ReadAudioSetup(const ModelDynamicObjects::ConstParam* sampleRate,
                                  const ModelDynamicObjects::ConstParam* maxBlockSize,
                                  const ModelDynamicObjects::ConstParam* connectedInputs,
                                  const ModelDynamicObjects::ConstParam* connectedOutputs,
                                  const ModelDynamicObjects::ConstParam* inputBusses,
                                  const ModelDynamicObjects::ConstParam* outputBusses)
{
    DSP::AudioInitInfo info;
    info.sampleRate = sampleRate != nullptr ? sampleRate->GetValue() : 0.0;
    info.maxBlockSize = TruncatedParamValue(maxBlockSize, 0);
    // The fallback of -1 keeps an unbound channel count distinct from a bound count of 0.
    info.inputChannels = TruncatedParamValue(connectedInputs, -1);
    info.outputChannels = TruncatedParamValue(connectedOutputs, -1);
    info.inputBusses = TruncatedParamValue(inputBusses, 0);
    info.outputBusses = TruncatedParamValue(outputBusses, 0);
    return info;
}

} // namespace Morvane::Audio::PluginHost::detail
