/*
 * Two light widgets, one with axes of its own and one with a curve viewer's, each connecting its
 * embedded graphic for its lifetime.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIGrid.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo* xInfo, const Objects::IConstParamInfo* yInfo)
    : m_XConfig(xInfo), m_YConfig(yInfo)
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIGrid::~CGUIGrid()
{
    // The destructor body runs before the members are destroyed, so the graphic is still whole.
    DisconnectGraphics();
}

CGUICurveGridViewer::CGUICurveGridViewer(Controls::ICurveViewer::Curve* curve) : m_Viewer(curve)
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
