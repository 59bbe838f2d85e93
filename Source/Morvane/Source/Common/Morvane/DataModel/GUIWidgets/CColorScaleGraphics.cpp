/*
 * Draws a colour legend in two stages: RenderStrip fills a strip with one pixel per cell, then
 * Draw stretches the used part over the whole area. The strip is rebuilt from the axis, the
 * gradient and the opacity at each draw of two or more cells, so setters only store values and,
 * where needed, request a redraw. A change of the axis requests one too.
 */
#include "Morvane/DataModel/GUIWidgets/CColorScaleGraphics.h"

#include "Morvane/DataModel/GUIWidgets/ColorCells.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// The byte offset of a cell: a vertical strip has one pixel per row.
std::size_t CellOffset(int cell, bool vertical, int stride)
{
    // The stride counts pixels and each pixel takes 4 bytes: cell 3 of a strip one pixel wide
    // starts at byte 12 in either orientation.
    return (vertical ? static_cast<std::size_t>(cell) * static_cast<std::size_t>(stride)
                     : static_cast<std::size_t>(cell)) *
           4;
}

} // namespace

CColorScaleGraphics::CColorScaleGraphics(const Controls::IParamViewerConfig& axis) : m_Axis(axis)
{
    m_Axis.GetChangedEvent().Connect(&m_AxisListener);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    // The axis outlives this object, so a listener left connected would be called after its
    // destruction.
    m_Axis.GetChangedEvent().DisconnectAll(&m_AxisListener);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    // RenderStrip dereferences the parameter info unchecked, so this test must come first.
    if (m_Axis.GetParamInfo() == nullptr)
    {
        return;
    }
    const Core::C2DSize size = GetSize();
    int cells = m_Vertical != 0 ? size.GetHeight() : size.GetWidth();
    // At -1 the strip keeps one cell per pixel; any other count gives the number of cells instead.
    const double positions = m_Axis.GetVisiblePositionsCount();
    if (positions != -1.0)
    {
        cells = VisiblePositionsCells(positions);
    }
    // RenderStrip divides by cells - 1, so a single cell must not reach it.
    if (cells > 1)
    {
        RenderStrip(cells);
    }
    const Core::C2DRectangle source =
        m_Vertical != 0 ? Core::C2DRectangle(0, 0, 1, cells) : Core::C2DRectangle(0, 0, cells, 1);
    const Core::C2DSize strip = m_Strip.GetSize();
    // A strip never rendered, or rendered shorter, holds nothing to show there.
    if (cells <= 0 || strip.GetWidth() < source.GetWidth() || strip.GetHeight() < source.GetHeight())
    {
        return;
    }
    // Only the cells in use are stretched, as the strip may be longer. The opacity is already in
    // their alpha, hence the 1.0 here.
    Graphics::DrawStretchedBitmap(surface, m_Strip, source, Core::C2DRectangle(Core::C2DPoint(0, 0), size),
                                  Graphics::kFilterBilinear, 1.0);
}

void CColorScaleGraphics::RenderStrip(int cells) const
{
    const bool vertical = m_Vertical != 0;
    const Core::C2DSize size = GetSize();
    const Core::C2DSize current = m_Strip.GetSize();
    // After a change of orientation the old strip is one pixel long in the new direction, so this
    // test also replaces it.
    if (vertical && current.GetHeight() < cells)
    {
        m_Strip.SetSize(Core::C2DSize(1, std::max(cells, size.GetHeight())));
    }
    else if (!vertical && current.GetWidth() < cells)
    {
        m_Strip.SetSize(Core::C2DSize(std::max(cells, size.GetWidth()), 1));
    }
    auto* pixels = static_cast<std::uint8_t*>(m_Strip.GetPixels());
    if (pixels == nullptr)
    {
        return;
    }
    // Read after the resize, which can change the width.
    const int stride = m_Strip.GetSize().GetWidth();
    const Objects::IConstParamInfo& info = *m_Axis.GetParamInfo();
    const double minimum = info.GetMin();
    const double maximum = info.GetMax();
    // Five cells give a step of 0.25 and positions 0 to 1, both ends included; a vertical strip
    // runs from 1 down to 0, since row 0 is the top.
    const double step = 1.0 / (cells - 1);
    const std::uint32_t alpha = ColorCellAlpha(m_Opacity);
    double accumulated = 0.0;
    for (int k = 0; k < cells; ++k, accumulated += step)
    {
        const double position = vertical ? 1.0 - accumulated : accumulated;
        // With a range of -12 to 12, a value of 6 gives t = 18 / 24 = 0.75. An empty range skips
        // the division, which would be by zero.
        const double value = m_Axis.PositionToValue(position);
        // Not clamped: a zoomed or offset axis extrapolates the gradient.
        const double t = maximum == minimum ? value - minimum : (value - minimum) / (maximum - minimum);
        const std::uint32_t word = ColorCellWord(m_Gradient.GetColorAt(t), alpha);
        std::memcpy(pixels + CellOffset(k, vertical, stride), &word, sizeof word);
    }
    // The smoothing of the stretched strip reads one pixel past the last cell: a copy of that cell
    // keeps the high end in its own colour instead of blending it with a stale or empty pixel.
    const Core::C2DSize strip = m_Strip.GetSize();
    if ((vertical ? strip.GetHeight() : strip.GetWidth()) > cells)
    {
        std::memcpy(pixels + CellOffset(cells, vertical, stride),
                    pixels + CellOffset(cells - 1, vertical, stride), 4);
    }
}

bool CColorScaleGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CColorScaleGraphics::SetOpacity(double opacity)
{
    m_Opacity = opacity;
    return true;
}

void CColorScaleGraphics::SetLowColor(const Graphics::RGBColor& color)
{
    m_Gradient.SetStartColor(color);
    RequestFullRedraw();
}

void CColorScaleGraphics::SetHighColor(const Graphics::RGBColor& color)
{
    m_Gradient.SetEndColor(color);
    RequestFullRedraw();
}

void CColorScaleGraphics::SetVertical(int vertical)
{
    // Compares the raw numbers, so going from 1 to 2 also redraws, though both mean vertical.
    if (vertical != m_Vertical)
    {
        m_Vertical = vertical;
        RequestFullRedraw();
    }
}

} // namespace Morvane::DataModel::GUIWidgets
