#pragma once

// The readers LoadImageFile chooses from, replaceable so that the choice can be seen on its own.

#include "Morvane/Graphics/NativeBitmapContext.h"

namespace Morvane::Graphics::detail
{

struct ImageFileLoaders
{
    NativeContext (*png)(const char* path, bool* hasTransparency);
    // Null while no SVG reader is built in: ".svg" files then load as nothing.
    NativeContext (*svg)(const char* path, double scale);
    // Null while no native image-file loader is built in: other files then load as nothing.
    NativeContext (*native)(const char* path, bool* hasTransparency);
};

NativeContext LoadImageFile(const char* path, bool* hasTransparency, const ImageFileLoaders& loaders);

} // namespace Morvane::Graphics::detail
