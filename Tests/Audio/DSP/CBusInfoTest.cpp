#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/CInputInfo.h"
#include "Morvane/Audio/DSP/COutputInfo.h"

#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CFakeMetadata;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::MetadataTag;

TEST(CBusInfoTest, DefaultsNameTheChannelsAndLeaveTheBusEmpty)
{
    const CBusInfo bus;
    EXPECT_STREQ(bus.GetName(), "");
    EXPECT_STREQ(bus.GetComment(), "");
    EXPECT_EQ(bus.GetMetadata(), nullptr);
    EXPECT_EQ(bus.GetFirstChannel(), 0);
    EXPECT_EQ(bus.GetChannelsCount(), 0);
    EXPECT_STREQ(CInputInfo().GetName(), "In");
    EXPECT_STREQ(COutputInfo().GetName(), "Out");
}

TEST(CBusInfoTest, AssignAndCopyAssignmentTakeTheInfoAndBothNumbers)
{
    const CFakeMetadata metadata(7);
    CBusInfo source("Side Chain", 2, 2);
    source.SetComment("Key input");
    source.SetMetadata(&metadata);

    CFunctionCommand listener(nullptr);
    CBusInfo assigned("Main", 0, 1);
    assigned.GetChangedEvent().Connect(&listener);
    assigned.Assign(source);
    CBusInfo copied;
    copied = source;

    EXPECT_EQ(listener.GetRunCount(), 1);
    for (const CBusInfo* bus : {&assigned, &copied})
    {
        EXPECT_STREQ(bus->GetName(), "Side Chain");
        EXPECT_STREQ(bus->GetComment(), "Key input");
        EXPECT_EQ(MetadataTag(bus->GetMetadata()), 7);
        EXPECT_NE(bus->GetMetadata(), source.GetMetadata());
        EXPECT_EQ(bus->GetFirstChannel(), 2);
        EXPECT_EQ(bus->GetChannelsCount(), 2);
    }
}

TEST(CBusInfoTest, ReplacingTheNameFiresNoEvent)
{
    CFunctionCommand listener(nullptr);
    CBusInfo bus("Main", 0, 2);
    bus.SetComment("kept");
    bus.GetChangedEvent().Connect(&listener);

    bus.ReplaceName("Side Chain");

    EXPECT_STREQ(bus.GetName(), "Side Chain");
    EXPECT_STREQ(bus.GetComment(), "kept");
    EXPECT_EQ(listener.GetRunCount(), 0);
}

TEST(InfoCollectionTest, ChannelListsGrowKeepingNamesAndShrinkByTheStep)
{
    CInputInfoCollection inputs;
    inputs.GetVector().Resize(2, true);
    inputs.GetVector()[0].SetName("Left");
    inputs.GetVector()[1].SetName("Right");

    inputs.GetVector().Resize(3, true);
    ASSERT_EQ(inputs.GetCount(), 3);
    EXPECT_STREQ(inputs.GetItem(0).GetName(), "Left");
    EXPECT_STREQ(inputs.GetItem(1).GetName(), "Right");
    EXPECT_STREQ(inputs.GetItem(2).GetName(), "In");

    inputs.GetVector().Resize(1, true);
    EXPECT_EQ(inputs.GetCount(), 1);
    EXPECT_EQ(inputs.GetVector().GetCapacity(), 1);
    EXPECT_STREQ(inputs.GetItem(0).GetName(), "Left");

    COutputInfoCollection outputs;
    outputs.GetVector().Resize(3, true);
    outputs.GetVector().Resize(2, true);
    EXPECT_EQ(outputs.GetCount(), 2);
    EXPECT_EQ(outputs.GetVector().GetCapacity(), 3);
}

TEST(InfoCollectionTest, EmptiedBusListsFreeTheirStorageOnlyBeyondTheStep)
{
    CBusInfoCollection two;
    two.GetVector().Resize(2, true);
    two.GetVector().Resize(0, true);
    EXPECT_EQ(two.GetCount(), 0);
    EXPECT_EQ(two.GetVector().GetCapacity(), 0);
    EXPECT_EQ(two.GetVector().GetItems(), nullptr);

    CBusInfoCollection one;
    one.GetVector().Resize(1, true);
    one.GetVector().Resize(0, true);
    EXPECT_EQ(one.GetCount(), 0);
    EXPECT_EQ(one.GetVector().GetCapacity(), 1);
}
