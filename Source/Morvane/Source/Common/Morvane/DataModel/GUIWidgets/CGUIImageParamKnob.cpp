#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIImageParamKnob::CGUIImageParamKnob(Controls::IParamCapture* param)
    // The delegates are the light widget's own targets, not this class's: passing an event on must
    // not come back here.
    : m_Control(param), m_State(*this), m_Graphics(m_Control, m_State),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_Control, m_State),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    ConnectGraphics();
    m_Graphics.SetFramesCount(CParamKnobGraphics::kDefaultFramesCount);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    // The dialogs edit through the control: they go while everything is whole.
    m_KeyboardControl.DeleteEditDialog();
    m_MouseControl.DeleteEditDialog();
    DisconnectGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    m_MouseControl.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

} // namespace Morvane::DataModel::GUIWidgets
