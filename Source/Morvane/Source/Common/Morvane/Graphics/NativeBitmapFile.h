#pragma once

// Reading image files into native bitmap contexts through the platform's image sources, which
// know PNG and JPEG files by their contents, whatever their names.

#include "Morvane/Graphics/NativeBitmapContext.h"

namespace Morvane::Graphics
{

// A new 32-bit context (premultiplied ARGB, top-down like CreateTopDownNativeBitmapContext) holding
// the file's image, or null for an empty path, a missing file, another format or an image above the
// native limits. hasTransparency may be null; otherwise it is always set to false, as this loader
// never reports transparency (PNGFile.h's reader does).
NativeContext LoadNativeBitmapFromFile(const char* path, bool* hasTransparency);

} // namespace Morvane::Graphics
