/*
 * Both rulers connect their graphics to the light widget once the members exist, and disconnect
 * them in the destructor body, before the graphics member is destroyed.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIRuler.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo* info) : m_Axis(info)
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphics();
}

CGUICurveRulerBase::CGUICurveRulerBase(bool yAxis)
    : m_Graphics(yAxis ? m_Viewer.GetYConfig() : m_Viewer.GetXConfig())
{
    m_Graphics.SetVertical(yAxis ? 1 : 0);
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUICurveRulerBase::~CGUICurveRulerBase()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
