#include "Morvane/DataModel/CObjectInfo.h"

#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::DataModel::CObjectInfo;
using Morvane::Tests::CFakeMetadata;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::MetadataTag;

namespace
{

class ObjectInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { CFakeMetadata::s_Alive = 0; }

    // Counts the changed events of an information object for the fixture's lifetime.
    void Listen(CObjectInfo& info)
    {
        m_Listener = std::make_unique<CFunctionCommand>([] {});
        info.GetChangedEvent().Connect(m_Listener.get());
    }
    int Fired() const { return m_Listener->GetRunCount(); }

    std::unique_ptr<CFunctionCommand> m_Listener;
};

TEST_F(ObjectInfoTest, NullTextsReadBackEmpty)
{
    CObjectInfo info(nullptr, nullptr);
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(nullptr, info.GetMetadata());
    info.SetName("Gain");
    info.SetName(nullptr);
    EXPECT_STREQ("", info.GetName());
}

TEST_F(ObjectInfoTest, TextSettersFireOnceEvenWhenUnchanged)
{
    CObjectInfo info("Gain", "Output level");
    Listen(info);
    info.SetName("Gain");
    EXPECT_EQ(1, Fired());
    info.SetComment("Output level");
    EXPECT_EQ(2, Fired());
    info.CopyTexts(info);
    EXPECT_EQ(3, Fired());
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("Output level", info.GetComment());
}

TEST_F(ObjectInfoTest, ConstructorsAndCopyFromCloneTheMetadata)
{
    CFakeMetadata metadata(7);
    auto source = std::make_unique<CObjectInfo>("Gain", "", &metadata);
    EXPECT_NE(&metadata, source->GetMetadata());
    EXPECT_EQ(7, MetadataTag(source->GetMetadata()));

    CObjectInfo copied(*source);
    CObjectInfo fromInterface(static_cast<const Morvane::DataModel::IConstObjectInfo&>(*source));
    CObjectInfo assigned;
    assigned.CopyFrom(*source);
    EXPECT_EQ(5, CFakeMetadata::s_Alive);
    for (const CObjectInfo* info : {&copied, &fromInterface, &assigned})
    {
        EXPECT_NE(source->GetMetadata(), info->GetMetadata());
        EXPECT_STREQ("Gain", info->GetName());
    }

    source.reset();
    EXPECT_EQ(4, CFakeMetadata::s_Alive);
    EXPECT_EQ(7, MetadataTag(copied.GetMetadata()));
    EXPECT_EQ(7, MetadataTag(assigned.GetMetadata()));
}

TEST_F(ObjectInfoTest, CopyFromWithoutMetadataDropsTheOwnedOne)
{
    CFakeMetadata metadata(1);
    CObjectInfo info("A", "", &metadata);
    Listen(info);
    info.CopyFrom(CObjectInfo("B"));
    EXPECT_EQ(nullptr, info.GetMetadata());
    EXPECT_EQ(1, CFakeMetadata::s_Alive);
    EXPECT_EQ(1, Fired());
}

TEST_F(ObjectInfoTest, SelfCopyKeepsTextsAndMetadata)
{
    CFakeMetadata metadata(3);
    CObjectInfo info("Rate", "Speed", &metadata);
    info.CopyFrom(info);
    // Assigned to itself through another name, as aliasing callers do.
    const CObjectInfo& same = info;
    info = same;
    EXPECT_STREQ("Rate", info.GetName());
    EXPECT_STREQ("Speed", info.GetComment());
    EXPECT_EQ(3, MetadataTag(info.GetMetadata()));
    EXPECT_EQ(2, CFakeMetadata::s_Alive);
}

TEST_F(ObjectInfoTest, SharedMetadataFollowsTheOwnedFlag)
{
    CObjectInfo info;
    Listen(info);
    auto* shared = new CFakeMetadata(5);
    info.SetMetadata(shared, false);
    EXPECT_EQ(shared, info.GetMetadata());

    // The same pointer again only changes the flag: the object survives and is now owned.
    info.SetMetadata(shared, true);
    EXPECT_EQ(1, CFakeMetadata::s_Alive);
    EXPECT_EQ(5, MetadataTag(info.GetMetadata()));
    EXPECT_EQ(2, Fired());

    // The one-argument setter clones, then deletes the owned predecessor.
    info.SetMetadata(shared);
    EXPECT_EQ(1, CFakeMetadata::s_Alive);
    EXPECT_EQ(5, MetadataTag(info.GetMetadata()));
    info.SetMetadata(nullptr);
    EXPECT_EQ(0, CFakeMetadata::s_Alive);
}

TEST_F(ObjectInfoTest, BorrowedMetadataIsNeverDeleted)
{
    CFakeMetadata shared(2);
    {
        CObjectInfo info;
        info.SetMetadata(&shared, false);
        info.SetMetadata(&shared, false);
    }
    EXPECT_EQ(1, CFakeMetadata::s_Alive);
}

TEST_F(ObjectInfoTest, IsEqualComparesTextsOnly)
{
    CFakeMetadata first(1);
    CFakeMetadata second(2);
    CObjectInfo a("Gain", "dB", &first);
    EXPECT_TRUE(a.IsEqual(CObjectInfo("Gain", "dB", &second)));
    EXPECT_FALSE(a.IsEqual(CObjectInfo("gain", "dB")));
    EXPECT_FALSE(a.IsEqual(CObjectInfo("Gain", "")));
}

TEST_F(ObjectInfoTest, CopiesStartWithoutListeners)
{
    CObjectInfo info("Gain");
    Listen(info);
    CObjectInfo copy(info);
    CObjectInfo assigned;
    assigned = info;
    EXPECT_FALSE(dynamic_cast<Morvane::Core::CEventProvider&>(copy.GetChangedEvent()).HasListeners());
    EXPECT_FALSE(dynamic_cast<Morvane::Core::CEventProvider&>(assigned.GetChangedEvent()).HasListeners());
    copy.SetName("Other");
    EXPECT_EQ(0, Fired());
}

} // namespace
