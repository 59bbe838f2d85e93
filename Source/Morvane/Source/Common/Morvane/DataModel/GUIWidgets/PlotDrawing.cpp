/*
 * Sets up the pen for a plot line but strokes nothing: the settings stay on the surface for
 * whatever is drawn next.
 */
#include "Morvane/DataModel/GUIWidgets/PlotDrawing.h"

#include "Morvane/Graphics/DrawingHelpers.h"

namespace Morvane::DataModel::GUIWidgets
{

void ApplyPlotLineStyle(Graphics::IDrawSurface& surface, const Graphics::RGBColor& color, double opacity,
                        int penStyle, double lineWidth)
{
    Graphics::SetSourceColor(surface, color, opacity);
    Graphics::ApplyLineStyle(surface, penStyle);
    surface.GetSettings().SetLineWidth(lineWidth);
}

} // namespace Morvane::DataModel::GUIWidgets
