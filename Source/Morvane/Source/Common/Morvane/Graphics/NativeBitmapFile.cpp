#include "Morvane/Graphics/NativeBitmapFile.h"

#include "Morvane/Core/RegularFile.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

using namespace MvPlatform;

namespace Morvane::Graphics
{

NativeContext LoadNativeBitmapFromFile(const char* path, bool* hasTransparency)
{
    if (hasTransparency != nullptr)
    {
        *hasTransparency = false;
    }
    if (path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    // A skin names its images: a FIFO or a device would block the image reader, which opens the path
    // itself, so only a path that opens as a regular file goes on to it.
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    std::fclose(file);
    CFStringRef text = CFStringCreateWithCString(nullptr, path, kCFStringEncodingUTF8);
    CFURLRef url =
        text != nullptr ? CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false) : nullptr;
    CGImageSourceRef source = url != nullptr ? CGImageSourceCreateWithURL(url, nullptr) : nullptr;
    NativeContext context = nullptr;
    if (source != nullptr)
    {
        CFMutableDictionaryRef options = CFDictionaryCreateMutable(nullptr, 2, &kCFTypeDictionaryKeyCallBacks,
                                                                   &kCFTypeDictionaryValueCallBacks);
        CFDictionarySetValue(options, kCGImageSourceShouldCache, kCFBooleanTrue);
        CFDictionarySetValue(options, MV_NSSTR("kCGImageSourceShouldPreferRGB32"), kCFBooleanTrue);
        CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, options);
        CFRelease(options);
        if (image != nullptr)
        {
            const size_t width = CGImageGetWidth(image);
            const size_t height = CGImageGetHeight(image);
            // Extents above the native limit are refused by the context, so the casts cannot wrap.
            if (width <= size_t(kMaxNativeBitmapExtent) && height <= size_t(kMaxNativeBitmapExtent))
            {
                const C2DSize size(static_cast<int>(width), static_cast<int>(height));
                context = CreateNativeBitmapContext(size, 32);
                if (context != nullptr)
                {
                    CGContextDrawImage(context, CGRectMake(0, 0, CGFloat(width), CGFloat(height)), image);
                    SetNativeContextTopDown(context, size.GetHeight());
                }
            }
            CGImageRelease(image);
        }
        CFRelease(source);
    }
    if (url != nullptr)
    {
        CFRelease(url);
    }
    if (text != nullptr)
    {
        CFRelease(text);
    }
    return context;
}

} // namespace Morvane::Graphics
