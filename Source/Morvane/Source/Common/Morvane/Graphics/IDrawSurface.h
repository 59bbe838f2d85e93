#pragma once

// The one drawing context of every widget, graphic object, image drawer and script: nothing draws by
// calling the 2D library directly. A surface and everything it hands out belong to the thread that
// made it (the GUI thread). Coordinates and sizes are user-space doubles, colour components and
// opacities 0..1, angles degrees, texts UTF-8. No operation reports an error: a failure stays in the
// drawing library's state and later drawing has no effect.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/DrawSurfaceTypes.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"

// The context of the 2D library, asked for with GetInterface(TTypeInfo<_cairo>::GetInstance().GetGUID()).
struct _cairo;
MV_RUNTIME_TYPE_INFO(cairo_t, _cairo);

namespace Morvane::Graphics
{

class IBitmap;
class IFont;

// Line and compositing settings. The modes are the enumerations of DrawSurfaceTypes.h, in cairo's
// numbering.
class IDrawSettings
{
public:
    virtual void SetAntialias(AntialiasMode mode) = 0;
    virtual void SetCompositingOperator(CompositingOperator compositingOperator) = 0;
    virtual void SetFillRule(FillRule rule) = 0;
    virtual void SetTolerance(double tolerance) = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void SetLineCap(LineCap cap) = 0;
    virtual void SetLineJoin(LineJoin join) = 0;
    virtual void SetDash(const double* dashes, int count, double offset) = 0;
    virtual ~IDrawSettings() = default;
};

class IDrawTransform
{
public:
    virtual void Translate(double dx, double dy) = 0;
    virtual void Scale(double sx, double sy) = 0;
    // Quarter turns apply exact matrices, so that repeated rotations never drift off the pixel grid.
    virtual void Rotate(double degrees) = 0;
    virtual ~IDrawTransform() = default;
};

class IDrawClipping
{
public:
    // (x, y, width, height) of the clip in user space.
    virtual Core::C2DDoubleRectangle GetClipExtents() = 0;
    virtual void EmptyOperation() = 0;
    virtual bool IsInClip(double x, double y) = 0;
    virtual ~IDrawClipping() = default;
};

class IDrawFont
{
public:
    // Mode 0: the ink box, from the leftmost ink or the pen origin (whichever lies further left) to
    // the advance. Mode 1: the same horizontally, but the font's ascent-to-descent box vertically, the
    // same for every text of one font. A text that is not valid UTF-8 measures nothing.
    virtual Core::C2DDoubleRectangle GetTextExtents(const char* text, int mode) = 0;
    virtual Core::C2DDoubleSize GetTextSize(const char* text, int mode) = 0;
    // A family that cairo cannot take (null, or not valid UTF-8) selects cairo's default family.
    virtual void SelectFontFace(const char* family, FontSlant slant, FontWeight weight) = 0;
    virtual void SetFontSize(double size) = 0;
    // The native font (a Core Text font), may be null: null restores the default face.
    virtual void SetNativeFont(const void* nativeFont) = 0;
    // May be null: null restores the default face.
    virtual void SetFont(const IFont* font) = 0;
    virtual ~IDrawFont() = default;
};

// A pattern handed out by a surface. It keeps a plain pointer to that surface and must not outlive it.
class IDrawPattern
{
public:
    virtual void SelectAsSource() = 0;
    // The surface keeps its own reference: the pattern object may be deleted afterwards.
    virtual void SelectAsMask() = 0;
    virtual void SetExtend(PatternExtend extend) = 0;
    virtual void SetFilter(PatternFilter filter) = 0;
    virtual ~IDrawPattern() = default;
};

class IGradientDrawPattern : public virtual IDrawPattern
{
public:
    virtual void AddColorStopRGB(double offset, double r, double g, double b) = 0;
    virtual void AddColorStopRGBA(double offset, double r, double g, double b, double a) = 0;
};

// Each operation returns a new pattern owned by the caller, or null when none could be made.
class IDrawPatternFactory
{
public:
    virtual IDrawPattern* NewRGB(double r, double g, double b) = 0;
    virtual IDrawPattern* NewRGBA(double r, double g, double b, double a) = 0;
    // The bitmap's top-left corner lies at user point (x, y).
    virtual IDrawPattern* NewBitmapPattern(const IBitmap& bitmap, double x, double y) = 0;
    virtual IGradientDrawPattern* NewLinearGradient(double x0, double y0, double x1, double y1) = 0;
    virtual IGradientDrawPattern* NewRadialGradient(double cx0, double cy0, double radius1, double cx1, double cy1,
                                                    double radius2) = 0;
    virtual ~IDrawPatternFactory() = default;
};

// The current path. Stroking, filling and clipping keep it: callers Clear it before the next shape.
class IDrawPath
{
public:
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void Arc(double xc, double yc, double radius, double angle1, double angle2) = 0;
    virtual void ArcNegative(double xc, double yc, double radius, double angle1, double angle2) = 0;
    virtual void Rectangle(double x, double y, double width, double height) = 0;
    virtual void RelMoveTo(double dx, double dy) = 0;
    virtual void RelLineTo(double dx, double dy) = 0;
    virtual void RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) = 0;
    // A text that is not valid UTF-8 adds nothing.
    virtual void Text(const char* text) = 0;
    virtual void NewSubPath() = 0;
    virtual void Close() = 0;
    virtual void Clear() = 0;
    // The corners (x1, y1, x2, y2), not a width and height.
    virtual Core::C2DDoubleRectangle GetExtents() = 0;
    virtual ~IDrawPath() = default;
};

// Sets the source or the mask. Scripts call SetBitmap with x = 0, y = 0, kExtendNone, kFilterBilinear.
class IDrawPatternSelect
{
public:
    virtual void SetRGB(double r, double g, double b) = 0;
    virtual void SetRGBA(double r, double g, double b, double a) = 0;
    virtual void SetBitmap(const IBitmap& bitmap, double x, double y, PatternExtend extend, PatternFilter filter) = 0;
    virtual ~IDrawPatternSelect() = default;
};

class IDrawSurface : public Runtime::IDynamicObject
{
public:
    virtual IDrawSettings& GetSettings() = 0;
    virtual IDrawPath& GetPath() = 0;
    virtual IDrawPatternSelect& GetSource() = 0;
    virtual IDrawPatternSelect& GetMask() = 0;
    virtual IDrawTransform& GetTransform() = 0;
    virtual IDrawClipping& GetClipping() = 0;
    virtual IDrawFont& GetFont() = 0;
    virtual IDrawPatternFactory& GetPatterns() = 0;

    virtual void Paint() = 0;
    virtual void PaintWithAlpha(double alpha) = 0;
    // Paints through the selected mask; like Paint while no mask has ever been selected. The mask is
    // not part of the saved state: RestoreState and PopGroup keep it.
    virtual void PaintWithMask() = 0;
    virtual void StrokePath() = 0;
    virtual void FillPath() = 0;
    virtual void ClipWithPath() = 0;
    // At the current point in the current font; a text that is not valid UTF-8 draws nothing.
    virtual void WriteText(const char* text) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void PushGroup() = 0;
    // A new pattern owned by the caller that paints the group, or null.
    virtual IDrawPattern* PopGroup() = 0;
    virtual void ShowPage() = 0;
    virtual void Flush() = 0;
    virtual void MarkDirty() = 0;
    // The signed device size of one user unit in x and y.
    virtual Core::C2DDoublePoint GetDeviceScale() = 0;
};

// A surface made on a native context, which it hands back when detached.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Flushes, lets go of the drawing context and returns the native (Quartz) context; afterwards the
    // surface must only be destroyed.
    virtual void* Detach() = 0;
};

} // namespace Morvane::Graphics
