#pragma once

// What the plot graphics (curve graph, grid, XY curves graph) share: the antialias codes a skin
// chooses between, the stroke style of a plot line, and the store-on-change step of their setters.
// GUI thread.

#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::DataModel::GUIWidgets
{

// The drawing surface's antialias codes: the two a plot uses while anti-aliasing is on, and the one
// it uses while it is off.
inline constexpr int kAntiAliasBest = 6;
inline constexpr int kAntiAliasFast = 4;
inline constexpr int kAntiAliasNone = 1;

// The source (the colour at the opacity), the pen style (drawn solid) and the line width.
void ApplyPlotLineStyle(Graphics::IDrawSurface& surface, const Graphics::RGBColor& color, double opacity,
                        int penStyle, double lineWidth);

// The plot's antialias mode while it is on, else none.
inline void ApplyPlotAntialias(Graphics::IDrawSurface& surface, bool antiAlias, int mode)
{
    surface.GetSettings().SetAntialias(antiAlias ? mode : kAntiAliasNone);
}

// Stores the value and answers true when it differs from the stored one.
template <class T>
bool StoreChange(T& stored, const T& value)
{
    if (value == stored)
    {
        return false;
    }
    stored = value;
    return true;
}

} // namespace Morvane::DataModel::GUIWidgets
