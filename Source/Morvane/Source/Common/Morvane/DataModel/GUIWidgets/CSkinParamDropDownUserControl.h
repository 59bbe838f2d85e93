#pragma once

// What the parameter drop-down lists add in front of their button's own mouse and keyboard
// handling: a right click resets, the wheel steps by visible positions, the arrows step by
// positions (Up and Left decrease), "+" and "-" step the way the value reads, "D" resets. A key's
// gesture lasts until the key goes up, or until the list loses the focus. Every event is passed on
// to the delegates. The delegates and the control are not owned and must outlive it. GUI thread
// only.

#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CMouseTarget.h"

namespace Morvane::DataModel::GUIWidgets
{

class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                                  Controls::IParamControl& control);
    CSkinParamDropDownUserControl(const CSkinParamDropDownUserControl&) = delete;
    CSkinParamDropDownUserControl& operator=(const CSkinParamDropDownUserControl&) = delete;
    ~CSkinParamDropDownUserControl() override;

    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnMouseWheel(GUI::IMouseWheelEvent& event) override;

    // The arrows, "+", "-", "D" and "d"; else the delegate's answer.
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
    void OnKeyDown(GUI::IKeyEvent& event) override;
    void OnKeyUp(GUI::IKeyEvent& event) override;
    // Ends a gesture a key opened, once: the key's release may go to the widget that took the focus.
    void OnLoseFocus(GUI::IEvent& event) override;

private:
    void Step(double positions);

    Controls::IParamControl& m_Control;
    bool m_KeyGestureOpen = false;
};

} // namespace Morvane::DataModel::GUIWidgets
