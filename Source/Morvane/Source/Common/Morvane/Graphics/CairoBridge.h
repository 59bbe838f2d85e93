#pragma once

// The bridge between bitmaps and cairo surfaces.

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoDrawSurface.h"

#include <cairo.h>

namespace Morvane::Graphics
{

// A new cairo surface over the bitmap's own pixels (the bitmap must outlive it), or null: 8-bit and
// 1-bit bitmaps give A8 surfaces and premultiplied 32-bit ones ARGB32; 16-bit and xRGB (k24Bits)
// bitmaps give Quartz surfaces on their native context, so that an xRGB store's unused byte is
// never read as alpha. A cairo bitmap gives its own surface. The target does not change the result.
cairo_surface_t* CreateCairoSurfaceForBitmap(const IBitmap& bitmap, cairo_surface_t* target);

// The native context a surface draws into: its Quartz context, else the one stored on it; or null.
NativeContext GetNativeContextOfCairoSurface(cairo_surface_t* surface);
// Stores a context on a surface that is not a Quartz surface itself; the surface takes no reference.
void SetNativeContextOfCairoSurface(cairo_surface_t* surface, NativeContext context);
// The stored context alone.
NativeContext GetStoredNativeContextOfCairoSurface(cairo_surface_t* surface);
NativeContext GetNativeContextOfCairoContext(cairo_t* cr);

// A new bitmap over a surface, or null for surfaces that are not image or Quartz surfaces. A surface
// over a native bitmap context gives an adapter that never frees that context or its pixels (they
// are the surface's); any other gives a CCairoBitmap holding a reference on the surface.
IBitmap* CreateBitmapForCairoSurface(cairo_surface_t* surface);
IBitmap* CreateBitmapForCairoContext(cairo_t* cr);

// Concatenates cairo's user-to-device matrix, in single precision, onto the native transform, so
// that native drawing in cairo user coordinates lands where cairo would draw. Needs both.
void CopyTransformToNativeContext(cairo_t* cr, NativeContext context);
// Intersects the native clip with cairo's clip. A clip that is not a union of rectangles (a rounded
// rectangle, say) clips to its bounding box. An empty cairo clip leaves the native clip untouched:
// callers that draw native content check for an empty clip first.
void CopyClipToNativeContext(cairo_t* cr, NativeContext context);

// A cairo context drawing into a native context, or null. The native user-to-device scale moves
// into the cairo context: the native context is scaled to device pixels and cairo by the same
// factors, so cairo user units stay the caller's. A negative width or height takes the right or
// bottom edge of the native clip. A zero scale gives a context in cairo's invalid-matrix state.
cairo_t* CreateCairoContextOnNativeContext(NativeContext context, int width, int height);

class CAdaptedCairoSurface : public CairoDrawSurface, public IAdaptedDrawSurface
{
public:
    CAdaptedCairoSurface(cairo_t* context, NativeContext nativeContext);
    ~CAdaptedCairoSurface() override;

    // Flushes, drops the cairo context and returns the native context.
    void* Detach() override;

private:
    NativeContext m_NativeContext;
};

// Null for a null context or when no cairo context could be made.
IAdaptedDrawSurface* CreateDrawSurfaceOnNativeContext(NativeContext context, int width, int height);

} // namespace Morvane::Graphics

// The native context behind a draw surface, asked for with GetInterface.
MV_RUNTIME_TYPE_INFO(OSGraphicContext, MvPlatform::CGContext);
