#pragma once

#include "Morvane/Core/Align.h"
#include "Morvane/Core/Ownership.h"
#include "Morvane/Layout/ILayoutCell.h"

namespace Morvane::Layout
{

class CLayoutOptions;

// How a group arranges its children; a number outside the three, which a skin or a script may
// write, is a valid value (a row) thanks to the fixed underlying type.
enum ELayoutType : int
{
    kHorizontal = 0,
    kVertical = 1,
    kStack = 2
};

// The ownership arguments of AddCell: the group owns the child and deletes it with itself, or only
// holds it while its creator keeps it alive.
inline constexpr Core::Ownership kOwned = Core::Ownership::Owned;
inline constexpr Core::Ownership kBorrowed = Core::Ownership::Borrowed;

// A cell with children. Each child is held with the group's own copy of its options; the group owns
// the child only when it was added with ownership kOwned.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    // Null (and nothing added) for a null cell; otherwise the group's copy of the options, valid
    // while the child stays in the group. A cell the group does not take (null returned) stays with
    // the caller, whatever the ownership said.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options,
                                    Core::Ownership ownership) = 0;
    // The removed child (when it survives) no longer names this group as its parent.
    virtual void RemoveCell(ILayoutCell* cell, bool deleteWhenOwned) = 0;
    // The next AddCell inserts just after this cell; null: before the first.
    virtual void SetInsertionPoint(ILayoutCell* cell) = 0;
    virtual ILayoutCell* GetInsertionCell() const = 0;
    virtual void SetAutoWidth(bool autoWidth) = 0;
    virtual void SetAutoHeight(bool autoHeight) = 0;
    // The size used in a direction whose size does not follow the content.
    virtual void SetExplicitSize(const Core::C2DSize& size) = 0;
    virtual void SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign) = 0;
    virtual void SetInternalHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;
    // A margin lies on both sides.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Morvane::Layout
