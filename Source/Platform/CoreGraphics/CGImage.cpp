#include "Platform/CoreGraphics/CGImage.h"

#include <cstdlib>
#include <cstring>

namespace MvPlatform
{
namespace
{
const Class registeredProvider = CGDataProvider::class_();
const Class registeredImage = CGImage::class_();

void FreeCopy(void*, const void* data, size_t)
{
    std::free(const_cast<void*>(data));
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(CGDataProvider, "CGDataProvider", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(CGImage, "CGImage", NSObject::class_())

void CGDataProvider::AddMethods(Class) {}
void CGImage::AddMethods(Class) {}

CGDataProvider::~CGDataProvider()
{
    if (releaseData != nullptr)
    {
        releaseData(info, data, size);
    }
}

CGImage::~CGImage()
{
    CGDataProviderRelease(provider);
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData)
{
    auto* provider = static_cast<CGDataProvider*>(CGDataProvider::alloc()->init());
    provider->info = info;
    provider->data = data;
    provider->size = size;
    provider->releaseData = releaseData;
    return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (provider != nullptr)
    {
        provider->release();
    }
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel, size_t bytesPerRow,
                         CGColorSpaceRef space, CGBitmapInfo bitmapInfo, CGDataProviderRef provider, const CGFloat*,
                         bool, CGColorRenderingIntent)
{
    if (provider == nullptr || provider->data == nullptr || space == nullptr || width == 0 || height == 0)
    {
        return nullptr;
    }
    // The same four layouts as bitmap contexts: a probe context checks them without pixels of its own.
    CGContextRef probe = CGBitmapContextCreate(const_cast<void*>(provider->data), width, height, bitsPerComponent,
                                               bytesPerRow, space, bitmapInfo);
    if (probe == nullptr)
    {
        return nullptr;
    }
    const bool fits = probe->bitsPerPixel == bitsPerPixel && provider->size / probe->bytesPerRow >= height;
    CGContextRelease(probe);
    if (!fits)
    {
        return nullptr;
    }
    auto* image = static_cast<CGImage*>(CGImage::alloc()->init());
    image->width = width;
    image->height = height;
    image->bitsPerComponent = bitsPerComponent;
    image->bitsPerPixel = bitsPerPixel;
    image->bytesPerRow = bytesPerRow;
    image->bitmapInfo = bitmapInfo;
    image->provider = provider;
    provider->retain();
    return image;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    const void* pixels = CGBitmapContextGetData(context);
    if (pixels == nullptr)
    {
        return nullptr;
    }
    const size_t size = context->height * context->bytesPerRow;
    void* copy = std::malloc(size);
    if (copy == nullptr)
    {
        return nullptr;
    }
    std::memcpy(copy, pixels, size);
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, copy, size, FreeCopy);
    CGColorSpaceRef space = context->bitsPerPixel == 8 ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(context->width, context->height, context->bitsPerComponent, context->bitsPerPixel,
                                     context->bytesPerRow, space, context->bitmapInfo, provider, nullptr, true,
                                     kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

size_t CGImageGetWidth(CGImageRef image)
{
    return image != nullptr ? image->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
    return image != nullptr ? image->height : 0;
}

size_t CGImageGetBitsPerPixel(CGImageRef image)
{
    return image != nullptr ? image->bitsPerPixel : 0;
}

void CGImageRelease(CGImageRef image)
{
    if (image != nullptr)
    {
        image->release();
    }
}

} // namespace MvPlatform
