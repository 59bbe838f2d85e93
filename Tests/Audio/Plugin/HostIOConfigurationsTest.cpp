/*
 * Checks which of a processor's channel configurations are declared to a host, and in what order.
 * Small builders make configurations with or without busses, Select wraps a list of them in a
 * CProcessInfo, and the result is a list of indexes into that list. The remaining tests cover the
 * channel counts read from one configuration and the recognition of a side-chain.
 */
#include "Morvane/Audio/Plugin/HostIOConfigurations.h"

#include "Morvane/Audio/DSP/CProcessInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

using Morvane::Audio::DSP::CBusInfo;
using Morvane::Audio::DSP::CIOConfiguration;
using Morvane::Audio::DSP::CProcessInfo;
using Morvane::Audio::Plugin::GetIOChannelCounts;
using Morvane::Audio::Plugin::HasMultipleInputBusses;
using Morvane::Audio::Plugin::NormalizeIOChannelCounts;
using Morvane::Audio::Plugin::SelectHostIOConfigurations;

namespace
{

// Channels only, no bus in either direction.
CIOConfiguration Channels(std::int32_t inputs, std::int32_t outputs)
{
    CIOConfiguration configuration(inputs, outputs);
    // Both bus lists are emptied after construction, so the channel counts are all that remains to
    // describe the configuration.
    configuration.GetInputBusses().GetVector().Resize(0, true);
    configuration.GetOutputBusses().GetVector().Resize(0, true);
    return configuration;
}

// Busses of the given channel counts, with the channels they hold.
CIOConfiguration Busses(std::initializer_list<std::int32_t> inputBusses,
                        std::initializer_list<std::int32_t> outputBusses)
{
    std::vector<CBusInfo> inputs;
    std::vector<CBusInfo> outputs;
    for (std::int32_t channels : inputBusses)
        inputs.emplace_back("In", 0, channels);
    for (std::int32_t channels : outputBusses)
        outputs.emplace_back("Out", 0, channels);
    // The first two arguments are the numbers of busses, not of channels: Busses({2, 2}, {2})
    // passes 2 and 1. An empty list passes a count of zero.
    return CIOConfiguration(static_cast<std::int32_t>(inputs.size()),
                            static_cast<std::int32_t>(outputs.size()), inputs.data(), outputs.data(),
                            "Config");
}

std::vector<int> Select(const std::vector<CIOConfiguration>& alternatives)
{
    const CProcessInfo processInfo(static_cast<std::int32_t>(alternatives.size()), alternatives.data(), 0);
    const Morvane::Core::Array<int> selected = SelectHostIOConfigurations(processInfo);
    // Copied into a std::vector so that the expectations can compare it with a braced list and
    // print both on failure.
    return std::vector<int>(selected.GetData(), selected.GetData() + selected.GetCount());
}

} // namespace

// A process info built from plain channel counts still has to yield one entry, index 0, rather
// than an empty list.
TEST(HostIOConfigurations, WithoutAlternativesDeclaresIndexZero)
{
    const CProcessInfo processInfo(2, 2);
    const Morvane::Core::Array<int> selected = SelectHostIOConfigurations(processInfo);
    ASSERT_EQ(1, selected.GetCount());
    EXPECT_EQ(0, selected[0]);
}

TEST(HostIOConfigurations, SettlesConfigurationsOfTheSameChannelPair)
{
    struct Case
    {
        const char* m_Name;
        std::vector<CIOConfiguration> m_Alternatives;
        std::vector<int> m_Expected;
    };
    // Both alternatives in a case share the pair (2, 2), so a single index survives. A second
    // input bus decides first, then the larger number of output busses, and a full tie goes to the
    // lower index.
    const Case cases[] = {
        // The key is the first bus: a side-chain configuration has 4 inputs but pairs as (2, 2).
        {"side-chain after", {Busses({2}, {2}), Busses({2, 2}, {2})}, {1}},
        {"side-chain before", {Busses({2, 2}, {2}), Busses({2}, {2})}, {0}},
        {"more output busses after", {Busses({2}, {2}), Busses({2}, {2, 2})}, {1}},
        {"more output busses before", {Busses({2}, {2, 2}), Busses({2}, {2})}, {0}},
        {"more output busses, both side-chain", {Busses({2, 2}, {2}), Busses({2, 1}, {2, 2})}, {1}},
        {"more output busses without the side-chain", {Busses({2, 2}, {2}), Busses({2}, {2, 2})}, {0}},
        {"side-chain beats more output busses", {Busses({2}, {2, 2}), Busses({2, 2}, {2})}, {1}},
        {"equal ones keep the first", {Busses({2}, {2}), Busses({2}, {2})}, {0}},
        {"channels pair with a bus", {Channels(2, 2), Busses({2, 2}, {2})}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(c.m_Expected, Select(c.m_Alternatives));
    }
}

TEST(HostIOConfigurations, DeclaresOnlyUsableConfigurations)
{
    const std::vector<CIOConfiguration> alternatives = {
        Channels(9, 2),      // too many inputs without busses
        Channels(8, 8),      // the most without busses
        Busses({9}, {2}),    // the most on a bus
        Busses({3, 0}, {3}), // an empty bus
        Busses({10}, {4}),   // too many on a bus
        Channels(2, 9),      // too many outputs without busses
        Busses({5}, {}),     // busses on one side only: the other side's channels count
        Channels(0, 1),      // no inputs at all
    };
    // The survivors have 0, 5, 8 and 9 inputs, which gives the order 7, 6, 1, 2. Nine channels
    // pass on a bus but not without one, and one empty bus rules out its whole configuration.
    EXPECT_EQ((std::vector<int>{7, 6, 1, 2}), Select(alternatives));
}

TEST(HostIOConfigurations, ListsInOrderOfInputsThenOutputs)
{
    const std::vector<CIOConfiguration> alternatives = {Channels(2, 2), Channels(1, 1), Busses({2}, {1}),
                                                        Channels(1, 2), Busses({1, 1}, {6})};
    // The pairs in list order are (2, 2), (1, 1), (2, 1), (1, 2) and (1, 6). The last one counts
    // as one input, not two, because its second input bus is left out of the key, so it sorts
    // before both entries with two inputs.
    EXPECT_EQ((std::vector<int>{1, 3, 4, 2, 0}), Select(alternatives));
}

TEST(HostIOConfigurations, NormalizesChannelCounts)
{
    struct Case
    {
        std::int32_t m_Inputs;
        std::int32_t m_Outputs;
        std::int32_t m_ExpectedInputs;
        std::int32_t m_ExpectedOutputs;
    };
    // A zero takes the other side's count, two zeros become stereo, and counts that are both above
    // zero stay as they are even when they differ.
    const Case cases[] = {{0, 0, 2, 2}, {0, 6, 6, 6}, {4, 0, 4, 4}, {1, 3, 1, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Inputs << ", " << c.m_Outputs);
        std::int32_t inputs = c.m_Inputs;
        std::int32_t outputs = c.m_Outputs;
        NormalizeIOChannelCounts(inputs, outputs);
        EXPECT_EQ(c.m_ExpectedInputs, inputs);
        EXPECT_EQ(c.m_ExpectedOutputs, outputs);

        // A configuration's counts are its channels, busses aside.
        CIOConfiguration configuration = Channels(c.m_Inputs, c.m_Outputs);
        // Three input busses are added while the channel counts stay the same, so a result taken
        // from the busses would differ from the expected one.
        configuration.GetInputBusses().GetVector().Resize(3, true);
        // Neither count can be expected to be -1, so an output that is not written fails the
        // checks below.
        inputs = -1;
        outputs = -1;
        GetIOChannelCounts(configuration, inputs, outputs);
        EXPECT_EQ(c.m_ExpectedInputs, inputs);
        EXPECT_EQ(c.m_ExpectedOutputs, outputs);
    }
}

TEST(HostIOConfigurations, SideChainIsASecondInputBus)
{
    // Four channels do not make a side-chain, whether they have no bus or share one, and a second
    // output bus does not count either.
    EXPECT_FALSE(HasMultipleInputBusses(Channels(4, 2)));
    EXPECT_FALSE(HasMultipleInputBusses(Busses({4}, {2, 2})));
    EXPECT_TRUE(HasMultipleInputBusses(Busses({2, 2}, {2})));
    EXPECT_TRUE(HasMultipleInputBusses(Busses({2, 1, 1}, {2})));
}
