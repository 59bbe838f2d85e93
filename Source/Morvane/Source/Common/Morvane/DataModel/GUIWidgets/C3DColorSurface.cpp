#include "Morvane/DataModel/GUIWidgets/C3DColorSurface.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// The cells of one axis: its zoomed positions count, or the continuous default.
int CellsOf(const Controls::IParamViewerConfig& config)
{
    const int zoomed = config.GetZoomedPositionsCount();
    return zoomed != -1 ? zoomed : C3DColorSurface::kContinuousCells;
}

// The distance between neighbouring cells: the visible positions spread over the unit when the
// axis is zoomed into, else the cells spread over it.
double StepOf(const Controls::IParamViewerConfig& config, int cells)
{
    const double visible = config.GetVisiblePositionsCount();
    return visible > 1.0 ? 1.0 / (visible - 1.0) : 1.0 / (cells - 1);
}

GLenum PolygonModeOf(E3DDrawStyle style)
{
    switch (style)
    {
        case k3DDrawPoints:
            return GL_POINT;
        case k3DDrawWireframe:
            return GL_LINE;
        default:
            return GL_FILL;
    }
}

} // namespace

C3DColorSurface::C3DColorSurface()
{
    m_Gradient.SetStartColor(m_LowColor);
    m_Gradient.SetEndColor(m_HighColor);
    m_Viewer.GetChangedEvent().Connect(&GetNotifyCommand());
}

C3DColorSurface::~C3DColorSurface()
{
    m_Viewer.GetChangedEvent().DisconnectAll(&GetNotifyCommand());
}

void C3DColorSurface::SetLowColor(const Graphics::RGBColor& color)
{
    if (color != m_LowColor)
    {
        m_LowColor = color;
        m_Gradient.SetStartColor(color);
        NotifyChanged();
    }
}

void C3DColorSurface::SetHighColor(const Graphics::RGBColor& color)
{
    if (color != m_HighColor)
    {
        m_HighColor = color;
        m_Gradient.SetEndColor(color);
        NotifyChanged();
    }
}

void C3DColorSurface::SetDrawStyle(E3DDrawStyle style)
{
    if (style != m_DrawStyle)
    {
        m_DrawStyle = style;
        NotifyChanged();
    }
}

C3DColorSurface::SColumnCell C3DColorSurface::CellAt(double x, double y) const
{
    SColumnCell cell;
    // The height keeps values outside the unit cube; only the colour stops at the end colours.
    cell.m_Value = m_Viewer.SurfacePositionAt(x, y, false);
    cell.m_Color = m_Gradient.GetColorAtNormalized(std::clamp(cell.m_Value, 0.0, 1.0));
    return cell;
}

void C3DColorSurface::RenderContent()
{
    const Controls::IParamViewerConfig& xConfig = m_Viewer.GetXConfig();
    const Controls::IParamViewerConfig& yConfig = m_Viewer.GetYConfig();
    const int columns = CellsOf(xConfig);
    const int rows = CellsOf(yConfig);
    if (columns < 2 || rows < 2)
    {
        return;
    }
    const double xStep = StepOf(xConfig, columns);
    const double yStep = StepOf(yConfig, rows);
    const double alpha = GetOpacity();
    const auto vertex = [alpha](double x, double y, const SColumnCell& cell)
    {
        glColor4d(cell.m_Color.R, cell.m_Color.G, cell.m_Color.B, alpha);
        glVertex3d(x, y, cell.m_Value);
    };

    // The draw style is the surface's alone: the objects drawn after it keep their own polygon mode.
    glPushAttrib(GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, PolygonModeOf(m_DrawStyle));
    glBegin(GL_QUADS);
    m_Column.resize(static_cast<size_t>(rows));
    const double x0 = xConfig.GetRangeStartPosition(false);
    const double y0 = yConfig.GetRangeStartPosition(false);
    for (int row = 0; row < rows; ++row)
    {
        m_Column[static_cast<size_t>(row)] = CellAt(x0, y0 + row * yStep);
    }
    double xa = x0;
    for (int column = 1; column < columns; ++column)
    {
        const double xb = xa + xStep;
        SColumnCell lower = CellAt(xb, y0);
        for (int row = 0; row + 1 < rows; ++row)
        {
            const double ya = y0 + row * yStep;
            const double yb = y0 + (row + 1) * yStep;
            const SColumnCell upper = CellAt(xb, yb);
            vertex(xa, ya, m_Column[static_cast<size_t>(row)]);
            vertex(xb, ya, lower);
            vertex(xb, yb, upper);
            vertex(xa, yb, m_Column[static_cast<size_t>(row) + 1]);
            // The cell below is done with the previous column: it takes the new one, while the cell
            // above still holds the previous column's value for the next quad.
            m_Column[static_cast<size_t>(row)] = lower;
            lower = upper;
        }
        m_Column[static_cast<size_t>(rows) - 1] = lower;
        xa = xb;
    }
    glEnd();
    glPopAttrib();
}

} // namespace Morvane::DataModel::GUIWidgets
