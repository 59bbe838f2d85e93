#pragma once

// cairo views of the four pixel stores of bitmap contexts and images, for the Quartz bridge and
// image drawing inside this component. 32-bit stores are viewed in place (ARGB32 over
// premultiplied ARGB, RGB24 over xRGB, so that an unused byte is never read as alpha); grey and
// x555 stores are widened into an opaque ARGB32 copy (grey v is (v, v, v), x555 fields shifted up
// by 3 bits) and narrowed back on request.

#include "Platform/CoreGraphics/CGContext.h"

#include <cairo.h>

namespace MvPlatform
{

struct CGPixelStore
{
    unsigned char* data;
    size_t bytesPerRow;
    size_t bitsPerPixel;
    CGBitmapInfo bitmapInfo;
};

// The pixel rectangle (x, y, width, height) of the store, which must lie inside it. Null for an
// unknown layout or when cairo refuses the stride; *copied tells whether the view is a copy.
cairo_surface_t* CGPixelStoreCreateView(const CGPixelStore& store, int x, int y, int width, int height,
                                        bool* copied);
// Writes a copy made above back at (x, y): grey as (R + 2G + B) / 4 of each premultiplied pixel,
// x555 as the top five bits of each component.
void CGPixelStoreWriteBack(const CGPixelStore& store, cairo_surface_t* copy, int x, int y);

} // namespace MvPlatform
