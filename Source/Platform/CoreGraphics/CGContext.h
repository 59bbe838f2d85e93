#pragma once

// Graphics contexts: bitmap contexts over memory whose row 0 is the image's top row, with the
// platform's bottom-left default user space, and layer contexts. Each keeps a stack of graphics
// states (transform, clip and text matrix). The clip is a union of device rectangles: clipping to
// a rectangle under a rotating transform clips to the bounding box of its image.

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/Foundation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MvPlatform
{

typedef uint32_t CGBitmapInfo;
enum : CGBitmapInfo
{
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGBitmapByteOrder16Little = 1u << 12,
    kCGBitmapByteOrder32Little = 2u << 12,
};

// The answers of CGContextGetType. Bitmap is the platform's value; window and layer are ours.
enum : int
{
    kCGContextTypeBitmap = 4,
    kCGContextTypeWindow = 100,
    kCGContextTypeLayer = 101,
};

class MV_PLATFORM_API CGColorSpace : public NSObject
{
    MV_BUILTIN_CLASS(CGColorSpace)

public:
    size_t components = 0;

private:
    CGColorSpace() = default;
};
typedef CGColorSpace* CGColorSpaceRef;

MV_PLATFORM_API CGColorSpaceRef CGColorSpaceCreateDeviceGray();
MV_PLATFORM_API CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
MV_PLATFORM_API void CGColorSpaceRelease(CGColorSpaceRef space);

class MV_PLATFORM_API CGContext : public NSObject
{
    MV_BUILTIN_CLASS(CGContext)

public:
    struct State
    {
        CGAffineTransform ctm;
        CGAffineTransform textMatrix;
        CGRect clip; // in device pixels, top-left, y down: the clip, or its bounding box
        // The device rectangles whose union is the clip when it is not one rectangle; empty when
        // the clip is exactly `clip`.
        std::vector<CGRect> clipParts;
    };

    int type = kCGContextTypeBitmap;
    unsigned char* data = nullptr;
    bool ownsData = false;
    size_t width = 0;
    size_t height = 0;
    size_t bitsPerComponent = 0;
    size_t bitsPerPixel = 0;
    size_t bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
    CGFloat deviceScale = 1;
    State state{};
    std::vector<State> saved;

    ~CGContext() override;

private:
    CGContext() = default;
};
typedef CGContext* CGContextRef;

// Exactly four layouts: grey 8/8 (info 0), x555 16 bpp (5 bits, info 4102), xRGB 32 bpp (8 bits,
// info 8198) and premultiplied ARGB 32 bpp (8 bits, info 8194); anything else gives NULL. A NULL
// data gives a zero-filled buffer the context owns; a bytesPerRow of 0 takes the smallest row.
MV_PLATFORM_API CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                                   size_t bytesPerRow, CGColorSpaceRef space,
                                                   CGBitmapInfo bitmapInfo);
// NULL for contexts that are not bitmap contexts.
MV_PLATFORM_API void* CGBitmapContextGetData(CGContextRef context);
MV_PLATFORM_API size_t CGBitmapContextGetWidth(CGContextRef context);
MV_PLATFORM_API size_t CGBitmapContextGetHeight(CGContextRef context);
MV_PLATFORM_API size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
MV_PLATFORM_API size_t CGBitmapContextGetBitsPerComponent(CGContextRef context);
MV_PLATFORM_API size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
MV_PLATFORM_API CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);

MV_PLATFORM_API CGContextRef CGContextRetain(CGContextRef context);
// NULL is allowed, as on the platform.
MV_PLATFORM_API void CGContextRelease(CGContextRef context);

extern "C" MV_PLATFORM_API int CGContextGetType(CGContextRef context);

MV_PLATFORM_API void CGContextSaveGState(CGContextRef context);
// Without a saved state nothing changes.
MV_PLATFORM_API void CGContextRestoreGState(CGContextRef context);
MV_PLATFORM_API void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
MV_PLATFORM_API void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
MV_PLATFORM_API void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
// User space to device pixels (top-left, y down), like the next one.
MV_PLATFORM_API CGAffineTransform CGContextGetCTM(CGContextRef context);
MV_PLATFORM_API CGAffineTransform CGContextGetUserSpaceToDeviceSpaceTransform(CGContextRef context);
MV_PLATFORM_API void CGContextClipToRect(CGContextRef context, CGRect rect);
MV_PLATFORM_API void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count);
// In user space.
MV_PLATFORM_API CGRect CGContextGetClipBoundingBox(CGContextRef context);
MV_PLATFORM_API void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform transform);
MV_PLATFORM_API CGAffineTransform CGContextGetTextMatrix(CGContextRef context);

// The number of saved graphics states, for tests of balanced save and restore.
MV_PLATFORM_API size_t CGContextGetSavedStateCount(CGContextRef context);

// A window-type context over a backing store of ARGB32 pixels (width × height device pixels,
// row 0 at the top), with a backing scale and the view's flipping: an unflipped view has its
// origin bottom-left. The window server makes one per drawn view; the pixels stay the caller's.
MV_PLATFORM_API CGContextRef CGWindowContextCreate(unsigned char* pixels, size_t width, size_t height,
                                                   size_t bytesPerRow, CGFloat backingScale, bool flipped);
// The backing store of a window context, for the bridge to cairo; NULL for other types.
MV_PLATFORM_API unsigned char* CGContextGetBackingStore(CGContextRef context);

class MV_PLATFORM_API CGLayer : public NSObject
{
    MV_BUILTIN_CLASS(CGLayer)

public:
    CGContextRef context = nullptr;
    CGSize size{};
    ~CGLayer() override;

private:
    CGLayer() = default;
};
typedef CGLayer* CGLayerRef;

// A layer of the given size in points, with a premultiplied ARGB store at the context's scale.
MV_PLATFORM_API CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, const void* auxiliaryInfo);
MV_PLATFORM_API CGSize CGLayerGetSize(CGLayerRef layer);
MV_PLATFORM_API CGContextRef CGLayerGetContext(CGLayerRef layer);
MV_PLATFORM_API void CGLayerRelease(CGLayerRef layer);

} // namespace MvPlatform
