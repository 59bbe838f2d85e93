#pragma once

// The user controls of the clickable widgets: they turn presses, releases, the pointer leaving and
// coming back, double clicks and keys into edits of a parameter or the run of an action, and show
// the press through the widget's pushable state. A parameter button steps its parameter through its
// positions, a toggle switch holds its parameter at the maximum while it is held, an action button
// runs its action. Each is the widget's mouse and keyboard target and passes every event on to the
// delegates it is given (the widget's own targets). It lives inside its widget and owns nothing:
// the widget, the control and the state must outlive it. GUI thread only.

#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CMouseTarget.h"

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::DataModel::GUIWidgets
{

class CPushableWidgetState;

// What the three user controls share: a press that is released when the pointer leaves the widget
// and pressed again when it comes back still held, and a press by a key that ends with the key's
// release or with the loss of the keyboard focus. The press itself is the subclass's SetPushed.
class CPushableUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CPushableUserControl(const CPushableUserControl&) = delete;
    CPushableUserControl& operator=(const CPushableUserControl&) = delete;
    ~CPushableUserControl() override = default;

    // Presses or releases the widget: nothing when it already is so. A release inside the widget
    // does the control's work (a step, an action); one outside only ends the press.
    virtual void SetPushed(bool pushed, bool inside) = 0;

    void OnMouseEnter(GUI::IMouseEvent& event) override;
    void OnMouseLeave(GUI::IEvent& event) override;
    void OnKeyDown(GUI::IKeyEvent& event) override;
    void OnKeyUp(GUI::IKeyEvent& event) override;
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
    // Releases a press made by a key without its work: with automatic focus the pointer takes the
    // focus to another widget, which then gets the key's release.
    void OnLoseFocus(GUI::IEvent& event) override;

protected:
    CPushableUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                         GUI::ILightWidget& widget, CPushableWidgetState& state);

    // The keys that press the widget while they are down.
    virtual bool IsPushKey(GUI::IKeyEvent& event) const = 0;

    bool IsPushed() const;
    // The end of a press by the mouse or a key; its work is done only inside an enabled widget.
    void Release(bool inside);
    // The release of the left button, inside when the pointer is over the widget.
    void ReleaseButton();
    // A press by the mouse takes over a press by a key.
    void ForgetKeyPress() { m_PushedByKey = false; }

    GUI::ILightWidget& m_Widget;
    CPushableWidgetState& m_State;

private:
    bool m_PushedWhenLeft = false;
    bool m_PushedByKey = false;
};

// Return, the arrows, Page Up and Page Down.
bool IsButtonPushKey(GUI::IKeyEvent& event);

// The parameter button: each click steps the parameter to its next position, after the last one
// back to the first while looping; a click with the reset modifier key, a right click or "d" resets
// it to its default. Every edit is one gesture of the control.
class CButtonUserControl : public CPushableUserControl
{
public:
    CButtonUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                       GUI::ILightWidget& widget, Controls::IParamControl& control,
                       CPushableWidgetState& state);

    // A press begins the control's gesture; a release inside steps, then either ends it.
    void SetPushed(bool pushed, bool inside) override;

    void SetLoop(bool loop) { m_Loop = loop; }
    bool IsLoop() const { return m_Loop; }
    // A modifier index (GUI::EModifier): 0 Option, 1 Shift, 2 Command, 3 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    // One more full click.
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;
    void OnRightButtonDown(GUI::IMouseEvent& event) override;
    void OnRightButtonUp(GUI::IMouseEvent& event) override;
    void OnKeyDown(GUI::IKeyEvent& event) override;
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;

protected:
    bool IsPushKey(GUI::IKeyEvent& event) const override { return IsButtonPushKey(event); }

private:
    void Press(GUI::IMouseEvent& event);
    void Release(GUI::IMouseEvent& event);
    void Step();
    void Reset();

    Controls::IParamControl& m_Control;
    bool m_Loop = true;
    int m_ResetModifierKey = 0;
};

// The momentary switch: while it is held the parameter is at position 1 (its maximum, the control
// having two positions), released at position 0, the whole hold being one gesture.
class CToggleSwitchUserControl : public CPushableUserControl
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                             GUI::ILightWidget& widget, Controls::IParamControl& control,
                             CPushableWidgetState& state);

    // Held or not: where the release happens makes no difference.
    void SetPushed(bool pushed, bool inside) override;
    bool IsHeld() const { return IsPushed(); }

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    // One pulse.
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;
    // Exactly the keys that hold the switch.
    bool AcceptsKeyEvent(GUI::IKeyEvent& event) override { return IsButtonPushKey(event); }

protected:
    bool IsPushKey(GUI::IKeyEvent& event) const override { return IsButtonPushKey(event); }

private:
    Controls::IParamControl& m_Control;
};

// The action button: the action runs on a release inside the widget, after the button shows
// released, or on the press when it executes on mouse down; Return presses it too. Each run is one
// gesture of the action control.
class CActionButtonUserControl : public CPushableUserControl
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* mouseDelegate, GUI::IKeyboardTarget* keyboardDelegate,
                             GUI::ILightWidget& widget, Controls::CActionControl& control,
                             CPushableWidgetState& state);

    void SetPushed(bool pushed, bool inside) override;

    // Off at first. When on, Return shows the press but never runs the action.
    void SetExecuteOnMouseDown(bool executeOnMouseDown) { m_ExecuteOnMouseDown = executeOnMouseDown; }
    bool IsExecuteOnMouseDown() const { return m_ExecuteOnMouseDown; }

    void OnLeftButtonDown(GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent& event) override;
    // Each click of a double click runs the action once.
    void OnLeftDoubleClick(GUI::IMouseEvent& event) override;

protected:
    // Return only.
    bool IsPushKey(GUI::IKeyEvent& event) const override;

private:
    void Press();
    void RunAction();

    Controls::CActionControl& m_Control;
    bool m_ExecuteOnMouseDown = false;
};

} // namespace Morvane::DataModel::GUIWidgets
