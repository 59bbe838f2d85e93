/*
 * Turns mouse and key events into moves of one parameter control, each wrapped in a capture so
 * that it counts as one gesture. Mouse events reach the delegate first and then act on the
 * control; key presses and releases act first and are then passed on. The wheel and a right click
 * open and close their capture within the call. Arrows, "+" and "-" go through Step, which leaves
 * the capture open for OnKeyUp or OnLoseFocus to close, with m_KeyGestureOpen telling the latter
 * whether one is pending.
 */
#include "Morvane/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

#include "Morvane/GUI/IEvent.h"

namespace Morvane::DataModel::GUIWidgets
{

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* mouseDelegate,
                                                             GUI::IKeyboardTarget* keyboardDelegate,
                                                             Controls::IParamControl& control)
    : CMouseTarget(mouseDelegate), CKeyboardTarget(keyboardDelegate), m_Control(control)
{
}

CSkinParamDropDownUserControl::~CSkinParamDropDownUserControl() = default;

void CSkinParamDropDownUserControl::OnRightButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonDown(event);
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    m_Control.EndCapture();
}

void CSkinParamDropDownUserControl::OnMouseWheel(GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    // Must come before the count is read, since fine mode changes the visible count and so the
    // step.
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // The visible count includes the zoom and fine mode.
    const double visible = m_Control.GetVisiblePositionsCount();
    // Positions run from 0 to 1, so n positions have n - 1 gaps: with 5 visible, a delta of 1
    // moves by 0.25. A count of 1 or less gives no step instead of a division by zero.
    const double step = visible > 1.0 ? event.GetDelta() / (visible - 1.0) : 0.0;
    m_Control.BeginCapture();
    m_Control.SetPosition(m_Control.GetPosition() + step);
    m_Control.EndCapture();
    m_Control.SetFineMode(false);
}

bool CSkinParamDropDownUserControl::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    switch (event.GetKey())
    {
        case GUI::kKeyUp:
        case GUI::kKeyDown:
        case GUI::kKeyLeft:
        case GUI::kKeyRight:
            return true;
        case GUI::kKeyCharacter:
            switch (event.GetChar())
            {
                case '+':
                case '-':
                case 'D':
                case 'd':
                    return true;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return CKeyboardTarget::AcceptsKeyEvent(event);
}

void CSkinParamDropDownUserControl::Step(double positions)
{
    m_Control.BeginCapture();
    m_KeyGestureOpen = true;
    // The plain count, without zoom or fine mode.
    const int count = m_Control.GetPositionsCount();
    // With fewer than two positions nothing moves, but the capture is already open, so the key's
    // release still has one to end. With 5 positions, Step(1) takes 0.5 to 0.75.
    if (count >= 2)
    {
        m_Control.SetPosition(m_Control.GetPosition() + positions / (count - 1));
    }
}

void CSkinParamDropDownUserControl::OnKeyDown(GUI::IKeyEvent& event)
{
    // Key events carry no repeat count: each press is one.
    constexpr double kCount = 1.0;
    switch (event.GetKey())
    {
        case GUI::kKeyUp:
        case GUI::kKeyLeft:
            Step(-kCount);
            break;
        case GUI::kKeyDown:
        case GUI::kKeyRight:
            Step(kCount);
            break;
        case GUI::kKeyCharacter:
            switch (event.GetChar())
            {
                case '+':
                    // On a reversed control the value reads higher towards position 0, so "+"
                    // steps down in position; the arrows ignore the reversal.
                    Step(m_Control.IsReverse() ? -kCount : kCount);
                    break;
                case '-':
                    Step(m_Control.IsReverse() ? kCount : -kCount);
                    break;
                case 'D':
                case 'd':
                    m_Control.BeginCapture();
                    m_Control.ResetToDefault();
                    m_Control.EndCapture();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CSkinParamDropDownUserControl::OnKeyUp(GUI::IKeyEvent& event)
{
    if (AcceptsKeyEvent(event))
    {
        m_Control.EndCapture();
        m_KeyGestureOpen = false;
    }
    CKeyboardTarget::OnKeyUp(event);
}

void CSkinParamDropDownUserControl::OnLoseFocus(GUI::IEvent& event)
{
    if (m_KeyGestureOpen)
    {
        // Cleared before the capture ends, so a further loss of focus during that call finds
        // nothing left to close.
        m_KeyGestureOpen = false;
        m_Control.EndCapture();
    }
    CKeyboardTarget::OnLoseFocus(event);
}

} // namespace Morvane::DataModel::GUIWidgets
