#pragma once

// The draw surface over one cairo context, the only implementation of IDrawSurface: each operation maps
// onto one cairo call, so geometry, rasterisation and failures are cairo's. Widgets get one for a view's
// native context, bitmaps one on their pixels; tests make them on cairo image surfaces. GUI thread.

#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/IFont.h"

#include <cairo.h>

#include <cstddef>

namespace Morvane::Graphics
{

class CairoDrawSurface;

// The path of a surface: its own reference to the context and its own converted-text buffer.
class CairoPath : public IDrawPath
{
public:
    explicit CairoPath(cairo_t* context);
    ~CairoPath() override;
    CairoPath(const CairoPath&) = delete;
    CairoPath& operator=(const CairoPath&) = delete;

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void Arc(double xc, double yc, double radius, double angle1, double angle2) override;
    void ArcNegative(double xc, double yc, double radius, double angle1, double angle2) override;
    void Rectangle(double x, double y, double width, double height) override;
    void RelMoveTo(double dx, double dy) override;
    void RelLineTo(double dx, double dy) override;
    void RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) override;
    void Text(const char* text) override;
    void NewSubPath() override;
    void Close() override;
    void Clear() override;
    Core::C2DDoubleRectangle GetExtents() override;

private:
    cairo_t* m_Context;
    char* m_ConvertedText;
};

// A pattern made by a surface: one owned reference to the cairo pattern and a plain pointer to the
// surface, which it must not outlive.
class CairoPattern : public virtual IDrawPattern
{
public:
    // Takes its own reference to the pattern.
    CairoPattern(CairoDrawSurface& surface, cairo_pattern_t* pattern);
    ~CairoPattern() override;
    CairoPattern(const CairoPattern&) = delete;
    CairoPattern& operator=(const CairoPattern&) = delete;

    void SelectAsSource() override;
    void SelectAsMask() override;
    void SetExtend(PatternExtend extend) override;
    void SetFilter(PatternFilter filter) override;

    cairo_pattern_t* GetCairoPattern() const { return m_Pattern; }

private:
    CairoDrawSurface* m_Surface;
    cairo_pattern_t* m_Pattern;
};

class CairoGradientPattern : public CairoPattern, public IGradientDrawPattern
{
public:
    using CairoPattern::CairoPattern;

    void AddColorStopRGB(double offset, double r, double g, double b) override;
    void AddColorStopRGBA(double offset, double r, double g, double b, double a) override;
};

class CairoDrawSurface : public virtual IDrawSurface,
                         public virtual IDrawSettings,
                         public virtual IDrawTransform,
                         public virtual IDrawClipping,
                         public virtual IDrawFont,
                         public virtual IDrawPatternFactory
{
public:
    // The surface, its path and its source selector each take their own reference to the context; the
    // caller keeps (and drops) its own.
    explicit CairoDrawSurface(cairo_t* context);
    ~CairoDrawSurface() override;
    CairoDrawSurface(const CairoDrawSurface&) = delete;
    CairoDrawSurface& operator=(const CairoDrawSurface&) = delete;

    // IDynamicObject: the cairo context for the cairo_t key.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;

    IDrawSettings& GetSettings() override { return *this; }
    IDrawPath& GetPath() override { return m_Path; }
    IDrawPatternSelect& GetSource() override { return m_SourceSelector; }
    IDrawPatternSelect& GetMask() override { return m_MaskSelector; }
    IDrawTransform& GetTransform() override { return *this; }
    IDrawClipping& GetClipping() override { return *this; }
    IDrawFont& GetFont() override { return *this; }
    IDrawPatternFactory& GetPatterns() override { return *this; }

    void Paint() override;
    void PaintWithAlpha(double alpha) override;
    void PaintWithMask() override;
    void StrokePath() override;
    void FillPath() override;
    void ClipWithPath() override;
    void WriteText(const char* text) override;
    void SaveState() override;
    void RestoreState() override;
    void PushGroup() override;
    IDrawPattern* PopGroup() override;
    void ShowPage() override;
    void Flush() override;
    void MarkDirty() override;
    Core::C2DDoublePoint GetDeviceScale() override;

    // IDrawSettings
    void SetAntialias(AntialiasMode mode) override;
    void SetCompositingOperator(CompositingOperator compositingOperator) override;
    void SetFillRule(FillRule rule) override;
    void SetTolerance(double tolerance) override;
    void SetLineWidth(double width) override;
    void SetLineCap(LineCap cap) override;
    void SetLineJoin(LineJoin join) override;
    void SetDash(const double* dashes, int count, double offset) override;

    // IDrawTransform
    void Translate(double dx, double dy) override;
    void Scale(double sx, double sy) override;
    void Rotate(double degrees) override;

    // IDrawClipping
    Core::C2DDoubleRectangle GetClipExtents() override;
    void EmptyOperation() override;
    bool IsInClip(double x, double y) override;

    // IDrawFont
    Core::C2DDoubleRectangle GetTextExtents(const char* text, int mode) override;
    Core::C2DDoubleSize GetTextSize(const char* text, int mode) override;
    void SelectFontFace(const char* family, FontSlant slant, FontWeight weight) override;
    void SetFontSize(double size) override;
    void SetNativeFont(const void* nativeFont) override;
    void SetFont(const IFont* font) override;

    // IDrawPatternFactory
    IDrawPattern* NewRGB(double r, double g, double b) override;
    IDrawPattern* NewRGBA(double r, double g, double b, double a) override;
    IDrawPattern* NewBitmapPattern(const IBitmap& bitmap, double x, double y) override;
    IGradientDrawPattern* NewLinearGradient(double x0, double y0, double x1, double y1) override;
    IGradientDrawPattern* NewRadialGradient(double cx0, double cy0, double radius1, double cx1, double cy1,
                                            double radius2) override;

    cairo_t* GetContext() const { return m_Context; }
    // Makes the surface keep the faces it makes for the last few native fonts, each with a
    // reference to its font, until it goes: making a face looks the font's file up again, which a
    // surface that measures thousands of texts in a few fonts would do for each. Off by default.
    void SetKeepsFontFaces(bool keeps) { m_KeepsFontFaces = keeps; }
    // Makes the pattern the mask: keeps one reference to it and releases the previous mask. The
    // caller's reference stays the caller's.
    void SetMaskPattern(cairo_pattern_t* pattern);

    class CairoSourcePatternSelector : public IDrawPatternSelect
    {
    public:
        explicit CairoSourcePatternSelector(cairo_t* context);
        ~CairoSourcePatternSelector() override;
        CairoSourcePatternSelector(const CairoSourcePatternSelector&) = delete;
        CairoSourcePatternSelector& operator=(const CairoSourcePatternSelector&) = delete;

        void SetRGB(double r, double g, double b) override;
        void SetRGBA(double r, double g, double b, double a) override;
        void SetBitmap(const IBitmap& bitmap, double x, double y, PatternExtend extend, PatternFilter filter) override;

    private:
        cairo_t* m_Context;
    };

    class CairoMaskPatternSelector : public IDrawPatternSelect
    {
    public:
        explicit CairoMaskPatternSelector(CairoDrawSurface& surface) : m_Surface(&surface) {}

        void SetRGB(double r, double g, double b) override;
        void SetRGBA(double r, double g, double b, double a) override;
        void SetBitmap(const IBitmap& bitmap, double x, double y, PatternExtend extend, PatternFilter filter) override;

    private:
        CairoDrawSurface* m_Surface;
    };

protected:
    // Drops the surface's own reference to the cairo context; the path and the source selector
    // keep theirs until they go.
    void ReleaseContext();

private:
    // The font application of SetNativeFont and SetFont: the quality's antialias option, then the
    // native font's face and size, or without one the family selection by the description.
    void ApplyFont(NativeFont nativeFont, const IFontDescription& description, double pointSize);
    // A new reference to the cairo face of a native font, or null when the font gives none; kept
    // faces are reused.
    cairo_font_face_t* FaceOfNativeFont(NativeFont nativeFont);

    // A new pattern object over a freshly made cairo pattern (whose creation reference is dropped), or
    // null when cairo made none or one in error.
    template <class Pattern>
    Pattern* Adopt(cairo_pattern_t* pattern);

    cairo_t* m_Context;
    CairoPath m_Path;
    cairo_pattern_t* m_MaskPattern = nullptr;
    CairoMaskPatternSelector m_MaskSelector;
    CairoSourcePatternSelector m_SourceSelector;
    char* m_ConvertedText;
    // The bitmap over the target, made on the first request for it.
    mutable IBitmap* m_Bitmap = nullptr;
    bool m_KeepsFontFaces = false;
    // The faces kept for the last few native fonts, oldest first. Each entry holds a reference to
    // its font, so that the pointer cannot come back as another font while it is here, and one to
    // its face. A text drawer draws and measures with one or two fonts: a few entries serve them all.
    struct SFontFace
    {
        NativeFont m_Font;
        cairo_font_face_t* m_Face;
    };
    static constexpr std::size_t kFontFacesKept = 4;
    SFontFace m_FontFaces[kFontFacesKept] = {};
    std::size_t m_FontFaceCount = 0;
};

} // namespace Morvane::Graphics
