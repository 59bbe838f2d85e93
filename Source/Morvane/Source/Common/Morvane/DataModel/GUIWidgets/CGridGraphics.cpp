#include "Morvane/DataModel/GUIWidgets/CGridGraphics.h"

#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// The count of lines of an axis: its visible positions, or one per pixel on a continuous axis.
double LineCount(const Controls::IParamViewerConfig& axis, int extent)
{
    const double count = axis.GetVisiblePositionsCount();
    return count == -1.0 ? extent : count;
}

// One pass of main lines away from the origin, a step of position at a time, by repeated addition.
// Pixels move in the pass' direction (+1 or -1); before each main line come its subdivision lines,
// which lie back toward the origin. The pass ends at the first main line outside [0, extent), after
// the subdivision lines before it that are still inside. Pixels stay doubles, so that no position,
// however far off, is converted to an int.
template <class PixelOf, class DrawMain, class DrawSubdivision>
void DrawPass(double origin, double positionStep, int direction, int extent, int subdivisions, double scale,
              const PixelOf& pixelOf, const DrawMain& drawMain, const DrawSubdivision& drawSubdivision)
{
    const auto inside = [direction, extent](double pixel)
    { return direction > 0 ? pixel < extent : pixel >= 0.0; };
    const double step = std::abs(positionStep);
    const auto subdivisionOffset = [&](int i)
    { return std::trunc(i * step / (subdivisions + 1.0) * scale + 0.5); };
    double position = origin;
    while (true)
    {
        const double next = position + positionStep;
        // A position so far off that a step no longer moves it would never leave the area.
        if (next == position)
        {
            return;
        }
        position = next;
        const double pixel = pixelOf(position);
        const bool last = !inside(pixel);
        for (int i = 1; i <= subdivisions; ++i)
        {
            const double subdivision = pixel - direction * subdivisionOffset(i);
            if (!last || inside(subdivision))
            {
                drawSubdivision(subdivision);
            }
        }
        if (last)
        {
            return;
        }
        drawMain(pixel);
    }
}

} // namespace

CGridGraphics::CGridGraphics(const Controls::IParamViewerConfig& xAxis,
                             const Controls::IParamViewerConfig& yAxis)
    : m_XAxis(xAxis), m_YAxis(yAxis)
{
    m_XAxis.GetChangedEvent().Connect(&m_RedrawListener);
    m_YAxis.GetChangedEvent().Connect(&m_RedrawListener);
    m_XAxis.GetZoomChangedEvent().Connect(&m_ExtraPixelsListener);
    m_YAxis.GetZoomChangedEvent().Connect(&m_ExtraPixelsListener);
    GetSizeChangedEvent().Connect(&m_ExtraPixelsListener);
}

CGridGraphics::~CGridGraphics()
{
    m_XAxis.GetChangedEvent().DisconnectAll(&m_RedrawListener);
    m_YAxis.GetChangedEvent().DisconnectAll(&m_RedrawListener);
    m_XAxis.GetZoomChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
    m_YAxis.GetZoomChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
    GetSizeChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    const Core::C2DSize size = GetSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
    {
        return;
    }
    const Graphics::CDrawStateGuard savedState(surface);
    surface.GetSettings().SetLineWidth(1.0);
    const double xCount = LineCount(m_XAxis, size.GetWidth());
    if (xCount > 1.0 && m_ShowXLines)
    {
        DrawVerticalLines(surface, xCount);
    }
    const double yCount = LineCount(m_YAxis, size.GetHeight());
    if (yCount > 1.0 && m_ShowYLines)
    {
        DrawHorizontalLines(surface, yCount);
    }
    // The X origin line goes over everything else; a single position still has it.
    const double xOrigin = m_XAxis.GetDefaultPosition(false);
    if (xCount > 0.0 && m_ShowXLines && std::isfinite(xOrigin))
    {
        DrawColumn(surface, m_Origin, std::trunc(xOrigin * (size.GetWidth() - 1) + 0.5));
    }
}

void CGridGraphics::DrawVerticalLines(Graphics::IDrawSurface& surface, double count) const
{
    const int width = GetSize().GetWidth();
    const double step = 1.0 / (count - 1.0);
    const double origin = m_XAxis.GetDefaultPosition(false);
    // A logarithmic axis whose range reaches 0 has no default position: no column to start from.
    if (!std::isfinite(origin) || !std::isfinite(step))
    {
        return;
    }
    const double scale = width - 1;
    const auto columnOf = [scale](double position) { return std::trunc(position * scale + 0.5); };
    const auto main = [&](double column) { DrawColumn(surface, m_Main, column); };
    const auto subdivision = [&](double column) { DrawColumn(surface, m_Subdivision, column); };
    DrawPass(origin, step, +1, width, m_XSubdivisionCount, scale, columnOf, main, subdivision);
    DrawPass(origin, -step, -1, width, m_XSubdivisionCount, scale, columnOf, main, subdivision);
}

void CGridGraphics::DrawHorizontalLines(Graphics::IDrawSurface& surface, double count) const
{
    const int height = GetSize().GetHeight();
    const double step = 1.0 / (count - 1.0);
    const double origin = m_YAxis.GetDefaultPosition(false);
    if (!std::isfinite(origin) || !std::isfinite(step))
    {
        return;
    }
    const double scale = height - 1;
    // Rows count from the top.
    const auto rowOf = [scale](double position) { return scale - std::trunc(position * scale + 0.5); };
    const auto main = [&](double row) { DrawRow(surface, m_Main, row); };
    const auto subdivision = [&](double row) { DrawRow(surface, m_Subdivision, row); };
    // The Y origin line comes first, under the Y lines.
    DrawRow(surface, m_Origin, rowOf(origin));
    DrawPass(origin, step, -1, height, m_YSubdivisionCount, scale, rowOf, main, subdivision);
    DrawPass(origin, -step, +1, height, m_YSubdivisionCount, scale, rowOf, main, subdivision);
}

void CGridGraphics::DrawColumn(Graphics::IDrawSurface& surface, const LineStyle& style, double column) const
{
    ApplyPlotLineStyle(surface, style.color, m_Opacity, style.penStyle, style.width);
    Graphics::DrawLine(surface, Core::C2DDoublePoint(column + 0.5, 0.5),
                       Core::C2DDoublePoint(column + 0.5, GetSize().GetHeight() + 0.5));
}

void CGridGraphics::DrawRow(Graphics::IDrawSurface& surface, const LineStyle& style, double row) const
{
    ApplyPlotLineStyle(surface, style.color, m_Opacity, style.penStyle, style.width);
    Graphics::DrawLine(surface, Core::C2DDoublePoint(0.0, row + 0.5),
                       Core::C2DDoublePoint(GetSize().GetWidth() + 0.5, row + 0.5));
}

bool CGridGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGridGraphics::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

void CGridGraphics::ShowXLines(bool show)
{
    Change(m_ShowXLines, show);
}

void CGridGraphics::ShowYLines(bool show)
{
    Change(m_ShowYLines, show);
}

void CGridGraphics::SetColor(const Graphics::RGBColor& color)
{
    Change(m_Main.color, color);
}

void CGridGraphics::SetPenStyle(int penStyle)
{
    Change(m_Main.penStyle, penStyle);
}

void CGridGraphics::SetLineWidth(double lineWidth)
{
    Change(m_Main.width, lineWidth);
}

void CGridGraphics::SetOriginColor(const Graphics::RGBColor& color)
{
    Change(m_Origin.color, color);
}

void CGridGraphics::SetOriginPenStyle(int penStyle)
{
    Change(m_Origin.penStyle, penStyle);
}

void CGridGraphics::SetOriginLineWidth(double lineWidth)
{
    Change(m_Origin.width, lineWidth);
}

void CGridGraphics::SetSubdivisionColor(const Graphics::RGBColor& color)
{
    Change(m_Subdivision.color, color);
}

void CGridGraphics::SetSubdivisionPenStyle(int penStyle)
{
    Change(m_Subdivision.penStyle, penStyle);
}

void CGridGraphics::SetSubdivisionLineWidth(double lineWidth)
{
    Change(m_Subdivision.width, lineWidth);
}

void CGridGraphics::SetXSubdivisionCount(int count)
{
    Change(m_XSubdivisionCount, count);
}

void CGridGraphics::SetYSubdivisionCount(int count)
{
    Change(m_YSubdivisionCount, count);
}

double CGridGraphics::GetXExtraPixels() const
{
    return (m_XAxis.GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGridGraphics::GetYExtraPixels() const
{
    return (m_YAxis.GetZoom() - 1.0) * GetSize().GetHeight();
}

} // namespace Morvane::DataModel::GUIWidgets
