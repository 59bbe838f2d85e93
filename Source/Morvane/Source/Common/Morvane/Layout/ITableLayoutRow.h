#pragma once

namespace Morvane::Layout
{

// One row of a table layout cell, owned by its table.
class ITableLayoutRow
{
public:
    // Asks the table to remove and delete this row, with the cells it owns.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() = default;
};

} // namespace Morvane::Layout
