#include "Morvane/Graphics/CairoBridge.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

namespace Morvane::Graphics
{

cairo_surface_t* CreateCairoSurfaceForBitmap(const IBitmap& bitmap, cairo_surface_t*)
{
    if (const auto* cairoBitmap = dynamic_cast<const CCairoBitmap*>(&bitmap))
    {
        cairo_surface_t* surface = cairoBitmap->GetSurface();
        return surface != nullptr ? cairo_surface_reference(surface) : nullptr;
    }
    auto* pixels = static_cast<unsigned char*>(const_cast<void*>(bitmap.GetConstPixels()));
    NativeContext context = bitmap.GetNativeContext();
    if (pixels == nullptr || context == nullptr)
    {
        return nullptr;
    }
    cairo_format_t format;
    switch (GetNativeBitmapContextBitsPerPixel(context))
    {
    case 1:
    case 8: format = CAIRO_FORMAT_A8; break;
    case 32:
        format = (MvPlatform::CGBitmapContextGetBitmapInfo(context) & 0x1F) == MvPlatform::kCGImageAlphaPremultipliedFirst
                     ? CAIRO_FORMAT_ARGB32
                     : CAIRO_FORMAT_RGB24;
        break;
    default: return nullptr;
    }
    const C2DSize size = bitmap.GetSize();
    const int stride = int(MvPlatform::CGBitmapContextGetBytesPerRow(context));
    if (stride != cairo_format_stride_for_width(format, size.GetWidth()))
    {
        return nullptr;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, format, size.GetWidth(), size.GetHeight(), stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

IBitmap* CreateBitmapForCairoSurface(cairo_surface_t* surface)
{
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    {
        return nullptr;
    }
    return new CCairoBitmap(surface);
}

} // namespace Morvane::Graphics
