/*
 * Drives three parameter controls from one pad: a left drag moves x and y together, the arrow and
 * page keys move x or y, and the wheel and the plus and minus keys move z. The mouse handler and
 * the keyboard handler work on the same controls but keep settings of their own, so the pad writes
 * each setting to both. Gestures that stay open between events are remembered in flags, and the
 * matching release ends only what was flagged. The step size, the key test and the opening of the
 * dialog are shared with the knob's handlers.
 */
#include "Morvane/DataModel/GUIWidgets/CParamScratchPad.h"

#include "Morvane/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Morvane/GUI/IEvent.h"

namespace Morvane::DataModel::GUIWidgets
{

namespace
{

// truncate(range + 0.5), as the pixel ranges are published.
int RoundedRange(double range)
{
    // The cast cuts off the fraction, so the added half rounds a positive range to the nearest
    // pixel: 59.6 gives 60 and 59.4 gives 59.
    return static_cast<int>(range + 0.5);
}

// The drag's factor: 1 / fine ratio in fine mode with a ratio of at least 1.
double DragFactor(const Controls::IParamControl& control, bool fine)
{
    // The flag comes from the caller, not from this control: when either axis is in fine mode both
    // drag finely, each by its own ratio.
    const int ratio = control.GetFineRatio();
    return fine && ratio >= 1 ? 1.0 / ratio : 1.0;
}

} // namespace

// The mouse

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* delegate, GUI::ILightWidget& owner,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CMouseTarget(delegate), m_Owner(owner), m_X(x), m_Y(y), m_Z(z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

Core::C2DPoint CScratchPadMouseControl::ScreenPoint(GUI::IMouseEvent& event) const
{
    Core::C2DPoint point = event.GetPosition();
    point += Core::C2DVector(m_Owner.GetScreenPosition());
    return point;
}

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        // The three captures are opened before the first reset and closed after the last, so the
        // resets overlap as one action on the pad.
        m_X.BeginCapture();
        m_Y.BeginCapture();
        m_Z.BeginCapture();
        m_X.ResetToDefault();
        m_Y.ResetToDefault();
        m_Z.ResetToDefault();
        m_X.EndCapture();
        m_Y.EndCapture();
        m_Z.EndCapture();
        // m_Dragging is not set on this path, so later moves change nothing and the release, which
        // tests the flag, ends no capture.
        return;
    }
    m_Dragging = true;
    m_StartX = m_X.GetPosition();
    m_StartY = m_Y.GetPosition();
    m_Origin = ScreenPoint(event);
    m_LastPoint = m_Origin;
    const bool shift = event.IsModifierDown(GUI::kModifierShift);
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
    // One flag stands for both axes, since they share one origin and must start a new stretch
    // together.
    m_FineAtLastEvent = m_X.IsFineMode() || m_Y.IsFineMode();
    // A drag does not move z, so z gets no capture here.
    m_X.BeginCapture();
    m_Y.BeginCapture();
}

bool CScratchPadMouseControl::OnMouseDrag(GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseDrag(event);
    if (!m_Dragging)
    {
        return true;
    }
    const bool shift = event.IsModifierDown(GUI::kModifierShift);
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
    const bool fine = m_X.IsFineMode() || m_Y.IsFineMode();
    if (fine != m_FineAtLastEvent)
    {
        // A new stretch starts where the pointer is, so that pressing or releasing Shift never makes
        // the values jump.
        m_Origin = m_LastPoint;
        // Both start positions are taken again together with the origin; a start kept from the old
        // stretch would drop what was dragged in it.
        m_StartX = m_X.GetPosition();
        m_StartY = m_Y.GetPosition();
    }
    const Core::C2DPoint point = ScreenPoint(event);
    // From the start of the stretch, never summed: the pointer back at the start gives the start.
    if (m_Settings.xRange != 0.0)
    {
        // With a range of 200, moving 50 pixels right from 0.1 gives 0.1 + 50 / 200 = 0.35. A
        // range of 0 switches the axis off, which also keeps the division valid.
        m_X.SetPosition(m_StartX +
                        (point.GetX() - m_Origin.GetX()) * DragFactor(m_X, fine) / m_Settings.xRange);
    }
    if (m_Settings.yRange != 0.0)
    {
        // Screen y grows downwards, so the operands are swapped and moving up raises the position:
        // 20 pixels up with a range of 200 add 0.1, or 0.01 with a fine ratio of 10.
        m_Y.SetPosition(m_StartY +
                        (m_Origin.GetY() - point.GetY()) * DragFactor(m_Y, fine) / m_Settings.yRange);
    }
    m_LastPoint = point;
    m_FineAtLastEvent = fine;
    return true;
}

void CScratchPadMouseControl::OnLeftButtonUp(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    // Ends captures only after a real drag; a press that reset the parameters has already closed
    // its own.
    if (m_Dragging)
    {
        m_Dragging = false;
        m_X.EndCapture();
        m_Y.EndCapture();
    }
    const bool shift = event.IsModifierDown(GUI::kModifierShift);
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
}

void CScratchPadMouseControl::OnLeftDoubleClick(GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    if (!m_Settings.fineEdit)
    {
        return;
    }
    Core::C2DPoint point = event.GetPosition();
    GUI::CLightWidget::ClientToScreen(m_Owner, point);
    // The dialog edits z, the one parameter that a drag on the pad does not reach.
    ReopenEditDialog(m_Dialog, m_Z, m_Owner, point);
}

void CScratchPadMouseControl::OnRightButtonDown(GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonDown(event);
    // A second press before the release must not open the captures again, because the release ends
    // each of them once.
    if (m_RightResetOpen)
    {
        return;
    }
    m_RightResetOpen = true;
    m_X.BeginCapture();
    m_X.ResetToDefault();
    m_Y.BeginCapture();
    m_Y.ResetToDefault();
    m_Z.BeginCapture();
    m_Z.ResetToDefault();
}

void CScratchPadMouseControl::OnRightButtonUp(GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonUp(event);
    // Only the gestures the press opened: a release whose press went elsewhere ends nothing.
    if (m_RightResetOpen)
    {
        m_RightResetOpen = false;
        m_X.EndCapture();
        m_Y.EndCapture();
        m_Z.EndCapture();
    }
}

void CScratchPadMouseControl::OnMouseWheel(GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    m_Z.BeginCapture();
    m_Z.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Fine mode is set above because StepSize depends on it. With 11 visible positions a step is
    // 0.1, so a delta of 2 moves z by 0.2.
    const double step = event.GetDelta() * StepSize(m_Z, m_Settings.zRange);
    m_Z.SetPosition(m_Z.GetPosition() + step);
    // Fine mode lasts for this one wheel event, as no release follows that could end it.
    m_Z.SetFineMode(false);
    m_Z.EndCapture();
}

// The keyboard

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* delegate,
                                                       GUI::ILightWidget& owner, Controls::IParamControl& x,
                                                       Controls::IParamControl& y, Controls::IParamControl& z)
    : CKeyboardTarget(delegate), m_Owner(owner), m_Controls{&x, &y, &z}
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

Controls::IParamControl& CScratchPadKeyboardControl::Control(int axis) const
{
    // The array is filled in the order x, y, z, so the axis constants must number the controls in
    // that order, and the axis must be one of them.
    return *m_Controls[axis];
}

double CScratchPadKeyboardControl::Range(int axis) const
{
    switch (axis)
    {
        case kX:
            return m_Settings.xRange;
        case kY:
            return m_Settings.yRange;
        // Every axis other than kX and kY gets the range of z.
        default:
            return m_Settings.zRange;
    }
}

void CScratchPadKeyboardControl::Step(int axis, double steps)
{
    Controls::IParamControl& control = Control(axis);
    // A held key repeats its press: the gesture it opened goes on.
    if (!m_KeyGestureOpen[axis])
    {
        // Each axis has a flag of its own, so gestures on x and y can be open side by side, each
        // with a single BeginCapture.
        m_KeyGestureOpen[axis] = true;
        control.BeginCapture();
    }
    // With 21 visible positions a step is 0.05, so one step from 0.5 leads to 0.55. A continuous
    // axis with a range of 100 pixels moves by 0.01 instead.
    control.SetPosition(control.GetPosition() + steps * StepSize(control, Range(axis)));
}

void CScratchPadKeyboardControl::EndKeyGestures()
{
    for (int axis = kX; axis < kAxesCount; ++axis)
    {
        // Axes without a flag are skipped, so calling this with nothing open has no effect, and a
        // capture opened by the mouse or a dialog is not ended here.
        if (m_KeyGestureOpen[axis])
        {
            // Cleared before EndCapture, so that a call coming back into this handler from there
            // would not end the same gesture twice.
            m_KeyGestureOpen[axis] = false;
            Control(axis).EndCapture();
        }
    }
}

void CScratchPadKeyboardControl::SetFineMode(bool fine)
{
    for (Controls::IParamControl* control : m_Controls)
    {
        control->SetFineMode(fine);
    }
}

void CScratchPadKeyboardControl::OnKeyDown(GUI::IKeyEvent& event)
{
    // Applied to all three controls before the key is looked at, because StepSize in the chosen
    // branch depends on it.
    SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Key events carry no repeat count: each press is one.
    constexpr double kCount = 1.0;
    switch (event.GetKey())
    {
        case GUI::kKeyCharacter:
            switch (event.GetChar())
            {
                case '+':
                    // The sign is turned on a reversed z, so that plus lowers its position there;
                    // the arrows below take no account of reversal.
                    Step(kZ, Control(kZ).IsReverse() ? -kCount : kCount);
                    break;
                case '-':
                    Step(kZ, Control(kZ).IsReverse() ? kCount : -kCount);
                    break;
                case 'D':
                case 'd':
                    // Opens every capture before the first reset and closes them after the last.
                    // None of this is flagged, so the release of the key has nothing of it to end.
                    for (Controls::IParamControl* control : m_Controls)
                    {
                        control->BeginCapture();
                    }
                    for (Controls::IParamControl* control : m_Controls)
                    {
                        control->ResetToDefault();
                    }
                    for (Controls::IParamControl* control : m_Controls)
                    {
                        control->EndCapture();
                    }
                    break;
                case 'E':
                case 'e':
                    if (m_Settings.fineEdit)
                    {
                        const Core::C2DSize size = m_Owner.GetGraphics()->GetSize();
                        Core::C2DPoint centre = m_Owner.GetScreenPosition();
                        // Half the size added to the corner gives the centre: a pad at (100, 50)
                        // that measures 200 by 80 opens the dialog at (200, 90).
                        centre += Core::C2DVector(size.GetWidth() / 2, size.GetHeight() / 2);
                        ReopenEditDialog(m_Dialog, Control(kZ), m_Owner, centre);
                    }
                    break;
                default:
                    break;
            }
            break;
        case GUI::kKeyUp:
            Step(kY, kCount);
            break;
        case GUI::kKeyDown:
            Step(kY, -kCount);
            break;
        case GUI::kKeyLeft:
            Step(kX, -kCount);
            break;
        case GUI::kKeyRight:
            Step(kX, kCount);
            break;
        case GUI::kKeyPageUp:
            // A page is passed to Step as a larger count, so it shares the gesture flag of y with
            // the up and down arrows: a page step of 10 moves ten steps.
            Step(kY, kCount * Control(kY).GetPageStep());
            break;
        case GUI::kKeyPageDown:
            Step(kY, -kCount * Control(kY).GetPageStep());
            break;
        default:
            break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(GUI::IKeyEvent& event)
{
    // Only the gestures a key opened: the release of "E", handed on by the dialog it opened, must not
    // end the dialog's gesture.
    if (AcceptsKeyEvent(event))
    {
        // Ends the gestures of all axes, even while another arrow is still held; the next press or
        // repeat of that key opens a new one through Step.
        EndKeyGestures();
    }
    SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    // Shift is not named here, so its release ends a key gesture only if the base class accepts
    // it.
    return IsStepOrEditKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CScratchPadKeyboardControl::OnLoseFocus(GUI::IEvent& event)
{
    bool open = false;
    for (bool axisOpen : m_KeyGestureOpen)
    {
        open = open || axisOpen;
    }
    // Fine mode is left only together with a key gesture: losing the focus during a drag must not
    // change the drag's factor.
    if (open)
    {
        EndKeyGestures();
        SetFineMode(false);
    }
    CKeyboardTarget::OnLoseFocus(event);
}

// The pad

CParamScratchPad::CParamScratchPad(Controls::IParamCapture* x, Controls::IParamCapture* y,
                                   Controls::IParamCapture* z)
    // The delegates are the light widget's own targets, not this class's: passing an event on must
    // not come back here.
    : m_X(x), m_Y(y), m_Z(z), m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_X, m_Y, m_Z),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_X, m_Y, m_Z)
{
    ConnectGraphics();
    // Focus that follows the pointer can leave the pad while a key is held, which is why
    // OnLoseFocus has to end key gestures.
    SetFocusOnHover(true);
}

CParamScratchPad::~CParamScratchPad()
{
    // The dialogs edit through z: they go while everything is whole.
    m_KeyboardControl.DeleteEditDialog();
    // Each handler owns a dialog, one opened by the double click and one by the key, so both have
    // to be deleted.
    m_MouseControl.DeleteEditDialog();
    DisconnectGraphics();
}

void CParamScratchPad::SetXPixelRange(int pixels)
{
    // Each handler reads its own copy: the mouse divides the drag by it, the keys use it for the
    // step of a continuous x.
    m_MouseControl.GetSettings().xRange = pixels;
    m_KeyboardControl.GetSettings().xRange = pixels;
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    m_MouseControl.GetSettings().yRange = pixels;
    m_KeyboardControl.GetSettings().yRange = pixels;
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    // No drag reads this range. It reaches the wheel and the keys through StepSize, and so matters
    // only while z is continuous.
    m_MouseControl.GetSettings().zRange = pixels;
    m_KeyboardControl.GetSettings().zRange = pixels;
}

int CParamScratchPad::GetXPixelRange() const
{
    // Read from the mouse handler alone, since the setter gives both handlers the same value.
    return RoundedRange(m_MouseControl.GetSettings().xRange);
}

int CParamScratchPad::GetYPixelRange() const
{
    return RoundedRange(m_MouseControl.GetSettings().yRange);
}

int CParamScratchPad::GetZPixelRange() const
{
    return RoundedRange(m_MouseControl.GetSettings().zRange);
}

void CParamScratchPad::EnableFineEdit(bool enable)
{
    // Blocks both ways to the dialog, the double click and the key, from the next event on; a
    // dialog already open is not closed.
    m_MouseControl.GetSettings().fineEdit = enable;
    m_KeyboardControl.GetSettings().fineEdit = enable;
}

} // namespace Morvane::DataModel::GUIWidgets
