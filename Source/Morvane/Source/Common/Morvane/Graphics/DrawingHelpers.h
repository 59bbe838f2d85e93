#pragma once

// The shapes every graphic object and widget draws, in integer pixels and byte colours, on a draw
// surface: one-pixel lines and frames on pixel centres, filled pixels and rectangles, clips, and
// whole or stretched bitmaps. Each leaves the surface's current path as its last step built it.
// GUI thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::Graphics
{

// Bytes to unit components, in single precision.
inline constexpr float kColorByteScale = 0.003921569f;
// Alpha bytes to opacities, in double precision.
inline constexpr double kAlphaByteScale = 0.00392156862745098;

// An opaque source for an opacity of 1 or more, else one with that alpha.
void SetSourceColor(IDrawSurface& surface, const RGBColor& color, double opacity);
// Line styles draw as solid lines: the surface is left unchanged.
void ApplyLineStyle(IDrawSurface& surface, int lineStyle);

void FillPixel(IDrawSurface& surface, const Core::C2DPoint& point);
void FillPixel(IDrawSurface& surface, const Core::C2DDoublePoint& point);
// One-pixel lines through pixel centres. A horizontal line keeps its start's x on the pixel edge.
void DrawLine(IDrawSurface& surface, const Core::C2DPoint& first, const Core::C2DPoint& second);
// The points as given.
void DrawLine(IDrawSurface& surface, const Core::C2DDoublePoint& first, const Core::C2DDoublePoint& second);
void FillRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
// A one-pixel frame inside the rectangle; nothing for an empty one.
void StrokeRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
void ClipToRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle);
// The clip extents with x and y truncated and the sizes rounded up.
Core::C2DRectangle GetClipRectangle(IDrawSurface& surface);
bool IsClipEmpty(IDrawSurface& surface);

// The bitmap's part at source, of the size, drawn at destination.
void DrawBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                const Core::C2DPoint& destination, const Core::C2DSize& size);
void DrawBitmapWithAlpha(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                         const Core::C2DPoint& destination, const Core::C2DSize& size, int alpha);
// The source part scaled to the destination, its edge pixels extended; nothing for an empty source
// or destination.
void DrawStretchedBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DRectangle& source,
                         const Core::C2DRectangle& destination, PatternFilter filter, double opacity);

} // namespace Morvane::Graphics
