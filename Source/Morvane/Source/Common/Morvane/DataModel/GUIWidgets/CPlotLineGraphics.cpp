/*
 * Puts one plot style on a drawing surface and ties the graphic's own size changes to its
 * extra-pixels event for as long as the graphic lives.
 */
#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"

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

CPlotLineGraphics::CPlotLineGraphics()
{
    GetSizeChangedEvent().Connect(&m_ExtraPixelsListener);
}

CPlotLineGraphics::~CPlotLineGraphics()
{
    GetSizeChangedEvent().DisconnectAll(&m_ExtraPixelsListener);
}

bool CPlotLineGraphics::SetOpacity(double opacity)
{
    // Stored without a redraw request, unlike the style setters; the next ApplyLook uses it.
    m_Opacity = opacity;
    return true;
}

void CPlotLineGraphics::ApplyLook(Graphics::IDrawSurface& surface) const
{
    ApplyPlotLineStyle(surface, m_Color, m_Opacity, m_PenStyle, m_LineWidth);
    // The chosen mode is kept while anti-aliasing is off, so switching it on again brings it back.
    surface.GetSettings().SetAntialias(m_AntiAlias ? m_AntiAliasMode : kAntiAliasNone);
}

} // namespace Morvane::DataModel::GUIWidgets
