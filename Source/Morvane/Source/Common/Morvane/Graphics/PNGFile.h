#pragma once

// Reading PNG files into 32-bit native bitmap contexts (premultiplied ARGB, top-down), and the
// cairo route to and from bitmaps that scripts use.

#include "Morvane/Graphics/NativeBitmapContext.h"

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
// Writes 32-bit bitmaps (premultiplied ARGB) and cairo image bitmaps; false for any other bitmap or
// when cairo fails.
bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path);

} // namespace Morvane::Graphics
