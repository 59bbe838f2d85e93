#include "Morvane/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

namespace Morvane::DataModel::GUIWidgets
{

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* delegate, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& control, CPushableWidgetState& state,
                                                 const CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(delegate, widget, control, state), m_Control(control), m_Graphics(graphics)
{
}

double CParamSliderMouseTarget::JumpPosition(const Core::C2DPoint& point) const
{
    const CMultiBitmapLinearDrawer& track = m_Graphics.GetTrackDrawer();
    const Core::C2DPoint offset = m_Graphics.GetTrackOffset();
    const int before = m_Graphics.GetMarginBefore();
    const int after = m_Graphics.GetMarginAfter();
    // The travel the jump divides by is one pixel longer than the thumb's, so the last pixel before
    // the margin gives a little less than 1; stored skins were made with that.
    if (track.IsHorizontal())
    {
        const int length = track.GetSize().GetWidth() - before - after;
        return length >= 1 ? double(point.GetX() - before - offset.GetX()) / length : 0.0;
    }
    const int length = track.GetSize().GetHeight() - before - after;
    return length >= 1 ? 1.0 - double(point.GetY() - after - offset.GetY()) / length : 0.0;
}

void CParamSliderMouseTarget::OnLeftButtonDown(GUI::IMouseEvent& event)
{
    const Core::C2DPoint point = event.GetPosition();
    if (!m_Graphics.HitTestThumb(point) && !event.IsModifierDown(GetResetModifierKey()))
    {
        // The jump opens the gesture that the drag then continues from the new position.
        m_Control.BeginCapture();
        m_Control.SetPosition(JumpPosition(point));
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::IParamCapture* param)
    // The delegates are the light widget's own targets, not this class's: passing an event on must
    // not come back here.
    : m_Control(param), m_State(*this), m_Graphics(m_Control, GetState()),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_Control, m_State, m_Graphics),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    SetFocusOnHover(true);
    // The first drawing shows the current state and position.
    m_Graphics.OnStateChanged();
    m_Graphics.OnValueChanged();
    ConnectGraphics();
    m_Graphics.GetTrackDrawer().GetSizeChangedEvent().Connect(&m_SizeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    m_Graphics.GetTrackDrawer().GetSizeChangedEvent().DisconnectAll(&m_SizeCommand);
    // The dialogs edit through the control: they go while everything is whole.
    m_KeyboardControl.DeleteEditDialog();
    m_MouseControl.DeleteEditDialog();
    DisconnectGraphics();
}

void CSkinLinearParamSlider::SetOrientation(bool horizontal)
{
    m_Graphics.GetTrackDrawer().SetHorizontal(horizontal);
    m_MouseControl.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_MouseControl.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    const CMultiBitmapLinearDrawer& track = m_Graphics.GetTrackDrawer();
    const Core::C2DSize size = track.GetSize();
    SetPixelRange((track.IsHorizontal() ? size.GetWidth() : size.GetHeight()) - m_Graphics.GetMarginBefore() -
                  m_Graphics.GetMarginAfter());
}

} // namespace Morvane::DataModel::GUIWidgets
