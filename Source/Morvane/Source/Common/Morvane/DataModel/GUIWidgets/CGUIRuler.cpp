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

CGUIXCurveRuler::CGUIXCurveRuler()
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
    DisconnectGraphics();
}

CGUIYCurveRuler::CGUIYCurveRuler()
{
    m_Graphics.SetVertical(1);
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
