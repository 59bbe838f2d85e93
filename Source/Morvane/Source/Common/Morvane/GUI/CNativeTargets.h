#pragma once

// The targets every drawing widget embeds until a user installs its own: they hand the events back
// to Cocoa through the owner's default handling, so that a widget nobody listens to behaves like a
// plain view. Main thread.

#include "Morvane/GUI/IKeyboardTarget.h"
#include "Morvane/GUI/IMouseTarget.h"
#include "Morvane/GUI/IWidgetEventsTarget.h"
#include "Morvane/GUI/IWindowProc.h"

namespace Morvane::GUI
{

// Enter, move, leave and the right click have no Cocoa default and are dropped; the drag is passed
// on but answered as not handled, so the widget's drag and drop still gets its chance.
class CNativeMouseTarget : public virtual IMouseTarget
{
public:
    // The owner is not owned and outlives the target.
    explicit CNativeMouseTarget(IWindowProc& owner) : m_Owner(owner) {}

    void OnLeftButtonDown(IMouseEvent& event) override { PassOn(event); }
    void OnLeftButtonUp(IMouseEvent& event) override { PassOn(event); }
    void OnLeftClick(IMouseEvent& event) override { PassOn(event); }
    void OnLeftDoubleClick(IMouseEvent& event) override { PassOn(event); }
    void OnRightButtonDown(IMouseEvent& event) override { PassOn(event); }
    void OnRightButtonUp(IMouseEvent& event) override { PassOn(event); }
    void OnRightClick(IMouseEvent&) override {}
    void OnRightDoubleClick(IMouseEvent& event) override { PassOn(event); }
    void OnMouseEnter(IMouseEvent&) override {}
    void OnMouseMove(IMouseEvent&) override {}
    void OnMouseOver(IMouseEvent& event) override { PassOn(event); }
    void OnMouseLeave(IEvent&) override {}
    bool OnMouseDrag(IMouseEvent& event) override;
    void OnMouseWheel(IMouseWheelEvent& event) override { PassOn(event); }

private:
    void PassOn(IEvent& event);

    IWindowProc& m_Owner;
};

// Accepts no key, so the dispatcher sends keys to the default handling itself.
class CNativeKeyboardTarget : public virtual IKeyboardTarget
{
public:
    explicit CNativeKeyboardTarget(IWindowProc& owner) : m_Owner(owner) {}

    void OnKeyDown(IKeyEvent& event) override { PassOn(event); }
    void OnKeyUp(IKeyEvent& event) override { PassOn(event); }
    void OnKeyOther(IKeyEvent& event) override { PassOn(event); }
    bool AcceptsKeyEvent(IKeyEvent&) override { return false; }
    void OnFocus(IEvent& event) override { PassOn(event); }
    void OnLoseFocus(IEvent& event) override { PassOn(event); }

private:
    void PassOn(IEvent& event);

    IWindowProc& m_Owner;
};

class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget
{
public:
    explicit CNativeWidgetEventsHandler(IWindowProc& owner) : m_Owner(owner) {}

    void OnSize(ISizeEvent&) override {}
    void OnMove(IPositionEvent&) override {}
    void OnEnable(IEnableEvent&) override {}
    void OnOtherEvent(IEvent&) override {}
    bool OnCreate(IWindowCreateEvent&) override { return true; }
    void OnDestroy(IEvent&) override {}
    void OnWindowChanged(IEvent&) override {}
    // Any other native callback of the widget: passed to the default handling.
    virtual void OnNativeEvent(IEvent& event);

private:
    IWindowProc& m_Owner;
};

} // namespace Morvane::GUI
