/*
 * Wraps a cairo image surface that the object owns and reads the pixel measures from it.
 * CreateForCaching sets the surface; without one the measures read 0 and the data is null.
 */
#include "Platform/AppKit/NSBitmapImageRep.h"

#include <cmath>

namespace MvPlatform
{
namespace
{
const Class registeredRep = NSBitmapImageRep::class_();

// The largest side; a larger cache gets no bitmap rather than a huge allocation.
constexpr double kMaxSide = 16384;
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSBitmapImageRep, "NSBitmapImageRep", NSObject::class_())

void NSBitmapImageRep::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSBitmapImageRep::Imp_size>(cls, "size");
    AddBuiltinMethod<&NSBitmapImageRep::Imp_pixelsWide>(cls, "pixelsWide");
    AddBuiltinMethod<&NSBitmapImageRep::Imp_pixelsHigh>(cls, "pixelsHigh");
    AddBuiltinMethod<&NSBitmapImageRep::Imp_bytesPerRow>(cls, "bytesPerRow");
    AddBuiltinMethod<&NSBitmapImageRep::Imp_bitsPerPixel>(cls, "bitsPerPixel");
    AddBuiltinMethod<&NSBitmapImageRep::Imp_bitmapData>(cls, "bitmapData");
}

NSBitmapImageRep* NSBitmapImageRep::CreateForCaching(NSSize size, CGFloat scale)
{
    const double width = std::round(size.width * scale);
    const double height = std::round(size.height * scale);
    // Written as a negated condition so that NaN fails too, and checked before the casts to int.
    // At scale 2, 10.25 points become 21 pixels, while 0.2 points round to 0 and give nil.
    if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide))
    {
        return nil;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    // cairo reports failure through an error surface rather than null, and that one has to be
    // destroyed as well.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nil;
    }
    auto* rep = static_cast<NSBitmapImageRep*>(alloc()->init());
    // The size stays in points, unrounded.
    rep->m_Size = size;
    rep->m_Surface = surface;
    return rep;
}

NSBitmapImageRep::~NSBitmapImageRep()
{
    cairo_surface_destroy(m_Surface);
}

NSInteger NSBitmapImageRep::Imp_pixelsWide()
{
    return m_Surface != nullptr ? cairo_image_surface_get_width(m_Surface) : 0;
}

NSInteger NSBitmapImageRep::Imp_pixelsHigh()
{
    return m_Surface != nullptr ? cairo_image_surface_get_height(m_Surface) : 0;
}

NSInteger NSBitmapImageRep::Imp_bytesPerRow()
{
    // Rows may be padded, so step by this and not by width times 4.
    return m_Surface != nullptr ? cairo_image_surface_get_stride(m_Surface) : 0;
}

unsigned char* NSBitmapImageRep::Imp_bitmapData()
{
    if (m_Surface == nullptr)
    {
        return nullptr;
    }
    // Finishes pending drawing, so that the memory holds the current pixels.
    cairo_surface_flush(m_Surface);
    return cairo_image_surface_get_data(m_Surface);
}

} // namespace MvPlatform
