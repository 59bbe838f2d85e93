/*
 * Lays out child cells as a table in two phases. ComputeContentSize measures the children into
 * column widths and row heights and derives the content size; Arrange then resolves relative
 * sizes, shares the free space by flex and gives each displayed child its place. Both phases use
 * m_ColumnWidths and m_RowHeights, whose lengths must match the column and row counts before they
 * are indexed. Edits work at two insertion points, one in the row list and one among the current
 * row's cells, and those that change the content call Invalidate so that the table is measured
 * again.
 */
#include "Morvane/Layout/CTableLayoutCell.h"

#include <algorithm>
#include <utility>

namespace Morvane::Layout
{

namespace
{

// Offset inside a box of extent outer for a cell of extent inner; 0, 1, 2 are the start, the centre
// and the end of either direction.
int OffsetInBox(int align, int outer, int inner)
{
    switch (align)
    {
    case 1:
        // With outer 100 and inner 40 the centre gives 30 and the end 60. A cell larger than its
        // box gets a negative offset: outer 50 and inner 70 give -10, so it sticks out on both
        // sides.
        return (outer - inner) / 2;
    case 2:
        return outer - inner;
    default:
        return 0;
    }
}

// How far the block of content moves inside the table when the table is larger or smaller.
int BlockOffset(int align, int free)
{
    if (free == 0)
    {
        return 0;
    }
    switch (align)
    {
    case 1:
        // Negative free space, when the content is larger than the table, moves the block back
        // across the margin: -20 gives -10 here and -20 for the end alignment.
        return free / 2;
    case 2:
        return free;
    default:
        return 0;
    }
}

} // namespace

// Runs when a row is removed and when the table is cleared, so the table must still be alive. Each
// child's options are disconnected before the child is released, while the element that holds them
// still exists.
CTableLayoutCell::CRow::~CRow()
{
    for (CLayoutElement& element : m_Elements)
    {
        m_Table->DisconnectRelayout(element.GetOptions());
        ReleaseChild(element, true);
    }
}

CTableLayoutCell::CTableLayoutCell(int explicitWidth, int explicitHeight, int hMargin, int vMargin, int hSpacing,
                                   int vSpacing)
    : CTableLayoutCell(Core::C2DSize(explicitWidth, explicitHeight), hMargin, vMargin, hSpacing, vSpacing)
{
}

// m_RowInsertionPoint is initialised from m_Rows and therefore has to stay declared after it. The
// end iterator of a std::list survives insertions, so the first AddRow can use it directly.
CTableLayoutCell::CTableLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int hSpacing,
                                   int vSpacing)
    : CBaseGroupLayoutCell(explicitSize, hMargin, vMargin), m_HSpacing(Hold(hSpacing)),
      m_VSpacing(Hold(vSpacing)), m_RowInsertionPoint(m_Rows.end())
{
}

CTableLayoutCell::~CTableLayoutCell()
{
    // With auto layout off, the Invalidate inside Clear marks the cell instead of starting a
    // layout on a table that is being destroyed. The qualified call leaves the children's own
    // setting alone.
    CLayoutCell::SetAutoLayout(false, false);
    Clear();
}

// Visits the cells row by row, hidden ones included. The function must not remove rows or cells,
// since the loops hold iterators into both lists.
template <class Function>
void CTableLayoutCell::ForEachCell(Function function)
{
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        for (CLayoutElement& element : row->GetElements())
        {
            if (element.GetCell() != nullptr)
            {
                function(*element.GetCell());
            }
        }
    }
}

void CTableLayoutCell::Clear()
{
    // The rows leave the table before they go, so nothing reached while they are deleted sees them.
    CRowList rows;
    // Splicing moves the list nodes without copying them. The row insertion point may have
    // referred to one of them, so it is reset before the rows are destroyed; the cell insertion
    // point needs no reset because it has no meaning without a current row.
    rows.splice(rows.end(), m_Rows);
    m_RowInsertionPoint = m_Rows.end();
    rows.clear();
    m_ColumnWidths.clear();
    m_RowHeights.clear();
    m_ColumnCount = 0;
    m_RowCount = 0;
    Invalidate();
}

ITableLayoutRow* CTableLayoutCell::AddRow(const CRowOptions* options)
{
    // The insertion point stays just after the new row, which makes it the current row.
    const auto inserted =
        m_Rows.insert(m_RowInsertionPoint, std::make_unique<CRow>(*this, options != nullptr ? *options : CRowOptions()));
    // The new row is empty, so its end is the only place for a cell. This also drops the iterator
    // into the previously current row.
    m_CellInsertionPoint = (*inserted)->GetElements().end();
    ++m_RowCount;
    Invalidate();
    return inserted->get();
}

// Also the way out of CRow::Remove, which means the row may be destroyed inside a call to its own
// method; nothing may use it after that. An unknown or null row removes nothing but still makes
// the last row current.
void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    const auto found = std::find_if(m_Rows.begin(), m_Rows.end(),
                                    [row](const std::unique_ptr<CRow>& candidate) { return candidate.get() == row; });
    if (row != nullptr && found != m_Rows.end())
    {
        // Ownership is taken out of the list first, so the row and column counts already describe
        // the remaining rows when the removed row releases its children.
        std::unique_ptr<CRow> removed = std::move(*found);
        m_Rows.erase(found);
        --m_RowCount;
        // Only a row as wide as the table can lower the column count. With rows of 3 and 2 cells,
        // removing the first leaves 2 columns, while removing the second changes nothing and needs
        // no recount.
        if (removed->GetCellCount() >= m_ColumnCount)
        {
            RecountColumns();
        }
        removed.reset();
        m_RowInsertionPoint = m_Rows.end();
        MoveCellInsertionToEndOfCurrentRow();
        Invalidate();
        return;
    }
    m_RowInsertionPoint = m_Rows.end();
    MoveCellInsertionToEndOfCurrentRow();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    // Selecting the row that is already current leaves the cell insertion point where it is,
    // instead of moving it to the end of the row.
    if (row == GetCurrentRow())
    {
        return;
    }
    const auto found = std::find_if(m_Rows.begin(), m_Rows.end(),
                                    [row](const std::unique_ptr<CRow>& candidate) { return candidate.get() == row; });
    // The current row is the one just before the insertion point, hence the step past the found
    // row. Null or an unknown row selects the last row.
    m_RowInsertionPoint = row == nullptr || found == m_Rows.end() ? m_Rows.end() : std::next(found);
    MoveCellInsertionToEndOfCurrentRow();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    return GetCurrentTableRow();
}

CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentTableRow() const
{
    if (m_Rows.empty())
    {
        return nullptr;
    }
    CRowList::const_iterator point = m_RowInsertionPoint;
    // Stepping back from the first position is undefined for a list, so this case means there is
    // no current row.
    if (point == m_Rows.begin())
    {
        return nullptr;
    }
    return std::prev(point)->get();
}

void CTableLayoutCell::MoveCellInsertionToEndOfCurrentRow()
{
    if (CRow* current = GetCurrentTableRow())
    {
        m_CellInsertionPoint = current->GetElements().end();
    }
}

// Scans all rows, because after a removal another row may still be as wide as the old maximum.
void CTableLayoutCell::RecountColumns()
{
    m_ColumnCount = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
    }
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options,
                                          Core::Ownership ownership)
{
    CRow* row = GetCurrentTableRow();
    if (cell == nullptr || row == nullptr)
    {
        return nullptr;
    }
    // The element is built before the insertion point, which stays just after it, so successive
    // calls keep their order. List nodes do not move, so the options pointer handed to the child
    // and returned to the caller outlives later insertions.
    CLayoutElement& element = *row->GetElements().emplace(m_CellInsertionPoint, cell, options, ownership);
    // The cell count includes hidden cells. Counting displayed cells alone can therefore never run
    // past the column count, which the column indexes below rely on.
    row->SetCellCount(row->GetCellCount() + 1);
    m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
    cell->SetParent(this, &element.GetOptions());
    Invalidate();
    ConnectRelayout(element.GetOptions());
    return &element.GetOptions();
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteWhenOwned)
{
    if (cell == nullptr)
    {
        return;
    }
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        CElementList& elements = row->GetElements();
        const auto found = std::find_if(elements.begin(), elements.end(),
                                        [cell](const CLayoutElement& element) { return element.GetCell() == cell; });
        if (found == elements.end())
        {
            continue;
        }
        // The options live inside the element, so they are disconnected and the child is released
        // before the element is erased.
        DisconnectRelayout(found->GetOptions());
        ReleaseChild(*found, deleteWhenOwned);
        elements.erase(found);
        row->SetCellCount(row->GetCellCount() - 1);
        RecountColumns();
        if (row.get() == GetCurrentTableRow())
        {
            // The insertion point may have referred to the erased element. In another row it stays
            // valid, since erasing from a list affects no other iterators.
            m_CellInsertionPoint = elements.end();
        }
        Invalidate();
        return;
    }
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* cell)
{
    if (cell == GetInsertionCell())
    {
        return;
    }
    if (cell != nullptr)
    {
        for (auto row = m_Rows.begin(); row != m_Rows.end(); ++row)
        {
            CElementList& elements = (*row)->GetElements();
            const auto found = std::find_if(elements.begin(), elements.end(),
                                            [cell](const CLayoutElement& element) { return element.GetCell() == cell; });
            if (found != elements.end())
            {
                // Both points move together: the cell iterator belongs to the current row's list,
                // and using it with another row's list would be undefined.
                m_RowInsertionPoint = std::next(row);
                m_CellInsertionPoint = std::next(found);
                return;
            }
        }
    }
    if (CRow* current = GetCurrentTableRow())
    {
        m_CellInsertionPoint = current->GetElements().begin();
    }
}

ILayoutCell* CTableLayoutCell::GetInsertionCell() const
{
    const CRow* current = GetCurrentTableRow();
    if (current == nullptr)
    {
        return nullptr;
    }
    CElementList::const_iterator point = m_CellInsertionPoint;
    if (point == current->GetElements().begin())
    {
        return nullptr;
    }
    return std::prev(point)->GetCell();
}

void CTableLayoutCell::SetAutoLayout(bool enable, bool applyPending)
{
    ForEachCell([enable](ILayoutCell& cell) { cell.SetAutoLayout(enable, false); });
    CLayoutCell::SetAutoLayout(enable, applyPending);
}

bool CTableLayoutCell::SetNotificationsEnabled(bool enabled)
{
    // The table's own previous state is what the caller gets back; the children's earlier states
    // are not kept here.
    const bool previous = CLayoutCell::SetNotificationsEnabled(enabled);
    ForEachCell([enabled](ILayoutCell& cell) { cell.SetNotificationsEnabled(enabled); });
    return previous;
}

void CTableLayoutCell::ComputeContentSize(bool recompute)
{
    if (m_ColumnCount == 0)
    {
        // An empty table keeps the size it had.
        return;
    }
    // Widths start again from zero, but the row heights are resized so that existing values
    // survive: a relative row keeps the height Arrange gave it when recompute is false.
    m_ColumnWidths.assign(static_cast<size_t>(m_ColumnCount), 0);
    m_RowHeights.resize(static_cast<size_t>(m_RowCount));
    // Spacing lies between columns and the margin on both sides: 3 columns, spacing 5 and margin
    // 10 give 2 * 5 + 20 = 30 before any column width is added. The sums are made in 64 bits so
    // that they cannot overflow before Hold turns them into int.
    int width = Hold(std::int64_t(m_ColumnCount - 1) * m_HSpacing + 2 * std::int64_t(GetHMargin()));
    int height = Hold(std::int64_t(m_RowCount - 1) * m_VSpacing + 2 * std::int64_t(GetVMargin()));
    size_t rowIndex = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        const CRowOptions& options = row->GetOptions();
        const bool fixed = options.GetFixedHeight() >= 0;
        const bool relative = options.GetRelativeHeight() >= 0.0;
        int& rowHeight = m_RowHeights[rowIndex++];
        if (!fixed && !relative)
        {
            rowHeight = 0;
        }
        size_t column = 0;
        for (const CLayoutElement& element : row->GetElements())
        {
            // A hidden cell does not advance the column index, so the cells after it move one
            // column to the left. The loops in Arrange skip in the same way and must stay in step
            // with this one.
            if (!element.IsDisplayedChild())
            {
                continue;
            }
            const Core::C2DSize size = GetChildSize(element, recompute);
            m_ColumnWidths[column] = std::max(m_ColumnWidths[column], size.GetWidth());
            if (!fixed && !relative)
            {
                rowHeight = std::max(rowHeight, size.GetHeight());
            }
            ++column;
        }
        if (fixed)
        {
            rowHeight = options.GetFixedHeight();
            height = Hold(std::int64_t(height) + rowHeight);
        }
        else if (recompute)
        {
            // A relative row takes its height from the table, so it cannot count toward it.
            if (relative)
            {
                rowHeight = 0;
            }
            else
            {
                height = Hold(std::int64_t(height) + rowHeight);
            }
        }
        else if (options.GetRelativeHeight() != 0.0)
        {
            height = Hold(std::int64_t(height) + rowHeight);
        }
    }
    for (const int columnWidth : m_ColumnWidths)
    {
        width = Hold(std::int64_t(width) + columnWidth);
    }
    SetContentSize(Core::C2DSize(width, height));
}

void CTableLayoutCell::Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position)
{
    if (!IsDisplayed())
    {
        // A hidden table keeps its stored origin and position and parks its children instead of
        // measuring them.
        ForEachCell([](ILayoutCell& cell) { ParkAtOrigin(cell); });
        return;
    }
    StoreOrigin(origin);
    StorePosition(position);
    std::vector<std::pair<ILayoutCell*, bool>> notifications;
    ForEachCell([&notifications](ILayoutCell& cell) {
        // The children stay silent while their sizes and positions pass through intermediate
        // values. Each previous state is recorded so that a child that was already silent is not
        // switched on at the end.
        notifications.emplace_back(&cell, cell.SetNotificationsEnabled(false));
    });

    const auto countsMatch = [this] {
        return m_ColumnWidths.size() == static_cast<size_t>(m_ColumnCount) &&
               m_RowHeights.size() == static_cast<size_t>(m_RowCount);
    };
    // Rows or cells added since the last measurement leave the two vectors with old lengths. They
    // are measured before anything is indexed; a table with rows but no cells still fails the
    // second test and places nothing.
    if (!countsMatch())
    {
        ComputeContentSize(true);
    }
    if (countsMatch() && m_ColumnCount > 0)
    {
        const Core::C2DSize size = GetSize();
        const int innerWidth = size.GetWidth() - 2 * GetHMargin();
        const int innerHeight = size.GetHeight() - 2 * GetVMargin();

        // Relative sizes (truncated toward zero) and the flex weights of rows and columns.
        std::vector<double> columnFlex(static_cast<size_t>(m_ColumnCount), 0.0);
        double rowFlexTotal = 0.0;
        bool changed = false;
        size_t rowIndex = 0;
        for (const std::unique_ptr<CRow>& row : m_Rows)
        {
            const CRowOptions& rowOptions = row->GetOptions();
            int& rowHeight = m_RowHeights[rowIndex++];
            if (rowOptions.GetRelativeHeight() >= 0.0 && rowOptions.GetFixedHeight() < 0)
            {
                // The row height is settled before the row's cells are visited, because a cell's
                // relative height is taken from it. With an inner height of 201, a relative height
                // of 0.5 gives 100.
                rowHeight = Truncate(innerHeight * rowOptions.GetRelativeHeight());
                changed = true;
            }
            rowFlexTotal += rowOptions.GetFlex();
            size_t column = 0;
            for (CLayoutElement& element : row->GetElements())
            {
                if (!element.IsDisplayedChild())
                {
                    continue;
                }
                const CLayoutOptions& options = element.GetOptions();
                // A relative width is a fraction of the table's inner width, not of the column.
                if (ApplyRelativeSize(element, innerWidth, rowHeight))
                {
                    changed = true;
                }
                // A column weighs as much as its most flexible cell: flexes of 1 and 2 in the same
                // column make it 2.
                columnFlex[column] = std::max(columnFlex[column], static_cast<double>(options.GetFlex()));
                ++column;
            }
        }
        if (changed)
        {
            // Passing false keeps the relative row heights set above and counts them, where true
            // would reset them to zero.
            ComputeContentSize(false);
        }

        // Rows share the free height; each rounding remainder carries to the next flexible row.
        const Core::C2DSize content = GetContentSize();
        if (size.GetHeight() != content.GetHeight())
        {
            const double perFlex = rowFlexTotal != 0.0 ? (size.GetHeight() - content.GetHeight()) / rowFlexTotal : 0.0;
            double carry = 0.0;
            rowIndex = 0;
            for (const std::unique_ptr<CRow>& row : m_Rows)
            {
                const double flex = row->GetOptions().GetFlex();
                if (flex != 0.0)
                {
                    // Three rows of flex 1 sharing 10 pixels have a share of 3.33 each. Rounded to
                    // the nearest they grow by 3, 4 and 3, because the remainders 0.33 and -0.33
                    // are carried on, and the sum is exactly 10. When the content is too tall the
                    // shares are negative and the rows shrink.
                    const double share = flex * perFlex + carry;
                    const int grow = Round(share);
                    m_RowHeights[rowIndex] += grow;
                    carry = share - grow;
                }
                ++rowIndex;
            }
        }

        // Cells share the free width by their flex against the largest flex of their column.
        double columnFlexTotal = 0.0;
        for (const double flex : columnFlex)
        {
            columnFlexTotal += flex;
        }
        const double perFlex =
            columnFlexTotal != 0.0 ? (size.GetWidth() - content.GetWidth()) / columnFlexTotal : 0.0;
        bool cellChanged = false;
        rowIndex = 0;
        for (const std::unique_ptr<CRow>& row : m_Rows)
        {
            const int rowHeight = m_RowHeights[rowIndex++];
            // Each row divides the same free width, so the remainder starts again at zero and does
            // not pass from row to row.
            double carry = 0.0;
            size_t column = 0;
            for (CLayoutElement& element : row->GetElements())
            {
                if (!element.IsDisplayedChild())
                {
                    continue;
                }
                const CLayoutOptions& options = element.GetOptions();
                const double flex = options.GetFlex();
                if (flex != 0.0)
                {
                    const double share = flex * perFlex + carry;
                    const int grow = Round(share);
                    carry = share - grow;
                    const Core::C2DSize current = GetScaledSize(element.GetCell());
                    // The cell takes its part of both the measured column and the growth. In a
                    // column 100 wide with flex 2 and 25 pixels per flex unit, a cell of flex 1
                    // gets 25 + 50 = 75, half of the grown column's 150.
                    Core::C2DSize wanted(grow + Round(m_ColumnWidths[column] * flex / columnFlex[column]),
                                         current.GetHeight());
                    if (options.GetHeight() >= 0.0f)
                    {
                        // The relative height is applied again because the row may have changed
                        // its height since the first pass.
                        wanted.SetHeight(Truncate(rowHeight * static_cast<double>(options.GetHeight())));
                    }
                    if (wanted != current)
                    {
                        SetScaledSize(element.GetCell(), wanted);
                        cellChanged = true;
                    }
                }
                ++column;
            }
        }
        if (cellChanged)
        {
            // Resized cells change the column widths, so they are measured again before placement;
            // false again preserves the relative row heights.
            ComputeContentSize(false);
        }

        // Placement, row by row; a cell sits in its box by its own alignment.
        const double scaling = GetEffectiveScaling();
        const Core::C2DSize placedContent = GetContentSize();
        // The content size already contains the margins, so the difference from the table's size
        // is purely the free space around the block.
        const int left =
            GetHMargin() + BlockOffset(GetInternalHAlign(), size.GetWidth() - placedContent.GetWidth());
        int top = GetVMargin() + BlockOffset(GetInternalVAlign(), size.GetHeight() - placedContent.GetHeight());
        rowIndex = 0;
        for (const std::unique_ptr<CRow>& row : m_Rows)
        {
            const int rowHeight = m_RowHeights[rowIndex++];
            int x = left;
            size_t column = 0;
            for (CLayoutElement& element : row->GetElements())
            {
                ILayoutCell* cell = ChildToArrange(element);
                if (cell == nullptr)
                {
                    continue;
                }
                const CLayoutOptions& options = element.GetOptions();
                const Core::C2DSize current = GetScaledSize(cell);
                const int columnWidth = m_ColumnWidths[column];
                const int cellX = x + OffsetInBox(options.GetHAlign(), columnWidth, current.GetWidth());
                const int cellY = top + OffsetInBox(options.GetVAlign(), rowHeight, current.GetHeight());
                const Core::C2DPoint inner(cellX - GetHMargin(), cellY - GetVMargin());
                // A table cell's stored position is relative to its row vertically.
                const Core::C2DPoint inRow(inner.GetX(), cellY - top);
                cell->Arrange(ChildOrigin(origin, inner, scaling), inRow);
                // The step is the column's width and not the cell's, which keeps columns aligned
                // across rows.
                x = Hold(std::int64_t(x) + columnWidth + m_HSpacing);
                ++column;
            }
            top = Hold(std::int64_t(top) + rowHeight + m_VSpacing);
        }
    }

    for (const auto& [cell, wasOn] : notifications)
    {
        if (wasOn)
        {
            // By now the sizes and positions are final, so listeners see the finished arrangement
            // and not its steps.
            cell->SetNotificationsEnabled(true);
        }
    }
}

} // namespace Morvane::Layout
