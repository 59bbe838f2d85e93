/*
 * Draws pixels, lines, rectangles and bitmap parts through a surface's path, source, transform and
 * clip. The shape helpers replace the surface's current path with their own and fill or stroke it
 * with whatever source and line settings are in force, so the colour has to be set before them.
 * The bitmap helpers work under a state guard: they move the origin to the destination, set the
 * bitmap as source, clip to the drawn part and paint, and the caller's source, transform and clip
 * return at the end. ClipToRectangle has no guard, so its clip lasts until the caller restores the
 * state.
 */
#include "Morvane/Graphics/DrawingHelpers.h"

#include "Morvane/Graphics/DrawStateGuard.h"

#include <cmath>

namespace Morvane::Graphics
{
namespace
{
void RectanglePath(IDrawSurface& surface, double x, double y, double width, double height)
{
    IDrawPath& path = surface.GetPath();
    // The surface has a single path that outlives earlier calls; without clearing it, leftover
    // segments would be filled, stroked or clipped along with the rectangle.
    path.Clear();
    path.Rectangle(x, y, width, height);
}

// The bitmap as source and the clip to the drawn part, which stays the current path after the
// helper restores the state: the path is not part of it.
void BeginBitmap(IDrawSurface& surface, const IBitmap& bitmap, double sourceX, double sourceY, double width,
                 double height, PatternExtend extend, PatternFilter filter)
{
    surface.GetSource().SetBitmap(bitmap, sourceX, sourceY, extend, filter);
    RectanglePath(surface, 0, 0, width, height);
    surface.ClipWithPath();
}

// A null alpha paints at full opacity. Translating first lets the clip start at (0, 0): a size of
// 16 by 16 at destination (40, 10) covers 40 to 56 across and 10 to 26 down in the caller's
// coordinates.
void DrawBitmapPart(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                    const Core::C2DPoint& destination, const Core::C2DSize& size, const double* alpha)
{
    const CDrawStateGuard savedState(surface);
    surface.GetTransform().Translate(destination.GetX(), destination.GetY());
    BeginBitmap(surface, bitmap, source.GetX(), source.GetY(), size.GetWidth(), size.GetHeight(), kExtendNone,
                kFilterBilinear);
    if (alpha != nullptr)
    {
        surface.PaintWithAlpha(*alpha);
    }
    else
    {
        surface.Paint();
    }
}
} // namespace

void SetSourceColor(IDrawSurface& surface, const RGBColor& color, double opacity)
{
    const float r = color.R * kColorByteScale;
    const float g = color.G * kColorByteScale;
    const float b = color.B * kColorByteScale;
    // An opacity of 1 or more gives an opaque source; only smaller values reach the surface as
    // alpha.
    if (opacity < 1.0)
    {
        surface.GetSource().SetRGBA(r, g, b, opacity);
    }
    else
    {
        surface.GetSource().SetRGB(r, g, b);
    }
}

void ApplyLineStyle(IDrawSurface&, int) {}

void FillPixel(IDrawSurface& surface, const Core::C2DPoint& point)
{
    RectanglePath(surface, point.GetX(), point.GetY(), 1, 1);
    surface.FillPath();
}

void FillPixel(IDrawSurface& surface, const Core::C2DDoublePoint& point)
{
    RectanglePath(surface, point.GetX(), point.GetY(), 1, 1);
    surface.FillPath();
}

void DrawLine(IDrawSurface& surface, const Core::C2DPoint& first, const Core::C2DPoint& second)
{
    IDrawPath& path = surface.GetPath();
    path.Clear();
    // A horizontal line keeps its start on the pixel edge while its end gets the half-pixel offset:
    // graphic objects have always been drawn so, and their pictures rely on it.
    if (first.GetY() == second.GetY())
    {
        // From (2, 5) to (8, 5) the path runs from (2, 5.5) to (8.5, 5.5). The half pixel in y
        // centres a line of width 1 on pixel row 5; on a whole coordinate it would straddle two
        // rows.
        path.MoveTo(first.GetX(), first.GetY() + 0.5);
    }
    else
    {
        path.MoveTo(first.GetX() + 0.5, first.GetY() + 0.5);
    }
    path.LineTo(second.GetX() + 0.5, second.GetY() + 0.5);
    surface.StrokePath();
}

// Takes the coordinates as they are, without the half-pixel offset of the integer overload, so
// pixel alignment is up to the caller.
void DrawLine(IDrawSurface& surface, const Core::C2DDoublePoint& first, const Core::C2DDoublePoint& second)
{
    IDrawPath& path = surface.GetPath();
    path.Clear();
    path.MoveTo(first.GetX(), first.GetY());
    path.LineTo(second.GetX(), second.GetY());
    surface.StrokePath();
}

void FillRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle)
{
    RectanglePath(surface, rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight());
    surface.FillPath();
}

void StrokeRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle)
{
    if (rectangle.GetWidth() <= 0 || rectangle.GetHeight() <= 0)
    {
        return;
    }
    // Insets the path by half a pixel on each side so that a line of width 1 stays inside the
    // rectangle: x 5 with width 10 gives a path from 5.5 to 14.5, which covers pixels 5 to 14.
    RectanglePath(surface, rectangle.GetX() + 0.5, rectangle.GetY() + 0.5, rectangle.GetWidth() - 1,
                  rectangle.GetHeight() - 1);
    surface.StrokePath();
}

void ClipToRectangle(IDrawSurface& surface, const Core::C2DRectangle& rectangle)
{
    RectanglePath(surface, rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight());
    surface.ClipWithPath();
}

Core::C2DRectangle GetClipRectangle(IDrawSurface& surface)
{
    const Core::C2DDoubleRectangle extents = surface.GetClipping().GetClipExtents();
    return Core::C2DRectangle(static_cast<int>(extents.GetX()), static_cast<int>(extents.GetY()),
                              static_cast<int>(std::ceil(extents.GetWidth())),
                              static_cast<int>(std::ceil(extents.GetHeight())));
}

bool IsClipEmpty(IDrawSurface& surface)
{
    const Core::C2DDoubleRectangle extents = surface.GetClipping().GetClipExtents();
    return extents.GetWidth() == 0 || extents.GetHeight() == 0;
}

void DrawBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                const Core::C2DPoint& destination, const Core::C2DSize& size)
{
    DrawBitmapPart(surface, bitmap, source, destination, size, nullptr);
}

void DrawBitmapWithAlpha(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DPoint& source,
                         const Core::C2DPoint& destination, const Core::C2DSize& size, int alpha)
{
    const double opacity = alpha * kAlphaByteScale;
    DrawBitmapPart(surface, bitmap, source, destination, size, &opacity);
}

void DrawStretchedBitmap(IDrawSurface& surface, const IBitmap& bitmap, const Core::C2DRectangle& source,
                         const Core::C2DRectangle& destination, PatternFilter filter, double opacity)
{
    // An empty destination would scale by 0, which puts cairo's context into its permanent error
    // state and blanks everything drawn after it; it draws nothing anyway.
    if (source.GetWidth() == 0 || source.GetHeight() == 0 || destination.GetWidth() == 0 ||
        destination.GetHeight() == 0)
    {
        return;
    }
    const CDrawStateGuard savedState(surface);
    IDrawTransform& transform = surface.GetTransform();
    // Translation comes before scaling so that the destination offset is not scaled too. A 10 by
    // 20 source in a 30 by 10 destination gives factors 3 and 0.5; the casts keep the division
    // from truncating to whole numbers.
    transform.Translate(destination.GetX(), destination.GetY());
    transform.Scale(static_cast<double>(destination.GetWidth()) / source.GetWidth(),
                    static_cast<double>(destination.GetHeight()) / source.GetHeight());
    // The clip size is in source units, since the scale already stretches it to the destination.
    // Padding repeats the edge pixels where the filter samples beyond the bitmap, so its borders
    // do not fade into transparency.
    BeginBitmap(surface, bitmap, source.GetX(), source.GetY(), source.GetWidth(), source.GetHeight(), kExtendPad,
                filter);
    if (opacity != 1.0)
    {
        surface.PaintWithAlpha(opacity);
    }
    else
    {
        surface.Paint();
    }
}

} // namespace Morvane::Graphics
