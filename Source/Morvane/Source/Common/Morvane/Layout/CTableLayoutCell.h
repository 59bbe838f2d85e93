#pragma once

#include "Morvane/Layout/CBaseGroupLayoutCell.h"
#include "Morvane/Layout/ITableLayoutRow.h"

#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Morvane::Layout
{

// Arranges cells in rows: the n-th displayed cell of every row falls into column n; columns are as
// wide as their widest cell and rows as tall as their tallest, unless a row has a fixed or relative
// height. Rows and columns share free space by flex weights. Parameter grids of the settings panes
// and the skins' tables are built with it. Positions set in the cells' options are not used.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    // The options of one row, copied into the row.
    class CRowOptions
    {
    public:
        CRowOptions() = default;
        // A relative height or a flex that is not a finite number is absent.
        CRowOptions(double relativeHeight, std::int32_t fixedHeight, double flex)
            : m_RelativeHeight(std::isfinite(relativeHeight) ? relativeHeight : -1.0),
              m_FixedHeight(fixedHeight), m_Flex(std::isfinite(flex) ? flex : 0.0)
        {
        }

        // A fraction of the table's inner height; negative when absent.
        double GetRelativeHeight() const { return m_RelativeHeight; }
        // A height in pixels; negative when absent. It wins over a relative height.
        std::int32_t GetFixedHeight() const { return m_FixedHeight; }
        double GetFlex() const { return m_Flex; }

    private:
        double m_RelativeHeight = -1.0;
        std::int32_t m_FixedHeight = -1;
        double m_Flex = 0.0;
    };

    CTableLayoutCell(int explicitWidth, int explicitHeight, int hMargin, int vMargin, int hSpacing, int vSpacing);
    CTableLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int hSpacing, int vSpacing);
    ~CTableLayoutCell() override;

    void Clear() override;
    void Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position) override;
    void SetAutoLayout(bool enable, bool applyPending) override;
    bool SetNotificationsEnabled(bool enabled) override;

    // Inserts a row (default options for null) before the current insertion point; it becomes the
    // current row, and cells are added at its end.
    ITableLayoutRow* AddRow(const CRowOptions* options);
    virtual void RemoveRow(ITableLayoutRow* row);
    virtual void SetCurrentRow(ITableLayoutRow* row);
    virtual ITableLayoutRow* GetCurrentRow() const;
    // Adds to the current row; null without rows.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options,
                            Core::Ownership ownership) override;
    void RemoveCell(ILayoutCell* cell, bool deleteWhenOwned) override;
    // The row holding the cell becomes current; null, or a cell found nowhere, inserts at the start
    // of the current row.
    void SetInsertionPoint(ILayoutCell* cell) override;
    ILayoutCell* GetInsertionCell() const override;

    int GetColumnCount() const { return m_ColumnCount; }
    int GetRowCount() const { return m_RowCount; }
    const std::vector<int>& GetColumnWidths() const { return m_ColumnWidths; }
    const std::vector<int>& GetRowHeights() const { return m_RowHeights; }

protected:
    void ComputeContentSize(bool recompute) override;

private:
    using CElementList = std::list<CLayoutElement>;

    class CRow : public virtual ITableLayoutRow
    {
    public:
        CRow(CTableLayoutCell& table, const CRowOptions& options) : m_Options(options), m_Table(&table) {}
        CRow(const CRow&) = delete;
        CRow& operator=(const CRow&) = delete;
        ~CRow() override;

        void Remove() override { m_Table->RemoveRow(this); }

        CElementList& GetElements() { return m_Elements; }
        const CElementList& GetElements() const { return m_Elements; }
        const CRowOptions& GetOptions() const { return m_Options; }
        int GetCellCount() const { return m_CellCount; }
        void SetCellCount(int count) { m_CellCount = count; }

    private:
        CElementList m_Elements;
        CRowOptions m_Options;
        int m_CellCount = 0;
        CTableLayoutCell* m_Table;
    };

    using CRowList = std::list<std::unique_ptr<CRow>>;

    CRow* GetCurrentTableRow() const;
    void RecountColumns();
    void MoveCellInsertionToEndOfCurrentRow();
    template <class Function>
    void ForEachCell(Function function);

    int m_HSpacing;
    int m_VSpacing;
    int m_ColumnCount = 0;
    int m_RowCount = 0;
    std::vector<int> m_ColumnWidths;
    std::vector<int> m_RowHeights;
    CRowList m_Rows;
    // Meaningful only while there is a current row.
    CElementList::iterator m_CellInsertionPoint;
    CRowList::iterator m_RowInsertionPoint;
};

} // namespace Morvane::Layout
