#pragma once

// The receiver of a widget's mouse input: the drawing widget's dispatcher calls these from the
// native mouse callbacks, the light-widget tree from its own routing. Events are valid only during
// the call. Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI
{

class IMouseTarget
{
public:
    virtual void OnLeftButtonDown(IMouseEvent& event) = 0;
    virtual void OnLeftButtonUp(IMouseEvent& event) = 0;
    virtual void OnLeftClick(IMouseEvent& event) = 0;
    virtual void OnLeftDoubleClick(IMouseEvent& event) = 0;
    virtual void OnRightButtonDown(IMouseEvent& event) = 0;
    virtual void OnRightButtonUp(IMouseEvent& event) = 0;
    virtual void OnRightClick(IMouseEvent& event) = 0;
    virtual void OnRightDoubleClick(IMouseEvent& event) = 0;
    virtual void OnMouseEnter(IMouseEvent& event) = 0;
    virtual void OnMouseMove(IMouseEvent& event) = 0;
    virtual void OnMouseOver(IMouseEvent& event) = 0;
    // A mouse event when the pointer moved out of the accepting area, a plain event when it left
    // the view.
    virtual void OnMouseLeave(IEvent& event) = 0;
    // True when the drag was handled; false lets the widget's drag and drop decide whether a drag
    // starts.
    virtual bool OnMouseDrag(IMouseEvent& event) = 0;
    virtual void OnMouseWheel(IMouseWheelEvent& event) = 0;
    virtual ~IMouseTarget() = default;
};

} // namespace Morvane::GUI
