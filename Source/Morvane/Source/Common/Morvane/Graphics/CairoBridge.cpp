/*
 * Converts in both directions between the program's bitmaps, cairo surfaces and contexts, and the
 * native graphics contexts below them. Bitmaps become cairo surfaces over shared pixels or over
 * their native context, and image or Quartz surfaces are wrapped as bitmaps again. Cairo's matrix
 * and clip can be copied to a native context, so that native calls land where cairo would draw. A
 * native context can also be given a cairo context and a draw surface, which is flushed and
 * emptied by Detach before the native context goes back to its user. Cairo objects returned by the
 * Create functions carry a reference the caller must drop.
 */
#include "Morvane/Graphics/CairoBridge.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Morvane::Graphics
{

cairo_surface_t* CreateCairoSurfaceForBitmap(const IBitmap& bitmap, cairo_surface_t*)
{
    // The surface of a cairo bitmap gets an extra reference, so callers can destroy the result in
    // the same way whether it is shared or newly made.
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
        // The mask keeps the alpha kind and drops the other flags, such as byte order. A 32-bit
        // store of another alpha kind falls through to the Quartz surface.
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
    // The pixels are shared, not copied, so the rows must be laid out as cairo expects. An A8 row
    // of 10 pixels needs a stride of 12 bytes, as cairo rounds rows up to 4; a context with
    // another stride gives null.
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

namespace
{
// Cairo identifies user data by the address of the key, so the reader and the writer below must
// use this one object.
const cairo_user_data_key_t nativeContextKey{};
} // namespace

NativeContext GetNativeContextOfCairoSurface(cairo_surface_t* surface)
{
    if (surface == nullptr)
    {
        return nullptr;
    }
    if (NativeContext context = MvPlatform::cairo_quartz_surface_get_cg_context(surface))
    {
        return context;
    }
    return GetStoredNativeContextOfCairoSurface(surface);
}

void SetNativeContextOfCairoSurface(cairo_surface_t* surface, NativeContext context)
{
    if (surface != nullptr)
    {
        // With no destroy callback the context is only borrowed: it must stay valid for as long as
        // it can be read back from the surface.
        cairo_surface_set_user_data(surface, &nativeContextKey, context, nullptr);
    }
}

NativeContext GetStoredNativeContextOfCairoSurface(cairo_surface_t* surface)
{
    return surface != nullptr ? static_cast<NativeContext>(cairo_surface_get_user_data(surface, &nativeContextKey))
                              : nullptr;
}

NativeContext GetNativeContextOfCairoContext(cairo_t* cr)
{
    return cr != nullptr ? GetNativeContextOfCairoSurface(cairo_get_target(cr)) : nullptr;
}

IBitmap* CreateBitmapForCairoSurface(cairo_surface_t* surface)
{
    if (surface == nullptr)
    {
        return nullptr;
    }
    switch (cairo_surface_get_type(surface))
    {
    case CAIRO_SURFACE_TYPE_IMAGE:
    case CAIRO_SURFACE_TYPE_QUARTZ:
    case CAIRO_SURFACE_TYPE_QUARTZ_IMAGE: break;
    default: return nullptr;
    }
    if (NativeContext context = IsNativeBitmapContext(GetNativeContextOfCairoSurface(surface)))
    {
        // The context and its pixels belong to whoever made the surface.
        auto* adapter = new CBitmapAdapter(context);
        adapter->DisownContext();
        return adapter;
    }
    // Reached by an image surface with no bitmap context stored on it, or by a Quartz surface
    // whose context is not a bitmap context.
    return new CCairoBitmap(surface);
}

IBitmap* CreateBitmapForCairoContext(cairo_t* cr)
{
    return cr != nullptr ? CreateBitmapForCairoSurface(cairo_get_target(cr)) : nullptr;
}

void CopyTransformToNativeContext(cairo_t* cr, NativeContext context)
{
    if (cr == nullptr || context == nullptr)
    {
        return;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Both matrices put the x factors before the y factors for each input axis, so the order is
    // xx, yx, xy, yy and then the offset. Swapping yx and xy would reverse rotations.
    MvPlatform::CGContextConcatCTM(context, MvPlatform::CGAffineTransformMake(float(m.xx), float(m.yx), float(m.xy),
                                                                              float(m.yy), float(m.x0), float(m.y0)));
}

namespace
{
MvPlatform::CGRect SinglePrecisionRect(double x, double y, double width, double height)
{
    return MvPlatform::CGRectMake(float(x), float(y), float(width), float(height));
}
} // namespace

void CopyClipToNativeContext(cairo_t* cr, NativeContext context)
{
    if (cr == nullptr || context == nullptr)
    {
        return;
    }
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    // Cairo reports a clip it cannot express as rectangles through the status of the list. The
    // list still has to be destroyed then, which the end of the function does for both branches.
    if (list == nullptr || list->status != CAIRO_STATUS_SUCCESS)
    {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        if (x2 - x1 != 0 && y2 - y1 != 0)
        {
            const MvPlatform::CGRect box = SinglePrecisionRect(x1, y1, x2 - x1, y2 - y1);
            MvPlatform::CGContextClipToRects(context, &box, 1);
        }
    }
    else if (list->num_rectangles > 0)
    {
        std::vector<MvPlatform::CGRect> rects;
        rects.reserve(size_t(list->num_rectangles));
        for (int i = 0; i < list->num_rectangles; ++i)
        {
            const cairo_rectangle_t& r = list->rectangles[i];
            rects.push_back(SinglePrecisionRect(r.x, r.y, r.width, r.height));
        }
        // The rectangles go over in one call, which clips to their union. One call per rectangle
        // would intersect them, and two separate rectangles would leave nothing.
        MvPlatform::CGContextClipToRects(context, rects.data(), rects.size());
    }
    if (list != nullptr)
    {
        cairo_rectangle_list_destroy(list);
    }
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
        // Only the size of the scale moves to cairo; a flip stays in the native matrix because of
        // the absolute values. With a = 2, d = -2 and a width of 100, the native context is scaled
        // by 0.5, the surface becomes 200 pixels wide and cairo is scaled by 2.
        CGContextScaleCTM(context, 1 / sx, 1 / sy);
        width = int(float(width) * sx + 0.5f);
        height = int(float(height) * sy + 0.5f);
    }
    if (width < 0 || height < 0)
    {
        // The clip box is read after the scaling above, so its edges are already in the units of
        // the surface size.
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
    // A cairo context holds its own reference on its target, so this drops only the creation
    // reference. On failure it frees the surface.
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
    // Flush needs a cairo context, so it has to run before the release. A second call, such as the
    // destructor's after an explicit Detach, skips this and returns null.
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
    // The draw surface took its own references on the cairo context when it was built, so the one
    // from creation is dropped here.
    cairo_destroy(cr);
    return surface;
}

} // namespace Morvane::Graphics
