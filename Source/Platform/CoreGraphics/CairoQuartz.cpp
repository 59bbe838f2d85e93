#include "Platform/CoreGraphics/CairoQuartz.h"

#include <algorithm>
#include <cmath>

namespace MvPlatform
{
namespace
{
const cairo_user_data_key_t contextKey{};

void RestoreAndRelease(void* data)
{
    auto* context = static_cast<CGContextRef>(data);
    CGContextRestoreGState(context);
    CGContextRelease(context);
}

cairo_surface_t* ErrorSurface()
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
}
} // namespace

cairo_surface_t* cairo_quartz_surface_create_for_cg_context(CGContextRef context, unsigned int, unsigned int)
{
    if (context == nullptr || context->data == nullptr || context->bitsPerPixel != 32)
    {
        return ErrorSurface();
    }
    const CGAffineTransform t = context->state.ctm;
    // A degenerate scale of 0 draws nothing anyway; it keeps a unit device scale.
    if (t.b != 0 || t.c != 0 || !(t.a >= 0) || !(t.d >= 0))
    {
        return ErrorSurface();
    }
    const bool alpha = (context->bitmapInfo & 0x1F) == kCGImageAlphaPremultipliedFirst;
    const CGRect clip = context->state.clip;
    const int x0 = std::max(0, int(std::floor(clip.origin.x)));
    const int y0 = std::max(0, int(std::floor(clip.origin.y)));
    const int x1 = std::min(int(context->width), int(std::ceil(clip.origin.x + clip.size.width)));
    const int y1 = std::min(int(context->height), int(std::ceil(clip.origin.y + clip.size.height)));
    // An empty clip still gives a working surface, of one pixel, so that drawing is harmless.
    const int width = std::max(1, x1 - x0);
    const int height = std::max(1, y1 - y0);
    unsigned char* origin = context->data + size_t(std::min(y0, int(context->height) - 1)) * context->bytesPerRow
                            + size_t(std::min(x0, int(context->width) - 1)) * 4;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(origin, alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                            std::min(width, int(context->width)), std::min(height, int(context->height)),
                                            int(context->bytesPerRow));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        return surface;
    }
    if (t.a > 0 && t.d > 0)
    {
        cairo_surface_set_device_scale(surface, t.a, t.d);
    }
    cairo_surface_set_device_offset(surface, t.tx - x0, t.ty - y0);
    CGContextSaveGState(context);
    cairo_surface_set_user_data(surface, &contextKey, CGContextRetain(context), RestoreAndRelease);
    return surface;
}

CGContextRef cairo_quartz_surface_get_cg_context(cairo_surface_t* surface)
{
    return surface != nullptr ? static_cast<CGContextRef>(cairo_surface_get_user_data(surface, &contextKey)) : nullptr;
}

} // namespace MvPlatform
