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

// A new bitmap over an image surface (a CCairoBitmap holding a reference), or null for other surfaces.
IBitmap* CreateBitmapForCairoSurface(cairo_surface_t* surface);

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
