/*
 * Turns the pointer's place over an invisible area into two parameter positions. Each move goes to
 * the delegate first; if no button is down, SetCoordinates scales the point by the area's current
 * size and sets both controls.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

#include "Morvane/GUI/IEvent.h"

namespace Morvane::DataModel::GUIWidgets
{

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* delegate,
                                                             const Graphics::IConst2DSize& area,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(delegate), m_Area(area), m_X(x), m_Y(y)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseMove(event);
    if (!event.IsAnyButtonDown())
    {
        SetCoordinates(event.GetPosition());
    }
}

void CMouseCoordinatesMouseControl::SetCoordinates(const Core::C2DPoint& point)
{
    const Core::C2DSize size = m_Area.GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    if (point.GetX() < 0 || point.GetX() >= width || point.GetY() < 0 || point.GetY() >= height)
    {
        return;
    }
    // A one-pixel axis would divide by zero below.
    if (width >= 2)
    {
        // The last pixel is width - 1, so the right edge gives exactly 1: at width 101, pixel 50
        // gives 0.5 and pixel 100 gives 1.
        m_X.SetPosition(double(point.GetX()) / (width - 1));
    }
    if (height >= 2)
    {
        // Pixels count downwards, the parameter upwards: at height 101, row 0 gives 1 and row 100
        // gives 0.
        m_Y.SetPosition(double(height - point.GetY() - 1) / (height - 1));
    }
}

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::IParamCapture* x, Controls::IParamCapture* y)
    // The delegate is the light widget's own target, not this class's: passing an event on must not
    // come back here.
    : m_X(x), m_Y(y), m_MouseControl(CLightWidget::GetMouseTarget(), m_Graphics, m_X, m_Y)
{
    ConnectGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
