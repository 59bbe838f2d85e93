#pragma once

// Data providers and images. An image shares its provider's bytes; the provider's release callback
// runs once, at its last release, on whichever thread that happens.

#include "Platform/CoreGraphics/CGContext.h"

namespace MvPlatform
{

typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

class MV_PLATFORM_API CGDataProvider : public NSObject
{
    MV_BUILTIN_CLASS(CGDataProvider)

public:
    void* info = nullptr;
    const void* data = nullptr;
    size_t size = 0;
    CGDataProviderReleaseDataCallback releaseData = nullptr;
    ~CGDataProvider() override;

private:
    CGDataProvider() = default;
};
typedef CGDataProvider* CGDataProviderRef;

MV_PLATFORM_API CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                                               CGDataProviderReleaseDataCallback releaseData);
MV_PLATFORM_API void CGDataProviderRelease(CGDataProviderRef provider);

typedef int32_t CGColorRenderingIntent;
enum : CGColorRenderingIntent
{
    kCGRenderingIntentDefault = 0,
};

class MV_PLATFORM_API CGImage : public NSObject
{
    MV_BUILTIN_CLASS(CGImage)

public:
    size_t width = 0;
    size_t height = 0;
    size_t bitsPerComponent = 0;
    size_t bitsPerPixel = 0;
    size_t bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
    CGDataProviderRef provider = nullptr;
    ~CGImage() override;

private:
    CGImage() = default;
};
typedef CGImage* CGImageRef;

// The layouts of bitmap contexts only; NULL otherwise, or when the provider holds fewer bytes than
// height × bytesPerRow.
MV_PLATFORM_API CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                                         CGColorRenderingIntent intent);
// A copy of the context's pixels; NULL for contexts without pixels.
MV_PLATFORM_API CGImageRef CGBitmapContextCreateImage(CGContextRef context);
MV_PLATFORM_API size_t CGImageGetWidth(CGImageRef image);
MV_PLATFORM_API size_t CGImageGetHeight(CGImageRef image);
MV_PLATFORM_API size_t CGImageGetBitsPerPixel(CGImageRef image);
MV_PLATFORM_API void CGImageRelease(CGImageRef image);

// Draws the image into the rectangle of user space, its top row at the rectangle's top (the high
// y of a bottom-left space), through cairo with bilinear filtering under the CTM and the clip.
// Grey images draw as opaque grey, not as a mask.
MV_PLATFORM_API void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);

} // namespace MvPlatform
