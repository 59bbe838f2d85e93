/*
 * Picks a configuration by index and reduces it to one input and one output channel count; the
 * references returned point into the process information, so they are good only while it lives.
 */
#include "MorvaneExt/RTASPlugin/RTASIOConfiguration.h"

#include "Morvane/Audio/Plugin/HostIOConfigurations.h"

namespace MorvaneExt::RTASPlugin
{

using Morvane::Audio::DSP::IIOConfiguration;

const IIOConfiguration& GetIOConfigurationOrMain(const Morvane::Audio::DSP::IProcessInfo& processInfo,
                                                 std::int32_t index)
{
    const auto& alternatives = processInfo.GetConfigurations();
    // Both ends are checked, so with two alternatives the indices -1 and 2 both give the main
    // configuration.
    if (index >= 0 && index < alternatives.GetCount())
    {
        return alternatives.GetItem(index);
    }
    return processInfo;
}

void GetFirstBusChannelCounts(const IIOConfiguration& configuration, std::int32_t& inputsCount,
                              std::int32_t& outputsCount)
{
    const auto& inputBusses = configuration.GetInputBusses();
    const auto& outputBusses = configuration.GetOutputBusses();
    // Each direction falls back on its own: a configuration may take its inputs from a bus and its
    // outputs from the plain channel list.
    inputsCount = inputBusses.GetCount() > 0 ? inputBusses.GetItem(0).GetChannelsCount()
                                             : configuration.GetInputs().GetCount();
    outputsCount = outputBusses.GetCount() > 0 ? outputBusses.GetItem(0).GetChannelsCount()
                                               : configuration.GetOutputs().GetCount();
    // Comes last, as it adjusts the two counts as a pair.
    Morvane::Audio::Plugin::NormalizeIOChannelCounts(inputsCount, outputsCount);
}

} // namespace MorvaneExt::RTASPlugin
