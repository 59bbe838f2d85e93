#pragma once

#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"

#include <string>

// A one-line text of an I/O configuration for tests: "name | inputs | outputs | input busses |
// output busses", channel names joined by "," and busses as "name first+count", so that a whole
// layout is compared, and shown on failure, at once.

namespace Morvane::Tests
{

template <class Info>
std::string DescribeChannels(const Containers::IConstVector<Info>& channels)
{
    std::string text;
    for (int index = 0; index < channels.GetCount(); ++index)
    {
        text += (index > 0 ? "," : "") + std::string(channels.GetItem(index).GetName());
    }
    return text;
}

inline std::string DescribeBusses(const Containers::IConstVector<Audio::DSP::IBusInfo>& busses)
{
    std::string text;
    for (int index = 0; index < busses.GetCount(); ++index)
    {
        const Audio::DSP::IBusInfo& bus = busses.GetItem(index);
        text += (index > 0 ? ", " : "") + std::string(bus.GetName()) + " " +
                std::to_string(bus.GetFirstChannel()) + "+" + std::to_string(bus.GetChannelsCount());
    }
    return text;
}

inline std::string Describe(const Audio::DSP::IIOConfiguration& configuration)
{
    return std::string(configuration.GetName()) + " | " + DescribeChannels(configuration.GetInputs()) +
           " | " + DescribeChannels(configuration.GetOutputs()) + " | " +
           DescribeBusses(configuration.GetInputBusses()) + " | " +
           DescribeBusses(configuration.GetOutputBusses());
}

// The main configuration's line, then one line per alternative, then the default index.
inline std::string DescribeAll(const Audio::DSP::IProcessInfo& processInfo)
{
    std::string text = Describe(processInfo) + "\n";
    const Containers::IConstVector<Audio::DSP::IIOConfiguration>& alternatives =
        processInfo.GetConfigurations();
    for (int index = 0; index < alternatives.GetCount(); ++index)
    {
        text += std::to_string(index) + ": " + Describe(alternatives.GetItem(index)) + "\n";
    }
    return text + "default " + std::to_string(processInfo.GetDefaultConfigurationIndex());
}

} // namespace Morvane::Tests
