#pragma once

// Reading PNG files into 32-bit native bitmap contexts (premultiplied ARGB, top-down), and the
// cairo route to and from bitmaps that scripts use.

#include "Morvane/Graphics/NativeBitmapContext.h"

#include <string>

namespace Morvane::Graphics
{

class IBitmap;

// A new context the caller owns (a bitmap adopts it), or null when the file is missing or does not
// decode; files wider or taller than kMaxNativeBitmapExtent are refused. hasTransparency may be
// null; otherwise it is always written: true when a decoded pixel has an alpha below 255, false
// otherwise and on every failure. libpng writes its own error texts to the standard error stream.
NativeContext LoadPNGFile(const char* path, bool* hasTransparency);

// A new bitmap over cairo's decoding of the file, or null. Opaque files come back as RGB24.
IBitmap* LoadBitmapFromPNGFile(const char* path);
// Writes a bitmap of any pixel format as a PNG file: premultiplied 32-bit bitmaps with their alpha,
// xRGB and x555 ones opaque (x555 widened by three bits, as the pixel accessors read it), grey ones
// as grey, cairo bitmaps as cairo writes them. The file is replaced atomically: on failure a
// previous file is left as it was. False for a bitmap without pixels (also one over a window or
// layer context) and when writing fails; the reason then says why.
bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path, std::string& reason);
bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path);

} // namespace Morvane::Graphics
