#include "Platform/CoreGraphics/CairoQuartz.h"

#include "Platform/CoreGraphics/CGPixelStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace MvPlatform
{
namespace
{
const cairo_user_data_key_t bridgeKey{};

// The largest shadow extent; beyond it a mapping gives a surface in error rather than a huge buffer.
constexpr double kMaxShadowExtent = 16384;

// What a bridge surface keeps of its context until it is finished.
struct Bridge
{
    CGContextRef context = nullptr;
    CGPixelStore store{};
    // The device pixels the surface covers: the clip's bounding box inside the store.
    int x = 0, y = 0, width = 0, height = 0;
    // The copy of a grey or x555 store, or the shadow; null when cairo draws into the pixels.
    cairo_surface_t* drawn = nullptr;
    bool shadow = false;
    // User space to device pixels as it was when the surface was made: cairo drew in that space.
    CGAffineTransform ctm{};
    // The device rectangles of a clip that is not one rectangle.
    std::vector<CGRect> clipParts;
    cairo_matrix_t userToShadow{};

    ~Bridge()
    {
        cairo_surface_destroy(drawn);
        if (context != nullptr)
        {
            CGContextRestoreGState(context);
            CGContextRelease(context);
        }
    }
};

void Composite(Bridge& bridge)
{
    bool copied = false;
    cairo_surface_t* view =
        CGPixelStoreCreateView(bridge.store, bridge.x, bridge.y, bridge.width, bridge.height, &copied);
    if (view == nullptr)
    {
        return;
    }
    cairo_t* cr = cairo_create(view);
    for (const CGRect& part : bridge.clipParts)
    {
        cairo_rectangle(cr, part.origin.x - bridge.x, part.origin.y - bridge.y, part.size.width, part.size.height);
    }
    if (!bridge.clipParts.empty())
    {
        cairo_clip(cr);
    }
    const CGAffineTransform& t = bridge.ctm;
    cairo_matrix_t toView;
    cairo_matrix_init(&toView, t.a, t.b, t.c, t.d, t.tx - bridge.x, t.ty - bridge.y);
    cairo_set_matrix(cr, &toView);
    cairo_pattern_t* shadow = cairo_pattern_create_for_surface(bridge.drawn);
    cairo_pattern_set_matrix(shadow, &bridge.userToShadow);
    cairo_pattern_set_filter(shadow, CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr, shadow);
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    cairo_destroy(cr);
    if (copied)
    {
        CGPixelStoreWriteBack(bridge.store, view, bridge.x, bridge.y);
    }
    cairo_surface_destroy(view);

    // Cleared, so that the next flush blends only what was drawn since.
    cairo_surface_flush(bridge.drawn);
    std::memset(cairo_image_surface_get_data(bridge.drawn), 0,
                size_t(cairo_image_surface_get_stride(bridge.drawn)) * size_t(cairo_image_surface_get_height(bridge.drawn)));
    cairo_surface_mark_dirty(bridge.drawn);
}

// Called at every flush, and so at finish too, which cairo begins with a flush.
void Commit(cairo_surface_t*, cairo_surface_t*, void* data)
{
    auto& bridge = *static_cast<Bridge*>(data);
    if (bridge.shadow)
    {
        Composite(bridge);
    }
    else if (bridge.drawn != nullptr)
    {
        CGPixelStoreWriteBack(bridge.store, bridge.drawn, bridge.x, bridge.y);
    }
}

void DeleteBridge(void* data)
{
    delete static_cast<Bridge*>(data);
}

cairo_surface_t* ErrorSurface()
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
}

cairo_surface_t* Observed(cairo_surface_t* drawn, Bridge& bridge)
{
    cairo_surface_t* surface = cairo_surface_create_observer(drawn, CAIRO_SURFACE_OBSERVER_NORMAL);
    cairo_surface_observer_add_flush_callback(surface, Commit, &bridge);
    return surface;
}

// A shadow in user space at about the device resolution, covering the clip's area.
cairo_surface_t* ShadowSurface(Bridge& bridge)
{
    const CGAffineTransform& t = bridge.ctm;
    if (t.a * t.d - t.b * t.c == 0)
    {
        return ErrorSurface();
    }
    const CGRect area = CGRectMake(bridge.x, bridge.y, bridge.width, bridge.height);
    const CGRect box = CGRectApplyAffineTransform(area, CGAffineTransformInvert(t));
    const double scale = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    const double width = std::ceil(box.size.width * scale);
    const double height = std::ceil(box.size.height * scale);
    if (!(width <= kMaxShadowExtent && height <= kMaxShadowExtent))
    {
        return ErrorSurface();
    }
    bridge.drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, int(width)), std::max(1, int(height)));
    if (cairo_surface_status(bridge.drawn) != CAIRO_STATUS_SUCCESS)
    {
        return ErrorSurface();
    }
    bridge.shadow = true;
    cairo_matrix_init(&bridge.userToShadow, scale, 0, 0, scale, -scale * box.origin.x, -scale * box.origin.y);
    cairo_surface_t* surface = Observed(bridge.drawn, bridge);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_surface_set_device_offset(surface, bridge.userToShadow.x0, bridge.userToShadow.y0);
    return surface;
}

cairo_surface_t* AlignedSurface(Bridge& bridge)
{
    const CGAffineTransform& t = bridge.ctm;
    bool copied = false;
    cairo_surface_t* view = CGPixelStoreCreateView(bridge.store, bridge.x, bridge.y, bridge.width, bridge.height, &copied);
    if (view == nullptr)
    {
        return ErrorSurface();
    }
    cairo_surface_t* surface = view;
    if (copied)
    {
        bridge.drawn = view;
        surface = Observed(view, bridge);
    }
    // A degenerate scale of 0 draws nothing anyway; it keeps a unit device scale.
    if (t.a > 0 && t.d > 0)
    {
        cairo_surface_set_device_scale(surface, t.a, t.d);
    }
    cairo_surface_set_device_offset(surface, t.tx - bridge.x, t.ty - bridge.y);
    return surface;
}
} // namespace

cairo_surface_t* cairo_quartz_surface_create_for_cg_context(CGContextRef context, unsigned int, unsigned int)
{
    if (context == nullptr || context->data == nullptr
        || (context->bitsPerPixel != 8 && context->bitsPerPixel != 16 && context->bitsPerPixel != 32))
    {
        return ErrorSurface();
    }
    auto bridge = std::make_unique<Bridge>();
    bridge->store = {context->data, context->bytesPerRow, context->bitsPerPixel, context->bitmapInfo};
    bridge->ctm = context->state.ctm;
    bridge->clipParts = context->state.clipParts;
    const CGRect clip = context->state.clip;
    bridge->x = std::max(0, int(std::floor(clip.origin.x)));
    bridge->y = std::max(0, int(std::floor(clip.origin.y)));
    bridge->width = std::min(int(context->width), int(std::ceil(clip.origin.x + clip.size.width))) - bridge->x;
    bridge->height = std::min(int(context->height), int(std::ceil(clip.origin.y + clip.size.height))) - bridge->y;

    const CGAffineTransform& t = bridge->ctm;
    cairo_surface_t* surface = nullptr;
    if (bridge->width <= 0 || bridge->height <= 0)
    {
        // Nothing is visible: a private pixel keeps drawing harmless and off the store.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    }
    else if (t.b == 0 && t.c == 0 && t.a >= 0 && t.d >= 0 && bridge->clipParts.empty())
    {
        surface = AlignedSurface(*bridge);
    }
    else
    {
        surface = ShadowSurface(*bridge);
    }
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        return surface;
    }
    CGContextSaveGState(context);
    bridge->context = CGContextRetain(context);
    if (cairo_surface_set_user_data(surface, &bridgeKey, bridge.get(), DeleteBridge) != CAIRO_STATUS_SUCCESS)
    {
        // The callbacks still use the bridge while the surface goes.
        cairo_surface_destroy(surface);
        return ErrorSurface();
    }
    bridge.release();
    return surface;
}

CGContextRef cairo_quartz_surface_get_cg_context(cairo_surface_t* surface)
{
    if (surface == nullptr)
    {
        return nullptr;
    }
    const auto* bridge = static_cast<const Bridge*>(cairo_surface_get_user_data(surface, &bridgeKey));
    return bridge != nullptr ? bridge->context : nullptr;
}

} // namespace MvPlatform
