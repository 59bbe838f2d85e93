/*
 * Joins the plot's graphic to the light widget, and parts them in the destructor's body, while the
 * graphic member still exists.
 */
#include "Morvane/DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

CXYCurvesViewer::CXYCurvesViewer(Controls::ICurveViewer::Curve* xCurve, Controls::ICurveViewer::Curve* yCurve)
    : m_XViewer(xCurve), m_YViewer(yCurve)
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
