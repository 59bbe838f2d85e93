/*
 * Reduces a plug-in's alternative I/O configurations to one index per channel pair, and works out
 * the channel counts to report for a single configuration. The selection filters out unusable
 * entries, then lets a sorted map settle both duplicates and output order. Nothing is kept between
 * calls, and the results are indices into the process information's own list, so they are
 * meaningful only against that same list.
 */
#include "Morvane/Audio/Plugin/HostIOConfigurations.h"

#include <map>
#include <utility>

namespace Morvane::Audio::Plugin
{

namespace
{

using DSP::IBusInfo;
using DSP::IIOConfiguration;

constexpr std::int32_t kMaxChannelsWithoutBusses = 8;
constexpr std::int32_t kMaxBusChannels = 9;

// An empty list passes, which lets through a configuration that has busses in one direction only.
bool AreBussesUsable(const Containers::IConstVector<IBusInfo>& busses)
{
    for (int index = 0; index < busses.GetCount(); ++index)
    {
        const std::int32_t channels = busses.GetItem(index).GetChannelsCount();
        if (channels < 1 || channels > kMaxBusChannels)
        {
            return false;
        }
    }
    return true;
}

bool IsUsable(const IIOConfiguration& configuration)
{
    const auto& inputBusses = configuration.GetInputBusses();
    const auto& outputBusses = configuration.GetOutputBusses();
    // The channel limit applies only when neither direction has a bus; a single bus on either side
    // switches the test to the size of each bus.
    if (inputBusses.GetCount() == 0 && outputBusses.GetCount() == 0)
    {
        return configuration.GetInputs().GetCount() <= kMaxChannelsWithoutBusses &&
               configuration.GetOutputs().GetCount() <= kMaxChannelsWithoutBusses;
    }
    return AreBussesUsable(inputBusses) && AreBussesUsable(outputBusses);
}

// The channels of the first bus, or of the whole direction when it has no bus.
std::int32_t GetKeyChannels(const Containers::IConstVector<IBusInfo>& busses, int channelsCount)
{
    return busses.GetCount() > 0 ? busses.GetItem(0).GetChannelsCount() : channelsCount;
}

// Side-chain input outranks the number of output busses. A candidate with 2 input busses and 1
// output bus replaces a stored one with 1 and 3, while the reverse fails the sameSideChain test.
// Equal bus counts give false, so the earlier configuration stays.
bool Replaces(const IIOConfiguration& candidate, const IIOConfiguration& stored)
{
    const int storedInputBusses = stored.GetInputBusses().GetCount();
    const int candidateInputBusses = candidate.GetInputBusses().GetCount();
    if (storedInputBusses <= 1 && candidateInputBusses > 1)
    {
        return true;
    }
    const bool sameSideChain = (storedInputBusses < 2) == (candidateInputBusses < 2);
    return sameSideChain && stored.GetOutputBusses().GetCount() < candidate.GetOutputBusses().GetCount();
}

} // namespace

Core::Array<int> SelectHostIOConfigurations(const DSP::IProcessInfo& processInfo)
{
    const auto& configurations = processInfo.GetConfigurations();
    Core::Array<int> selected;
    if (configurations.GetCount() == 0)
    {
        // The host wrapper reads the single 0 as the main configuration.
        selected.SetCount(1);
        return selected;
    }

    // Ordered by input channels, then output channels: the order in which the host lists them.
    std::map<std::pair<std::int32_t, std::int32_t>, int> byChannels;
    for (int index = 0; index < configurations.GetCount(); ++index)
    {
        const IIOConfiguration& configuration = configurations.GetItem(index);
        if (!IsUsable(configuration))
        {
            continue;
        }
        const std::pair<std::int32_t, std::int32_t> key(
            GetKeyChannels(configuration.GetInputBusses(), configuration.GetInputs().GetCount()),
            GetKeyChannels(configuration.GetOutputBusses(), configuration.GetOutputs().GetCount()));
        // emplace leaves an existing entry untouched and returns it, so entry->second is still the
        // stored index to compare with. If indices 0, 1 and 2 have the keys (2, 2), (1, 2) and (2,
        // 2), and only index 2 has a side-chain, the map ends as (1, 2) to 1 and (2, 2) to 2,
        // giving [1, 2].
        const auto [entry, added] = byChannels.emplace(key, index);
        if (!added && Replaces(configuration, configurations.GetItem(entry->second)))
        {
            entry->second = index;
        }
    }

    // When alternatives exist but none is usable, the map is empty and so is the result; the
    // single 0 is returned only for an empty list.
    selected.SetCount(static_cast<int>(byChannels.size()));
    int position = 0;
    for (const auto& entry : byChannels)
    {
        selected[position++] = entry.second;
    }
    return selected;
}

void GetIOChannelCounts(const DSP::IIOConfiguration& configuration, std::int32_t& inputsCount,
                        std::int32_t& outputsCount)
{
    // Takes the counts of the channel lists, not of the first bus as the selection key does.
    inputsCount = configuration.GetInputs().GetCount();
    outputsCount = configuration.GetOutputs().GetCount();
    NormalizeIOChannelCounts(inputsCount, outputsCount);
}

void NormalizeIOChannelCounts(std::int32_t& inputsCount, std::int32_t& outputsCount)
{
    // The order matters only for the last case: (0, 2) becomes (2, 2) here and (1, 0) becomes (1,
    // 1) in the next step, whereas (0, 0) passes both unchanged and reaches the stereo fallback.
    if (inputsCount == 0)
    {
        inputsCount = outputsCount;
    }
    if (outputsCount == 0)
    {
        outputsCount = inputsCount;
    }
    if (inputsCount == 0 && outputsCount == 0)
    {
        inputsCount = 2;
        outputsCount = 2;
    }
}

bool HasMultipleInputBusses(const DSP::IIOConfiguration& configuration)
{
    // Uses the same boundary as Replaces: no input bus or just one gives false.
    return configuration.GetInputBusses().GetCount() > 1;
}

} // namespace Morvane::Audio::Plugin
