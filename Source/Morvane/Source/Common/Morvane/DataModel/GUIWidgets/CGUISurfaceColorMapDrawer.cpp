/*
 * Rebuilds the whole picture at every draw: it takes the grid's size from the two axis
 * configurations, grows the kept bitmap where needed, writes one coloured word per cell and
 * stretches the grid over the area. The bitmap can be larger than the grid, so its width is the
 * row stride and only the corner holding the grid is drawn. The viewer's changed event does no
 * work beyond asking for a redraw.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include "Morvane/DataModel/GUIWidgets/ColorCells.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// The cells along an axis: one per visible position of a discrete axis, else the sampled extent.
int CellsAlong(const Controls::IParamViewerConfig& axis, int extent, float sampleRate)
{
    const double visible = axis.GetVisiblePositionsCount();
    return visible != -1.0 ? VisiblePositionsCells(visible) : SampledCells(extent, sampleRate);
}

} // namespace

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(const Controls::ISurfaceViewer& viewer)
    : CColorMapDrawerBase(viewer.GetXConfig(), viewer.GetYConfig()), m_Viewer(viewer)
{
    m_Viewer.GetChangedEvent().Connect(&m_ViewerListener);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    // The viewer outlives the drawer, so its event must not keep a pointer to this listener.
    m_Viewer.GetChangedEvent().DisconnectAll(&m_ViewerListener);
}

void CGUISurfaceColorMapDrawer::SetOrientation(int orientation)
{
    if (StoreOrientation(orientation))
    {
        RequestFullRedraw();
    }
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface) const
{
    const Core::C2DSize size = GetSize();
    const int xCells = CellsAlong(m_Viewer.GetXConfig(), size.GetWidth(), GetSampleRate());
    const int yCells = CellsAlong(m_Viewer.GetYConfig(), size.GetHeight(), GetSampleRate());
    const bool vertical = IsVertical();
    // In a vertical map the surface's Y runs along the columns and its X along the rows, so the
    // cell counts swap.
    const int columns = vertical ? yCells : xCells;
    const int rows = vertical ? xCells : yCells;

    const Core::C2DSize current = m_Bitmap.GetSize();
    if (current.GetWidth() < std::max(columns, size.GetWidth()) ||
        current.GetHeight() < std::max(rows, size.GetHeight()))
    {
        // Each side grows on its own and never shrinks: a 400 by 100 bitmap that needs 200 by 300
        // becomes 400 by 300.
        m_Bitmap.SetSize(Core::C2DSize(std::max({current.GetWidth(), columns, size.GetWidth()}),
                                       std::max({current.GetHeight(), rows, size.GetHeight()})));
    }
    // Read back after the resize, because the size obtained decides whether the grid fits.
    const Core::C2DSize bitmapSize = m_Bitmap.GetSize();
    void* pixels = m_Bitmap.GetPixels();
    // A bitmap that could not be made as large as the grid holds nothing to show.
    if (pixels == nullptr || bitmapSize.GetWidth() < columns || bitmapSize.GetHeight() < rows)
    {
        return;
    }
    // The steps below divide by the count less one, so a single column or row must not get there.
    if (columns > 1 && rows > 1)
    {
        // Rows lie a bitmap width apart, not a grid width: in a bitmap 400 wide, row 2 starts at
        // cell 800 even if the grid has 100 columns.
        const std::size_t stride = static_cast<std::size_t>(bitmapSize.GetWidth());
        const std::uint32_t alpha = ColorCellAlpha(GetOpacity());
        // Cells span 0 to 1 with both ends included: 5 columns sample 0, 0.25, 0.5, 0.75 and 1.
        const double columnStep = 1.0 / (columns - 1);
        const double rowStep = 1.0 / (rows - 1);
        // The smoothing of the stretched grid reads one cell past its right and bottom edges when the
        // bitmap is larger: copies of the edge cells keep the edges their colours.
        const bool extendRight = bitmapSize.GetWidth() > columns;
        const bool extendDown = bitmapSize.GetHeight() > rows;
        double u = 0.0;
        for (int i = 0; i < columns; ++i, u += columnStep)
        {
            double v = 0.0;
            for (int k = 0; k < rows; ++k, v += rowStep)
            {
                // u follows the columns and v the rows; the surface takes X first, so a vertical
                // map passes them swapped.
                const double value = vertical ? m_Viewer.SurfacePositionAt(v, u, true)
                                              : m_Viewer.SurfacePositionAt(u, v, true);
                const std::uint32_t word = ColorCellWord(GetGradient().GetColorAt(value), alpha);
                // k = 0 is the bottom row.
                const std::size_t row = static_cast<std::size_t>(rows - 1 - k);
                StoreColorCell(pixels, row * stride + static_cast<std::size_t>(i), word);
                if (extendRight && i == columns - 1)
                {
                    StoreColorCell(pixels, row * stride + static_cast<std::size_t>(columns), word);
                }
                // The bottom row is stored at rows - 1, so its copy goes to row index rows, just
                // below the grid.
                if (extendDown && k == 0)
                {
                    StoreColorCell(
                        pixels, static_cast<std::size_t>(rows) * stride + static_cast<std::size_t>(i), word);
                    // The corner cell is copied diagonally as well, since smoothing there reads
                    // past both edges at once.
                    if (extendRight && i == columns - 1)
                    {
                        StoreColorCell(pixels,
                                       static_cast<std::size_t>(rows) * stride +
                                           static_cast<std::size_t>(columns),
                                       word);
                    }
                }
            }
        }
    }
    // The source rectangle leaves out the extra edge copies; the opacity is already in the alpha
    // of the cells.
    Graphics::DrawStretchedBitmap(surface, m_Bitmap, Core::C2DRectangle(0, 0, columns, rows),
                                  Core::C2DRectangle(Core::C2DPoint(0, 0), size), Graphics::kFilterBilinear,
                                  1.0);
}

} // namespace Morvane::DataModel::GUIWidgets
