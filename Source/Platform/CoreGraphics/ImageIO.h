#pragma once

// Image sources over files: PNG (libpng) and JPEG (libjpeg), told apart by the file's signature,
// not its name. PNG files decode to premultiplied ARGB images (8194), JPEG files to opaque xRGB
// images (8198), top row first. Files are outside input: extents above 16384 pixels or a buffer
// above 256 MiB are refused. Sources and their images are released with CFRelease.

#include "Platform/CoreGraphics/CGImage.h"

#include <string>

namespace MvPlatform
{

class MV_PLATFORM_API CGImageSource : public NSObject
{
    MV_BUILTIN_CLASS(CGImageSource)

public:
    std::string path;

private:
    CGImageSource() = default;
};
typedef CGImageSource* CGImageSourceRef;

// Option keys; the decoding here does not depend on them.
MV_PLATFORM_API extern const CFStringRef kCGImageSourceShouldCache;

// NULL for a URL that is not a file path or a file that cannot be read. The options may be NULL.
MV_PLATFORM_API CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
// The image of a PNG or JPEG file at index 0; NULL for any other index, any other file, a file that
// does not decode or one above the limits.
MV_PLATFORM_API CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                                           CFDictionaryRef options);

} // namespace MvPlatform
