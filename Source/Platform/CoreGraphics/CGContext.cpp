#include "Platform/CoreGraphics/CGContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace MvPlatform
{
namespace
{
const Class registeredSpace = CGColorSpace::class_();
const Class registeredContext = CGContext::class_();
const Class registeredLayer = CGLayer::class_();

CGColorSpaceRef MakeSpace(size_t components)
{
    auto* space = static_cast<CGColorSpace*>(CGColorSpace::alloc()->init());
    space->components = components;
    return space;
}

CGContextRef MakeContext(int type, unsigned char* data, bool ownsData, size_t width, size_t height,
                         size_t bytesPerRow, CGAffineTransform ctm)
{
    auto* context = static_cast<CGContext*>(CGContext::alloc()->init());
    context->type = type;
    context->data = data;
    context->ownsData = ownsData;
    context->width = width;
    context->height = height;
    context->bytesPerRow = bytesPerRow;
    context->state.ctm = ctm;
    context->state.textMatrix = CGAffineTransformIdentity;
    context->state.clip = NSMakeRect(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height));
    return context;
}

CGAffineTransform BottomLeft(size_t height, CGFloat scale)
{
    return {scale, 0, 0, -scale, 0, static_cast<CGFloat>(height)};
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(CGColorSpace, "CGColorSpace", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(CGContext, "CGContext", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(CGLayer, "CGLayer", NSObject::class_())

void CGColorSpace::AddMethods(Class) {}
void CGContext::AddMethods(Class) {}
void CGLayer::AddMethods(Class) {}

CGContext::~CGContext()
{
    if (ownsData)
    {
        std::free(data);
    }
}

CGLayer::~CGLayer()
{
    CGContextRelease(context);
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray()
{
    return MakeSpace(1);
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    return MakeSpace(3);
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (space != nullptr)
    {
        space->release();
    }
}

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    if (space == nullptr || width == 0 || height == 0)
    {
        return nullptr;
    }
    size_t bitsPerPixel = 0;
    if (space->components == 1 && bitsPerComponent == 8 && bitmapInfo == kCGImageAlphaNone)
    {
        bitsPerPixel = 8;
    }
    else if (space->components == 3 && bitsPerComponent == 5
             && bitmapInfo == (kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst))
    {
        bitsPerPixel = 16;
    }
    else if (space->components == 3 && bitsPerComponent == 8
             && (bitmapInfo == (kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst)
                 || bitmapInfo == (kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst)))
    {
        bitsPerPixel = 32;
    }
    else
    {
        return nullptr;
    }
    const size_t bytesPerPixel = bitsPerPixel / 8;
    if (width > SIZE_MAX / bytesPerPixel)
    {
        return nullptr;
    }
    const size_t minimumRow = width * bytesPerPixel;
    if (bytesPerRow == 0)
    {
        bytesPerRow = minimumRow;
    }
    if (bytesPerRow < minimumRow || height > SIZE_MAX / bytesPerRow)
    {
        return nullptr;
    }
    bool owns = false;
    if (data == nullptr)
    {
        data = std::calloc(height, bytesPerRow);
        if (data == nullptr)
        {
            return nullptr;
        }
        owns = true;
    }
    CGContextRef context = MakeContext(kCGContextTypeBitmap, static_cast<unsigned char*>(data), owns, width,
                                       height, bytesPerRow, BottomLeft(height, 1));
    context->bitsPerComponent = bitsPerComponent;
    context->bitsPerPixel = bitsPerPixel;
    context->bitmapInfo = bitmapInfo;
    return context;
}

CGContextRef CGWindowContextCreate(unsigned char* pixels, size_t width, size_t height, size_t bytesPerRow,
                                   CGFloat backingScale, bool flipped)
{
    const CGAffineTransform ctm = flipped ? CGAffineTransform{backingScale, 0, 0, backingScale, 0, 0}
                                          : BottomLeft(height, backingScale);
    CGContextRef context = MakeContext(kCGContextTypeWindow, pixels, false, width, height, bytesPerRow, ctm);
    context->bitsPerComponent = 8;
    context->bitsPerPixel = 32;
    context->bitmapInfo = kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst;
    context->deviceScale = backingScale;
    return context;
}

unsigned char* CGContextGetBackingStore(CGContextRef context)
{
    return context != nullptr && context->type != kCGContextTypeBitmap ? context->data : nullptr;
}

void* CGBitmapContextGetData(CGContextRef context)
{
    return context != nullptr && context->type == kCGContextTypeBitmap ? context->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef context)
{
    return context != nullptr ? context->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef context)
{
    return context != nullptr ? context->height : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef context)
{
    return context != nullptr ? context->bitsPerPixel : 0;
}

size_t CGBitmapContextGetBitsPerComponent(CGContextRef context)
{
    return context != nullptr ? context->bitsPerComponent : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef context)
{
    return context != nullptr ? context->bytesPerRow : 0;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context)
{
    return context != nullptr ? context->bitmapInfo : 0;
}

CGContextRef CGContextRetain(CGContextRef context)
{
    if (context != nullptr)
    {
        context->retain();
    }
    return context;
}

void CGContextRelease(CGContextRef context)
{
    if (context != nullptr)
    {
        context->release();
    }
}

extern "C" int CGContextGetType(CGContextRef context)
{
    return context != nullptr ? context->type : 0;
}

void CGContextSaveGState(CGContextRef context)
{
    context->saved.push_back(context->state);
}

void CGContextRestoreGState(CGContextRef context)
{
    if (!context->saved.empty())
    {
        context->state = context->saved.back();
        context->saved.pop_back();
    }
}

size_t CGContextGetSavedStateCount(CGContextRef context)
{
    return context != nullptr ? context->saved.size() : 0;
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform)
{
    context->state.ctm = CGAffineTransformConcat(transform, context->state.ctm);
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty)
{
    CGContextConcatCTM(context, {1, 0, 0, 1, tx, ty});
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy)
{
    CGContextConcatCTM(context, {sx, 0, 0, sy, 0, 0});
}

CGAffineTransform CGContextGetCTM(CGContextRef context)
{
    return context->state.ctm;
}

CGAffineTransform CGContextGetUserSpaceToDeviceSpaceTransform(CGContextRef context)
{
    return context->state.ctm;
}

namespace
{
// Intersects the clip with the union of device rectangles, keeping the parts only while the result
// is more than one rectangle.
void IntersectClip(CGContext::State& state, const std::vector<CGRect>& rects)
{
    const std::vector<CGRect> current = state.clipParts.empty() ? std::vector<CGRect>{state.clip} : state.clipParts;
    std::vector<CGRect> parts;
    for (const CGRect& a : current)
    {
        for (const CGRect& b : rects)
        {
            const CGRect part = CGRectIntersection(a, b);
            if (!CGRectIsEmpty(part))
            {
                parts.push_back(part);
            }
        }
    }
    state.clipParts.clear();
    if (parts.empty())
    {
        state.clip = NSMakeRect(0, 0, 0, 0);
        return;
    }
    CGFloat x0 = parts[0].origin.x, y0 = parts[0].origin.y;
    CGFloat x1 = x0 + parts[0].size.width, y1 = y0 + parts[0].size.height;
    for (const CGRect& part : parts)
    {
        x0 = std::min(x0, part.origin.x);
        y0 = std::min(y0, part.origin.y);
        x1 = std::max(x1, part.origin.x + part.size.width);
        y1 = std::max(y1, part.origin.y + part.size.height);
    }
    state.clip = NSMakeRect(x0, y0, x1 - x0, y1 - y0);
    if (parts.size() > 1)
    {
        state.clipParts = std::move(parts);
    }
}
} // namespace

void CGContextClipToRect(CGContextRef context, CGRect rect)
{
    CGContextClipToRects(context, &rect, 1);
}

void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count)
{
    std::vector<CGRect> device;
    device.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        device.push_back(CGRectApplyAffineTransform(rects[i], context->state.ctm));
    }
    IntersectClip(context->state, device);
}

CGRect CGContextGetClipBoundingBox(CGContextRef context)
{
    return CGRectApplyAffineTransform(context->state.clip, CGAffineTransformInvert(context->state.ctm));
}

void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform transform)
{
    context->state.textMatrix = transform;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef context)
{
    return context->state.textMatrix;
}

CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, const void*)
{
    if (context == nullptr || size.width <= 0 || size.height <= 0)
    {
        return nullptr;
    }
    const CGFloat scale = context->deviceScale;
    const auto width = static_cast<size_t>(size.width * scale + 0.5);
    const auto height = static_cast<size_t>(size.height * scale + 0.5);
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
    {
        return nullptr;
    }
    auto* pixels = static_cast<unsigned char*>(std::calloc(height, width * 4));
    if (pixels == nullptr)
    {
        return nullptr;
    }
    auto* layer = static_cast<CGLayer*>(CGLayer::alloc()->init());
    layer->size = size;
    layer->context = MakeContext(kCGContextTypeLayer, pixels, true, width, height, width * 4, BottomLeft(height, scale));
    layer->context->bitsPerComponent = 8;
    layer->context->bitsPerPixel = 32;
    layer->context->bitmapInfo = kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst;
    layer->context->deviceScale = scale;
    return layer;
}

CGSize CGLayerGetSize(CGLayerRef layer)
{
    return layer != nullptr ? layer->size : CGSize{};
}

CGContextRef CGLayerGetContext(CGLayerRef layer)
{
    return layer != nullptr ? layer->context : nullptr;
}

void CGLayerRelease(CGLayerRef layer)
{
    if (layer != nullptr)
    {
        layer->release();
    }
}

} // namespace MvPlatform
