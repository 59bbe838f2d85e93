/*
 * Measures and draws one line of control text with cairo, and fills the plain button face through
 * AppKit. Both text calls first reduce the string to non-empty UTF-8 and the font to a cairo face,
 * and give up quietly when either is missing. Measuring works in points, without a graphics
 * context. Drawing needs the current context, carries the box into device pixels and enlarges the
 * font by the same scale.
 */
#include "Platform/AppKit/ControlText.h"

#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/CoreGraphics/CairoQuartz.h"
#include "Platform/CoreText/CoreText.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace MvPlatform
{
namespace
{

// A cairo face and size for a font; the system font when none is given. Owns what it made.
class FaceOfFont
{
public:
    // A given font is only borrowed, while the system font made here is owned, hence its own
    // member. Size 0 asks CoreText for the default size. If no font can be had, the face stays
    // null, which both callers test.
    explicit FaceOfFont(NSFont* font)
    {
        CTFontRef used = font;
        if (used == nullptr)
        {
            m_SystemFont = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
            used = m_SystemFont;
        }
        if (used == nullptr)
        {
            return;
        }
        m_Size = CTFontGetSize(used);
        m_Graphics = CTFontCopyGraphicsFont(used, nullptr);
        m_Face = cairo_quartz_font_face_create_for_cgfont(m_Graphics);
    }
    // Releases in the reverse order of making. Each pointer is tested because the constructor may
    // have stopped early.
    ~FaceOfFont()
    {
        if (m_Face != nullptr)
        {
            cairo_font_face_destroy(m_Face);
        }
        if (m_Graphics != nullptr)
        {
            CGFontRelease(m_Graphics);
        }
        if (m_SystemFont != nullptr)
        {
            CFRelease(m_SystemFont);
        }
    }
    // A copy would release the same references a second time.
    FaceOfFont(const FaceOfFont&) = delete;
    FaceOfFont& operator=(const FaceOfFont&) = delete;

    cairo_font_face_t* Face() const { return m_Face; }
    CGFloat Size() const { return m_Size; }

private:
    CTFontRef m_SystemFont = nullptr;
    CGFontRef m_Graphics = nullptr;
    cairo_font_face_t* m_Face = nullptr;
    CGFloat m_Size = 0;
};

// Nil, a failed conversion and the empty string all become null, so callers have one case to test.
const char* TextOf(NSString* text)
{
    const char* utf8 = text != nil ? text->UTF8String() : nullptr;
    return utf8 != nullptr && *utf8 != '\0' ? utf8 : nullptr;
}

} // namespace

CGFloat ControlTextWidth(NSString* text, NSFont* font)
{
    const char* utf8 = TextOf(text);
    if (utf8 == nullptr)
    {
        return 0;
    }
    const FaceOfFont face(font);
    if (face.Face() == nullptr)
    {
        return 0;
    }
    cairo_matrix_t size;
    cairo_matrix_t identity;
    // The font matrix carries the size and the other matrix is the identity, so one unit is one
    // point and the advance needs no conversion.
    cairo_matrix_init_scale(&size, face.Size(), face.Size());
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face.Face(), &size, &identity, options);
    cairo_text_extents_t extents{};
    cairo_scaled_font_text_extents(scaled, utf8, &extents);
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);
    return extents.x_advance;
}

void DrawControlText(NSString* text, NSRect box, const ControlTextStyle& style)
{
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    const char* utf8 = TextOf(text);
    if (context == nil || utf8 == nullptr || box.size.width <= 0 || box.size.height <= 0)
    {
        return;
    }
    auto* port = static_cast<CGContextRef>(context->graphicsPort());
    const FaceOfFont face(style.font);
    if (port == nullptr || face.Face() == nullptr)
    {
        return;
    }
    // Text is laid out in device pixels, top-left with y down, whatever the view's flipping: the
    // box is carried there, and the user space is made the device space for the drawing, so that
    // cairo draws straight into the backing store at its full resolution.
    const CGAffineTransform toDevice = CGContextGetUserSpaceToDeviceSpaceTransform(port);
    const CGRect pixels = CGRectApplyAffineTransform(box, toDevice);
    // The square root of the determinant's size is the scale, whatever the flipping: with a = 2
    // and d = -2 the determinant is -4 and the scale 2, so a 13 point font is drawn at 26 pixels.
    // A scale of 0 has no inverse and is turned away below.
    const double scale = std::sqrt(std::fabs(toDevice.a * toDevice.d - toDevice.b * toDevice.c));
    if (scale <= 0 || CGRectIsEmpty(pixels))
    {
        return;
    }
    CGContextSaveGState(port);
    // Cancels the current mapping, which leaves the identity: one user unit is now one device
    // pixel.
    CGContextConcatCTM(port, CGAffineTransformInvert(toDevice));
    cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(port, 0, 0);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, pixels.origin.x, pixels.origin.y, pixels.size.width, pixels.size.height);
        cairo_clip(cr);
        cairo_set_font_face(cr, face.Face());
        cairo_set_font_size(cr, face.Size() * scale);
        // The font's own ascent and descent place the line, not those of the words, so the
        // baseline does not shift with the letters. In a box at 0 of height 40, ascent 24 and
        // descent 6 give (40 - 30) / 2 + 24 = 29.
        cairo_font_extents_t font{};
        cairo_font_extents(cr, &font);
        cairo_text_extents_t extents{};
        cairo_text_extents(cr, utf8, &extents);
        double x = pixels.origin.x;
        // A 60 pixel text in a 100 pixel box moves right by 20; one of 120 pixels would get a
        // negative shift and so stays at the left edge.
        if (style.alignment == ControlTextAlignment::Centre && extents.x_advance < pixels.size.width)
        {
            x += (pixels.size.width - extents.x_advance) / 2;
        }
        // The line's ascent and descent centred in the box, the baseline on a whole pixel so that
        // the glyphs' stems stay sharp.
        const double baseline =
            std::round(pixels.origin.y + (pixels.size.height - font.ascent - font.descent) / 2 + font.ascent);
        double red = 0;
        double green = 0;
        double blue = 0;
        if (style.color != nil)
        {
            red = style.color->redComponent();
            green = style.color->greenComponent();
            blue = style.color->blueComponent();
        }
        cairo_set_source_rgba(cr, red, green, blue, style.enabled ? 1.0 : kDisabledTextOpacity);
        cairo_move_to(cr, std::round(x), baseline);
        cairo_show_text(cr, utf8);
        cairo_destroy(cr);
    }
    // The cairo objects go before the port's state is restored, since they draw through that port.
    cairo_surface_destroy(surface);
    CGContextRestoreGState(port);
}

void DrawButtonFace(NSRect bounds, bool enabled, bool on)
{
    // The face is inset by 1 on each side, so a smaller box would give it a negative size.
    if (NSGraphicsContext::currentContext() == nil || bounds.size.width < 2 || bounds.size.height < 2)
    {
        return;
    }
    NSColor::colorWithCalibratedRed_green_blue_alpha(0.3, 0.3, 0.3, 1)->setFill();
    NSRectFill(bounds);
    // The on state wins over enabled: a disabled button that is on is still drawn at 0.7.
    const double face = on ? 0.7 : enabled ? 0.92 : 0.8;
    NSColor::colorWithCalibratedRed_green_blue_alpha(face, face, face, 1)->setFill();
    NSRectFill(NSMakeRect(bounds.origin.x + 1, bounds.origin.y + 1, bounds.size.width - 2, bounds.size.height - 2));
}

} // namespace MvPlatform
