#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Layout
{

class IGroupLayoutCell;
class ILayoutOptions;

// The largest size, position or offset a layout takes from a skin or gives out, in any unit. Skins
// are shared files: their absurd numbers are limited to it, so that the sums a layout makes (margins,
// spacings, the sizes and positions of its cells) stay far inside int.
inline constexpr int kMaxLayoutExtent = 1 << 24;

// One node of the layout tree that positions what the editor shows. Sizes and positions are integers
// in the cell's own (unscaled) units, relative to the parent's inner area; origins are in device
// units. While auto layout is off, changes only mark the cell; Layout on the root applies them. All
// operations come from the GUI thread.
class ILayoutCell
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~ILayoutCell() = default;
    // Applies the fixed dimensions and the limits (the minimum wins over the maximum).
    virtual void SetSize(const Core::C2DSize& size) = 0;
    virtual void Clear() = 0;
    virtual void Layout(const Core::C2DDoublePoint& origin) = 0;
    // Layout at the origin of the last arrangement.
    virtual void Relayout() = 0;
    // Recomputes the size from the content when it is dirty.
    virtual void UpdateLayout() = 0;
    virtual void Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    // Called by the group that adds (or, with nulls, drops) the cell; options point into the group.
    virtual void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) = 0;
    virtual void DetachFromParent() = 0;
    virtual void SetDisplay(bool display) = 0;
    virtual bool GetDisplay() const = 0;
    // The own display flag and those of all ancestors.
    virtual bool IsDisplayed() const = 0;
    virtual void SetScaling(double scaling) = 0;
    virtual double GetScaling() const = 0;
    // The product of the scalings of the cell and its ancestors.
    virtual double GetEffectiveScaling() const = 0;
    // Groups pass (enable, false) to their children first, so enabling the root turns on the whole
    // tree and only the root carries out the pending work.
    virtual void SetAutoLayout(bool enable, bool applyPending) = 0;
    virtual bool IsAutoLayout() const = 0;
    // The size may have changed: recompute, and climb while sizes keep changing.
    virtual void Invalidate() = 0;
    // Returns the previous state. Turning them on again fires each event once when its value differs
    // from the one at the time they were turned off.
    virtual bool SetNotificationsEnabled(bool enabled) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
    // A fixed dimension ignores later sizes; the fixed value itself is stored without limits.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    virtual void SetFixedHeight(int height) = 0;
    virtual void SetFixedWidth(int width) = 0;
    // A negative dimension means no limit.
    virtual void SetMaxSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMaxSize() const = 0;
    virtual void SetMinSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMinSize() const = 0;
    virtual Core::C2DVector GetOffset() const = 0;
    // Shifts what the cell places (its children or its widget).
    virtual void SetOffset(const Core::C2DVector& offset) = 0;
};

} // namespace Morvane::Layout
