#pragma once

// Bitmap utilities: loading an image file by its extension, reading one pixel, drawing one bitmap
// into another, and the derived bitmaps the graphic resources cache keeps (an image with a mask as
// alpha, an alpha mask, a scaled copy). Every bitmap returned is a new one owned by the caller.
// GUI thread.

#include "Morvane/Graphics/Bitmap.h"

namespace Morvane::Graphics
{

// A new 32-bit native bitmap context, or null. The extension after the last "." (any case) picks
// the reader: ".png" the PNG reader, which tells whether some pixel is not fully opaque; ".svg"
// the SVG reader at the scale 1, transparent; anything else the native image-file loader, opaque.
// A null or empty path gives null and leaves the flag alone; hasTransparency may be null.
NativeContext LoadImageFile(const char* path, bool* hasTransparency);
// The extent a PNG or JPEG file's header gives, told apart by the file's signature and read without
// decoding a pixel; false for any other file, one that is not a regular file, and a damaged header.
bool ReadImageFileExtent(const char* path, C2DSize& size);
// A new 32-bit native bitmap context of the SVG file rasterised at the scale, through the same SVG
// reader as LoadImageFile, whatever the path's extension; null while no SVG reader is built in.
NativeContext LoadSVGImageFile(const char* path, double scale);

// Black outside the bitmap and for a bitmap without a pixel accessor.
RGBColor GetPixelColor(const IBitmap& bitmap, const C2DPoint& point);
// The alpha byte of a 32-bit pixel times the single-precision 1/255; 1 without pixels, for other
// formats and outside the bitmap.
float GetPixelAlpha(const IBitmap& bitmap, const C2DPoint& point);

// The source drawn with its top-left corner at the point, through a draw surface on the destination;
// nothing when the destination gives none.
void DrawBitmapInto(const IBitmap& source, IBitmap& destination, const IDrawSurface* reference, const C2DPoint& point);
void DrawBitmapIntoWithAlpha(const IBitmap& source, IBitmap& destination, const IDrawSurface* reference,
                             const C2DPoint& point, int alpha);

// The image's colours premultiplied by the mask's brightness, which becomes the alpha; the image's
// own alpha is not used. A mask of another size is drawn at its own size into a transparent one of
// the image's size, so it is never read beyond its pixels.
CDIBBitmap* CreateMaskedBitmap(const IBitmap& image, const IBitmap& mask);
// The grey image (one byte a pixel) of the bitmap's alpha.
CDIBBitmap* CreateAlphaMask(const IBitmap& bitmap);
// A bilinear copy at the scale, each extent rounded half away from zero, with the source's format.
// Null when a scaled extent of a bitmap with pixels is not a finite number from 1 to the largest
// extent a native bitmap holds, as for an image that cannot be loaded.
CDIBBitmap* CreateScaledBitmap(const IBitmap& bitmap, double scale);

} // namespace Morvane::Graphics
