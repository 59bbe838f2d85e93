#pragma once

// The forwarding mouse target that the data-model widgets, the skin widget and the script widgets
// derive their mouse handlers from: every operation goes to the delegate given at construction,
// and a handler overrides what it needs and calls the base to pass the rest on. Main thread.

#include "Morvane/GUI/IMouseTarget.h"

namespace Morvane::GUI
{

class CMouseTarget : public virtual IMouseTarget
{
public:
    // The delegate may be null, which ignores everything; it is not owned.
    explicit CMouseTarget(IMouseTarget* delegate = nullptr) : m_Delegate(delegate) {}

    void OnLeftButtonDown(IMouseEvent& event) override;
    void OnLeftButtonUp(IMouseEvent& event) override;
    void OnLeftClick(IMouseEvent& event) override;
    void OnLeftDoubleClick(IMouseEvent& event) override;
    void OnRightButtonDown(IMouseEvent& event) override;
    void OnRightButtonUp(IMouseEvent& event) override;
    void OnRightClick(IMouseEvent& event) override;
    void OnRightDoubleClick(IMouseEvent& event) override;
    void OnMouseEnter(IMouseEvent& event) override;
    void OnMouseMove(IMouseEvent& event) override;
    void OnMouseOver(IMouseEvent& event) override;
    void OnMouseLeave(IEvent& event) override;
    // The delegate's answer; false without one.
    bool OnMouseDrag(IMouseEvent& event) override;
    void OnMouseWheel(IMouseWheelEvent& event) override;

private:
    IMouseTarget* m_Delegate;
};

} // namespace Morvane::GUI
