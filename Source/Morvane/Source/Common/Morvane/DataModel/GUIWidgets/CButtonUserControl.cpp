#include "Morvane/DataModel/GUIWidgets/CButtonUserControl.h"

#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/GUI/ILightWidget.h"

#include <algorithm>
#include <climits>

namespace Morvane::DataModel::GUIWidgets
{

// The shared press

CPushableUserControl::CPushableUserControl(GUI::IMouseTarget* mouseDelegate,
                                           GUI::IKeyboardTarget* keyboardDelegate, GUI::ILightWidget& widget,
                                           CPushableWidgetState& state)
    : GUI::CMouseTarget(mouseDelegate), GUI::CKeyboardTarget(keyboardDelegate), m_Widget(widget),
      m_State(state)
{
}

bool CPushableUserControl::IsPushed() const
{
    // The flag, not the state's value: a widget disabled while held shows 0 but must still be
    // released, or its gesture would stay open.
    return m_State.IsPushed();
}

void CPushableUserControl::Release(bool inside)
{
    // A widget disabled while held only ends its press.
    SetPushed(false, inside && m_Widget.IsEnabled());
}

void CPushableUserControl::ReleaseButton()
{
    Release(m_Widget.IsMouseOver());
    m_PushedWhenLeft = false;
}

void CPushableUserControl::OnMouseEnter(GUI::IMouseEvent& event)
{
    if (m_PushedWhenLeft != IsPushed())
    {
        SetPushed(m_PushedWhenLeft, false);
    }
    CMouseTarget::OnMouseEnter(event);
}

void CPushableUserControl::OnMouseLeave(GUI::IEvent& event)
{
    m_PushedWhenLeft = IsPushed();
    if (m_PushedWhenLeft)
    {
        SetPushed(false, false);
    }
    CMouseTarget::OnMouseLeave(event);
}

void CPushableUserControl::OnKeyDown(GUI::IKeyEvent& event)
{
    if (IsPushKey(event) && !IsPushed())
    {
        SetPushed(true, true);
        m_PushedByKey = true;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CPushableUserControl::OnKeyUp(GUI::IKeyEvent& event)
{
    if (IsPushKey(event))
    {
        Release(true);
        if (m_PushedByKey)
        {
            // The key's press is over, also when the pointer left meanwhile: coming back must not
            // press the widget again.
            m_PushedByKey = false;
            m_PushedWhenLeft = false;
        }
    }
    CKeyboardTarget::OnKeyUp(event);
}

bool CPushableUserControl::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    return IsPushKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CPushableUserControl::OnLoseFocus(GUI::IEvent& event)
{
    if (m_PushedByKey)
    {
        m_PushedByKey = false;
        m_PushedWhenLeft = false;
        SetPushed(false, false);
    }
    CKeyboardTarget::OnLoseFocus(event);
}

bool IsButtonPushKey(GUI::IKeyEvent& event)
{
    const GUI::EKeyCode key = event.GetKey();
    return key == GUI::kKeyReturn || (key >= GUI::kKeyUp && key <= GUI::kKeyPageDown);
}

// The parameter button

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* mouseDelegate,
                                       GUI::IKeyboardTarget* keyboardDelegate, GUI::ILightWidget& widget,
                                       Controls::IParamControl& control, CPushableWidgetState& state)
    : CPushableUserControl(mouseDelegate, keyboardDelegate, widget, state), m_Control(control)
{
}

void CButtonUserControl::SetPushed(bool pushed, bool inside)
{
    if (pushed == IsPushed())
    {
        return;
    }
    if (pushed)
    {
        m_Control.BeginCapture();
    }
    else
    {
        if (inside)
        {
            Step();
        }
        m_Control.EndCapture();
    }
    m_State.SetPushed(pushed);
}

void CButtonUserControl::Step()
{
    const double visible = m_Control.GetVisiblePositionsCount();
    const int count = static_cast<int>(std::min(visible, static_cast<double>(INT_MAX)));
    if (count <= 1)
    {
        // Continuous: a click shows the press and changes nothing.
        return;
    }
    // The last index as a float and the next position divided in single precision, as buttons
    // have always stepped: the control quantises the result to its positions again.
    const float last = static_cast<float>(count - 1);
    const int index = static_cast<int>(last * m_Control.GetPosition() + 0.5);
    if (index < last)
    {
        m_Control.SetPosition((index + 1) / last);
    }
    else if (m_Loop)
    {
        m_Control.SetPosition(0.0);
    }
}

void CButtonUserControl::Reset()
{
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    m_Control.EndCapture();
}

void CButtonUserControl::Press(GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    ForgetKeyPress();
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        Reset();
        return;
    }
    SetPushed(true, true);
}

void CButtonUserControl::Release(GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    ReleaseButton();
}

void CButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    Press(event);
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    Release(event);
    CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent& event)
{
    // The second press of a double click comes as no press of its own.
    Press(event);
    Release(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(GUI::IMouseEvent& event)
{
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(GUI::IMouseEvent& event)
{
    m_Control.EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnKeyDown(GUI::IKeyEvent& event)
{
    if (event.GetKey() == GUI::kKeyCharacter && (event.GetChar() | 0x20) == 'd')
    {
        Reset();
    }
    CPushableUserControl::OnKeyDown(event);
}

bool CButtonUserControl::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    // Only the lower case is claimed, although both cases reset when they arrive.
    return (event.GetKey() == GUI::kKeyCharacter && event.GetChar() == 'd') ||
           CPushableUserControl::AcceptsKeyEvent(event);
}

// The toggle switch

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* mouseDelegate,
                                                   GUI::IKeyboardTarget* keyboardDelegate,
                                                   GUI::ILightWidget& widget,
                                                   Controls::IParamControl& control,
                                                   CPushableWidgetState& state)
    : CPushableUserControl(mouseDelegate, keyboardDelegate, widget, state), m_Control(control)
{
}

void CToggleSwitchUserControl::SetPushed(bool pushed, bool /*inside*/)
{
    if (pushed == IsPushed())
    {
        return;
    }
    if (pushed)
    {
        m_Control.BeginCapture();
        m_Control.SetPosition(1.0);
    }
    else
    {
        m_Control.SetPosition(0.0);
        m_Control.EndCapture();
    }
    m_State.SetPushed(pushed);
}

void CToggleSwitchUserControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    ForgetKeyPress();
    SetPushed(true, true);
}

void CToggleSwitchUserControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    ReleaseButton();
}

void CToggleSwitchUserControl::OnLeftDoubleClick(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    ForgetKeyPress();
    SetPushed(true, true);
    ReleaseButton();
}

// The action button

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* mouseDelegate,
                                                   GUI::IKeyboardTarget* keyboardDelegate,
                                                   GUI::ILightWidget& widget,
                                                   Controls::CActionControl& control,
                                                   CPushableWidgetState& state)
    : CPushableUserControl(mouseDelegate, keyboardDelegate, widget, state), m_Control(control)
{
}

void CActionButtonUserControl::SetPushed(bool pushed, bool inside)
{
    if (pushed == IsPushed())
    {
        return;
    }
    // The button shows released before the action runs, which may take a while or open a dialog.
    m_State.SetPushed(pushed);
    if (!pushed && inside && !m_ExecuteOnMouseDown)
    {
        RunAction();
    }
}

bool CActionButtonUserControl::IsPushKey(GUI::IKeyEvent& event) const
{
    return event.GetKey() == GUI::kKeyReturn;
}

void CActionButtonUserControl::RunAction()
{
    m_Control.BeginCapture();
    if (Objects::IConstAction* action = m_Control.GetAction(); action != nullptr)
    {
        action->Execute();
    }
    m_Control.EndCapture();
}

void CActionButtonUserControl::Press()
{
    ForgetKeyPress();
    SetPushed(true, true);
    if (m_ExecuteOnMouseDown)
    {
        RunAction();
    }
}

void CActionButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    Press();
    CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    ReleaseButton();
    CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent& event)
{
    Press();
    ReleaseButton();
    CMouseTarget::OnLeftDoubleClick(event);
}

} // namespace Morvane::DataModel::GUIWidgets
