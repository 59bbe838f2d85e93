/*
 * Implements the drawing interface on a cairo context: paths, patterns, state, text and fonts. The
 * path object and the source selector work on the same cairo context as the surface, so a path
 * built through one is stroked, filled or clipped by the other. The source lives in cairo's state,
 * while the mask is a pattern held by the surface and used by PaintWithMask. Text is converted
 * before it reaches cairo, and fonts come either from a native font, through a small cache of
 * faces, or from a family name. Drawing calls need a context, so none may follow ReleaseContext.
 */
#include "Morvane/Graphics/CairoDrawSurface.h"

#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CairoBridge.h"
#include "Morvane/Graphics/ConvertedText.h"
#include "Platform/CoreGraphics/CairoQuartz.h"
#include "Platform/CoreText/CoreText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Morvane::Graphics
{

namespace
{

// Degrees to radians, the constant every angle of the surface goes through.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Our enumerations pass to cairo by a plain cast: each value must be cairo's own.
constexpr bool Same(int ours, int cairos)
{
    return ours == cairos;
}

// The setters cast without a check, so these assertions stop the build when a number drifts apart.
// A value added to one of these enumerations needs its own line here.
static_assert(Same(kExtendNone, CAIRO_EXTEND_NONE));
static_assert(Same(kExtendRepeat, CAIRO_EXTEND_REPEAT));
static_assert(Same(kExtendReflect, CAIRO_EXTEND_REFLECT));
static_assert(Same(kExtendPad, CAIRO_EXTEND_PAD));
static_assert(Same(kFilterFast, CAIRO_FILTER_FAST));
static_assert(Same(kFilterGood, CAIRO_FILTER_GOOD));
static_assert(Same(kFilterBest, CAIRO_FILTER_BEST));
static_assert(Same(kFilterNearest, CAIRO_FILTER_NEAREST));
static_assert(Same(kFilterBilinear, CAIRO_FILTER_BILINEAR));
static_assert(Same(kFilterGaussian, CAIRO_FILTER_GAUSSIAN));
static_assert(Same(kFontSlantNormal, CAIRO_FONT_SLANT_NORMAL));
static_assert(Same(kFontSlantItalic, CAIRO_FONT_SLANT_ITALIC));
static_assert(Same(kFontWeightNormal, CAIRO_FONT_WEIGHT_NORMAL));
static_assert(Same(kFontWeightBold, CAIRO_FONT_WEIGHT_BOLD));
static_assert(Same(kAntialiasDefault, CAIRO_ANTIALIAS_DEFAULT));
static_assert(Same(kAntialiasNone, CAIRO_ANTIALIAS_NONE));
static_assert(Same(kAntialiasGray, CAIRO_ANTIALIAS_GRAY));
static_assert(Same(kAntialiasSubpixel, CAIRO_ANTIALIAS_SUBPIXEL));
static_assert(Same(kAntialiasFast, CAIRO_ANTIALIAS_FAST));
static_assert(Same(kAntialiasGood, CAIRO_ANTIALIAS_GOOD));
static_assert(Same(kAntialiasBest, CAIRO_ANTIALIAS_BEST));
static_assert(Same(kFillRuleWinding, CAIRO_FILL_RULE_WINDING));
static_assert(Same(kFillRuleEvenOdd, CAIRO_FILL_RULE_EVEN_ODD));
static_assert(Same(kLineCapButt, CAIRO_LINE_CAP_BUTT));
static_assert(Same(kLineCapRound, CAIRO_LINE_CAP_ROUND));
static_assert(Same(kLineCapSquare, CAIRO_LINE_CAP_SQUARE));
static_assert(Same(kLineJoinMiter, CAIRO_LINE_JOIN_MITER));
static_assert(Same(kLineJoinRound, CAIRO_LINE_JOIN_ROUND));
static_assert(Same(kLineJoinBevel, CAIRO_LINE_JOIN_BEVEL));
static_assert(Same(kDrawOpOver, CAIRO_OPERATOR_OVER));
static_assert(Same(kDrawOpXor, CAIRO_OPERATOR_XOR));
static_assert(Same(kDrawOpAdd, CAIRO_OPERATOR_ADD));
static_assert(Same(kDrawOpMultiply, CAIRO_OPERATOR_MULTIPLY));
static_assert(Same(kDrawOpDifference, CAIRO_OPERATOR_DIFFERENCE));

bool IsUsable(cairo_pattern_t* pattern)
{
    // Cairo reports a failed creation with a non-null pattern in an error state, so the null test
    // alone would not catch it.
    return pattern != nullptr && cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS;
}

} // namespace

// --- CairoPath

CairoPath::CairoPath(cairo_t* context) : m_Context(cairo_reference(context))
{
    InitConvertedText(m_ConvertedText);
}

CairoPath::~CairoPath()
{
    cairo_destroy(m_Context);
    FreeConvertedText(m_ConvertedText);
}

void CairoPath::MoveTo(double x, double y)
{
    cairo_move_to(m_Context, x, y);
}

void CairoPath::LineTo(double x, double y)
{
    cairo_line_to(m_Context, x, y);
}

void CairoPath::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    cairo_curve_to(m_Context, x1, y1, x2, y2, x3, y3);
}

void CairoPath::Arc(double xc, double yc, double radius, double angle1, double angle2)
{
    // Callers give degrees and cairo takes radians: 90 becomes about 1.5708. With a current point,
    // cairo first joins it to the start of the arc by a line; NewSubPath before the arc prevents
    // that.
    cairo_arc(m_Context, xc, yc, radius, angle1 * kRadiansPerDegree, angle2 * kRadiansPerDegree);
}

void CairoPath::ArcNegative(double xc, double yc, double radius, double angle1, double angle2)
{
    cairo_arc_negative(m_Context, xc, yc, radius, angle1 * kRadiansPerDegree, angle2 * kRadiansPerDegree);
}

void CairoPath::Rectangle(double x, double y, double width, double height)
{
    cairo_rectangle(m_Context, x, y, width, height);
}

void CairoPath::RelMoveTo(double dx, double dy)
{
    cairo_rel_move_to(m_Context, dx, dy);
}

void CairoPath::RelLineTo(double dx, double dy)
{
    cairo_rel_line_to(m_Context, dx, dy);
}

void CairoPath::RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3)
{
    cairo_rel_curve_to(m_Context, dx1, dy1, dx2, dy2, dx3, dy3);
}

void CairoPath::Text(const char* text)
{
    // Text that cannot be converted adds nothing to the path. The converted string lives in the
    // path's own buffer, apart from the one the surface uses for WriteText and measuring.
    if (const char* converted = ConvertTextToPrecomposedUTF8(m_ConvertedText, text))
    {
        cairo_text_path(m_Context, converted);
    }
}

void CairoPath::NewSubPath()
{
    cairo_new_sub_path(m_Context);
}

void CairoPath::Close()
{
    cairo_close_path(m_Context);
}

void CairoPath::Clear()
{
    // The stroke, fill and clip calls of the surface keep the path, so it has to be cleared here
    // before an unrelated shape is built. Saving and restoring the state does not affect it
    // either.
    cairo_new_path(m_Context);
}

Core::C2DDoubleRectangle CairoPath::GetExtents()
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_path_extents(m_Context, &x1, &y1, &x2, &y2);
    return {x1, y1, x2, y2};
}

// --- CairoPattern

CairoPattern::CairoPattern(CairoDrawSurface& surface, cairo_pattern_t* pattern)
    : m_Surface(&surface), m_Pattern(cairo_pattern_reference(pattern))
{
}

CairoPattern::~CairoPattern()
{
    cairo_pattern_destroy(m_Pattern);
}

void CairoPattern::SelectAsSource()
{
    // Cairo takes its own reference, so this object may be deleted while its pattern is still the
    // source. The pattern is fixed to the user space in force now; later transforms do not move
    // it. The surface pointer is not counted, so the surface must outlive the pattern object.
    cairo_set_source(m_Surface->GetContext(), m_Pattern);
}

void CairoPattern::SelectAsMask()
{
    m_Surface->SetMaskPattern(m_Pattern);
}

void CairoPattern::SetExtend(PatternExtend extend)
{
    cairo_pattern_set_extend(m_Pattern, static_cast<cairo_extend_t>(extend));
}

void CairoPattern::SetFilter(PatternFilter filter)
{
    cairo_pattern_set_filter(m_Pattern, static_cast<cairo_filter_t>(filter));
}

void CairoGradientPattern::AddColorStopRGB(double offset, double r, double g, double b)
{
    // The cast in Adopt's choice of class matters here: stops are valid only on gradients, and
    // cairo puts another kind of pattern into an error state.
    cairo_pattern_add_color_stop_rgb(GetCairoPattern(), offset, r, g, b);
}

void CairoGradientPattern::AddColorStopRGBA(double offset, double r, double g, double b, double a)
{
    cairo_pattern_add_color_stop_rgba(GetCairoPattern(), offset, r, g, b, a);
}

// --- Selectors

CairoDrawSurface::CairoSourcePatternSelector::CairoSourcePatternSelector(cairo_t* context)
    : m_Context(cairo_reference(context))
{
}

CairoDrawSurface::CairoSourcePatternSelector::~CairoSourcePatternSelector()
{
    cairo_destroy(m_Context);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetRGB(double r, double g, double b)
{
    cairo_set_source_rgb(m_Context, r, g, b);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetRGBA(double r, double g, double b, double a)
{
    cairo_set_source_rgba(m_Context, r, g, b, a);
}

void CairoDrawSurface::CairoSourcePatternSelector::SetBitmap(const IBitmap& bitmap, double x, double y,
                                                             PatternExtend extend, PatternFilter filter)
{
    cairo_surface_t* surface = CreateCairoSurfaceForBitmap(bitmap, cairo_get_target(m_Context));
    // A bitmap with no cairo surface leaves the previous source selected.
    if (surface == nullptr)
    {
        return;
    }
    // The negated offset makes x and y a position inside the bitmap: with x = 10 and y = 0, the
    // user origin shows bitmap pixel (10, 0).
    cairo_set_source_surface(m_Context, surface, -x, -y);
    cairo_surface_destroy(surface);
    // Filter and extend belong to the pattern, not to the context. Cairo has just made this
    // pattern for the bitmap, so the settings reach no other source, but they have to come after
    // the source is set.
    if (cairo_pattern_t* source = cairo_get_source(m_Context))
    {
        cairo_pattern_set_filter(source, static_cast<cairo_filter_t>(filter));
        cairo_pattern_set_extend(source, static_cast<cairo_extend_t>(extend));
    }
}

void CairoDrawSurface::CairoMaskPatternSelector::SetRGB(double r, double g, double b)
{
    cairo_pattern_t* pattern = cairo_pattern_create_rgb(r, g, b);
    m_Surface->SetMaskPattern(pattern);
    // SetMaskPattern took its own reference, so the creation reference is dropped here.
    cairo_pattern_destroy(pattern);
}

void CairoDrawSurface::CairoMaskPatternSelector::SetRGBA(double r, double g, double b, double a)
{
    cairo_pattern_t* pattern = cairo_pattern_create_rgba(r, g, b, a);
    m_Surface->SetMaskPattern(pattern);
    cairo_pattern_destroy(pattern);
}

void CairoDrawSurface::CairoMaskPatternSelector::SetBitmap(const IBitmap& bitmap, double x, double y,
                                                           PatternExtend extend, PatternFilter filter)
{
    cairo_surface_t* surface = CreateCairoSurfaceForBitmap(bitmap, cairo_get_target(m_Surface->GetContext()));
    if (surface == nullptr)
    {
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    cairo_matrix_t matrix;
    // A pattern matrix maps user space to pattern space, so the positive offset matches the source
    // selector: with x = 10, the user origin reads the mask at bitmap column 10.
    cairo_matrix_init_translate(&matrix, x, y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, static_cast<cairo_filter_t>(filter));
    cairo_pattern_set_extend(pattern, static_cast<cairo_extend_t>(extend));
    m_Surface->SetMaskPattern(pattern);
    cairo_pattern_destroy(pattern);
}

// --- CairoDrawSurface

CairoDrawSurface::CairoDrawSurface(cairo_t* context)
    : m_Context(cairo_reference(context)), m_Path(context), m_MaskSelector(*this), m_SourceSelector(context)
{
    InitConvertedText(m_ConvertedText);
}

CairoDrawSurface::~CairoDrawSurface()
{
    // The path and the source selector hold references of their own, so the cairo context itself
    // can live until those members are destroyed, after this body.
    ReleaseContext();
    if (m_MaskPattern != nullptr)
    {
        cairo_pattern_destroy(m_MaskPattern);
    }
    delete m_Bitmap;
    FreeConvertedText(m_ConvertedText);
    for (std::size_t index = 0; index < m_FontFaceCount; ++index)
    {
        // Each kept entry owns one reference on the native font and one on the cairo face, both
        // taken in FaceOfNativeFont.
        MvPlatform::CFRelease(m_FontFaces[index].m_Font);
        cairo_font_face_destroy(m_FontFaces[index].m_Face);
    }
}

void CairoDrawSurface::ReleaseContext()
{
    if (m_Context != nullptr)
    {
        cairo_destroy(m_Context);
        // Clearing the pointer makes a second release harmless, which the destructor relies on
        // after a Detach.
        m_Context = nullptr;
    }
}

void* CairoDrawSurface::GetInterface(const char* interfaceId)
{
    // The cast selects the const overload; without it this method would call itself without end.
    return const_cast<void*>(static_cast<const CairoDrawSurface*>(this)->GetInterface(interfaceId));
}

const void* CairoDrawSurface::GetInterface(const char* interfaceId) const
{
    if (interfaceId == nullptr)
    {
        return nullptr;
    }
    // Interfaces are matched by the text of their identifiers, not by pointer. The context is
    // handed out without a new reference, and is null once released.
    if (std::strcmp(interfaceId, Runtime::TTypeInfo<_cairo>::GetInstance().GetGUID()) == 0)
    {
        return m_Context;
    }
    if (std::strcmp(interfaceId, Runtime::TTypeInfo<MvPlatform::CGContext>::GetInstance().GetGUID()) == 0)
    {
        // Only a Quartz target answers. A context stored on another kind of surface is not looked
        // up here.
        return m_Context != nullptr ? MvPlatform::cairo_quartz_surface_get_cg_context(cairo_get_target(m_Context))
                                    : nullptr;
    }
    if (std::strcmp(interfaceId, Runtime::TTypeInfo<IBitmap>::GetInstance().GetGUID()) == 0)
    {
        // The bitmap is made on the first request and kept; the surface deletes it, so callers
        // must not. A null result is not remembered, and the next request tries again.
        if (m_Bitmap == nullptr && m_Context != nullptr)
        {
            m_Bitmap = CreateBitmapForCairoSurface(cairo_get_target(m_Context));
        }
        return m_Bitmap;
    }
    return nullptr;
}

void CairoDrawSurface::Paint()
{
    cairo_paint(m_Context);
}

void CairoDrawSurface::PaintWithAlpha(double alpha)
{
    cairo_paint_with_alpha(m_Context, alpha);
}

void CairoDrawSurface::PaintWithMask()
{
    // With no mask selected the source covers the whole clip, as in Paint. The mask is not part of
    // cairo's state, so RestoreState does not bring back an earlier one.
    if (m_MaskPattern != nullptr)
    {
        cairo_mask(m_Context, m_MaskPattern);
    }
    else
    {
        cairo_paint(m_Context);
    }
}

void CairoDrawSurface::StrokePath()
{
    // The path survives stroking, as it does filling and clipping, so one shape can be filled and
    // then outlined without being rebuilt.
    cairo_stroke_preserve(m_Context);
}

void CairoDrawSurface::FillPath()
{
    cairo_fill_preserve(m_Context);
}

void CairoDrawSurface::ClipWithPath()
{
    // Cairo only ever narrows the clip this way. Widening it again takes a SaveState before and a
    // RestoreState after.
    cairo_clip_preserve(m_Context);
}

void CairoDrawSurface::WriteText(const char* text)
{
    // Text that cannot be converted is skipped. Cairo draws from the current point and moves it
    // past the text, so the position comes from the path's MoveTo and successive calls continue
    // the line.
    if (const char* converted = ConvertTextToPrecomposedUTF8(m_ConvertedText, text))
    {
        cairo_show_text(m_Context, converted);
    }
}

void CairoDrawSurface::SaveState()
{
    cairo_save(m_Context);
}

void CairoDrawSurface::RestoreState()
{
    cairo_restore(m_Context);
}

void CairoDrawSurface::PushGroup()
{
    // Drawing goes to a temporary surface until PopGroup. Cairo's target query still names the
    // original surface meanwhile, so Flush, MarkDirty and GetInterface do not reach the group.
    cairo_push_group(m_Context);
}

IDrawPattern* CairoDrawSurface::PopGroup()
{
    // The group comes back as a pattern the caller owns. Without a matching PushGroup cairo
    // returns a failed pattern, and the result is null.
    return Adopt<CairoPattern>(cairo_pop_group(m_Context));
}

void CairoDrawSurface::ShowPage()
{
    cairo_show_page(m_Context);
}

void CairoDrawSurface::Flush()
{
    if (cairo_surface_t* target = cairo_get_target(m_Context))
    {
        // Cairo's pending drawing has to be written out before the native state is reset below.
        cairo_surface_flush(target);
        // The bridge surface saved a level when it was made: this brings the native state back to
        // it, undoing native changes made since, and saves it again.
        if (MvPlatform::CGContext* native = MvPlatform::cairo_quartz_surface_get_cg_context(target))
        {
            MvPlatform::CGContextRestoreGState(native);
            MvPlatform::CGContextSaveGState(native);
        }
    }
}

void CairoDrawSurface::MarkDirty()
{
    if (cairo_surface_t* target = cairo_get_target(m_Context))
    {
        // Tells cairo that the pixels were changed by other means, so that it drops what it has
        // cached of them. Flush belongs before such changes and this call after them.
        cairo_surface_mark_dirty(target);
    }
}

Core::C2DDoublePoint CairoDrawSurface::GetDeviceScale()
{
    if (m_Context == nullptr)
    {
        return {0.0, 0.0};
    }
    double x = 1.0, y = 1.0;
    // This transforms the distance (1, 1), so the result also carries flips and rotation: a scale
    // of 2 gives (2, 2), and with an added quarter turn (-2, 2).
    cairo_user_to_device_distance(m_Context, &x, &y);
    return {x, y};
}

void CairoDrawSurface::SetAntialias(AntialiasMode mode)
{
    cairo_set_antialias(m_Context, static_cast<cairo_antialias_t>(mode));
}

void CairoDrawSurface::SetCompositingOperator(CompositingOperator compositingOperator)
{
    cairo_set_operator(m_Context, static_cast<cairo_operator_t>(compositingOperator));
}

void CairoDrawSurface::SetFillRule(FillRule rule)
{
    cairo_set_fill_rule(m_Context, static_cast<cairo_fill_rule_t>(rule));
}

void CairoDrawSurface::SetTolerance(double tolerance)
{
    cairo_set_tolerance(m_Context, tolerance);
}

void CairoDrawSurface::SetLineWidth(double width)
{
    cairo_set_line_width(m_Context, width);
}

void CairoDrawSurface::SetLineCap(LineCap cap)
{
    cairo_set_line_cap(m_Context, static_cast<cairo_line_cap_t>(cap));
}

void CairoDrawSurface::SetLineJoin(LineJoin join)
{
    cairo_set_line_join(m_Context, static_cast<cairo_line_join_t>(join));
}

void CairoDrawSurface::SetDash(const double* dashes, int count, double offset)
{
    // A count of 0 gives solid lines. A negative length, or lengths that are all 0, put the cairo
    // context into its lasting error state.
    cairo_set_dash(m_Context, dashes, count, offset);
}

void CairoDrawSurface::Translate(double dx, double dy)
{
    cairo_translate(m_Context, dx, dy);
}

void CairoDrawSurface::Scale(double sx, double sy)
{
    // A factor of 0 makes the matrix impossible to invert, which cairo answers with a lasting
    // error on the context.
    cairo_scale(m_Context, sx, sy);
}

void CairoDrawSurface::Rotate(double degrees)
{
    // Brings the angle into one turn so that the exact cases below also match other spellings of
    // it: -90 becomes 270 and 450 becomes 90.
    double angle = std::fmod(degrees, 360.0);
    if (!(angle >= 0.0))
    {
        angle += 360.0;
    }
    if (angle == 0.0)
    {
        return;
    }
    cairo_matrix_t matrix;
    // Quarter turns get exact matrices: cos and sin of 90 degrees leave 6e-17 behind, which shifts
    // pixels once a few rotations add up.
    if (angle == 90.0)
    {
        // The arguments run xx, yx, xy, yy and the offset, so this maps (1, 0) to (0, 1) and (0,
        // 1) to (-1, 0).
        cairo_matrix_init(&matrix, 0.0, 1.0, -1.0, 0.0, 0.0, 0.0);
    }
    else if (angle == 180.0)
    {
        cairo_matrix_init(&matrix, -1.0, 0.0, 0.0, -1.0, 0.0, 0.0);
    }
    else if (angle == 270.0)
    {
        cairo_matrix_init(&matrix, 0.0, -1.0, 1.0, 0.0, 0.0, 0.0);
    }
    else
    {
        cairo_matrix_init_rotate(&matrix, angle * kRadiansPerDegree);
    }
    cairo_transform(m_Context, &matrix);
}

Core::C2DDoubleRectangle CairoDrawSurface::GetClipExtents()
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_clip_extents(m_Context, &x1, &y1, &x2, &y2);
    // Cairo gives two corners and the rectangle takes a position and a size: corners (10, 20) and
    // (110, 70) become 10, 20, 100, 50.
    return {x1, y1, x2 - x1, y2 - y1};
}

void CairoDrawSurface::EmptyOperation()
{
}

bool CairoDrawSurface::IsInClip(double x, double y)
{
    return cairo_in_clip(m_Context, x, y) != 0;
}

Core::C2DDoubleRectangle CairoDrawSurface::GetTextExtents(const char* text, int mode)
{
    const char* converted = ConvertTextToPrecomposedUTF8(m_ConvertedText, text);
    if (converted == nullptr && text != nullptr)
    {
        // Not UTF-8: measured as nothing, and never handed to cairo.
        return {};
    }
    cairo_text_extents_t ink;
    cairo_text_extents(m_Context, converted != nullptr ? converted : "", &ink);
    // The box runs from the origin, or from ink reaching left of it, to the advance. A bearing of
    // -2 with an advance of 30 gives x = -2 and width 32; a bearing of 1 gives x = 0 and width 30.
    // Trailing spaces count, as they are part of the advance.
    Core::C2DDoubleRectangle extents(std::min(0.0, ink.x_bearing), ink.y_bearing,
                                     ink.x_advance + (ink.x_bearing < 0.0 ? -ink.x_bearing : 0.0), ink.height);
    // Mode 1 takes the height from the font instead of the ink, so lines of the same font measure
    // equally high whatever their letters. An ascent of 9 and a descent of 3 give y = -9 and
    // height 12, even for an empty text.
    if (mode == 1)
    {
        cairo_font_extents_t font;
        cairo_scaled_font_extents(cairo_get_scaled_font(m_Context), &font);
        extents.SetY(-font.ascent);
        extents.SetHeight(font.ascent + font.descent);
    }
    return extents;
}

Core::C2DDoubleSize CairoDrawSurface::GetTextSize(const char* text, int mode)
{
    const Core::C2DDoubleRectangle extents = GetTextExtents(text, mode);
    return {extents.GetWidth(), extents.GetHeight()};
}

void CairoDrawSurface::SelectFontFace(const char* family, FontSlant slant, FontWeight weight)
{
    const auto cairoSlant = static_cast<cairo_font_slant_t>(slant);
    const auto cairoWeight = static_cast<cairo_font_weight_t>(weight);
    // Family names come from skins and scripts. One cairo cannot take (null, not UTF-8) would put the
    // context into its permanent error state and blank the rest of the redraw, so it selects cairo's
    // default family instead. cairo itself judges the name: the probe face is cached and reused.
    bool usable = false;
    if (family != nullptr)
    {
        cairo_font_face_t* probe = cairo_toy_font_face_create(family, cairoSlant, cairoWeight);
        usable = cairo_font_face_status(probe) == CAIRO_STATUS_SUCCESS;
        cairo_font_face_destroy(probe);
    }
    cairo_select_font_face(m_Context, usable ? family : "", cairoSlant, cairoWeight);
}

void CairoDrawSurface::SetFontSize(double size)
{
    cairo_set_font_size(m_Context, size);
}

void CairoDrawSurface::ApplyFont(NativeFont nativeFont, const IFontDescription& description, double pointSize)
{
    cairo_font_options_t* options = cairo_font_options_create();
    // Starts from the context's current options, so that only the antialiasing changes. A quality
    // not listed below keeps the present setting.
    cairo_get_font_options(m_Context, options);
    switch (description.GetQuality())
    {
    case kFontQualityDefault:
    case kFontQualityClearType:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_SUBPIXEL);
        break;
    case kFontQualityAntiAlias:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        break;
    case kFontQualityNoAntiAlias:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        break;
    default:
        break;
    }
    cairo_set_font_options(m_Context, options);
    cairo_font_options_destroy(options);

    if (nativeFont == nullptr)
    {
        // The family selection takes any weight above regular as bold, unlike the native font.
        SelectFontFace(description.GetName(), description.IsItalic() ? kFontSlantItalic : kFontSlantNormal,
                       description.GetWeight() > kFontWeightRegular ? kFontWeightBold : kFontWeightNormal);
        return;
    }
    cairo_font_face_t* face = FaceOfNativeFont(nativeFont);
    // Without a face the context keeps its current font and size; the antialiasing set above still
    // applies.
    if (face == nullptr)
    {
        return;
    }
    cairo_set_font_face(m_Context, face);
    // The context has referenced the face by now, so the reference FaceOfNativeFont returned is
    // dropped.
    cairo_font_face_destroy(face);
    SetFontSize(pointSize);
}

cairo_font_face_t* CairoDrawSurface::FaceOfNativeFont(NativeFont nativeFont)
{
    for (std::size_t index = 0; index < m_FontFaceCount; ++index)
    {
        // Fonts are compared by pointer. That works because a kept entry retains its font, so the
        // address cannot pass to another font while the entry exists. A hit does not change the
        // order of the entries.
        if (m_FontFaces[index].m_Font == nativeFont)
        {
            return cairo_font_face_reference(m_FontFaces[index].m_Face);
        }
    }
    MvPlatform::CGFontRef graphicsFont =
        MvPlatform::CTFontCopyGraphicsFont(static_cast<MvPlatform::CTFontRef>(nativeFont), nullptr);
    if (graphicsFont == nullptr)
    {
        return nullptr;
    }
    cairo_font_face_t* face = MvPlatform::cairo_quartz_font_face_create_for_cgfont(graphicsFont);
    MvPlatform::CGFontRelease(graphicsFont);
    // Without keeping, the caller gets the only reference handed out here and a new face is made
    // on the next call.
    if (face == nullptr || !m_KeepsFontFaces)
    {
        return face;
    }
    if (m_FontFaceCount == kFontFacesKept)
    {
        // The oldest goes: the fonts of a drawer come back one after the other.
        MvPlatform::CFRelease(m_FontFaces[0].m_Font);
        cairo_font_face_destroy(m_FontFaces[0].m_Face);
        // The entries move down as plain pointers, so no reference counts change. The last slot is
        // left with a stale copy, which the new entry overwrites below.
        std::move(m_FontFaces + 1, m_FontFaces + m_FontFaceCount, m_FontFaces);
        --m_FontFaceCount;
    }
    MvPlatform::CFRetain(nativeFont);
    // The entry takes a second reference on the face; the first goes to the caller, as it does on
    // a hit.
    m_FontFaces[m_FontFaceCount++] = {nativeFont, cairo_font_face_reference(face)};
    return face;
}

void CairoDrawSurface::SetNativeFont(const void* nativeFont)
{
    if (nativeFont == nullptr)
    {
        // A null face brings back cairo's default font. The font size and the antialiasing stay as
        // they were.
        cairo_set_font_face(m_Context, nullptr);
        return;
    }
    CFontDescription description;
    FillDescriptionFromNativeFont(nativeFont, description);
    ApplyFont(nativeFont, description, MvPlatform::CTFontGetSize(static_cast<MvPlatform::CTFontRef>(nativeFont)));
}

void CairoDrawSurface::SetFont(const IFont* font)
{
    if (font == nullptr)
    {
        SetNativeFont(nullptr);
        return;
    }
    NativeFont nativeFont = font->GetNativeFont();
    // The size comes from the font object here, while SetNativeFont reads it from the native font
    // itself.
    ApplyFont(nativeFont, font->GetDescription(), font->GetNativeFontSize(nullptr));
}

template <class Pattern>
Pattern* CairoDrawSurface::Adopt(cairo_pattern_t* pattern)
{
    // A failed pattern gives null, so callers of the New methods and of PopGroup must check the
    // result. A pattern object keeps a plain pointer to this surface and must not be used after
    // it.
    Pattern* adopted = IsUsable(pattern) ? new Pattern(*this, pattern) : nullptr;
    // The pattern object holds its own reference; the one cairo handed over is always dropped, so a
    // failed pattern is simply released.
    if (pattern != nullptr)
    {
        cairo_pattern_destroy(pattern);
    }
    return adopted;
}

IDrawPattern* CairoDrawSurface::NewRGB(double r, double g, double b)
{
    return Adopt<CairoPattern>(cairo_pattern_create_rgb(r, g, b));
}

IDrawPattern* CairoDrawSurface::NewRGBA(double r, double g, double b, double a)
{
    return Adopt<CairoPattern>(cairo_pattern_create_rgba(r, g, b, a));
}

IDrawPattern* CairoDrawSurface::NewBitmapPattern(const IBitmap& bitmap, double x, double y)
{
    cairo_surface_t* surface = CreateCairoSurfaceForBitmap(bitmap, cairo_get_target(m_Context));
    if (surface == nullptr)
    {
        return nullptr;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    cairo_matrix_t matrix;
    // The offset is negated here, unlike in the mask selector: x and y say where the bitmap's
    // corner lands. With x = 10, user point (10, 0) shows bitmap pixel (0, 0).
    cairo_matrix_init_translate(&matrix, -x, -y);
    cairo_pattern_set_matrix(pattern, &matrix);
    return Adopt<CairoPattern>(pattern);
}

IGradientDrawPattern* CairoDrawSurface::NewLinearGradient(double x0, double y0, double x1, double y1)
{
    return Adopt<CairoGradientPattern>(cairo_pattern_create_linear(x0, y0, x1, y1));
}

IGradientDrawPattern* CairoDrawSurface::NewRadialGradient(double cx0, double cy0, double radius1, double cx1,
                                                          double cy1, double radius2)
{
    return Adopt<CairoGradientPattern>(cairo_pattern_create_radial(cx0, cy0, radius1, cx1, cy1, radius2));
}

void CairoDrawSurface::SetMaskPattern(cairo_pattern_t* pattern)
{
    // The new one is referenced before the old one goes, so that selecting the current mask again
    // keeps it alive.
    cairo_pattern_t* previous = m_MaskPattern;
    // A null pattern is accepted and clears the mask, after which PaintWithMask paints unmasked.
    m_MaskPattern = cairo_pattern_reference(pattern);
    if (previous != nullptr)
    {
        cairo_pattern_destroy(previous);
    }
}

} // namespace Morvane::Graphics
