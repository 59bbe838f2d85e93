/*
 * Checks a process description made of a main configuration, a list of alternative configurations
 * and the index of the default one, where -1 means none. The update methods derive the main
 * channel counts and the main busses from the alternatives, as two independent steps. The builder
 * functions at the end assemble common layouts. Results are compared as text: the main
 * configuration first, then one numbered line per alternative, then the default index.
 */
#include "Morvane/Audio/DSP/CProcessInfo.h"

#include "Audio/DSP/IOConfigurationDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::Describe;
using Morvane::Tests::DescribeAll;
using Morvane::Tests::DescribeBusses;

namespace
{

// Input busses of the given names and channel counts, outputs as many as inputs, no output bus.
CIOConfiguration WithInputBusses(const char* name, std::vector<CBusInfo> busses)
{
    // Passing no output busses here leaves the configuration without outputs until the next line
    // adds them.
    CIOConfiguration configuration(static_cast<int>(busses.size()), 0, busses.data(), nullptr, name);
    // Runs after construction because the input count is the sum over the busses: two busses of
    // two channels give four inputs and so four outputs. Resizing adds channels only, so the
    // output bus list stays empty.
    configuration.GetOutputs().GetVector().Resize(configuration.GetInputs().GetCount(), true);
    return configuration;
}

} // namespace

TEST(CProcessInfoTest, ConstructorsBuildTheMainConfiguration)
{
    // Neither has a name, which is why the expected lines show nothing between the number and the
    // first bar.
    const CIOConfiguration alternatives[] = {CIOConfiguration(2, 2), CIOConfiguration(4, 6)};
    // A default-built object has an empty name, while the other constructors call the main
    // configuration "Main". Building from alternatives gives it 4 inputs and 6 outputs, matching
    // the larger one, but no busses.
    const struct
    {
        const char* label;
        std::function<CProcessInfo()> build;
        const char* expected;
    } cases[] = {
        {"default", [] { return CProcessInfo(); }, " |  |  |  | \ndefault -1"},
        {"channels", [] { return CProcessInfo(1, 1); },
         "Main | In | Out | Input 0+1 | Output 0+1\ndefault -1"},
        {"alternatives", [&] { return CProcessInfo(2, alternatives, 1); },
         "Main | In,In,In,In | Out,Out,Out,Out,Out,Out |  | \n"
         "0:  | In,In | Out,Out | Input 0+2 | Output 0+2\n"
         "1:  | In,In,In,In | Out,Out,Out,Out,Out,Out | Input 0+4 | Output 0+6\n"
         "default 1"},
        {"no alternatives", [] { return CProcessInfo(0, nullptr, -1); }, "Main |  |  |  | \ndefault -1"},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(DescribeAll(testCase.build()), testCase.expected) << testCase.label;
    }
}

TEST(CProcessInfoTest, CopiesKeepNamesBussesAndTheDefaultIndex)
{
    const CBusInfo side[] = {CBusInfo("Main", 0, 2), CBusInfo("Side Chain", 0, 2)};
    const CIOConfiguration alternatives[] = {WithInputBusses("Side", {side[0], side[1]}),
                                             CIOConfiguration(2, 2, "Plain")};
    CIOConfiguration main(4, 2, "Custom");
    // Shifts the bus off its default start, so a copy that rebuilt busses from the channel counts
    // would print 0+4 instead of 1+4.
    main.GetInputBusses().GetVector()[0].SetFirstChannel(1);
    const std::string expected = "Custom | In,In,In,In | Out,Out | Input 1+4 | Output 0+2\n"
                                 "0: Side | In,In,In,In | Out,Out,Out,Out | Main 0+2, Side Chain 2+2 | \n"
                                 "1: Plain | In,In | Out,Out | Input 0+2 | Output 0+2\n"
                                 "default 1";

    const CProcessInfo built(main, 2, alternatives, 1);
    // The cast forces the conversion from the interface. Together with the copy constructor and
    // the assignment below, it must give the same text as the original.
    const CProcessInfo converted(static_cast<const IProcessInfo&>(built));
    const CProcessInfo copied(built);
    // Starts out empty with default index -1, so every part of the expected text has to come from
    // the assignment.
    CProcessInfo assigned;
    assigned = built;

    EXPECT_EQ(DescribeAll(built), expected);
    EXPECT_EQ(DescribeAll(converted), expected);
    EXPECT_EQ(DescribeAll(copied), expected);
    EXPECT_EQ(DescribeAll(assigned), expected);
}

TEST(CProcessInfoTest, UpdateMainChannelsCountsFollowsTheLargestAlternative)
{
    const CInputInfo labels[] = {CInputInfo("L")};
    CProcessInfo info(1, 1, labels, nullptr);
    // Without alternatives the largest count is 0, so the channels vanish. The busses are not
    // touched and still describe one channel, so the two parts can disagree until the busses are
    // updated as well.
    info.UpdateMainChannelsCounts();
    EXPECT_EQ(Describe(info), "Main |  |  | Input 0+1 | Output 0+1");

    CProcessInfo grown(1, 1, labels, nullptr);
    grown.GetConfigurations().GetVector().Resize(2, true);
    // The maximum is taken per direction: three inputs come from this alternative and two outputs
    // from the next, a pair that neither of them offers.
    grown.GetConfigurations().GetVector()[0] = CIOConfiguration(3, 1);
    grown.GetConfigurations().GetVector()[1] = CIOConfiguration(2, 2);
    grown.UpdateMainChannelsCounts();
    // Growing keeps the existing label "L" and fills the new places with default names, and the
    // busses again stay at one channel.
    EXPECT_EQ(Describe(grown), "Main | L,In,In | Out,Out | Input 0+1 | Output 0+1");
}

TEST(CProcessInfoTest, UpdateMainBussesTakesTheRichestAlternativePerDirection)
{
    const struct
    {
        const char* label;
        std::vector<CIOConfiguration> alternatives;
        const char* inputBusses;
        const char* outputBusses;
    } cases[] = {
        {"more busses",
         {WithInputBusses("", {CBusInfo("One", 0, 2)}),
          WithInputBusses("", {CBusInfo("A", 0, 1), CBusInfo("B", 0, 1)})},
         "A 0+1, B 1+1",
         ""},
        {"more channels among equal bus counts",
         {WithInputBusses("", {CBusInfo("A", 0, 2), CBusInfo("B", 0, 2)}),
          WithInputBusses("", {CBusInfo("C", 0, 3), CBusInfo("D", 0, 3)})},
         "C 0+3, D 3+3",
         ""},
        {"first of equals",
         {WithInputBusses("", {CBusInfo("A", 0, 2), CBusInfo("B", 0, 2)}),
          WithInputBusses("", {CBusInfo("C", 0, 2), CBusInfo("D", 0, 2)})},
         "A 0+2, B 2+2",
         ""},
        {"nothing qualifies", {CIOConfiguration(0, 0), CIOConfiguration(0, 0)}, "Input 0+2", "Output 0+2"},
    };
    for (const auto& testCase : cases)
    {
        // Begins with one default bus of two channels per direction, so the last row can tell kept
        // busses from replaced ones.
        CProcessInfo info(2, 2);
        // The list must have its final size first, since the loop below assigns to existing items.
        info.GetConfigurations().GetVector().Resize(static_cast<int>(testCase.alternatives.size()), true);
        for (int index = 0; index < info.GetConfigurations().GetCount(); ++index)
        {
            info.GetConfigurations().GetVector()[index] = testCase.alternatives[index];
        }
        // One call updates both directions, and each picks its own best alternative.
        info.UpdateMainBusses();
        EXPECT_EQ(DescribeBusses(info.GetInputBusses()), testCase.inputBusses) << testCase.label;
        EXPECT_EQ(DescribeBusses(info.GetOutputBusses()), testCase.outputBusses) << testCase.label;
    }
}

TEST(CProcessInfoTest, BuildersDescribeTheirLayouts)
{
    // The multi-channel builder offers one alternative for each channel count from 1 to its
    // argument. The side chain variant lists those with a side chain first and then the same
    // counts without it, so for 2 the default index 1 is the widest layout with a side chain. For
    // 1 there is no default.
    const struct
    {
        const char* label;
        CProcessInfo info;
        // Aux busses follow the main output in steps of its width: with two channels each, Aux 1
        // starts at 2 and Aux 2 at 4, giving six outputs in all.
        const char* expected;
    } cases[] = {
        {"multi-channel 2", BuildMultiChannelProcessInfo(2),
         "Main | In,In | Out,Out | Input 0+2 | Output 0+2\n"
         "0:  | In | Out | Input 0+1 | Output 0+1\n"
         "1:  | In,In | Out,Out | Input 0+2 | Output 0+2\n"
         "default -1"},
        {"multi-channel side chain 2", BuildMultiChannelSideChainProcessInfo(2),
         "Main | In,In,In,In | Out,Out | Input 0+4 | Output 0+2\n"
         "0:  | In,In | Out | Main 0+1, Side Chain 1+1 | Main 0+1\n"
         "1:  | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\n"
         "2:  | In | Out | Main 0+1 | Main 0+1\n"
         "3:  | In,In | Out,Out | Main 0+2 | Main 0+2\n"
         "default 1"},
        {"multi-channel side chain 1", BuildMultiChannelSideChainProcessInfo(1),
         "Main | In,In | Out | Input 0+2 | Output 0+1\n"
         "0:  | In,In | Out | Main 0+1, Side Chain 1+1 | Main 0+1\n"
         "1:  | In | Out | Main 0+1 | Main 0+1\n"
         "default -1"},
        {"side chain 2", BuildSideChainProcessInfo(2),
         "Main | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2\ndefault -1"},
        {"aux outputs 2, 2", BuildAuxOutputsProcessInfo(2, 2),
         "Main | In,In | Out,Out,Out,Out,Out,Out | Main 0+2 | Main 0+2, Aux 1 2+2, Aux 2 4+2\ndefault -1"},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(DescribeAll(testCase.info), testCase.expected) << testCase.label;
    }
    // With no aux busses the builder gives the plain two-channel description, whose busses are
    // named "Input" and "Output" instead of "Main".
    EXPECT_EQ(DescribeAll(BuildAuxOutputsProcessInfo(2, 0)), DescribeAll(CProcessInfo(2, 2)));
}
