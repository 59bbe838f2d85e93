#include "Morvane/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IConstParamCapture* param)
    : m_Viewer(param), m_Graphics(m_Viewer, GetState())
{
    // The first drawing shows the current state and position.
    m_Graphics.OnStateChanged();
    m_Graphics.OnValueChanged();
    SetMouseEnabled(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
