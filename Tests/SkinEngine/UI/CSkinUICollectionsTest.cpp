// COLLECTION and FOREACH among a skin's widgets: each item builds its widgets where the element stands,
// continuing where the previous item ended. The items are the fake ones of the skin data, built by real
// item element handlers.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/ICollection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
namespace World = MvPlatform::World;

class SkinCollectionsTest : public SkinLayoutTest
{
protected:
    void SetUp() override
    {
        SkinLayoutTest::SetUp();
        m_Items.m_Resources = &m_Resources;
        m_Items.m_SetUp = [this](CSkinUIElementsHandler& handler, Core::IMessageLog& log)
        {
            RegisterSwatch(handler);
            // BROKEN logs an error when its "when" is "1".
            handler.AddCustomElementType("BROKEN",
                                         new CBegin(
                                             [&log](const Containers::IConstNamedAttributes& attributes)
                                             {
                                                 const char* when = attributes.GetValue("when");
                                                 if (when != nullptr && std::string(when) == "1")
                                                 {
                                                     log.AddMessage(Core::IMessageLog::kError, "broken", 0);
                                                 }
                                                 return true;
                                             }),
                                         true);
        };
        Handler().SetItemBuilder(&m_Items);
    }

    int X(const char* id)
    {
        EXPECT_TRUE(m_Swatches.count(id) != 0) << id;
        return m_Swatches.count(id) != 0 ? m_Swatches[id]->GetPosition().GetX() : -1;
    }

    FakeSkinHost::CFakeSkinUIItemBuilder m_Items;
};

constexpr const char* kRow = "<SKIN><ROW><SWATCH id='first' color='#FF0000' width='10' height='10'/>"
                             "<COLLECTION id='c' count='3'><SWATCH id='s$item_index$' color='#00FF00' width='20' "
                             "height='10'/></COLLECTION><SWATCH id='last' color='#0000FF' width='10' height='10'/>"
                             "</ROW></SKIN>";

TEST_F(SkinCollectionsTest, ItemsFollowOneAnotherInTheEnclosingCellInDocumentOrder)
{
    ASSERT_TRUE(Load(kRow, {"c.count"})) << ::testing::PrintToString(Errors());
    ASSERT_EQ(3u, m_Items.m_Made.size());
    const int first = X("first");
    EXPECT_EQ(first + 10, X("s0"));
    EXPECT_EQ(first + 30, X("s1"));
    EXPECT_EQ(first + 50, X("s2"));
    EXPECT_EQ(first + 70, X("last")) << "the element's next sibling comes after the items";
    const int y = m_Swatches["s0"]->GetPosition().GetY();
    EXPECT_EQ(kRed, Pixel(first + 5, y + 5));
    EXPECT_EQ(kGreen, Pixel(first + 10, y + 5));
    EXPECT_EQ(kGreen, Pixel(first + 69, y + 5));
    EXPECT_EQ(kBlue, Pixel(first + 70, y + 5));
    for (const auto* item : m_Items.m_Made)
    {
        EXPECT_EQ(&m_SkinUI, item->GetParentSkin());
        EXPECT_TRUE(item->m_Loaded);
    }

    // Growing the count builds the new items after the last one.
    ASSERT_NE(nullptr, Param("c.count"));
    Param("c.count")->SetValue(5.0);
    ASSERT_EQ(5u, m_Items.m_Made.size());
    EXPECT_EQ(first + 70, X("s3"));
    EXPECT_EQ(first + 90, X("s4"));
    EXPECT_EQ(first + 110, X("last"));
    EXPECT_EQ(kGreen, Pixel(first + 109, y + 5));
    EXPECT_EQ(kBlue, Pixel(first + 110, y + 5));
}

// An item that is a group of its own is laid out like the others, the last one included, however many
// items the count adds.
TEST_F(SkinCollectionsTest, ItemsThatAreGroupsAreLaidOutLikeSingleCells)
{
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH id='first' color='#FF0000' width='10' height='10'/>"
                     "<COLLECTION id='c' count='3'><COLUMN><SWATCH id='s$item_index$' color='#00FF00' width='20' "
                     "height='10'/></COLUMN></COLLECTION><SWATCH id='last' color='#0000FF' width='10' height='10'/>"
                     "</ROW></SKIN>",
                     {"c.count"}))
        << ::testing::PrintToString(Errors());
    const int first = X("first");
    EXPECT_EQ(first + 10, X("s0"));
    EXPECT_EQ(first + 30, X("s1"));
    EXPECT_EQ(first + 50, X("s2"));
    EXPECT_EQ(first + 70, X("last"));
    EXPECT_EQ(20, m_Swatches["s2"]->GetSize().GetWidth());

    Param("c.count")->SetValue(4.0);
    EXPECT_EQ(first + 70, X("s3"));
    EXPECT_EQ(first + 90, X("last"));
}

// Items added while the skin is shown stand where a skin loaded with the larger count puts them, in the
// enclosing cell below what comes before it: that cell is laid out at its own place once all the new
// items are there, never at the window's corner in between.
TEST_F(SkinCollectionsTest, ItemsAddedLaterStandWhereALoadWithTheirCountPutsThem)
{
    auto skin = [](int count)
    {
        return "<SKIN><COLUMN><SWATCH id='top' color='#FF0000' width='40' height='20'/>"
               "<ROW h_margin='30'><COLLECTION id='c' count='" +
               std::to_string(count) +
               "'><SWATCH id='s$item_index$' color='#00FF00' width='20' height='10'/></COLLECTION></ROW>"
               "</COLUMN></SKIN>";
    };
    ASSERT_TRUE(Load(skin(3))) << ::testing::PrintToString(Errors());
    const int left = X("s0");
    const int top = m_Swatches["s0"]->GetPosition().GetY();
    EXPECT_EQ(m_Swatches["top"]->GetPosition().GetY() + 20, top);
    Unload();

    ASSERT_TRUE(Load(skin(1), {"c.count"})) << ::testing::PrintToString(Errors());
    Param("c.count")->SetValue(3.0);
    ASSERT_EQ(3u, m_Items.m_Made.size());
    for (int index = 0; index < 3; ++index)
    {
        const std::string id = "s" + std::to_string(index);
        SCOPED_TRACE(id);
        EXPECT_EQ(left + 20 * index, X(id.c_str()));
        EXPECT_EQ(top, m_Swatches[id]->GetPosition().GetY());
    }
    World::Display();
    // The three green items side by side, with the row's margin before them and the red swatch above.
    EXPECT_NE(kGreen, Pixel(left - 1, top + 5));
    EXPECT_EQ(kGreen, Pixel(left, top));
    EXPECT_EQ(kGreen, Pixel(left + 59, top + 9));
    EXPECT_NE(kGreen, Pixel(left + 60, top + 5));
    EXPECT_NE(kGreen, Pixel(left + 30, top - 1));
}

TEST_F(SkinCollectionsTest, ItemsContinueTheTableRowsAndCellsWhereTheElementStands)
{
    ASSERT_TRUE(Load("<SKIN><TABLE><TABLE_ROW><SWATCH id='first' color='#FF0000' width='10' height='10'/>"
                     "<COLLECTION id='cells' count='2'><SWATCH id='c$item_index$' color='#00FF00' width='10' "
                     "height='10'/></COLLECTION></TABLE_ROW>"
                     "<COLLECTION id='rows' count='2'><TABLE_ROW><SWATCH id='r$item_index$' color='#0000FF' width='10' "
                     "height='10'/></TABLE_ROW></COLLECTION>"
                     "<TABLE_ROW><SWATCH id='last' color='#FF0000' width='10' height='10'/></TABLE_ROW></TABLE></SKIN>"))
        << ::testing::PrintToString(Errors());
    auto y = [this](const char* id) { return m_Swatches.count(id) != 0 ? m_Swatches[id]->GetPosition().GetY() : -1; };
    const int top = y("first");
    // The cells items stay in the row that holds the element, one column after the other.
    EXPECT_EQ(top, y("c0"));
    EXPECT_EQ(top, y("c1"));
    EXPECT_EQ(X("first") + 10, X("c0"));
    EXPECT_EQ(X("first") + 20, X("c1"));
    // The row items are rows of the table, before the row that follows the element.
    EXPECT_EQ(top + 10, y("r0"));
    EXPECT_EQ(top + 20, y("r1"));
    EXPECT_EQ(top + 30, y("last"));
}

TEST_F(SkinCollectionsTest, TheCountIsClampedToItsRange)
{
    struct Case
    {
        const char* m_Attributes;
        std::size_t m_Items;
    };
    const Case cases[] = {
        {"count='7' max_count='2'", 2},
        {"count='0' min_count='1'", 1},
        {"count='2' min_count='1' max_count='4'", 2},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Load(std::string("<SKIN><COLLECTION id='c' ") + c.m_Attributes +
                         "><SWATCH color='#00FF00' width='5' height='5'/></COLLECTION></SKIN>"))
            << c.m_Attributes << ::testing::PrintToString(Errors());
        EXPECT_EQ(c.m_Items, m_Items.m_Made.size()) << c.m_Attributes;
        Unload();
    }
}

TEST_F(SkinCollectionsTest, ANestedCollectionsItemsBelongToTheSkinOfTheOuterCollection)
{
    ASSERT_TRUE(Load("<SKIN><COLUMN><COLLECTION id='outer' count='2'><ROW><COLLECTION id='$item_id$.inner' count='2'>"
                     "<SWATCH color='#00FF00' width='5' height='5'/></COLLECTION></ROW></COLLECTION></COLUMN></SKIN>",
                     {"outer[1].inner.count"}))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(6u, m_Items.m_Made.size());
    for (const auto* item : m_Items.m_Made)
    {
        EXPECT_EQ(&m_SkinUI, item->GetParentSkin());
    }
    ASSERT_NE(nullptr, Param("outer[1].inner.count")) << "the inner collections are the skin's";
    EXPECT_EQ(4u, ChildCount(*m_Root)) << "two swatches in each outer item";
}

TEST_F(SkinCollectionsTest, AnEmptyOrNamelessCollectionBuildsNothing)
{
    ASSERT_TRUE(Load("<SKIN><COLLECTION id='c' count='3'/></SKIN>")) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(m_Items.m_Made.empty());
    Unload();

    // Without "id" the element fails and its content is dropped; the next collection keeps its own.
    Load("<SKIN><COLLECTION count='2'><SWATCH id='never' width='5' height='5'/></COLLECTION>"
         "<COLLECTION id='d' count='1'><SWATCH id='d$item_index$' width='5' height='5'/></COLLECTION></SKIN>");
    EXPECT_EQ(1, CountOf(Errors(), "Cannot create collection, id field is empty."));
    ASSERT_EQ(1u, m_Items.m_Made.size());
    EXPECT_EQ(0u, m_Swatches.count("never"));
    EXPECT_EQ(1u, m_Swatches.count("d0"));
}

TEST_F(SkinCollectionsTest, AnItemsErrorsStayWithThatItem)
{
    // The item's errors are shown in its own message box, once.
    World::Expect::Alert().Choose(0);
    ASSERT_TRUE(Load("<SKIN><ROW><COLLECTION id='c' count='3'><BROKEN when='$item_index$'/>"
                     "<SWATCH id='s$item_index$' color='#00FF00' width='20' height='10'/></COLLECTION></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_TRUE(Errors().empty()) << "nothing in the skin's own log";
    ASSERT_EQ(3u, m_Items.m_Made.size());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i == 1 ? 1 : 0, CountOf(m_Items.m_Made[i]->m_BuildLog, "0: broken")) << i;
    }
    EXPECT_EQ(X("s0") + 20, X("s1"));
    EXPECT_EQ(X("s1") + 20, X("s2")) << "the later items build as before";
}

} // namespace
