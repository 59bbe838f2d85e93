/*
 * Turns mouse and key events on a knob into position changes of one parameter control, made
 * between BeginCapture and EndCapture. A drag is computed from a stored start point and start
 * position, while the wheel and the keys add multiples of StepSize to the current position. Drag,
 * wheel and key presses read Shift before they compute a movement, because fine mode changes its
 * size. The helpers at the top are free functions, so that other handlers can use the same
 * arithmetic.
 */
#include "Morvane/DataModel/GUIWidgets/CParamKnobMouseControl.h"

#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/ILightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// A fine ratio of 10 gives 0.1 in fine mode. A ratio of 0 or less counts as no ratio and gives 1,
// so the division never meets a zero.
double FineFactor(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineRatio();
    return control.IsFineMode() && ratio > 0 ? 1.0 / ratio : 1.0;
}

double StepSize(const Controls::IParamControl& control, double pixelRange)
{
    const double visible = control.GetVisiblePositionsCount();
    if (visible > 1.0)
    {
        // The positions include both ends, so 5 visible positions leave 4 gaps and a step of 0.25.
        return 1.0 / (visible - 1.0);
    }
    if (visible > 0.0 || pixelRange == 0.0)
    {
        // A single position, or a continuous range without pixels: no step.
        return 0.0;
    }
    // Reached only with a visible count of 0 or less, which stands for a continuous control: 60
    // pixels give a step of 1/60, and 1/600 in fine mode with a ratio of 10.
    return FineFactor(control) / pixelRange;
}

void ReopenEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                      const GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
    // Without this the assignment below would construct the new dialog while the old one was still
    // alive, and the old gesture would end only after that.
    dialog.reset();
    dialog = std::make_unique<CGUISysParamFineEditDialog>(&control);
    dialog->OpenOver(widget, screenPoint);
}

bool IsStepOrEditKey(GUI::IKeyEvent& event)
{
    const GUI::EKeyCode key = event.GetKey();
    if (key == GUI::kKeyCharacter)
    {
        switch (event.GetChar())
        {
            case '+':
            case '-':
            case 'D':
            case 'd':
            case 'E':
            case 'e':
                return true;
            default:
                return false;
        }
    }
    // The range test relies on the arrow and page keys having neighbouring codes; any code placed
    // between these two would be accepted as well.
    return key >= GUI::kKeyUp && key <= GUI::kKeyPageDown;
}

void ResetInOneGesture(Controls::IParamControl& control)
{
    control.BeginCapture();
    control.ResetToDefault();
    control.EndCapture();
}

// The mouse

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                                               Controls::IParamControl& control, CPushableWidgetState& state)
    : CMouseTarget(delegate), m_Widget(widget), m_Control(control), m_State(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

Core::C2DPoint CParamKnobMouseControl::ScreenPoint(GUI::IMouseEvent& event) const
{
    Core::C2DPoint point = event.GetPosition();
    // If the widget moves 5 pixels to the right under a resting pointer, the local x drops by 5
    // and the screen position grows by 5, so the sum does not change.
    point += Core::C2DVector(m_Widget.GetScreenPosition());
    return point;
}

void CParamKnobMouseControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        ResetInOneGesture(m_Control);
        // Left before m_Dragging is set, so moving the pointer with the button still down does not
        // pull the value away from its default.
        return;
    }
    m_Dragging = true;
    m_StartPosition = m_Control.GetPosition();
    m_DragOrigin = ScreenPoint(event);
    m_LastPoint = m_DragOrigin;
    // Read back from the control, as OnMouseDrag does, so that the first drag event starts a new
    // segment only if fine mode really changed since the press.
    m_FineAtLastEvent = m_Control.IsFineMode();
    m_Control.BeginCapture();
    m_State.SetPushed(true);
}

bool CParamKnobMouseControl::OnMouseDrag(GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseDrag(event);
    if (!m_Dragging)
    {
        return true;
    }
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    const bool fine = m_Control.IsFineMode();
    if (fine != m_FineAtLastEvent)
    {
        // A new segment starts where the pointer is, so that pressing or releasing Shift never
        // makes the value jump.
        m_DragOrigin = m_LastPoint;
        // The new origin is the point of the previous event, so the movement of the present event
        // still counts, at the new factor.
        m_StartPosition = m_Control.GetPosition();
    }
    // The drag divides by the fine ratio whatever the positions count: in fine mode the count was
    // multiplied by it, so that the finer steps can be reached.
    const double factor = FineFactor(m_Control);
    const Core::C2DPoint point = ScreenPoint(event);
    if (m_PixelRange != 0.0)
    {
        // Screen y grows downwards, hence the swapped operands for a vertical drag. With a range
        // of 60, moving 30 pixels up from position 0.25 gives 0.75; in fine mode with a ratio of
        // 10 it gives 0.3.
        const double delta = m_Horizontal ? (point.GetX() - m_DragOrigin.GetX()) * factor
                                          : (m_DragOrigin.GetY() - point.GetY()) * factor;
        // Measured from the start of the segment rather than from the control's present position,
        // so that small movements add up even if the control rounds to its positions.
        m_Control.SetPosition(m_StartPosition + delta / m_PixelRange);
    }
    m_LastPoint = point;
    m_FineAtLastEvent = fine;
    return true;
}

void CParamKnobMouseControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    m_Dragging = false;
    m_Control.EndCapture();
    m_State.SetPushed(false);
}

void CParamKnobMouseControl::OnLeftDoubleClick(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    Core::C2DPoint point = event.GetPosition();
    GUI::CLightWidget::ClientToScreen(m_Widget, point);
    ReopenEditDialog(m_Dialog, m_Control, m_Widget, point);
}

void CParamKnobMouseControl::OnRightButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonDown(event);
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
}

void CParamKnobMouseControl::OnRightButtonUp(GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonUp(event);
    m_Control.EndCapture();
}

void CParamKnobMouseControl::OnMouseWheel(GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    // Must come before StepSize, whose result depends on fine mode.
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // The visible count includes the zoom and fine mode, which already multiplied it.
    const double step = event.GetDelta() * StepSize(m_Control, m_PixelRange);
    // Also a step of 0 writes the position back, in a gesture of its own.
    m_Control.BeginCapture();
    m_Control.SetPosition(m_Control.GetPosition() + step);
    m_Control.EndCapture();
    // A wheel turn has no release event that could end fine mode later, so it is left at once.
    m_Control.SetFineMode(false);
}

// The keyboard

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* delegate,
                                                     GUI::ILightWidget& widget,
                                                     Controls::IParamControl& control)
    : CKeyboardTarget(delegate), m_Widget(widget), m_Control(control)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

double CParamKnobKeyboardControl::GetStepSize() const
{
    return StepSize(m_Control, m_PixelRange);
}

// Leaves the gesture open on purpose: the flag tells OnKeyUp and OnLoseFocus that there is a
// capture to end.
void CParamKnobKeyboardControl::Step(double steps)
{
    m_Control.BeginCapture();
    m_KeyGestureOpen = true;
    m_Control.SetPosition(m_Control.GetPosition() + steps * GetStepSize());
}

void CParamKnobKeyboardControl::PageStep(double pages)
{
    m_Control.BeginCapture();
    m_KeyGestureOpen = true;
    // A page is GetPageStep steps: with 101 visible positions a step is 0.01, and a page step of
    // 10 moves the position by 0.1.
    m_Control.SetPosition(m_Control.GetPosition() + pages * GetStepSize() * m_Control.GetPageStep());
}

void CParamKnobKeyboardControl::OnKeyDown(GUI::IKeyEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Key events carry no repeat count: each press is one.
    constexpr double kCount = 1.0;
    switch (event.GetKey())
    {
        case GUI::kKeyCharacter:
            switch (event.GetChar())
            {
                case '+':
                    Step(m_Control.IsReverse() ? -kCount : kCount);
                    break;
                case '-':
                    Step(m_Control.IsReverse() ? kCount : -kCount);
                    break;
                case 'D':
                case 'd':
                    // Ends its own capture, so m_KeyGestureOpen is not set for it and the key's
                    // release has nothing of it to end.
                    ResetInOneGesture(m_Control);
                    break;
                case 'E':
                case 'e':
                    // A key event brings no pointer position, so the dialog is placed by the
                    // widget's own screen position.
                    ReopenEditDialog(m_Dialog, m_Control, m_Widget, m_Widget.GetScreenPosition());
                    break;
                default:
                    break;
            }
            break;
        case GUI::kKeyUp:
        case GUI::kKeyRight:
            Step(kCount);
            break;
        case GUI::kKeyDown:
        case GUI::kKeyLeft:
            Step(-kCount);
            break;
        case GUI::kKeyPageUp:
            PageStep(kCount);
            break;
        case GUI::kKeyPageDown:
            PageStep(-kCount);
            break;
        default:
            break;
    }
    // Here the base class gets the event after the step was made, whereas the mouse handlers call
    // it first.
    CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(GUI::IKeyEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Only a gesture a key opened: the release of Shift in the middle of a drag, or that of "E"
    // handed on by the dialog it opened, must not end the drag's or the dialog's gesture.
    if (m_KeyGestureOpen && AcceptsKeyEvent(event))
    {
        m_Control.EndCapture();
        m_KeyGestureOpen = false;
    }
    CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    // Shift moves nothing itself, but accepting it lets its press and release reach the handlers
    // that switch fine mode.
    return event.GetKey() == GUI::kKeyShift || IsStepOrEditKey(event) ||
           CKeyboardTarget::AcceptsKeyEvent(event);
}

void CParamKnobKeyboardControl::OnLoseFocus(GUI::IEvent& event)
{
    // When no key gesture is open, both the capture and fine mode are left alone, so losing the
    // focus does not disturb a drag in progress.
    if (m_KeyGestureOpen)
    {
        m_KeyGestureOpen = false;
        m_Control.EndCapture();
        m_Control.SetFineMode(false);
    }
    CKeyboardTarget::OnLoseFocus(event);
}

} // namespace Morvane::DataModel::GUIWidgets
