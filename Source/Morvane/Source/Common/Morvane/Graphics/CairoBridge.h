#pragma once

// The bridge between bitmaps and cairo surfaces.

#include "Morvane/Graphics/Bitmap.h"

#include <cairo.h>

namespace Morvane::Graphics
{

// A new cairo surface over the bitmap's own pixels (the bitmap must outlive it), or null: 8-bit and
// 1-bit bitmaps give A8 surfaces, premultiplied 32-bit ones ARGB32 and xRGB stores (k24Bits) RGB24,
// so that their unused byte is never read as alpha. A cairo bitmap gives its own surface. Other
// layouts give null for now. The target does not change the result.
cairo_surface_t* CreateCairoSurfaceForBitmap(const IBitmap& bitmap, cairo_surface_t* target);

// A new bitmap over an image surface (a CCairoBitmap holding a reference), or null for other surfaces.
IBitmap* CreateBitmapForCairoSurface(cairo_surface_t* surface);

} // namespace Morvane::Graphics
