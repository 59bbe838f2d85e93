#pragma once

// Single-line text measured, and drawn aligned and rotated so that it fits a rectangle, with the
// format record text drawers keep. Fitting a text that is too long is the text drawer's work: here
// it overflows its box. GUI thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/IFont.h"

#include <cstdint>
#include <memory>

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

// While one is alive on a thread, MeasureText without a surface measures there on one scratch
// surface, which keeps the font faces it made, instead of making a bitmap, a surface and a face for
// each text: a skin build measures every text widget two or three times. The sizes are those a
// scratch surface of its own gives. Scopes nest, the outermost one owning the surface; a scope
// lives on the thread that made it, as do the measurements it serves.
class CTextMeasuringScope
{
public:
    CTextMeasuringScope();
    ~CTextMeasuringScope();
    CTextMeasuringScope(const CTextMeasuringScope&) = delete;
    CTextMeasuringScope& operator=(const CTextMeasuringScope&) = delete;

private:
    friend Core::C2DSize MeasureText(const char* text, const IFont* font, IDrawSurface* surface);
    class CScratchSurface;

    // The outermost scope of the thread, whose surface the measurements share; null without one.
    static thread_local CTextMeasuringScope* t_Outermost;
    // Made on the first measurement; only the outermost scope has one.
    std::unique_ptr<CScratchSurface> m_Surface;
};

// The size the text needs with the font (the surface's current one for null), with a margin of 3
// pixels each way: the advance width and the font's ascent + descent. Without a surface it measures
// on a scratch bitmap (the one of a measuring scope when there is one). The surface's state is left
// as it was.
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
