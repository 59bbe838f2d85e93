#include "Morvane/DataModel/GUIWidgets/CCurveGraphics.h"

#include "Morvane/DataModel/GUIWidgets/ColorCells.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// A value that is not a number, or minus infinity, lies one whole extent below the plot, plus infinity
// one whole extent above it, so that the line leaves through the edge instead of vanishing.
double ReplaceNonFinite(double position)
{
    if (std::isnan(position) || position == -std::numeric_limits<double>::infinity())
    {
        return -1.0;
    }
    if (position == std::numeric_limits<double>::infinity())
    {
        return 2.0;
    }
    return position;
}

// Where the samples fall along the curve's X axis, in drawing units.
struct SampleSpacing
{
    int count = 0;
    double step = 0.0;
};

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer) : m_Viewer(viewer)
{
    m_Viewer.GetZoomChangedEvent().Connect(&m_ExtraPixelsListener);
    m_Viewer.GetChangedEvent().Connect(&m_RedrawListener);
}

CCurveGraphics::~CCurveGraphics()
{
    m_Viewer.GetZoomChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
    m_Viewer.GetChangedEvent().DisconnectAll(&m_RedrawListener);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    const Core::C2DSize size = GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    if (width <= 0 || height <= 0 || m_Viewer.GetCurve() == nullptr)
    {
        return;
    }
    const bool vertical = m_Viewer.IsVertical();
    // Along the curve's X axis, and along its values.
    const int along = vertical ? height : width;
    const int across = vertical ? width : height;

    SampleSpacing spacing;
    const double positions = std::trunc(m_Viewer.GetXConfig().GetVisiblePositionsCount());
    if (positions == -1.0)
    {
        // The product and the step in single precision, as skins have always been sampled.
        const float product = static_cast<float>(along) * m_SampleRate;
        spacing.count = ToCellsCount(static_cast<double>(product) + 0.5);
        spacing.step = m_SampleRate == 0.0F ? 0.0 : static_cast<double>(1.0F / m_SampleRate);
    }
    else
    {
        if (!(positions >= 2.0))
        {
            return;
        }
        // Both quotients must be positive, whichever the orientation uses.
        const double horizontalStep = (width - 1) / (positions - 1.0);
        const double verticalStep = (height - 1) / (positions - 1.0);
        if (!(horizontalStep > 0.0) || !(verticalStep > 0.0))
        {
            return;
        }
        spacing.count = ToCellsCount(positions);
        spacing.step = vertical ? verticalStep : horizontalStep;
    }
    if (!(spacing.step > 0.0) || !std::isfinite(spacing.step) || spacing.count < 2)
    {
        return;
    }

    const Graphics::CDrawStateGuard savedState(surface);
    ApplyLook(surface);

    // u runs along the X axis and v along the values, with whole units on pixel centres.
    Graphics::IDrawTransform& transform = surface.GetTransform();
    if (vertical)
    {
        transform.Rotate(90.0);
    }
    else
    {
        transform.Translate(0.0, height);
    }
    transform.Scale(1.0, -1.0);
    transform.Translate(0.5, 0.5);

    const Core::C2DDoubleRectangle clip = surface.GetClipping().GetClipExtents();
    const double windowStart = clip.GetX() - spacing.step;
    const double windowEnd = clip.GetX() + clip.GetWidth() + spacing.step;
    const double lastU = along - 1;
    const double vScale = across - 1;
    const auto valueAt = [&](double u)
    { return ReplaceNonFinite(m_Viewer.CurvePositionAt(u / lastU, false)) * vScale; };
    const double base = ReplaceNonFinite(m_Viewer.GetYConfig().GetDefaultPosition(false)) * vScale;
    Graphics::IDrawPath& path = surface.GetPath();

    if (m_GraphStyle == kBarGraph)
    {
        // Bars fill the window up to the end of the axis, whatever the sample count says.
        const double barsEnd = std::min(windowEnd, static_cast<double>(along));
        double u = 0.0;
        while (u < windowStart)
        {
            u += spacing.step;
        }
        for (; u < barsEnd; u += spacing.step)
        {
            const double v = valueAt(u);
            if (v != base)
            {
                Graphics::DrawLine(surface, Core::C2DDoublePoint(u, base), Core::C2DDoublePoint(u, v));
            }
        }
    }
    else if (m_GraphStyle == kCurve || m_GraphStyle == kFilled)
    {
        const bool filled = m_GraphStyle == kFilled;
        // Samples before the window count against the total, so that the points stay where a full
        // redraw puts them.
        int k = 0;
        double u = 0.0;
        while (k < spacing.count && u < windowStart)
        {
            u += spacing.step;
            ++k;
        }
        path.Clear();
        bool started = false;
        double lastDrawnU = 0.0;
        for (; k < spacing.count && u < windowEnd; ++k, u += spacing.step)
        {
            const double v = valueAt(u);
            if (!started)
            {
                if (filled)
                {
                    path.MoveTo(u, base);
                    path.LineTo(u, v);
                }
                else
                {
                    path.MoveTo(u, v);
                }
                started = true;
            }
            else
            {
                path.LineTo(u, v);
            }
            lastDrawnU = u;
        }
        if (started)
        {
            // A sampling that ran out before the end of the axis still reaches its last pixel.
            if (k == spacing.count && lastDrawnU < lastU)
            {
                path.LineTo(lastU, ReplaceNonFinite(m_Viewer.CurvePositionAt(1.0, false)) * vScale);
                lastDrawnU = lastU;
            }
            if (filled)
            {
                path.LineTo(lastDrawnU, base);
                path.Close();
                surface.FillPath();
            }
            else
            {
                surface.StrokePath();
            }
        }
        path.Clear();
    }
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DSize size = GetSize();
    // A graph narrower than two pixels has no X scale to map the point through.
    if (m_Viewer.GetCurve() == nullptr || size.GetWidth() < 2)
    {
        return false;
    }
    const double rows = size.GetHeight() - 1;
    const double y =
        ReplaceNonFinite(m_Viewer.CurvePositionAt(point.GetX() / (size.GetWidth() - 1.0), false));
    // Rows stay doubles: a finite but huge position has no int row.
    const double row = std::trunc(rows * (1.0 - y) + 0.5);
    const double pointY = point.GetY();
    if (m_GraphStyle == kCurve)
    {
        return row - 2.0 <= pointY && pointY < row + 2.0;
    }
    if (m_GraphStyle == kBarGraph || m_GraphStyle == kFilled)
    {
        const double base = ReplaceNonFinite(m_Viewer.GetYConfig().GetDefaultPosition(false));
        const double baseRow = std::trunc(rows * (1.0 - base) + 0.5);
        return pointY < baseRow ? pointY >= row : pointY <= row;
    }
    return false;
}

double CCurveGraphics::GetXExtraPixels() const
{
    return (m_Viewer.GetXConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CCurveGraphics::GetYExtraPixels() const
{
    return (m_Viewer.GetYConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

} // namespace Morvane::DataModel::GUIWidgets
