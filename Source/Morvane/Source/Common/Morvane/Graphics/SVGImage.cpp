/*
 * Draws a parsed SVG document in one of two ways: RenderSVGImage sends its shapes to a draw
 * surface, and ConvertSVGFileToScript writes them as script statements. Both walk the shapes in
 * document order, skip the ones IsDrawn rejects, build a path of curves and then fill before they
 * stroke. Both take colours and gradient geometry from ComputePaint, so a change to the walk or
 * the paint order in one belongs in the other too. LoadSVGFile renders once into a new native
 * bitmap, while the image objects keep their document and render it again at each Draw.
 */
#include "Morvane/Graphics/SVGImage.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace Morvane::Graphics
{
namespace
{

// A gradient's paint as the surface takes it, worked out once for the renderer and the converter.
struct SPaintSource
{
    ESVGPaintType type = ESVGPaintType::kNone;
    // Colour components from 0 to 1, set for kColor only; a already includes the shape's opacity.
    double r = 0, g = 0, b = 0, a = 0;
    // Start and end of a linear gradient in drawing coordinates.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Geometry of a radial gradient in drawing coordinates.
    double focalX = 0, focalY = 0, centreX = 0, centreY = 0, radius = 0;
    // Borrowed from the paint, which must outlive this struct; null for a plain colour and for no
    // paint.
    const SSVGGradient* gradient = nullptr;
};

// The stored transform maps drawing coordinates to unit space, so its determinant shrinks with the
// square of the gradient's length: singularity is judged relative to its own scale, never against
// an absolute bound that long gradients would fall under. A singular one gives all zeros.
void InvertGradientTransform(const float t[6], double out[6])
{
    // Widened to double first, so that the products of small floats below keep their precision.
    const double a = t[0], b = t[1], c = t[2], d = t[3], e = t[4], f = t[5];
    const double determinant = a * d - c * b;
    for (int i = 0; i < 6; ++i)
    {
        out[i] = 0.0;
    }
    // The separate test for zero matters for an all-zero matrix: both sides of the relative test
    // are then 0, 0 < 0 is false, and the division below would go ahead.
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-6 * (a * a + b * b + c * c + d * d) ||
        determinant == 0.0)
    {
        return;
    }
    // Inverse of x' = a*x + c*y + e, y' = b*x + d*y + f. For t = {0, 0.01, -0.01, 0, 0, -0.1} the
    // determinant is 0.0001 and the result {0, -100, 100, 0, 10, 0}, so the unit points (0, 0) and
    // (0, 1) land on (10, 0) and (110, 0).
    out[0] = d / determinant;
    out[1] = -b / determinant;
    out[2] = -c / determinant;
    out[3] = a / determinant;
    out[4] = (c * f - e * d) / determinant;
    out[5] = (e * b - f * a) / determinant;
}

// Turns a paint into plain numbers without touching a surface, which is what lets the script
// writer share it. Opacity is applied here for a plain colour only; for gradients the callers
// multiply it into each stop.
SPaintSource ComputePaint(const SSVGPaint& paint, double opacity)
{
    SPaintSource source;
    source.type = paint.m_Type;
    if (paint.m_Type == ESVGPaintType::kColor)
    {
        // Red sits in the lowest byte and alpha in the highest: 0x800000FF at opacity 0.5 gives r
        // = 1, g = b = 0 and a = 0.5 * 128 / 255, about 0.25.
        source.r = double(paint.m_Color & 0xFF) / 255.0;
        source.g = double(paint.m_Color >> 8 & 0xFF) / 255.0;
        source.b = double(paint.m_Color >> 16 & 0xFF) / 255.0;
        source.a = opacity * double(paint.m_Color >> 24 & 0xFF) / 255.0;
        return source;
    }
    if (paint.m_Gradient == nullptr)
    {
        // A gradient type that carries no gradient becomes kNone, so SelectPaint refuses it
        // instead of reading stops through a null pointer.
        source.type = ESVGPaintType::kNone;
        return source;
    }
    source.gradient = paint.m_Gradient.get();
    double m[6];
    InvertGradientTransform(paint.m_Gradient->m_Transform, m);
    if (paint.m_Type == ESVGPaintType::kLinearGradient)
    {
        // The images of the unit points (0, 0) and (0, 1).
        source.x0 = m[4];
        source.y0 = m[5];
        source.x1 = m[2] + m[4];
        source.y1 = m[3] + m[5];
        return source;
    }
    source.centreX = m[4];
    source.centreY = m[5];
    // The radius is the length of the transformed unit vector (0, 1); the translation plays no
    // part in a length.
    source.radius = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    const double fx = paint.m_Gradient->m_FocalX;
    const double fy = paint.m_Gradient->m_FocalY;
    source.focalX = m[0] * fx + m[2] * fy;
    source.focalY = m[1] * fx + m[3] * fy;
    const double dx = source.focalX - source.centreX;
    const double dy = source.focalY - source.centreY;
    const double distanceSquared = dx * dx + dy * dy;
    const double radiusSquared = source.radius * source.radius;
    // A focal point outside the circle would make the cone inside out: it moves just inside.
    if (source.radius > 0.0 && distanceSquared > radiusSquared)
    {
        // The squares are compared and scaled, so one root is enough. With radius 10 and a focal
        // point 20 away the factor is sqrt(0.999 * 100 / 400), about 0.49975, which leaves it
        // 9.995 from the centre.
        const double factor = std::sqrt(0.999 * radiusSquared / distanceSquared);
        source.focalX = source.centreX + dx * factor;
        source.focalY = source.centreY + dy * factor;
    }
    return source;
}

PatternExtend ExtendOf(ESVGSpread spread)
{
    switch (spread)
    {
    case ESVGSpread::kRepeat:
        return kExtendRepeat;
    case ESVGSpread::kReflect:
        return kExtendReflect;
    default:
        return kExtendPad;
    }
}

// Makes the paint the source; false (nothing selected) when the surface gives no pattern. The
// pattern made, if any, is handed back for deletion after the drawing.
bool SelectPaint(IDrawSurface& surface, const SSVGPaint& paint, double opacity, IDrawPattern*& made)
{
    // Reset first, so that the caller can delete it after any successful call: for a plain colour
    // it stays null and the delete does nothing.
    made = nullptr;
    const SPaintSource source = ComputePaint(paint, opacity);
    if (source.type == ESVGPaintType::kNone)
    {
        return false;
    }
    if (source.type == ESVGPaintType::kColor)
    {
        surface.GetSource().SetRGBA(source.r, source.g, source.b, source.a);
        return true;
    }
    // The radial pattern starts from a circle of radius 0 at the focal point, so offset 0 lies on
    // that point and offset 1 on the outer circle.
    IGradientDrawPattern* pattern =
        source.type == ESVGPaintType::kLinearGradient
            ? surface.GetPatterns().NewLinearGradient(source.x0, source.y0, source.x1, source.y1)
            : surface.GetPatterns().NewRadialGradient(source.focalX, source.focalY, 0.0, source.centreX, source.centreY,
                                                      source.radius);
    if (pattern == nullptr)
    {
        return false;
    }
    for (const SSVGGradientStop& stop : source.gradient->m_Stops)
    {
        // The stops share the byte order of plain colours, and the opacity scales each stop's
        // alpha.
        pattern->AddColorStopRGBA(stop.m_Offset, double(stop.m_Color & 0xFF) / 255.0,
                                  double(stop.m_Color >> 8 & 0xFF) / 255.0, double(stop.m_Color >> 16 & 0xFF) / 255.0,
                                  double(stop.m_Color >> 24 & 0xFF) * opacity / 255.0);
    }
    pattern->SetExtend(ExtendOf(source.gradient->m_Spread));
    pattern->SelectAsSource();
    made = pattern;
    return true;
}

// Looks at the paint types only. A shape can pass and still have a paint that SelectPaint refuses
// later.
bool IsDrawn(const SSVGShape& shape)
{
    return shape.m_Visible &&
           (shape.m_Fill.m_Type != ESVGPaintType::kNone || shape.m_Stroke.m_Type != ESVGPaintType::kNone);
}

// Writes one statement with comma-separated values: the head "ctx.path.MoveTo(", the values 1 and
// 2.5 and the tail ");\n" give "ctx.path.MoveTo(1.000000,2.500000);" and a line break.
void AppendCall(std::string& text, const char* head, std::initializer_list<double> values, const char* tail)
{
    text += head;
    bool first = true;
    for (const double value : values)
    {
        if (!first)
        {
            text += ',';
        }
        AppendSVGNumber(text, value);
        first = false;
    }
    text += tail;
}

// The script counterpart of SelectPaint: the same numbers, written as the statements that select
// the paint. The fill or stroke statement is left to the caller.
void AppendPaint(std::string& text, const SSVGPaint& paint, double opacity)
{
    const SPaintSource source = ComputePaint(paint, opacity);
    if (source.type == ESVGPaintType::kColor)
    {
        AppendCall(text, "ctx.source.SetRGBA(", {source.r, source.g, source.b, source.a}, ");\n");
        return;
    }
    const bool linear = source.type == ESVGPaintType::kLinearGradient;
    // The braces give each pattern variable its own scope, so a script with several gradients can
    // declare the same name again.
    text += "{\n";
    if (linear)
    {
        AppendCall(text, "  auto@ pattern=ctx.patterns.NewLinearGradient(", {source.x0, source.y0, source.x1, source.y1},
                   ");\n");
    }
    else
    {
        text += "  auto@ pattern=ctx.patterns.NewRadialGradient(";
        AppendSVGNumber(text, source.focalX);
        text += ',';
        AppendSVGNumber(text, source.focalY);
        // The focal circle is a point: its radius is written as the integer the script expects.
        text += ",0,";
        AppendCall(text, "", {source.centreX, source.centreY, source.radius}, ");\n");
    }
    for (const SSVGGradientStop& stop : source.gradient->m_Stops)
    {
        AppendCall(text, "  pattern.AddColorStopRGBA(",
                   {double(stop.m_Offset), double(stop.m_Color & 0xFF) / 255.0, double(stop.m_Color >> 8 & 0xFF) / 255.0,
                    double(stop.m_Color >> 16 & 0xFF) / 255.0, double(stop.m_Color >> 24 & 0xFF) * opacity / 255.0},
                   ");\n");
    }
    // Skins' scripts were written against these lines, the doubled semicolons of the linear
    // reflect and repeat included.
    switch (source.gradient->m_Spread)
    {
    case ESVGSpread::kReflect:
        text += linear ? "  pattern.SetExtend(Mv::Graphics::kExtendReflect);;\n"
                       : "  pattern.SetExtend(Mv::Graphics::kExtendReflect);\n";
        break;
    case ESVGSpread::kRepeat:
        text += linear ? "  pattern.SetExtend(Mv::Graphics::kExtendRepeat);;\n"
                       : "  pattern.SetExtend(Mv::Graphics::kExtendRepeat);\n";
        break;
    default:
        text += "  pattern.SetExtend(Mv::Graphics::kExtendPad);\n";
        break;
    }
    text += "  pattern.SelectAsSource();\n}\n";
}

// A failed parse gives no image at all, so every image made here holds a document.
CNanoSVGImage* MakeImage(std::unique_ptr<SSVGDocument> document)
{
    return document != nullptr ? new CNanoSVGImage(std::move(document)) : nullptr;
}

} // namespace

// The model's floats are widened before they are written, and "-0.000000" stays as C prints it.
void AppendSVGNumber(std::string& text, double value)
{
    // Room for any double: the largest has 309 digits before the point, which makes 317 characters
    // with the sign, the point and six decimals.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    text.append(buffer, result.ec == std::errc() ? size_t(result.ptr - buffer) : 0);
}

CNanoSVGImage::CNanoSVGImage(std::unique_ptr<SSVGDocument> document) : m_Document(std::move(document)) {}

double CNanoSVGImage::GetWidth() const
{
    return m_Document != nullptr ? double(m_Document->m_Width) : 0.0;
}

double CNanoSVGImage::GetHeight() const
{
    return m_Document != nullptr ? double(m_Document->m_Height) : 0.0;
}

void CNanoSVGImage::Draw(IDrawSurface& surface) const
{
    RenderSVGImage(m_Document.get(), surface);
}

void RenderSVGImage(const SSVGDocument* document, IDrawSurface& surface)
{
    if (document == nullptr)
    {
        return;
    }
    IDrawPath& path = surface.GetPath();
    for (const SSVGShape& shape : document->m_Shapes)
    {
        if (!IsDrawn(shape))
        {
            continue;
        }
        // Set for every shape, since the surface would otherwise keep the rule of the shape
        // before.
        surface.GetSettings().SetFillRule(shape.m_FillRule == ESVGFillRule::kEvenOdd ? kFillRuleEvenOdd
                                                                                     : kFillRuleWinding);
        // Drops whatever path the surface still held, which the first fill would otherwise
        // include.
        path.Clear();
        for (const SSVGPath& subPath : shape.m_Paths)
        {
            // Starts afresh, so that no line joins this part to the end of the one before.
            path.NewSubPath();
            const std::vector<float>& p = subPath.m_Points;
            if (subPath.GetPointCount() > 1)
            {
                path.MoveTo(p[0], p[1]);
                // After the start point come groups of six floats: two control points and an end
                // point. With 14 floats the loop runs at i = 2 and i = 8; the bound i + 5 keeps an
                // incomplete last group from being read.
                for (size_t i = 2; i + 5 < p.size(); i += 6)
                {
                    path.CurveTo(p[i], p[i + 1], p[i + 2], p[i + 3], p[i + 4], p[i + 5]);
                }
            }
            if (subPath.m_Closed)
            {
                path.Close();
            }
        }
        IDrawPattern* pattern = nullptr;
        // The fill comes first so that the stroke lies on top of it. When SelectPaint fails the
        // fill is skipped, as it would use the source left by an earlier shape.
        if (shape.m_Fill.m_Type != ESVGPaintType::kNone && SelectPaint(surface, shape.m_Fill, shape.m_Opacity, pattern))
        {
            surface.FillPath();
            // Only after FillPath, which still draws with the pattern.
            delete pattern;
        }
        if (shape.m_Stroke.m_Type != ESVGPaintType::kNone)
        {
            surface.GetSettings().SetLineWidth(shape.m_StrokeWidth);
            if (SelectPaint(surface, shape.m_Stroke, shape.m_Opacity, pattern))
            {
                // Strokes the same path that was filled; it is cleared only after both.
                surface.StrokePath();
                delete pattern;
            }
        }
        path.Clear();
    }
}

NativeContext LoadSVGFile(const char* path, double scale, bool* hasTransparency)
{
    if (hasTransparency != nullptr)
    {
        *hasTransparency = true;
    }
    const std::unique_ptr<SSVGDocument> document = ParseSVGFile(path);
    if (document == nullptr)
    {
        return nullptr;
    }
    // The bitmap needs whole pixels: 25 units at scale 1.5 are 37.5 and become 38.
    const double width = std::round(double(document->m_Width) * scale);
    const double height = std::round(double(document->m_Height) * scale);
    // Sizes come from skin files: anything the native bitmaps refuse is refused before converting.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0 || height < 1.0 ||
        width > kMaxNativeBitmapExtent || height > kMaxNativeBitmapExtent)
    {
        return nullptr;
    }
    // The conversion to int relies on the range check above.
    const C2DSize size{int(width), int(height)};
    NativeContext context = CreateTopDownNativeBitmapContext(size, 32);
    if (context == nullptr)
    {
        return nullptr;
    }
    // From here the adapter owns the context, and the early return below depends on that.
    CBitmapAdapter adapter(context);
    {
        std::unique_ptr<IDrawSurface> surface(adapter.CreateDrawSurface(nullptr));
        if (surface == nullptr)
        {
            return nullptr; // the adapter frees the context
        }
        // Scales by the rounded size rather than by the given scale, so the drawing reaches the
        // bitmap's edges: 38 / 25 = 1.52 instead of 1.5. Neither divisor can be 0, because a size
        // below one pixel was refused.
        surface->GetTransform().Scale(width / document->m_Width, height / document->m_Height);
        RenderSVGImage(document.get(), *surface);
    }
    // The surface is gone by now, as its block has ended. Detaching passes the context to the
    // caller; without it the adapter would free the bitmap being returned.
    return adapter.DetachContext();
}

CNanoSVGImage* CreateSVGImageFromFile(const char* path)
{
    return MakeImage(ParseSVGFile(path));
}

CNanoSVGImage* CreateSVGImageFromText(const char* text)
{
    return MakeImage(ParseSVGText(text));
}

char* ConvertSVGFileToScript(const char* path)
{
    const std::unique_ptr<SSVGDocument> document = ParseSVGFile(path);
    if (document == nullptr)
    {
        return nullptr;
    }
    std::string text;
    // The statements below stay in document units and contain no scaling; a script can work out
    // its own from these two variables.
    AppendCall(text, "double svg_width=", {double(document->m_Width)}, ";\n");
    AppendCall(text, "double svg_height=", {double(document->m_Height)}, ";\n");
    text += "ctx.path.Clear();\n";
    for (const SSVGShape& shape : document->m_Shapes)
    {
        if (!IsDrawn(shape))
        {
            continue;
        }
        for (const SSVGPath& subPath : shape.m_Paths)
        {
            text += "ctx.path.NewSubPath();\n";
            const std::vector<float>& p = subPath.m_Points;
            if (subPath.GetPointCount() > 1)
            {
                AppendCall(text, "ctx.path.MoveTo(", {double(p[0]), double(p[1])}, ");\n");
                // Steps through the points exactly as RenderSVGImage does.
                for (size_t i = 2; i + 5 < p.size(); i += 6)
                {
                    AppendCall(text, "ctx.path.CurveTo(",
                               {double(p[i]), double(p[i + 1]), double(p[i + 2]), double(p[i + 3]), double(p[i + 4]),
                                double(p[i + 5])},
                               ");\n");
                }
            }
            if (subPath.m_Closed)
            {
                text += "ctx.path.Close();\n";
            }
        }
        if (shape.m_Fill.m_Type != ESVGPaintType::kNone)
        {
            AppendPaint(text, shape.m_Fill, shape.m_Opacity);
            text += "ctx.FillPath();\n";
        }
        if (shape.m_Stroke.m_Type != ESVGPaintType::kNone)
        {
            AppendCall(text, "ctx.settings.lineWidth=", {double(shape.m_StrokeWidth)}, ";\n");
            AppendPaint(text, shape.m_Stroke, shape.m_Opacity);
            text += "ctx.StrokePath();\n";
        }
        // Keeps this shape's path out of the next shape's fill and stroke.
        text += "ctx.path.Clear();\n";
    }
    // One more than the text, for the terminating zero that the copy below includes.
    char* result = new char[text.size() + 1];
    std::memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

} // namespace Morvane::Graphics
