#include "Morvane/Graphics/CairoBridge.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <algorithm>
#include <cmath>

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
    const C2DSize size = bitmap.GetSize();
    cairo_format_t format;
    switch (GetNativeBitmapContextBitsPerPixel(context))
    {
    case 1:
    case 8: format = CAIRO_FORMAT_A8; break;
    case 32:
        if ((MvPlatform::CGBitmapContextGetBitmapInfo(context) & 0x1F) == MvPlatform::kCGImageAlphaPremultipliedFirst)
        {
            format = CAIRO_FORMAT_ARGB32;
            break;
        }
        [[fallthrough]];
    default:
    {
        // x555 and xRGB stores (k24Bits) go through the Quartz surface: RGB24 over xRGB, which never
        // takes the unused byte for alpha, and a widened copy of x555.
        cairo_surface_t* surface = MvPlatform::cairo_quartz_surface_create_for_cg_context(
            context, unsigned(size.GetWidth()), unsigned(size.GetHeight()));
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        return surface;
    }
    }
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

cairo_t* CreateCairoContextOnNativeContext(NativeContext context, int width, int height)
{
    using namespace MvPlatform;
    if (context == nullptr)
    {
        return nullptr;
    }
    const CGAffineTransform t = CGContextGetUserSpaceToDeviceSpaceTransform(context);
    const float sx = std::fabs(float(t.a));
    const float sy = std::fabs(float(t.d));
    if (t.a != 0 && t.d != 0)
    {
        CGContextScaleCTM(context, 1 / sx, 1 / sy);
        width = int(float(width) * sx + 0.5f);
        height = int(float(height) * sy + 0.5f);
    }
    if (width < 0 || height < 0)
    {
        const CGRect bounds = CGContextGetClipBoundingBox(context);
        width = width < 0 ? int(bounds.origin.x + bounds.size.width) : width;
        height = height < 0 ? int(bounds.origin.y + bounds.size.height) : height;
    }
    cairo_surface_t* surface =
        cairo_quartz_surface_create_for_cg_context(context, unsigned(std::max(width, 0)), unsigned(std::max(height, 0)));
    if (surface == nullptr)
    {
        return nullptr;
    }
    cairo_t* cr = nullptr;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        cr = cairo_create(surface);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        {
            cairo_destroy(cr);
            cr = nullptr;
        }
        else
        {
            cairo_scale(cr, sx, sy);
        }
    }
    cairo_surface_destroy(surface);
    return cr;
}

CAdaptedCairoSurface::CAdaptedCairoSurface(cairo_t* context, NativeContext nativeContext)
    : CairoDrawSurface(context), m_NativeContext(nativeContext)
{
}

CAdaptedCairoSurface::~CAdaptedCairoSurface()
{
    Detach();
}

void* CAdaptedCairoSurface::Detach()
{
    if (GetContext() != nullptr)
    {
        CairoDrawSurface::Flush();
        ReleaseContext();
    }
    NativeContext context = m_NativeContext;
    m_NativeContext = nullptr;
    return context;
}

IAdaptedDrawSurface* CreateDrawSurfaceOnNativeContext(NativeContext context, int width, int height)
{
    cairo_t* cr = CreateCairoContextOnNativeContext(context, width, height);
    if (cr == nullptr)
    {
        return nullptr;
    }
    auto* surface = new CAdaptedCairoSurface(cr, context);
    cairo_destroy(cr);
    return surface;
}

} // namespace Morvane::Graphics
