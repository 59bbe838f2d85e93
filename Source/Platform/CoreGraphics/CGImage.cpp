/*
 * Wraps caller-owned or copied bytes in reference-counted providers, builds images over them and
 * paints those images through cairo. CGImageCreate checks the layout and size once, and
 * CGContextDrawImage relies on that when it later reads the provider's bytes. Ownership runs in a
 * chain: the image holds a reference to its provider, and the provider's destructor hands the
 * bytes to the release callback. A snapshot of a bitmap context follows the same path with a
 * malloc copy and FreeCopy as the callback.
 */
#include "Platform/CoreGraphics/CGImage.h"

#include "Platform/CoreGraphics/CGPixelStore.h"
#include "Platform/CoreGraphics/CairoQuartz.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace MvPlatform
{
namespace
{
// These initialisers call class_() during static initialisation, without waiting for the first
// provider or image to be made.
const Class registeredProvider = CGDataProvider::class_();
const Class registeredImage = CGImage::class_();

// Pairs with the malloc in CGBitmapContextCreateImage; info and size are not needed to free the
// block.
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
    // Without a callback the bytes stay the business of whoever supplied them.
    if (releaseData != nullptr)
    {
        releaseData(info, data, size);
    }
}

CGImage::~CGImage()
{
    // Gives back the reference taken in CGImageCreate. An image without a provider is fine here,
    // since the release function accepts null.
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
    // The provider must be checked before the probe below reads its data pointer.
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
    // Dividing avoids the overflow that height * bytesPerRow could have. With 4000 bytes and rows
    // of 400 there is room for 10 rows, so a height of 11 is refused.
    const bool fits = probe->bitsPerPixel == bitsPerPixel && provider->size / probe->bytesPerRow >= height;
    // Released before the result is acted on, so that both outcomes free the probe.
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
    // The image's own reference lets the caller release the provider straight after this call.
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
    // Copying detaches the image from the context, so later drawing there does not change it.
    std::memcpy(copy, pixels, size);
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, copy, size, FreeCopy);
    // A depth of 8 means grey and the other depths RGB; the space has to agree with the bitmapInfo
    // passed on, because CGImageCreate has the pair checked again.
    CGColorSpaceRef space = context->bitsPerPixel == 8 ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(context->width, context->height, context->bitsPerComponent, context->bitsPerPixel,
                                     context->bytesPerRow, space, context->bitmapInfo, provider, nullptr, true,
                                     kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    // On success the image's reference keeps the copy alive. If CGImageCreate returned null, this
    // is the last reference and FreeCopy runs now.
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

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
    // Comes before the emptiness test and the scale factors: both extents are divisors below, so a
    // zero one has to be turned away here.
    rect = CGRectStandardize(rect);
    if (context == nullptr || image == nullptr || CGRectIsEmpty(rect))
    {
        return;
    }
    // Only read, never written: the view shares the provider's bytes.
    const CGPixelStore store{static_cast<unsigned char*>(const_cast<void*>(image->provider->data)), image->bytesPerRow,
                             image->bitsPerPixel, image->bitmapInfo};
    // cairo measures surfaces in int, so larger sizes are capped before the cast.
    const auto width = static_cast<int>(std::min<size_t>(image->width, INT32_MAX));
    const auto height = static_cast<int>(std::min<size_t>(image->height, INT32_MAX));
    bool copied = false;
    // Whether this is a view or a widened copy makes no difference here, because nothing is
    // written back and the surface is destroyed at the end either way.
    cairo_surface_t* source = CGPixelStoreCreateView(store, 0, 0, width, height, &copied);
    if (source == nullptr)
    {
        return;
    }
    cairo_surface_t* target = cairo_quartz_surface_create_for_cg_context(context, 0, 0);
    if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS)
    {
        cairo_t* cr = cairo_create(target);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
        // User space to image pixels: the image's row 0 belongs at the rectangle's high y.
        const double sx = width / rect.size.width;
        const double sy = height / rect.size.height;
        cairo_matrix_t toImage;
        // For a 100 by 50 image in the rectangle (10, 20, 200, 100), sx and sy are 0.5. User point
        // (10, 120) maps to pixel (5 - 5, -60 + 60) = (0, 0), and (210, 20) maps to (100, 50).
        cairo_matrix_init(&toImage, sx, 0, 0, -sy, -rect.origin.x * sx, (rect.origin.y + rect.size.height) * sy);
        cairo_pattern_set_matrix(pattern, &toImage);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
        // At the borders the bilinear filter reaches beyond the image; padding repeats the edge
        // pixels there, where transparent ones would make the edges fade.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
}

} // namespace MvPlatform
