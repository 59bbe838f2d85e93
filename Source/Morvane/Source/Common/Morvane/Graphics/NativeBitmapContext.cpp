/*
 * Makes, flips, frees and queries drawing contexts over pixel buffers allocated here. Creation
 * checks the size, picks a layout, allocates zeroed rows and wraps them in a context. The platform
 * does not own that buffer, so FreeNativeBitmapContext has to release both.
 */
#include "Morvane/Graphics/NativeBitmapContext.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <dlfcn.h>

#include <cstdlib>

using namespace MvPlatform;

namespace Morvane::Graphics
{
namespace
{
struct Layout
{
    bool grey;
    size_t bitsPerComponent;
    CGBitmapInfo info;
};

bool LayoutOf(int bitsPerPixel, Layout& layout)
{
    switch (bitsPerPixel)
    {
    case 1:
    case 8: layout = {true, 8, kCGImageAlphaNone}; return true;
    case 16: layout = {false, 5, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst}; return true;
    // A 24-bit pixel still fills a 32-bit word; only the handling of alpha differs from the next
    // case.
    case 24: layout = {false, 8, kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst}; return true;
    case 32: layout = {false, 8, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst}; return true;
    default: return false;
    }
}
} // namespace

size_t GetNativeBitmapRowBytes(int width, int bitsPerPixel)
{
    if (width <= 0 || width > kMaxNativeBitmapExtent)
    {
        return 0;
    }
    const auto w = static_cast<size_t>(width);
    // At width 5 a row takes 8 bytes for 1 and 8 bits, 12 for 16 bits, and 20 for 24 and 32 bits.
    switch (bitsPerPixel)
    {
    case 1:
    case 8: return (w + 3) / 4 * 4;
    case 16: return (w + 1) / 2 * 2 * 2;
    case 24:
    case 32: return w * 4;
    default: return 0;
    }
}

NativeContext CreateNativeBitmapContext(const C2DSize& size, int bitsPerPixel)
{
    Layout layout{};
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    if (height <= 0 || height > kMaxNativeBitmapExtent || !LayoutOf(bitsPerPixel, layout))
    {
        return nullptr;
    }
    const size_t rowBytes = GetNativeBitmapRowBytes(width, bitsPerPixel);
    // Dividing the limit avoids a product that could overflow. At 32 bits and width 16384 a row
    // has 65536 bytes, so at most 4096 rows pass. A width outside the limits shows up here as zero
    // row bytes.
    if (rowBytes == 0 || rowBytes > kMaxNativeBitmapBytes / static_cast<size_t>(height))
    {
        return nullptr;
    }
    void* buffer = std::calloc(static_cast<size_t>(height), rowBytes);
    if (buffer == nullptr)
    {
        return nullptr;
    }
    CGColorSpaceRef space = layout.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(buffer, static_cast<size_t>(width), static_cast<size_t>(height),
                                                 layout.bitsPerComponent, rowBytes, space, layout.info);
    CGColorSpaceRelease(space);
    if (context == nullptr)
    {
        std::free(buffer);
    }
    return context;
}

NativeContext CreateTopDownNativeBitmapContext(const C2DSize& size, int bitsPerPixel)
{
    NativeContext context = CreateNativeBitmapContext(size, bitsPerPixel);
    if (context != nullptr)
    {
        SetNativeContextTopDown(context, size.GetHeight());
    }
    return context;
}

void SetNativeContextTopDown(NativeContext context, int height)
{
    // Mirrors the glyphs once more, since the flip below would otherwise turn text upside down.
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    // The translation has to come first: y then maps to height - y, so at height 100, y = 30 lands
    // at 70. Scaling first would give -(y + height), outside the bitmap.
    CGContextTranslateCTM(context, 0, height);
    CGContextScaleCTM(context, 1, -1);
}

void FreeNativeBitmapContext(NativeContext context)
{
    if (context != nullptr)
    {
        // The data pointer has to be read while the context still exists.
        std::free(CGBitmapContextGetData(context));
        CGContextRelease(context);
    }
}

void* GetNativeBitmapContextData(NativeContext context)
{
    if (context == nullptr)
    {
        return nullptr;
    }
    using GetType = int (*)(CGContextRef);
    // Looked up once, at run time. Without the symbol the type test is skipped and the context is
    // asked for its data directly.
    static const auto getType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "CGContextGetType"));
    if (getType == nullptr || getType(context) == kCGContextTypeBitmap)
    {
        return CGBitmapContextGetData(context);
    }
    return nullptr;
}

NativeContext IsNativeBitmapContext(NativeContext context)
{
    return GetNativeBitmapContextData(context) != nullptr ? context : nullptr;
}

C2DSize GetNativeBitmapContextSize(NativeContext context)
{
    if (context == nullptr)
    {
        return {};
    }
    return {static_cast<int>(CGBitmapContextGetWidth(context)), static_cast<int>(CGBitmapContextGetHeight(context))};
}

int GetNativeBitmapContextBitsPerPixel(NativeContext context)
{
    // This is the platform's figure, not the one passed at creation: 1 comes back as 8 and 24 as
    // 32.
    return context != nullptr ? static_cast<int>(CGBitmapContextGetBitsPerPixel(context)) : 0;
}

} // namespace Morvane::Graphics
