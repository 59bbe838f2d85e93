#pragma once

// The readers LoadImageFile chooses from, replaceable so that the choice can be seen on its own.

#include "Morvane/Graphics/NativeBitmapContext.h"

namespace Morvane::Graphics::detail
{

struct ImageFileLoaders
{
    NativeContext (*png)(const char* path, bool* hasTransparency);
    // ".svg" files, rasterised at the scale; null loads them as nothing.
    NativeContext (*svg)(const char* path, double scale);
    // Every other file; null loads it as nothing.
    NativeContext (*native)(const char* path, bool* hasTransparency);
};

NativeContext LoadImageFile(const char* path, bool* hasTransparency, const ImageFileLoaders& loaders);

} // namespace Morvane::Graphics::detail
