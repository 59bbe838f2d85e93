#pragma once

// Single-line text measured, and drawn aligned and rotated so that it fits a rectangle, with the
// format record text drawers keep. Fitting a text that is too long is the text drawer's work: here
// it overflows its box. GUI thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/IFont.h"

#include <cstdint>

namespace Morvane::Graphics
{

struct STextFormat
{
    // Read by the text drawer only.
    std::uint32_t m_SingleLine : 1 = 1;
    std::uint32_t m_WordBreak : 1 = 0;
    // 0 top, 1 centre, 2 bottom.
    std::int32_t m_VerticalAlignment = 1;
    // 0 left, 1 centre, 2 right.
    std::int32_t m_HorizontalAlignment = 1;
    // Degrees, counter-clockwise on screen.
    double m_Angle = 0;
};

inline constexpr int kTextMargin = 3;

// The size the text needs with the font (the surface's current one for null), with a margin of 3
// pixels each way: the advance width and the font's ascent + descent. Without a surface it measures
// on a scratch bitmap. The surface's state is left as it was.
Core::C2DSize MeasureText(const char* text, const IFont* font, IDrawSurface* surface);
// MeasureText enlarged to the bounding box of the text rotated by the format's angle. The available
// width takes no part.
Core::C2DSize GetTextBoundingSize(const char* text, const STextFormat& format, int availableWidth, const IFont* font,
                                  IDrawSurface* surface);
// Draws the text with the surface's current font and source, aligned in the rectangle's box and
// rotated by the format's angle so that the rotated box fills the rectangle.
void DrawTextInRectangle(IDrawSurface& surface, const char* text, const Core::C2DRectangle& rectangle,
                         const STextFormat& format);

} // namespace Morvane::Graphics
