/*
 * Checks how a table cell derives column widths and row heights, shares out free space, and keeps
 * track of its rows and cells. Cells go into the current row, so a row has to be added before its
 * cells; a shared helper does this for rows of plain leaves. Most expectations are exact pixel
 * sums taken after Layout, which is called by hand unless a test turns on auto layout. The
 * remaining tests follow the insertion points and make sure that a borrowed cell keeps no link to
 * a table that has dropped it.
 */
#include "Layout/TestLayoutCells.h"
#include "Morvane/Layout/CTableLayoutCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Morvane::Core;
using namespace Morvane::Layout;
using Morvane::Tests::CTestLeafCell;

namespace
{

using CRowOptions = CTableLayoutCell::CRowOptions;

// Adds a row of owned leaves with the given sizes.
std::vector<CTestLeafCell*> AddRowOfLeaves(CTableLayoutCell& table, const std::vector<C2DSize>& sizes,
                                           const CRowOptions& options = CRowOptions())
{
    // The new row becomes the current one, which is where the cells below land. An empty list of
    // sizes leaves an empty row behind.
    table.AddRow(&options);
    std::vector<CTestLeafCell*> leaves;
    for (const C2DSize& size : sizes)
    {
        leaves.push_back(new CTestLeafCell(size));
        table.AddCell(leaves.back(), CLayoutOptions(), kOwned);
    }
    // The table owns the leaves, so a pointer returned here ends with the removal of its leaf or
    // with the table.
    return leaves;
}

TEST(CTableLayoutCellTest, ColumnsAreAsWideAsTheirWidestDisplayedCell)
{
    CTableLayoutCell table(0, 0, 0, 0, 4, 0);
    const auto first = AddRowOfLeaves(table, {C2DSize(10, 5), C2DSize(30, 5)});
    const auto second = AddRowOfLeaves(table, {C2DSize(20, 5), C2DSize(5, 5)});
    table.Layout(C2DDoublePoint(0.0, 0.0));
    // The wider cell of each column decides: 20 over 10, and 30 over 5. With the spacing of 4 the
    // table is 20 + 4 + 30 = 54 wide.
    EXPECT_EQ(table.GetColumnWidths(), (std::vector<int>{20, 30}));
    EXPECT_EQ(table.GetSize().GetWidth(), 54);
    EXPECT_EQ(first[1]->GetOrigin(), C2DDoublePoint(24.0, 0.0));

    // A hidden cell takes no column: the 30 wide cell falls into column 0.
    first[0]->SetDisplay(false);
    // Auto layout is off, so hiding the cell has moved nothing yet; the new columns appear with
    // the Layout call.
    table.Invalidate();
    table.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(table.GetColumnWidths(), (std::vector<int>{30, 5}));
    EXPECT_EQ(first[1]->GetOrigin(), C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(first[0]->GetOrigin(), C2DDoublePoint(0.0, 0.0));
    // Column 0 is now 30 wide: 30 + 4 = 34.
    EXPECT_EQ(second[1]->GetOrigin(), C2DDoublePoint(34.0, 5.0));
}

TEST(CTableLayoutCellTest, FixedAndRelativeRowHeights)
{
    CTableLayoutCell table(0, 100, 0, 0, 0, 0);
    table.SetAutoHeight(false);
    // The row options are a fraction of the table's height, a fixed height in pixels and a flex;
    // -1 leaves the first or second unused.
    AddRowOfLeaves(table, {C2DSize(10, 10)}, CRowOptions(-1.0, 25, 0.0));
    const auto relative = AddRowOfLeaves(table, {C2DSize(10, 10)}, CRowOptions(0.5, -1, 0.0));
    const auto plain = AddRowOfLeaves(table, {C2DSize(10, 10)});

    table.UpdateLayout();
    // The relative row adds nothing, as its height depends on the table's and not the other way
    // round: 25 + 0 + 10 = 35.
    EXPECT_EQ(table.GetContentSize().GetHeight(), 35);

    table.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(table.GetRowHeights(), (std::vector<int>{25, 50, 10}));
    // The row is half of 100, and the leaf is centred in it: (50 - 10) / 2 = 20 below the row's
    // top at 25.
    EXPECT_EQ(relative[0]->GetOrigin(), C2DDoublePoint(0.0, 25.0 + 20.0));
    EXPECT_EQ(relative[0]->GetPosition(), C2DPoint(0, 20));
    EXPECT_EQ(plain[0]->GetOrigin(), C2DDoublePoint(0.0, 75.0));
}

TEST(CTableLayoutCellTest, RowFlexCarriesTheRoundingToTheNextRow)
{
    CTableLayoutCell table(0, 27, 0, 0, 0, 0);
    table.SetAutoHeight(false);
    AddRowOfLeaves(table, {C2DSize(10, 10)}, CRowOptions(-1.0, -1, 1.0));
    const auto second = AddRowOfLeaves(table, {C2DSize(10, 10)}, CRowOptions(-1.0, -1, 1.0));
    table.Layout(C2DDoublePoint(0.0, 0.0));
    // The 7 free pixels are worth 3.5 per row. The first is rounded up to 4 and the difference is
    // carried over, which leaves 3 for the second, so the heights add up to exactly 27.
    EXPECT_EQ(table.GetRowHeights(), (std::vector<int>{14, 13}));
    // Centred in its 13 high row.
    EXPECT_EQ(second[0]->GetOrigin(), C2DDoublePoint(0.0, 15.0));
}

TEST(CTableLayoutCellTest, CellFlexIsMeasuredAgainstTheLargestFlexOfItsColumn)
{
    CTableLayoutCell table(30, 0, 0, 0, 0, 0);
    table.SetAutoWidth(false);
    table.AddRow(nullptr);
    auto* wide = new CTestLeafCell(C2DSize(20, 10));
    CLayoutOptions options;
    options.SetFlex(2.0f);
    table.AddCell(wide, options, kOwned);
    table.AddRow(nullptr);
    auto* narrow = new CTestLeafCell(C2DSize(10, 10));
    // The same options object is used again, so the wide cell must keep the flex of 2 it was added
    // with. If it followed this change, the largest flex of the column would drop to 1.
    options.SetFlex(1.0f);
    table.AddCell(narrow, options, kOwned);
    table.Layout(C2DDoublePoint(0.0, 0.0));

    // 10 free pixels over a column flex of 2: half the column (10) plus a share of 5.
    EXPECT_EQ(narrow->GetSize(), C2DSize(15, 10));
    EXPECT_EQ(wide->GetSize(), C2DSize(30, 10));
}

TEST(CTableLayoutCellTest, RowsAndCellsFollowTheInsertionPoints)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    // A local: if the table deleted the cell it refuses below, the test would free stack memory.
    CTestLeafCell orphan;
    EXPECT_EQ(table.AddCell(&orphan, CLayoutOptions(), kBorrowed), nullptr);
    // A cell the table does not take stays its caller's, even one handed over as owned.
    EXPECT_EQ(table.AddCell(&orphan, CLayoutOptions(), kOwned), nullptr);
    EXPECT_EQ(table.GetCurrentRow(), nullptr);
    EXPECT_EQ(table.GetInsertionCell(), nullptr);

    ITableLayoutRow* first = table.AddRow(nullptr);
    auto* a = new CTestLeafCell(C2DSize(1, 1));
    auto* b = new CTestLeafCell(C2DSize(2, 1));
    table.AddCell(a, CLayoutOptions(), kOwned);
    ITableLayoutRow* second = table.AddRow(nullptr);
    EXPECT_EQ(table.GetCurrentRow(), second);
    // The insertion cell is looked up in the current row, and the new row is still empty.
    EXPECT_EQ(table.GetInsertionCell(), nullptr);
    EXPECT_EQ(table.AddCell(nullptr, CLayoutOptions(), kOwned), nullptr);

    // Back to the first row: cells go to its end.
    table.SetCurrentRow(first);
    EXPECT_EQ(table.GetInsertionCell(), a);
    table.AddCell(b, CLayoutOptions(), kOwned);
    // The first row now holds two cells and the second none; the longest row counts.
    EXPECT_EQ(table.GetColumnCount(), 2);

    // Null inserts at the start of the current row.
    auto* c = new CTestLeafCell(C2DSize(4, 1));
    table.SetInsertionPoint(nullptr);
    table.AddCell(c, CLayoutOptions(), kOwned);
    table.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(c->GetOrigin().GetX(), 0.0);
    // The distinct widths reveal the order c, a, b: 4 for a, then 4 + 1 = 5 for b.
    EXPECT_EQ(a->GetOrigin().GetX(), 4.0);
    EXPECT_EQ(b->GetOrigin().GetX(), 5.0);

    // A cell of another row makes that row current, inserting after the cell.
    table.SetCurrentRow(second);
    table.SetInsertionPoint(a);
    EXPECT_EQ(table.GetCurrentRow(), first);
    EXPECT_EQ(table.GetInsertionCell(), a);

    // A row added now goes just after the current row, before the second one.
    ITableLayoutRow* middle = table.AddRow(nullptr);
    table.AddCell(new CTestLeafCell(C2DSize(1, 7)), CLayoutOptions(), kOwned);
    table.SetCurrentRow(second);
    table.AddCell(new CTestLeafCell(C2DSize(1, 9)), CLayoutOptions(), kOwned);
    table.Layout(C2DDoublePoint(0.0, 0.0));
    // The one cell in each added row has its own height, so the list shows the order of the rows:
    // first, middle, second.
    EXPECT_EQ(table.GetRowHeights(), (std::vector<int>{1, 7, 9}));

    // Removing a row moves the row insertion point to the end.
    table.RemoveRow(middle);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetCurrentRow(), second);
    // For rows null stands for the end, unlike the null insertion cell, which stands for the start
    // of a row.
    table.SetCurrentRow(nullptr);
    EXPECT_EQ(table.GetCurrentRow(), second);
}

TEST(CTableLayoutCellTest, ColumnCountFollowsTheRemainingWidestRow)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    const auto wide = AddRowOfLeaves(table, {C2DSize(1, 1), C2DSize(1, 1), C2DSize(1, 1)});
    AddRowOfLeaves(table, {C2DSize(1, 1), C2DSize(1, 1)});
    EXPECT_EQ(table.GetColumnCount(), 3);
    // The count has to be worked out again from the rows that remain; a stored maximum would stay
    // at 3. The removed leaf is deleted, so its pointer must not be used after this.
    table.RemoveCell(wide[2], true);
    EXPECT_EQ(table.GetColumnCount(), 2);

    CTableLayoutCell single(0, 0, 0, 0, 0, 0);
    const auto only = AddRowOfLeaves(single, {C2DSize(1, 1)});
    // An empty row stays behind, so the count must fall to 0 although the table still has a row.
    AddRowOfLeaves(single, {});
    single.RemoveCell(only[0], true);
    EXPECT_EQ(single.GetColumnCount(), 0);
}

TEST(CTableLayoutCellTest, EmptyTableKeepsItsContentSizeAndPlacesNothing)
{
    CTableLayoutCell table(0, 0, 3, 3, 0, 0);
    const auto leaves = AddRowOfLeaves(table, {C2DSize(10, 10)});
    table.Layout(C2DDoublePoint(0.0, 0.0));
    // A leaf of 10 plus a margin of 3 on both sides.
    ASSERT_EQ(table.GetContentSize(), C2DSize(16, 16));

    table.RemoveCell(leaves[0], true);
    // Rows without cells do not count as content, so the next pass keeps the last content size
    // instead of shrinking to the margins.
    AddRowOfLeaves(table, {});
    table.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(table.GetContentSize(), C2DSize(16, 16));
    EXPECT_EQ(table.GetSize(), C2DSize(16, 16));

    table.Clear();
    table.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetContentSize(), C2DSize(16, 16));
}

// A cell that the table does not own outlives its element: it must not keep pointing at the table
// or at the element's options.
TEST(CTableLayoutCellTest, SurvivingCellForgetsItsTable)
{
    // The ways a table can let go of a cell. The last one does nothing in the switch and leaves
    // the work to the reset after it.
    enum EDrop
    {
        kRemoveCell,
        kClear,
        kRemoveRow,
        kRowRemovesItself,
        kDeleteTable
    };
    for (const EDrop drop : {kRemoveCell, kClear, kRemoveRow, kRowRemovesItself, kDeleteTable})
    {
        SCOPED_TRACE(drop);
        CTestLeafCell cell(C2DSize(4, 4));
        auto table = std::make_unique<CTableLayoutCell>(0, 0, 0, 0, 0, 0);
        ITableLayoutRow* row = table->AddRow(nullptr);
        table->AddCell(&cell, CLayoutOptions(), kBorrowed);
        table->Layout(C2DDoublePoint(0.0, 0.0));
        table->SetAutoLayout(true, true);
        switch (drop)
        {
        case kRemoveCell:
            // The request to delete applies to owned cells only; this one is borrowed and lives on
            // the stack.
            table->RemoveCell(&cell, true);
            break;
        case kClear:
            table->Clear();
            break;
        case kRemoveRow:
            table->RemoveRow(row);
            break;
        case kRowRemovesItself:
            // The same removal started from the row itself. The row pointer must not be used
            // afterwards.
            row->Remove();
            break;
        case kDeleteTable:
            break;
        }
        table.reset();

        EXPECT_FALSE(cell.HasParent());
        // Auto layout was on, so both calls would head straight for the table or the old options
        // if the cell still pointed at them.
        cell.SetContent(C2DSize(6, 6));
        cell.SetDisplay(false);
        EXPECT_EQ(cell.GetSize(), C2DSize(6, 6));
    }
}

TEST(CTableLayoutCellTest, OptionChangesRelayoutTheTable)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    table.AddRow(nullptr);
    auto* leaf = new CTestLeafCell(C2DSize(4, 4));
    // Comes first and is 10 high, which gives the row spare height; in a row of its own height the
    // second leaf could not show its alignment.
    table.AddCell(new CTestLeafCell(C2DSize(4, 10)), CLayoutOptions(), kOwned);
    ILayoutOptions* options = table.AddCell(leaf, CLayoutOptions(), kOwned);
    table.Layout(C2DDoublePoint(0.0, 0.0));
    table.SetAutoLayout(true, true);
    // Centred by default: (10 - 4) / 2 = 3.
    ASSERT_EQ(leaf->GetOrigin(), C2DDoublePoint(4.0, 3.0));

    options->SetVAlign(Align::kBottom);
    // The change through the returned options moves the leaf without a Layout call, to 10 - 4 = 6.
    EXPECT_EQ(leaf->GetOrigin(), C2DDoublePoint(4.0, 6.0));
}

} // namespace
