/*
 * Pins what a configuration contains after construction, copying, conversion and assignment. Most
 * checks turn it into one line of text, "name | inputs | outputs | input busses | output busses",
 * where a bus reads as its name, first channel and channel count, so "Aux 1 2+2" covers channels 2
 * and 3. Comparing the whole line catches a wrong list as well as a wrong label. Metadata and
 * comments are missing from that line and are therefore checked separately through the channel
 * items.
 */
#include "Morvane/Audio/DSP/CIOConfiguration.h"

#include "Audio/DSP/IOConfigurationDescription.h"
#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CFakeMetadata;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::Describe;
using Morvane::Tests::MetadataTag;

namespace
{

// Holds a builder rather than a finished object, so each configuration is constructed inside the
// loop, next to the label that is printed on failure.
struct ConfigurationCase
{
    const char* label;
    std::function<CIOConfiguration()> build;
    const char* expected;
};

CIOConfiguration ConvertedWithFirstChannelsZeroAndFive()
{
    const CBusInfo busses[] = {CBusInfo("Main", 0, 2), CBusInfo("Side Chain", 0, 2)};
    CIOConfiguration source(2, 0, busses, nullptr, "Source");
    // Consecutive busses would put this one at channel 2. The value 5 therefore shows whether a
    // conversion keeps the stored first channel or computes it again.
    source.GetInputBusses().GetVector()[1].SetFirstChannel(5);
    // Adds two outputs without adding an output bus, which is why the expected text ends in an
    // empty bus list.
    source.GetOutputs().GetVector().Resize(2, true);
    // The cast selects the constructor that takes the interface; without it the copy constructor
    // would be tested.
    return CIOConfiguration(static_cast<const IIOConfiguration&>(source));
}

} // namespace

TEST(CIOConfigurationTest, VariantsLayOutChannelsAndBusses)
{
    // The first channels 7 and 9 must not survive: busses are laid end to end from 0, so these
    // become 0+2 and 2+2. The output bus below likewise moves from 3 to 0.
    const CBusInfo sideChainInputs[] = {CBusInfo("Main", 7, 2), CBusInfo("Side Chain", 9, 2)};
    const CBusInfo mainOutput("Main", 3, 2);
    const CBusInfo auxOutputs[] = {CBusInfo("Main", 0, 2), CBusInfo("Aux 1", 0, 2), CBusInfo("Aux 2", 0, 2)};
    // Channels without busses get one default bus covering them all, and zero channels get none.
    // Bus counts with null arrays still create the busses, unnamed and with no channels, hence
    // "0+0". When both channels and busses are given, a direction with zero busses falls back to
    // the default "Output" bus.
    const ConfigurationCase cases[] = {
        {"channels", [] { return CIOConfiguration(2, 2, "Main"); },
         "Main | In,In | Out,Out | Input 0+2 | Output 0+2"},
        {"no channels", [] { return CIOConfiguration(0, 0, nullptr); }, " |  |  |  | "},
        {"outputs only", [] { return CIOConfiguration(0, 2, "Generator"); },
         "Generator |  | Out,Out |  | Output 0+2"},
        {"busses", [&] { return CIOConfiguration(2, 1, sideChainInputs, &mainOutput, nullptr); },
         " | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Main 0+2"},
        {"busses without arrays",
         [] { return CIOConfiguration(1, 1, static_cast<const CBusInfo*>(nullptr), nullptr, nullptr); },
         " |  |  |  0+0 |  0+0"},
        {"channels and busses",
         [&] { return CIOConfiguration(2, 6, "Aux", nullptr, nullptr, 1, 3, &mainOutput, auxOutputs); },
         "Aux | In,In | Out,Out,Out,Out,Out,Out | Main 0+2 | Main 0+2, Aux 1 2+2, Aux 2 4+2"},
        {"channels and input busses only",
         [&] { return CIOConfiguration(4, 2, "Side", nullptr, nullptr, 2, 0, sideChainInputs, nullptr); },
         "Side | In,In,In,In | Out,Out | Main 0+2, Side Chain 2+2 | Output 0+2"},
        {"converting", ConvertedWithFirstChannelsZeroAndFive,
         "Source | In,In,In,In | Out,Out | Main 0+2, Side Chain 5+2 | "},
    };
    for (const ConfigurationCase& testCase : cases)
    {
        EXPECT_EQ(Describe(testCase.build()), testCase.expected) << testCase.label;
    }
}

TEST(CIOConfigurationTest, ChannelInfosAreCopiedWithClonedMetadata)
{
    const CFakeMetadata left(1);
    const CFakeMetadata right(2);
    const CInputInfo inputs[] = {CInputInfo("Left", "first", &left), CInputInfo("Right", "second", &right)};
    const COutputInfo outputs[] = {COutputInfo("Mono", "sum")};

    const CIOConfiguration configuration(2, 1, "Labelled", inputs, outputs);
    const CIOConfiguration copy(configuration);

    // The same checks run on the original and its copy, so a field lost by the copy constructor
    // shows up here.
    for (const CIOConfiguration* item : {&configuration, &copy})
    {
        EXPECT_EQ(Describe(*item), "Labelled | Left,Right | Mono | Input 0+2 | Output 0+1");
        EXPECT_STREQ(item->GetInputs().GetItem(1).GetComment(), "second");
        EXPECT_STREQ(item->GetOutputs().GetItem(0).GetComment(), "sum");
        EXPECT_EQ(MetadataTag(item->GetInputs().GetItem(0).GetMetadata()), 1);
        EXPECT_EQ(MetadataTag(item->GetInputs().GetItem(1).GetMetadata()), 2);
        // The tag matches but the address differs: the configuration holds its own clone, not the
        // pointer the caller passed in.
        EXPECT_NE(item->GetInputs().GetItem(0).GetMetadata(), inputs[0].GetMetadata());
    }
    // Copying clones once more, so the two configurations do not share a metadata object.
    EXPECT_NE(copy.GetInputs().GetItem(0).GetMetadata(), configuration.GetInputs().GetItem(0).GetMetadata());
}

TEST(CIOConfigurationTest, AssignReplacesEveryListAndFiresOnce)
{
    const CInputInfo names[] = {CInputInfo("A"), CInputInfo("B"), CInputInfo("C")};
    const CIOConfiguration source(3, 1, "Three", names, nullptr);
    // Declared before the target, so it is destroyed after the event it is connected to.
    CFunctionCommand listener(nullptr);
    // Longer than the source in both directions, so leftover items from the five inputs or four
    // outputs would be visible.
    CIOConfiguration target(5, 4, "Five");
    target.GetChangedEvent().Connect(&listener);

    target.Assign(source);

    EXPECT_EQ(Describe(target), "Three | A,B,C | Out | Input 0+3 | Output 0+1");
    // Name, channels and busses all change, yet listeners run once for the whole assignment.
    EXPECT_EQ(listener.GetRunCount(), 1);
}

TEST(CIOConfigurationTest, CollectionsBuiltFromAnotherListConvertEachItem)
{
    CIOConfigurationCollection source;
    source.GetVector().Resize(2, true);
    source.GetVector()[0] = CIOConfiguration(1, 1, "Mono");
    source.GetVector()[1] = CIOConfiguration(2, 2, "Stereo");
    // Moves the bus away from its default start at 0, so a conversion that rebuilt busses from
    // channel counts would print "Input 0+2" instead of "Input 3+2".
    source.GetVector()[1].GetInputBusses().GetVector()[0].SetFirstChannel(3);

    const CIOConfigurationCollection converted(
        static_cast<const Morvane::Containers::IConstVector<IIOConfiguration>&>(source));

    ASSERT_EQ(converted.GetCount(), 2);
    EXPECT_EQ(Describe(converted.GetItem(0)), "Mono | In | Out | Input 0+1 | Output 0+1");
    EXPECT_EQ(Describe(converted.GetItem(1)), "Stereo | In,In | Out,Out | Input 3+2 | Output 0+2");

    CIOConfigurationCollection grown;
    // Growing the list alone yields an empty configuration, without name, channels or busses.
    grown.GetVector().Resize(1, true);
    EXPECT_EQ(Describe(grown.GetItem(0)), " |  |  |  | ");
}
