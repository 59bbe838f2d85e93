/*
 * Plots two curves against each other by stepping t from 0 to 1 and asking each viewer for its
 * coordinate. The constructor subscribes to both viewers, so a changed curve requests a redraw and
 * a changed zoom runs the separate extra-pixels listener. Draw reads the curves afresh each time
 * and keeps no points between calls.
 */
#include "Morvane/DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

namespace Morvane::DataModel::GUIWidgets
{

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_XViewer(xViewer), m_YViewer(yViewer)
{
    m_XViewer.GetZoomChangedEvent().Connect(&m_ExtraPixelsListener);
    m_YViewer.GetZoomChangedEvent().Connect(&m_ExtraPixelsListener);
    m_XViewer.GetChangedEvent().Connect(&m_RedrawListener);
    m_YViewer.GetChangedEvent().Connect(&m_RedrawListener);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    // Undoes the four connections while the listeners still exist; the viewers live on and would
    // otherwise call into a destroyed graphic.
    m_XViewer.GetZoomChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
    m_YViewer.GetZoomChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
    m_XViewer.GetChangedEvent().DisconnectAll(&m_RedrawListener);
    m_YViewer.GetChangedEvent().DisconnectAll(&m_RedrawListener);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    // At least two points are needed, as the step below divides by the count less one.
    if (m_PointsCount < 2 || m_XViewer.GetCurve() == nullptr || m_YViewer.GetCurve() == nullptr)
    {
        return;
    }
    const Graphics::CDrawStateGuard savedState(surface);
    ApplyLook(surface);

    // The last pixel is size - 1: at a width of 101, position 0.5 falls on x = 50 and position 1
    // on x = 100. For y the result is subtracted, so at a height of 101 value 0 gives row 100 and
    // value 1 gives row 0.
    const double xScale = GetSize().GetWidth() - 1;
    const double yScale = GetSize().GetHeight() - 1;
    // Points in pixels, each coordinate rounded to single precision as plots have always been drawn.
    const auto pointAt = [&](double t)
    {
        const float x = static_cast<float>(m_XViewer.CurvePositionAt(t, false) * xScale);
        const float y = static_cast<float>(yScale - m_YViewer.CurvePositionAt(t, false) * yScale);
        return Core::C2DDoublePoint(x, y);
    };
    // The points are made one at a time rather than kept in an array: a count a script may set to
    // billions then costs time, never an allocation that fails.
    const double step = 1.0 / (m_PointsCount - 1);
    Graphics::IDrawPath& path = surface.GetPath();
    if (m_GraphStyle == kCurve)
    {
        Core::C2DDoublePoint previous = pointAt(0.0);
        double t = 0.0;
        // Starts at 1 because the point at t = 0 is already in previous: 5 points have a step of
        // 0.25 and give 4 segments.
        for (int i = 1; i < m_PointsCount; ++i)
        {
            t += step;
            const Core::C2DDoublePoint point = pointAt(t);
            Graphics::DrawLine(surface, previous, point);
            previous = point;
        }
    }
    else
    {
        const double side = GetLineWidth();
        // Drops whatever path was there before, which the single fill after the loop would paint
        // too.
        path.Clear();
        double t = 0.0;
        for (int i = 0; i < m_PointsCount; ++i, t += step)
        {
            const Core::C2DDoublePoint point = pointAt(t);
            // The square is centred on the point: a side of 3 at x = 10 spans 8.5 to 11.5.
            path.Rectangle(point.GetX() - side / 2.0, point.GetY() - side / 2.0, side, side);
        }
        surface.FillPath();
    }
    path.Clear();
}

bool CXYCurvesGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

double CXYCurvesGraphics::GetXExtraPixels() const
{
    // A zoom of 1 gives 0; a zoom of 2 on a widget 200 pixels wide gives 200.
    return (m_XViewer.GetYConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_YViewer.GetYConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

} // namespace Morvane::DataModel::GUIWidgets
