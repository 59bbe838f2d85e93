/*
 * Checks the layout options, the behaviour shared by layout cells, and the scaling helpers of the
 * base group cell. Options report changes through an event, and the tests count its runs with
 * commands that have no function. Cells are watched through their sizes, origins and arrange
 * counts, which show when a change takes effect and how far up the tree it travels. Without auto
 * layout a change waits for the next Layout call; with it, the change climbs from the cell to its
 * parents until one of them keeps its size.
 */
#include "Layout/TestLayoutCells.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Morvane::Core;
using namespace Morvane::Layout;
using Morvane::Tests::CCountingGroupCell;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestLeafCell;

namespace
{

TEST(CLayoutOptionsTest, DefaultsAreCentredUnsetOwnSizeAndNoFlex)
{
    const CLayoutOptions options;
    EXPECT_EQ(options.GetHAlign(), Align::kHCenter);
    EXPECT_EQ(options.GetVAlign(), Align::kVCenter);
    // The value 0 does not tell an unset position from one set to 0, hence the separate flags
    // below.
    EXPECT_EQ(options.GetHPosition(), 0);
    EXPECT_EQ(options.GetVPosition(), 0);
    EXPECT_FALSE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
    // A negative width or height means the cell keeps its own size instead of taking a fraction of
    // the parent.
    EXPECT_EQ(options.GetWidth(), -1.0f);
    EXPECT_EQ(options.GetHeight(), -1.0f);
    EXPECT_EQ(options.GetFlex(), 0.0f);
}

TEST(CLayoutOptionsTest, CopyHasTheValuesAndAnEmptyEvent)
{
    CLayoutOptions options;
    CFunctionCommand listener(nullptr);
    options.GetChangedEvent().Connect(&listener);
    options.SetHAlign(Align::kRight);
    options.SetVPosition(4);
    options.SetWidth(0.25f);
    options.SetFlex(2.0f);
    // A snapshot rather than a fixed number, so the test does not depend on how often the setters
    // above fired.
    const int firesBeforeCopy = listener.GetRunCount();

    CLayoutOptions copy(options);
    EXPECT_EQ(copy.GetHAlign(), Align::kRight);
    EXPECT_TRUE(copy.IsVPositionSet());
    EXPECT_FALSE(copy.IsHPositionSet());
    EXPECT_EQ(copy.GetVPosition(), 4);
    EXPECT_EQ(copy.GetWidth(), 0.25f);
    EXPECT_EQ(copy.GetFlex(), 2.0f);

    // If the copy had taken over the listeners, this change would raise the count of the
    // original's listener.
    copy.SetFlex(3.0f);
    EXPECT_EQ(listener.GetRunCount(), firesBeforeCopy);
}

TEST(CLayoutOptionsTest, SettersFireOnlyOnAChange)
{
    // One option under test: setDefault writes the value a new object already holds, setOther
    // writes a different one.
    struct SCase
    {
        const char* name;
        std::function<void(CLayoutOptions&)> setDefault;
        std::function<void(CLayoutOptions&)> setOther;
    };
    const SCase cases[] = {
        {"h align", [](CLayoutOptions& o) { o.SetHAlign(Align::kHCenter); },
         [](CLayoutOptions& o) { o.SetHAlign(Align::kLeft); }},
        {"v align", [](CLayoutOptions& o) { o.SetVAlign(Align::kVCenter); },
         [](CLayoutOptions& o) { o.SetVAlign(Align::kBottom); }},
        {"width", [](CLayoutOptions& o) { o.SetWidth(-1.0f); }, [](CLayoutOptions& o) { o.SetWidth(0.5f); }},
        {"height", [](CLayoutOptions& o) { o.SetHeight(-1.0f); }, [](CLayoutOptions& o) { o.SetHeight(0.5f); }},
        {"flex", [](CLayoutOptions& o) { o.SetFlex(0.0f); }, [](CLayoutOptions& o) { o.SetFlex(1.0f); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh options and a fresh counter for each case, so the expected counts run 0, 1, 1: no
        // change, a change, then the same value again.
        CLayoutOptions options;
        CFunctionCommand listener(nullptr);
        options.GetChangedEvent().Connect(&listener);
        c.setDefault(options);
        EXPECT_EQ(listener.GetRunCount(), 0);
        c.setOther(options);
        EXPECT_EQ(listener.GetRunCount(), 1);
        c.setOther(options);
        EXPECT_EQ(listener.GetRunCount(), 1);
    }
}

TEST(CLayoutOptionsTest, SettingAPositionMarksItSetEvenWithTheSameValue)
{
    CLayoutOptions options;
    CFunctionCommand listener(nullptr);
    options.GetChangedEvent().Connect(&listener);
    options.SetHPosition(0);
    // The value stays 0, but going from unset to set is itself a change and fires once.
    EXPECT_EQ(listener.GetRunCount(), 1);
    EXPECT_TRUE(options.IsHPositionSet());
    options.SetHPosition(0);
    EXPECT_EQ(listener.GetRunCount(), 1);
    options.SetVPosition(0);
    options.SetVPosition(0);
    // The counter is shared by both axes: one run for the horizontal position and one for the
    // vertical.
    EXPECT_EQ(listener.GetRunCount(), 2);
    options.SetVPosition(3);
    EXPECT_EQ(listener.GetRunCount(), 3);
}

TEST(CLayoutCellTest, MinimumWinsOverMaximum)
{
    CTestLeafCell cell;
    cell.SetMaxSize(C2DSize(10, 10));
    // The limits contradict each other on purpose: a size of 15 would be cut to 10 by the maximum,
    // and the minimum then lifts it to 20.
    cell.SetMinSize(C2DSize(20, 20));
    cell.SetSize(C2DSize(15, 15));
    EXPECT_EQ(cell.GetSize(), C2DSize(20, 20));
}

TEST(CLayoutCellTest, FixedDimensionsSkipNewSizesButNotTheirOwnValue)
{
    CTestLeafCell cell;
    cell.SetFixedWidth(30);
    // The fixed width ignores the 5 while the free height takes the 6.
    cell.SetSize(C2DSize(5, 6));
    EXPECT_EQ(cell.GetSize(), C2DSize(30, 6));

    CTestLeafCell limited;
    limited.SetMinSize(C2DSize(20, 20));
    // A fixed size is not raised to the minimum, so 4 by 5 stands against a minimum of 20 by 20.
    limited.SetFixedSize(C2DSize(4, 5));
    EXPECT_EQ(limited.GetSize(), C2DSize(4, 5));
}

TEST(CLayoutCellTest, WithoutAutoLayoutChangesWaitForTheNextLayout)
{
    CCountingGroupCell group(0, 0, 0, 0, 0, kHorizontal);
    auto* first = new CTestLeafCell(C2DSize(10, 10));
    auto* second = new CTestLeafCell(C2DSize(10, 10));
    group.AddCell(first, CLayoutOptions(), kOwned);
    group.AddCell(second, CLayoutOptions(), kOwned);
    group.Layout(C2DDoublePoint(0.0, 0.0));
    ASSERT_EQ(second->GetOrigin(), C2DDoublePoint(10.0, 0.0));
    const int arrangements = group.GetArrangeCount();

    // Neither setter arranges anything while auto layout is off, so the old origins must survive
    // both calls.
    group.SetOffset(C2DVector(3, 0));
    group.SetScaling(2.0);
    EXPECT_EQ(group.GetArrangeCount(), arrangements);
    EXPECT_EQ(first->GetOrigin(), C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(second->GetOrigin(), C2DDoublePoint(10.0, 0.0));

    group.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(first->GetOrigin(), C2DDoublePoint(3.0, 0.0));
    // The group's scaling applies to the child's position but not to the group's own offset: 3 + 2
    // * 10 = 23.
    EXPECT_EQ(second->GetOrigin(), C2DDoublePoint(23.0, 0.0));

    group.SetDisplay(false);
    // Hiding waits for the next pass as well; only that pass sends the children to (0, 0).
    EXPECT_EQ(second->GetOrigin(), C2DDoublePoint(23.0, 0.0));
    group.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(second->GetOrigin(), C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(second->GetPosition(), C2DPoint(0, 0));
}

TEST(CLayoutCellTest, EnablingAutoLayoutAtTheRootTurnsOnTheTreeAndWorksOnce)
{
    CCountingGroupCell root(0, 0, 0, 0, 0, kVertical);
    auto* middle = new CCountingGroupCell(0, 0, 0, 0, 0, kVertical);
    auto* leaf = new CTestLeafCell(C2DSize(4, 6));
    root.AddCell(middle, CLayoutOptions(), kOwned);
    middle->AddCell(leaf, CLayoutOptions(), kOwned);
    // Adding cells arranges nothing by itself, so the counts below belong to SetAutoLayout alone.
    EXPECT_EQ(root.GetArrangeCount(), 0);

    root.SetAutoLayout(true, true);
    EXPECT_TRUE(middle->IsAutoLayout());
    EXPECT_TRUE(leaf->IsAutoLayout());
    // One pass for the whole tree. If each level started its own layout as it was switched on, the
    // inner cells would be counted more than once.
    EXPECT_EQ(root.GetArrangeCount(), 1);
    EXPECT_EQ(middle->GetArrangeCount(), 1);
    EXPECT_EQ(leaf->GetArrangeCount(), 1);
    EXPECT_EQ(root.GetSize(), C2DSize(4, 6));
}

TEST(CLayoutCellTest, SilencedChangesAreReportedOnceAndUndoneOnesNotAtAll)
{
    CTestLeafCell cell;
    cell.SetSize(C2DSize(5, 5));
    CFunctionCommand sizeListener(nullptr);
    CFunctionCommand positionListener(nullptr);
    cell.GetSizeChangedEvent().Connect(&sizeListener);
    cell.GetPositionChangedEvent().Connect(&positionListener);

    // The call returns the previous state, which lets a caller silence a cell and put the old
    // setting back later.
    EXPECT_TRUE(cell.SetNotificationsEnabled(false));
    cell.SetSize(C2DSize(8, 8));
    cell.SetSize(C2DSize(9, 8));
    // Back at the size held when silencing began, so there is nothing to report for the size.
    cell.SetSize(C2DSize(5, 5));
    cell.Arrange(C2DDoublePoint(0.0, 0.0), C2DPoint(1, 0));
    cell.Arrange(C2DDoublePoint(0.0, 0.0), C2DPoint(2, 0));
    EXPECT_EQ(sizeListener.GetRunCount(), 0);
    EXPECT_EQ(positionListener.GetRunCount(), 0);

    EXPECT_FALSE(cell.SetNotificationsEnabled(true));
    EXPECT_EQ(sizeListener.GetRunCount(), 0);
    // Two moves, from 0 to 1 to 2, merge into one report because the cell ends up somewhere else
    // than it started.
    EXPECT_EQ(positionListener.GetRunCount(), 1);
}

TEST(CLayoutCellTest, RelativeWidthStaysWithTheParentWhenTheContentGrows)
{
    CGroupLayoutCell row(100, 0, 0, 0, 0, kHorizontal);
    row.SetAutoWidth(false);
    auto* child = new CTestLeafCell(C2DSize(10, 10));
    CLayoutOptions options;
    options.SetWidth(0.5f);
    row.AddCell(child, options, kOwned);
    row.Layout(C2DDoublePoint(0.0, 0.0));
    row.SetAutoLayout(true, true);
    // Half of the row's fixed width of 100, not the content width of 10.
    ASSERT_EQ(child->GetSize(), C2DSize(50, 10));

    child->SetContent(C2DSize(30, 20));
    // Only the height follows the content. Taking the new content width of 30 would undo the
    // relative width that the parent gave.
    EXPECT_EQ(child->GetSize(), C2DSize(50, 20));
    EXPECT_EQ(row.GetSize(), C2DSize(100, 20));
}

// root (column) > middle (column) > leaf, laid out with auto layout on.
class CRelayoutChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Middle = new CCountingGroupCell(0, 0, 0, 0, 0, kVertical);
        m_Leaf = new CTestLeafCell(C2DSize(10, 10));
        m_Root.AddCell(m_Middle, CLayoutOptions(), kOwned);
        m_Middle->AddCell(m_Leaf, CLayoutOptions(), kOwned);
        // Laid out away from (0, 0), so a later pass that restarted from zero would show in the
        // origins.
        m_Root.Layout(C2DDoublePoint(5.0, 7.0));
        m_Root.SetAutoLayout(true, true);
        // The baselines are taken last, because the calls above arrange the cells too.
        m_RootArrangements = m_Root.GetArrangeCount();
        m_MiddleArrangements = m_Middle->GetArrangeCount();
    }

    // Owns the tree: the root deletes the middle cell, which deletes the leaf, so the two raw
    // pointers below must not be deleted by a test.
    CCountingGroupCell m_Root{0, 0, 0, 0, 0, kVertical};
    CCountingGroupCell* m_Middle = nullptr;
    CTestLeafCell* m_Leaf = nullptr;
    int m_RootArrangements = 0;
    int m_MiddleArrangements = 0;
};

TEST_F(CRelayoutChainTest, ParentThatAbsorbsTheChangeIsTheOnlyOneArranged)
{
    m_Middle->SetExplicitSize(C2DSize(40, 40));
    m_Middle->SetAutoSize(false, false);
    // The two setters above have already caused passes of their own, so the baselines are taken
    // again.
    m_RootArrangements = m_Root.GetArrangeCount();
    m_MiddleArrangements = m_Middle->GetArrangeCount();

    m_Leaf->SetContent(C2DSize(20, 20));
    EXPECT_EQ(m_Root.GetArrangeCount(), m_RootArrangements);
    // The middle cell has to place its leaf anew, but it stays 40 by 40, so the climb ends there
    // and the root is not touched.
    EXPECT_EQ(m_Middle->GetArrangeCount(), m_MiddleArrangements + 1);
    EXPECT_EQ(m_Middle->GetSize(), C2DSize(40, 40));
}

TEST_F(CRelayoutChainTest, ChangeOfEverySizeRearrangesTheRootAtItsOrigin)
{
    m_Leaf->SetContent(C2DSize(20, 30));
    // Each level is arranged exactly once, though the size change passes through both.
    EXPECT_EQ(m_Root.GetArrangeCount(), m_RootArrangements + 1);
    EXPECT_EQ(m_Middle->GetArrangeCount(), m_MiddleArrangements + 1);
    EXPECT_EQ(m_Root.GetOrigin(), C2DDoublePoint(5.0, 7.0));
    EXPECT_EQ(m_Root.GetSize(), C2DSize(20, 30));
    EXPECT_EQ(m_Leaf->GetOrigin(), C2DDoublePoint(5.0, 7.0));
}

TEST_F(CRelayoutChainTest, DisplayChangeAlwaysInvalidatesTheParent)
{
    // A leaf of no size changes no size when it hides, yet its parent must know.
    m_Leaf->SetContent(C2DSize(0, 0));
    m_RootArrangements = m_Root.GetArrangeCount();
    m_MiddleArrangements = m_Middle->GetArrangeCount();

    m_Leaf->SetDisplay(false);
    EXPECT_EQ(m_Middle->GetArrangeCount(), m_MiddleArrangements + 1);
    m_Leaf->SetOffset(C2DVector(1, 1));
    // While hidden, the leaf's own changes no longer concern the parent: the count is still the
    // one from hiding it.
    EXPECT_EQ(m_Middle->GetArrangeCount(), m_MiddleArrangements + 1);
}

TEST(CBaseGroupLayoutCellTest, ScaledSizesRoundHalfAwayFromZero)
{
    struct SCase
    {
        double scaling;
        C2DSize size;
        C2DSize scaled;
    };
    // 3 * 0.5 = 1.5 becomes 2 and -1.5 becomes -2. Plain truncation would give 1 and -1, and
    // rounding halves up would turn -1.5 into -1.
    const SCase cases[] = {
        {0.5, C2DSize(3, -3), C2DSize(2, -2)},
        {1.5, C2DSize(1, 2), C2DSize(2, 3)},
        {0.25, C2DSize(1, -1), C2DSize(0, 0)},
    };
    for (const SCase& c : cases)
    {
        CTestLeafCell cell;
        cell.SetScaling(c.scaling);
        cell.SetSize(c.size);
        EXPECT_EQ(CBaseGroupLayoutCell::GetScaledSize(&cell), c.scaled) << c.scaling;
    }
    EXPECT_EQ(CBaseGroupLayoutCell::GetScaledSize(nullptr), C2DSize(0, 0));

    CTestLeafCell cell;
    cell.SetScaling(2.0);
    // The inverse direction divides by the scaling: 3 / 2 = 1.5 gives 2, with the same rounding.
    CBaseGroupLayoutCell::SetScaledSize(&cell, C2DSize(3, -3));
    EXPECT_EQ(cell.GetSize(), C2DSize(2, -2));
    for (const double notPositive : {0.0, -1.0})
    {
        // Starts from a size other than zero, so the check proves that a scaling of zero or less
        // writes an empty size instead of leaving the old one.
        cell.SetSize(C2DSize(5, 5));
        cell.SetScaling(notPositive);
        CBaseGroupLayoutCell::SetScaledSize(&cell, C2DSize(8, 8));
        EXPECT_EQ(cell.GetSize(), C2DSize(0, 0)) << notPositive;
    }
    CBaseGroupLayoutCell::SetScaledSize(nullptr, C2DSize(1, 1));
}

TEST(CBaseGroupLayoutCellTest, ChildOriginScalesWithoutRounding)
{
    CGroupLayoutCell group(0, 0, 5, 0, 0, kHorizontal);
    group.SetOffset(C2DVector(1, 0));
    // Margin, offset and position are added before scaling: 10 + (5 + 1 + 3) * 2 = 28 across and
    // 20 + 4 * 2 = 28 down. At 1.5 the x stays a fraction, 23.5.
    EXPECT_EQ(group.ChildOrigin(C2DDoublePoint(10.0, 20.0), C2DPoint(3, 4), 2.0), C2DDoublePoint(28.0, 28.0));
    EXPECT_EQ(group.ChildOrigin(C2DDoublePoint(10.0, 20.0), C2DPoint(3, 4), 1.5), C2DDoublePoint(23.5, 26.0));

    // The offset is in the group's own units: only the ancestors' scaling applies to it.
    group.SetScaling(2.0);
    // The 4.0 passed in already includes the group's own 2.0, so the margin gives 5 * 4 = 20 and
    // the offset 1 * (4 / 2) = 2.
    EXPECT_EQ(group.ChildOrigin(C2DDoublePoint(0.0, 0.0), C2DPoint(0, 0), 4.0), C2DDoublePoint(22.0, 0.0));
}

} // namespace
