#pragma once

// What every widget offers beyond an object's state: hover, hit testing, mouse sensitivity, drag
// sources and drop targets, redraw requests and the cursor. GUI thread.

#include "Morvane/GUI/IObject.h"

namespace Morvane::GUI
{

class CCursor;
class IDragDropSource;
class IDragDropTarget;

class IWidgetBase : public virtual IObject
{
public:
    // What skins bind their images to: a disabled widget is always disabled; an enabled one is
    // mouse-over while the pointer is over it, else focused while it has the focus, else normal.
    enum EWidgetState : int
    {
        kStateDisabled = 0,
        kStateNormal = 1,
        kStateFocused = 2,
        kStateMouseOver = 3
    };

    // A stored flag; the system widgets only keep it.
    virtual void SetFocusOnHover(bool focusOnHover) = 0;
    virtual bool GetFocusOnHover() const = 0;
    virtual bool IsMouseOver() const = 0;
    // The point is in the widget's own top-left coordinates.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    // Exposed for the widgets that notify it; the system widgets never do.
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEvent() const = 0;
    virtual void SetMouseEnabled(bool enabled) = 0;
    virtual bool IsMouseEnabled() const = 0;
    // Sources and targets are not owned and must outlive their registration.
    virtual bool AddDragSource(IDragDropSource* source) = 0;
    virtual bool RemoveDragSource(IDragDropSource* source) = 0;
    virtual bool AddDropTarget(IDragDropTarget* target) = 0;
    virtual bool RemoveDropTarget(IDragDropTarget* target) = 0;
    // The rectangle is in the widget's own top-left coordinates.
    virtual void Invalidate(const Core::C2DRectangle& rect) = 0;
    virtual void Redraw() = 0;
    // Keeps a clone of the cursor; null means the arrow cursor.
    virtual void SetCursor(const CCursor* cursor) = 0;
    // Borrowed; null for the arrow cursor.
    virtual CCursor* GetCursor() const = 0;
    // In the coordinates of the superview the native view lives in.
    virtual Core::C2DPoint GetAbsolutePosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() const = 0;
};

} // namespace Morvane::GUI
