#include "Morvane/Graphics/TextLayout.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Morvane/Graphics/DrawStateGuard.h"

#include <climits>
#include <cmath>
#include <memory>

namespace Morvane::Graphics
{
namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Measuring mode of GetTextExtents: the font's ascent and descent, whatever the glyphs.
constexpr int kFontBox = 1;
// Below this many degrees the angle keeps the arithmetic skins were laid out with; beyond it single
// precision holds not even whole degrees, and converting to it or from it can overflow.
constexpr double kLargestUnreducedAngle = 16777216.0;

// The angle a skin's escapement gives: infinite and not-a-number angles are no rotation (rotating by
// one would put the cairo context into its error state for the rest of the redraw), and huge ones are
// reduced to a turn before anything converts them.
double UsableAngle(double angle)
{
    if (!std::isfinite(angle))
    {
        return 0.0;
    }
    return std::fabs(angle) > kLargestUnreducedAngle ? std::fmod(angle, 360.0) : angle;
}

// Saturated rather than wrapped: a measured text of absurd size still gives a size a layout can hold.
int ToSize(double value)
{
    if (!(value > 0.0))
    {
        return 0;
    }
    return value >= double(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

Core::C2DDoubleSize MeasureOn(IDrawSurface& surface, const char* text, const IFont* font)
{
    const CDrawStateGuard savedState(surface);
    if (font != nullptr)
    {
        surface.GetFont().SetFont(font);
    }
    const Core::C2DDoubleSize size = surface.GetFont().GetTextSize(text, kFontBox);
    return size;
}
} // namespace

// A bitmap of 2 x 2 pixels and a surface on it, for measuring texts without a surface.
class CTextMeasuringScope::CScratchSurface
{
public:
    explicit CScratchSurface(bool keepsFontFaces)
        : m_Bitmap(Core::C2DSize(2, 2), k32Bits), m_Surface(m_Bitmap.CreateDrawSurface(nullptr))
    {
        if (auto* cairo = dynamic_cast<CairoDrawSurface*>(m_Surface.get()))
        {
            cairo->SetKeepsFontFaces(keepsFontFaces);
        }
    }
    CScratchSurface(const CScratchSurface&) = delete;
    CScratchSurface& operator=(const CScratchSurface&) = delete;

    IDrawSurface* Get() const { return m_Surface.get(); }
    // A measurement that put cairo into its error state would leave every later one on this
    // surface at nothing.
    bool IsUsable() const
    {
        const auto* cairo = dynamic_cast<const CairoDrawSurface*>(m_Surface.get());
        return cairo != nullptr && cairo_status(cairo->GetContext()) == CAIRO_STATUS_SUCCESS;
    }

private:
    CDIBBitmap m_Bitmap;
    // Declared after the bitmap: the surface draws into the bitmap's pixels, so it goes first.
    std::unique_ptr<IDrawSurface> m_Surface;
};

thread_local CTextMeasuringScope* CTextMeasuringScope::t_Outermost = nullptr;

CTextMeasuringScope::CTextMeasuringScope()
{
    if (t_Outermost == nullptr)
    {
        t_Outermost = this;
    }
}

CTextMeasuringScope::~CTextMeasuringScope()
{
    if (t_Outermost == this)
    {
        t_Outermost = nullptr;
    }
}

Core::C2DSize MeasureText(const char* text, const IFont* font, IDrawSurface* surface)
{
    Core::C2DDoubleSize size;
    if (surface != nullptr)
    {
        size = MeasureOn(*surface, text, font);
    }
    else if (CTextMeasuringScope* scope = CTextMeasuringScope::t_Outermost)
    {
        if (scope->m_Surface == nullptr)
        {
            scope->m_Surface = std::make_unique<CTextMeasuringScope::CScratchSurface>(true);
        }
        if (scope->m_Surface->Get() != nullptr)
        {
            size = MeasureOn(*scope->m_Surface->Get(), text, font);
        }
        if (!scope->m_Surface->IsUsable())
        {
            // The next measurement starts on a fresh surface, as it would without the scope.
            scope->m_Surface.reset();
        }
    }
    else
    {
        const CTextMeasuringScope::CScratchSurface scratch(false);
        if (scratch.Get() != nullptr)
        {
            size = MeasureOn(*scratch.Get(), text, font);
        }
    }
    return Core::C2DSize(ToSize(std::round(size.GetWidth() + kTextMargin)),
                         ToSize(std::round(size.GetHeight() + kTextMargin)));
}

Core::C2DSize GetTextBoundingSize(const char* text, const STextFormat& format, int, const IFont* font,
                                  IDrawSurface* surface)
{
    const Core::C2DSize size = MeasureText(text, font, surface);
    const double angle = UsableAngle(format.m_Angle);
    if (angle == 0)
    {
        return size;
    }
    // Single precision for the angle and its cosine and sine, double for the sums: the sizes
    // skins were laid out with come from this arithmetic.
    const float radians = static_cast<float>(angle * kRadiansPerDegree);
    const double c = std::fabs(std::cos(radians));
    const double s = std::fabs(std::sin(radians));
    const double width = size.GetWidth();
    const double height = size.GetHeight();
    return Core::C2DSize(ToSize(c * width + 0.5 + s * height), ToSize(c * height + 0.5 + s * width));
}

void DrawTextInRectangle(IDrawSurface& surface, const char* text, const Core::C2DRectangle& rectangle,
                         const STextFormat& format)
{
    IDrawTransform& transform = surface.GetTransform();
    IDrawFont& font = surface.GetFont();
    const CDrawStateGuard savedState(surface);
    transform.Translate(rectangle.GetX(), rectangle.GetY());
    const double width = rectangle.GetWidth();
    const double height = rectangle.GetHeight();
    double boxWidth = width;
    double boxHeight = height;
    const double angle = UsableAngle(format.m_Angle);
    if (angle != 0)
    {
        const double radians = angle * kRadiansPerDegree;
        const double c = std::fabs(std::cos(radians));
        const double s = std::fabs(std::sin(radians));
        if (std::fabs(c - s) >= 1e-6)
        {
            // The unrotated box whose rotation exactly fills the rectangle.
            const double d = c * c - s * s;
            boxWidth = (c * width - s * height) / d;
            boxHeight = (c * height - s * width) / d;
        }
        else
        {
            // Near odd multiples of 45 degrees that system has no solution: the box is as high as
            // the text and as long as the diagonal leaves.
            boxHeight = font.GetTextExtents(text, kFontBox).GetHeight();
            boxWidth = height / c - boxHeight;
        }
        // Normalised as Rotate does: fmod(angle + 360, 360) stays negative below -360 degrees and
        // would place such a text outside its rectangle.
        double a = std::fmod(angle, 360.0);
        if (a < 0)
        {
            a += 360.0;
        }
        double tx = 0;
        double ty = 0;
        if (a <= 90)
        {
            ty = s * boxWidth;
        }
        else if (a <= 180)
        {
            tx = c * boxWidth;
            ty = height;
        }
        else if (a <= 270)
        {
            tx = width;
            ty = height - s * boxWidth;
        }
        else if (a <= 360)
        {
            tx = width - c * boxWidth;
        }
        transform.Translate(tx, ty);
        // Rotate gives quarter turns exact matrices.
        transform.Rotate(-angle);
    }
    const Core::C2DDoubleRectangle extents = font.GetTextExtents(text, kFontBox);
    double v = (boxHeight - extents.GetHeight()) * 0.5;
    if (format.m_VerticalAlignment == 0)
    {
        v = 0;
    }
    else if (format.m_VerticalAlignment == 2)
    {
        v = boxHeight - extents.GetHeight();
    }
    double u = 0;
    if (format.m_HorizontalAlignment == 1)
    {
        u = (boxWidth - extents.GetWidth()) * 0.5;
    }
    else if (format.m_HorizontalAlignment == 2)
    {
        u = boxWidth - extents.GetWidth();
    }
    // The baseline lies at v + ascent.
    surface.GetPath().MoveTo(u - extents.GetX(), v - extents.GetY());
    surface.WriteText(text);
}

} // namespace Morvane::Graphics
