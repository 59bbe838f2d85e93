/*
 * Checks how a group cell sizes and places its children as a column, row or stack, and what
 * becomes of the children it owns or borrows. A table of cases feeds one parameterized test, which
 * builds a group, fills it with leaves, lays it out at (0, 0) and compares the results. The tests
 * after it cover hiding, the insertion point, live options, size events, clearing and detaching.
 * Where a leaf is made with new and handed over as kOwned, the test's raw pointer is usable only
 * while the group lives and holds that leaf.
 */
#include "Layout/TestLayoutCells.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Morvane::Core;
using namespace Morvane::Layout;
using Morvane::Tests::CCountingGroupCell;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestLeafCell;

namespace
{

// Marks a child without an h position. Zero cannot serve, since 0 is a position a child may really
// have; a case that needs exactly -1000 cannot be written.
constexpr int kUnset = -1000;

struct SChild
{
    C2DSize content;
    float flex = 0.0f;
    // A fraction of the group's width, not pixels: 0.5 in a group 101 wide gives 50. The default
    // of -1 keeps the child's own width.
    float width = -1.0f;
    int hPosition = kUnset;
    Align::EHAlign hAlign = Align::kHCenter;
};

struct SGroupCase
{
    // Also becomes the test's name once punctuation is replaced, so two cases must differ in more
    // than punctuation.
    const char* name;
    ELayoutType type;
    int hMargin, vMargin, spacing;
    // A negative dimension follows the content.
    C2DSize explicitSize;
    std::vector<SChild> children;
    C2DSize size;
    // Where each child lands, from the group's top-left corner, and its size after the pass.
    std::vector<C2DPoint> origins;
    // May stay empty, and then the case checks no child sizes.
    std::vector<C2DSize> sizes;
    // The members from here on have defaults, so a case can stop before them. Cases are filled in
    // by position: a member inserted higher up would shift the values of each row.
    bool flip = false;
    bool reflow = false;
    double spacingFlex = 0.0;
    Align::EVAlign internalVAlign = Align::kTop;
};

// The first column is 2 + 10 + 5 + 20 + 2 = 39 high. Flex 1 and 2 over 10 free pixels are worth
// 3.33 and 6.67: the first child gets 3, the rest carries over and the second gets 7. With spacing
// flex, 44 - 30 - 4 = 10 free pixels go to two gaps, making each 2 + 5 = 7. The reflow column is 4
// + 10 + 4 + 15 + 4 = 37 wide and the reflow row 3 + 10 + 3 + 15 + 3 = 34 high.
const SGroupCase kGroupCases[] = {
    {"column with spacing and margins", kVertical, 0, 2, 5, C2DSize(-1, -1),
     {{C2DSize(10, 10)}, {C2DSize(10, 20)}}, C2DSize(10, 39), {C2DPoint(0, 2), C2DPoint(0, 17)}, {}},
    // 61 free pixels: half of them truncates to 30.
    {"column centred in its height", kVertical, 0, 2, 5, C2DSize(-1, 100),
     {{C2DSize(10, 10)}, {C2DSize(10, 20)}}, C2DSize(10, 100), {C2DPoint(0, 32), C2DPoint(0, 47)}, {},
     false, false, 0.0, Align::kVCenter},
    {"flex 1 and 2 share 10 pixels with carry", kVertical, 0, 0, 0, C2DSize(-1, 30),
     {{C2DSize(10, 10), 1.0f}, {C2DSize(10, 10), 2.0f}}, C2DSize(10, 30), {C2DPoint(0, 0), C2DPoint(0, 13)},
     {C2DSize(10, 13), C2DSize(10, 17)}},
    {"negative free space shrinks flexible children", kVertical, 0, 0, 0, C2DSize(-1, 10),
     {{C2DSize(10, 10), 1.0f}, {C2DSize(10, 10), 1.0f}}, C2DSize(10, 10), {C2DPoint(0, 0), C2DPoint(0, 5)},
     {C2DSize(10, 5), C2DSize(10, 5)}},
    {"relative width truncates", kHorizontal, 0, 0, 0, C2DSize(101, -1), {{C2DSize(10, 10), 0.0f, 0.5f}},
     C2DSize(101, 10), {C2DPoint(0, 0)}, {C2DSize(50, 10)}},
    {"spacing flex alone spreads the free space over the gaps", kHorizontal, 0, 0, 2, C2DSize(44, -1),
     {{C2DSize(10, 10)}, {C2DSize(10, 10)}, {C2DSize(10, 10)}}, C2DSize(44, 10),
     {C2DPoint(0, 0), C2DPoint(17, 0), C2DPoint(34, 0)}, {}, false, false, 1.0},
    {"flip places the last child first", kHorizontal, 0, 0, 0, C2DSize(-1, -1),
     {{C2DSize(10, 10)}, {C2DSize(20, 10)}}, C2DSize(30, 10), {C2DPoint(20, 0), C2DPoint(0, 0)}, {}, true},
    // The carry follows the visiting order: the last child, visited first, gets the larger share.
    {"flip with flex", kVertical, 0, 0, 0, C2DSize(-1, 25),
     {{C2DSize(10, 10), 1.0f}, {C2DSize(10, 10), 1.0f}}, C2DSize(10, 25), {C2DPoint(0, 13), C2DPoint(0, 0)},
     {C2DSize(10, 12), C2DSize(10, 13)}, true},
    {"stack child at an h position ignores its alignment", kStack, 3, 0, 0, C2DSize(-1, -1),
     {{C2DSize(10, 10), 0.0f, -1.0f, 7, Align::kRight}}, C2DSize(20, 10), {C2DPoint(7, 0)}, {}},
    // Inner height 50: the third child starts a second column, mh (4) away from the first.
    {"reflow column", kVertical, 4, 0, 0, C2DSize(-1, 50),
     {{C2DSize(10, 20)}, {C2DSize(10, 20)}, {C2DSize(15, 20)}}, C2DSize(37, 50),
     {C2DPoint(4, 0), C2DPoint(4, 20), C2DPoint(18, 0)}, {}, false, true},
    {"reflow row", kHorizontal, 0, 3, 0, C2DSize(50, -1),
     {{C2DSize(20, 10)}, {C2DSize(20, 10)}, {C2DSize(20, 15)}}, C2DSize(50, 34),
     {C2DPoint(0, 3), C2DPoint(20, 3), C2DPoint(0, 16)}, {}, false, true},
};

class CGroupLayoutCasesTest : public ::testing::TestWithParam<SGroupCase>
{
};

TEST_P(CGroupLayoutCasesTest, PlacesAndSizesTheChildren)
{
    const SGroupCase& c = GetParam();
    CGroupLayoutCell group(c.explicitSize, c.hMargin, c.vMargin, c.spacing, c.type);
    // A negative explicit dimension turns on auto size for that dimension alone, so a column can
    // follow its content in width while its height stays at 100.
    group.SetAutoSize(c.explicitSize.GetWidth() < 0, c.explicitSize.GetHeight() < 0);
    group.SetFlip(c.flip);
    group.SetReflow(c.reflow);
    group.SetSpacingFlex(c.spacingFlex);
    group.SetInternalVAlign(c.internalVAlign);
    std::vector<CTestLeafCell*> leaves;
    for (const SChild& child : c.children)
    {
        CLayoutOptions options;
        options.SetFlex(child.flex);
        options.SetWidth(child.width);
        options.SetHAlign(child.hAlign);
        // Setting a position marks it as set whatever its value, so the call has to be skipped for
        // children that leave it out.
        if (child.hPosition != kUnset)
        {
            options.SetHPosition(child.hPosition);
        }
        leaves.push_back(new CTestLeafCell(child.content));
        group.AddCell(leaves.back(), options, kOwned);
    }

    group.Layout(C2DDoublePoint(0.0, 0.0));

    EXPECT_EQ(group.GetSize(), c.size);
    // The bound comes from the case, not from the leaves, so a case must not list more origins
    // than children.
    for (size_t i = 0; i < c.origins.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(leaves[i]->GetOrigin(), C2DDoublePoint(c.origins[i].GetX(), c.origins[i].GetY()));
        // A position is counted from inside the margins while an origin includes them. The two
        // differ by just the margins here because the group lies at (0, 0) without offset or
        // scaling: the stack child has origin 7 and position 7 - 3 = 4.
        EXPECT_EQ(leaves[i]->GetPosition(),
                  C2DPoint(c.origins[i].GetX() - c.hMargin, c.origins[i].GetY() - c.vMargin));
    }
    for (size_t i = 0; i < c.sizes.size(); ++i)
    {
        EXPECT_EQ(leaves[i]->GetSize(), c.sizes[i]) << i;
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the generator
// turns "flip with flex" into "flip_with_flex".
INSTANTIATE_TEST_SUITE_P(Examples, CGroupLayoutCasesTest, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<SGroupCase>& info) {
                             std::string name = info.param.name;
                             for (char& character : name)
                             {
                                 // The cast matters because std::isalnum is undefined for a
                                 // negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(character)))
                                 {
                                     character = '_';
                                 }
                             }
                             return name;
                         });

TEST(CGroupLayoutCellTest, HiddenGroupSendsChildrenToTheOriginAndKeepsItsOwn)
{
    CCountingGroupCell group(0, 0, 2, 2, 0, kVertical);
    auto* leaf = new CTestLeafCell(C2DSize(5, 5));
    group.AddCell(leaf, CLayoutOptions(), kOwned);
    group.Layout(C2DDoublePoint(3.0, 4.0));
    // The margins of 2 are added to the layout point: (3 + 2, 4 + 2).
    ASSERT_EQ(leaf->GetOrigin(), C2DDoublePoint(5.0, 6.0));

    group.SetDisplay(false);
    // A different point than before, so that the last check can tell an origin that was kept from
    // one that was set again.
    group.Layout(C2DDoublePoint(9.0, 9.0));
    EXPECT_EQ(leaf->GetOrigin(), C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(leaf->GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(group.GetOrigin(), C2DDoublePoint(3.0, 4.0));
}

// Who owns a child is said by its type: a number or a flag no longer compiles.
template <class TOwnershipArgument>
constexpr bool kAddsWith = requires(IGroupLayoutCell& group, ILayoutCell* cell, TOwnershipArgument ownership)
{
    // Checked for validity but never run. As it depends on the template parameter, an ill-formed
    // call makes the constant false instead of stopping the build.
    group.AddCell(cell, CLayoutOptions(), ownership);
};
static_assert(kAddsWith<Ownership>);
static_assert(!kAddsWith<int> && !kAddsWith<bool>);

TEST(CGroupLayoutCellTest, InsertionPointOrdersTheAddedCells)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, kHorizontal);
    EXPECT_EQ(group.GetInsertionCell(), nullptr);
    EXPECT_EQ(group.AddCell(nullptr, CLayoutOptions(), kOwned), nullptr);
    // The widths are powers of two, so an x coordinate tells exactly which cells lie to the left.
    auto* a = new CTestLeafCell(C2DSize(1, 1));
    auto* b = new CTestLeafCell(C2DSize(2, 1));
    auto* c = new CTestLeafCell(C2DSize(4, 1));
    auto* d = new CTestLeafCell(C2DSize(8, 1));
    group.AddCell(a, CLayoutOptions(), kOwned);
    EXPECT_EQ(group.GetInsertionCell(), a);

    // Null means the start of the group. Each added cell then becomes the new insertion point,
    // which keeps b before c.
    group.SetInsertionPoint(nullptr);
    EXPECT_EQ(group.GetInsertionCell(), nullptr);
    group.AddCell(b, CLayoutOptions(), kOwned);
    group.AddCell(c, CLayoutOptions(), kOwned);
    EXPECT_EQ(group.GetInsertionCell(), c);
    // b, c, a
    group.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(b->GetOrigin().GetX(), 0.0);
    EXPECT_EQ(c->GetOrigin().GetX(), 2.0);
    EXPECT_EQ(a->GetOrigin().GetX(), 6.0);

    // Removing anything, even a cell the group does not hold, puts the point back at the end.
    group.SetInsertionPoint(b);
    CTestLeafCell stranger;
    // The stranger is a local, so the request to delete must have no effect on a cell the group
    // does not hold.
    group.RemoveCell(&stranger, true);
    EXPECT_EQ(group.GetInsertionCell(), a);
    group.AddCell(d, CLayoutOptions(), kOwned);
    group.Layout(C2DDoublePoint(0.0, 0.0));
    // After b, c and a: 2 + 4 + 1 = 7.
    EXPECT_EQ(d->GetOrigin().GetX(), 7.0);

    // A cell the group does not hold leaves the point at the end, where d is.
    group.SetInsertionPoint(&stranger);
    EXPECT_EQ(group.GetInsertionCell(), d);
}

TEST(CGroupLayoutCellTest, OptionChangesRelayoutTheGroup)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
    auto* first = new CTestLeafCell(C2DSize(10, 10));
    auto* second = new CTestLeafCell(C2DSize(10, 10));
    row.AddCell(first, CLayoutOptions(), kOwned);
    // The returned options are the ones the group listens to; the object passed in is only a
    // source of values.
    ILayoutOptions* options = row.AddCell(second, CLayoutOptions(), kOwned);
    row.Layout(C2DDoublePoint(0.0, 0.0));
    row.SetAutoLayout(true, true);

    // With auto layout on, the change alone triggers the pass. The row then ends at 30 + 10 = 40.
    options->SetHPosition(30);
    EXPECT_EQ(second->GetOrigin().GetX(), 30.0);
    EXPECT_EQ(row.GetSize(), C2DSize(40, 10));
}

TEST(CGroupLayoutCellTest, ChildReportsOneSizeChangePerArrangement)
{
    CGroupLayoutCell row(100, 0, 0, 0, 0, kHorizontal);
    row.SetAutoWidth(false);
    auto* child = new CTestLeafCell(C2DSize(10, 10));
    CLayoutOptions options;
    options.SetWidth(0.5f);
    options.SetFlex(1.0f);
    row.AddCell(child, options, kOwned);
    row.UpdateLayout();
    // Connected after UpdateLayout, so the count covers Arrange alone. A command without a
    // function serves as a plain counter.
    CFunctionCommand sizeListener(nullptr);
    child->GetSizeChangedEvent().Connect(&sizeListener);

    // The relative width and then the flex share both resize the child.
    row.Arrange(C2DDoublePoint(0.0, 0.0), C2DPoint(0, 0));
    // Half of 100 makes the child 50 wide, and flex then adds the 50 pixels still free.
    EXPECT_EQ(child->GetSize(), C2DSize(100, 10));
    EXPECT_EQ(sizeListener.GetRunCount(), 1);
}

TEST(CGroupLayoutCellTest, ClearEmptiesTheSubtreeAndDeletesOwnedChildren)
{
    CGroupLayoutCell root(0, 0, 0, 0, 0, kVertical);
    auto* inner = new CGroupLayoutCell(0, 0, 0, 0, 0, kHorizontal);
    CTestLeafCell kept(C2DSize(3, 3));
    inner->AddCell(new CTestLeafCell(C2DSize(5, 5)), CLayoutOptions(), kOwned);
    inner->AddCell(&kept, CLayoutOptions(), kBorrowed);
    // Clearing the inner group re-lays it out and climbs back to the root, after the leaf before it
    // is already gone.
    root.AddCell(new CTestLeafCell(C2DSize(7, 7)), CLayoutOptions(), kOwned);
    root.AddCell(inner, CLayoutOptions(), kOwned);
    root.Layout(C2DDoublePoint(0.0, 0.0));
    root.SetAutoLayout(true, true);

    root.Clear();
    EXPECT_EQ(root.GetSize(), C2DSize(0, 0));
    // Clear goes down to borrowed cells too, but only lets go of them. As a local declared after
    // root, kept is destroyed first, so root must not hold it by then.
    EXPECT_EQ(kept.GetClearCount(), 1);
    EXPECT_FALSE(kept.HasParent());
}

// A child that the group does not own outlives its element: it must not keep pointing at the group
// or at the element's options.
TEST(CGroupLayoutCellTest, SurvivingChildForgetsItsGroup)
{
    enum EDrop
    {
        kRemove,
        kRemoveOwnedWithoutDeleting,
        kClear,
        kDeleteGroup
    };
    for (const EDrop drop : {kRemove, kRemoveOwnedWithoutDeleting, kClear, kDeleteGroup})
    {
        SCOPED_TRACE(drop);
        CTestLeafCell child(C2DSize(4, 4));
        auto group = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, 0, kVertical);
        // The child is a local even when handed over as kOwned, so that case works only because
        // RemoveCell is told not to delete it.
        group->AddCell(&child, CLayoutOptions(), drop == kRemoveOwnedWithoutDeleting ? kOwned : kBorrowed);
        group->Layout(C2DDoublePoint(0.0, 0.0));
        group->SetAutoLayout(true, true);
        switch (drop)
        {
        case kRemove:
        case kRemoveOwnedWithoutDeleting:
            group->RemoveCell(&child, false);
            break;
        case kClear:
            group->Clear();
            break;
        // Nothing to do here: the reset below destroys the group while it still holds the child.
        case kDeleteGroup:
            break;
        }
        group.reset();

        EXPECT_FALSE(child.HasParent());
        // With auto layout on, these calls would reach for the parent and the options at once, and
        // by now both are gone.
        child.SetContent(C2DSize(6, 6));
        child.SetDisplay(false);
        child.DetachFromParent();
        EXPECT_EQ(child.GetSize(), C2DSize(6, 6));
    }
}

TEST(CGroupLayoutCellTest, DetachFromParentLeavesTheGroup)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
    CTestLeafCell child(C2DSize(4, 4));
    row.AddCell(new CTestLeafCell(C2DSize(2, 2)), CLayoutOptions(), kOwned);
    // Handed over as owned although it is a local: detaching must also end the ownership, or the
    // row would delete it.
    row.AddCell(&child, CLayoutOptions(), kOwned);
    row.Layout(C2DDoublePoint(0.0, 0.0));
    row.SetAutoLayout(true, true);

    child.DetachFromParent();
    EXPECT_FALSE(child.HasParent());
    // Auto layout closes the gap at once, from 2 + 4 = 6 wide down to 2.
    EXPECT_EQ(row.GetSize(), C2DSize(2, 2));
}

} // namespace
