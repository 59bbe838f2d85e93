/*
 * Presents a rectangle of a pixel store to cairo, either directly over the store's memory or as a
 * widened copy, and narrows such a copy back into the store. A caller that draws into the surface
 * checks *copied: a view has already changed the store, while a copy needs CGPixelStoreWriteBack
 * before it is destroyed. The caller owns the returned surface in both cases.
 */
#include "Platform/CoreGraphics/CGPixelStore.h"

#include <cstdint>
#include <cstring>

namespace MvPlatform
{

cairo_surface_t* CGPixelStoreCreateView(const CGPixelStore& store, int x, int y, int width, int height,
                                        bool* copied)
{
    *copied = false;
    if (store.data == nullptr || width <= 0 || height <= 0)
    {
        return nullptr;
    }
    if (store.bitsPerPixel == 32)
    {
        // The low five bits of bitmapInfo carry the alpha setting; any value but
        // premultiplied-first is read as having no alpha.
        const bool alpha = (store.bitmapInfo & 0x1F) == kCGImageAlphaPremultipliedFirst;
        // The view starts at its first pixel but keeps the store's row length, so each step down
        // lands in the same column. With 400-byte rows, (2, 3) starts at byte 3 * 400 + 2 * 4 =
        // 1208. The memory stays the store's and must outlive the view.
        cairo_surface_t* view = cairo_image_surface_create_for_data(
            store.data + size_t(y) * store.bytesPerRow + size_t(x) * 4, alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
            width, height, int(store.bytesPerRow));
        if (cairo_surface_status(view) != CAIRO_STATUS_SUCCESS)
        {
            // cairo reports failure through an error surface, not a null pointer, and that surface
            // still has to be destroyed.
            cairo_surface_destroy(view);
            return nullptr;
        }
        return view;
    }
    if (store.bitsPerPixel != 8 && store.bitsPerPixel != 16)
    {
        return nullptr;
    }
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    unsigned char* pixels = cairo_image_surface_get_data(copy);
    const auto stride = size_t(cairo_image_surface_get_stride(copy));
    for (int row = 0; row < height; ++row)
    {
        const unsigned char* source = store.data + size_t(y + row) * store.bytesPerRow;
        auto* target = reinterpret_cast<uint32_t*>(pixels + size_t(row) * stride);
        for (int column = 0; column < width; ++column)
        {
            uint32_t r, g, b;
            if (store.bitsPerPixel == 8)
            {
                r = g = b = source[x + column];
            }
            else
            {
                const unsigned char* p = source + size_t(x + column) * 2;
                // Put together byte by byte, low byte first, so the result does not depend on the
                // host's byte order or on alignment.
                const uint32_t word = uint32_t(p[0]) | uint32_t(p[1]) << 8;
                // A full field of 31 becomes 248. Narrowing shifts it down by 3 again, so
                // untouched pixels survive the round trip exactly.
                r = (word >> 10 & 0x1F) << 3;
                g = (word >> 5 & 0x1F) << 3;
                b = (word & 0x1F) << 3;
            }
            target[column] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    // The pixels were written behind cairo's back, so it must be told before it draws with them.
    cairo_surface_mark_dirty(copy);
    *copied = true;
    return copy;
}

// The size is taken from the copy, and x and y must be those it was made with. A depth other than
// 8 is written as 16-bit, so 32-bit views do not belong here.
void CGPixelStoreWriteBack(const CGPixelStore& store, cairo_surface_t* copy, int x, int y)
{
    // Completes cairo's pending drawing before the memory is read directly.
    cairo_surface_flush(copy);
    const unsigned char* pixels = cairo_image_surface_get_data(copy);
    const auto stride = size_t(cairo_image_surface_get_stride(copy));
    const int width = cairo_image_surface_get_width(copy);
    const int height = cairo_image_surface_get_height(copy);
    for (int row = 0; row < height; ++row)
    {
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + size_t(row) * stride);
        unsigned char* target = store.data + size_t(y + row) * store.bytesPerRow;
        for (int column = 0; column < width; ++column)
        {
            const uint32_t word = source[column];
            const uint32_t r = word >> 16 & 0xFF;
            const uint32_t g = word >> 8 & 0xFF;
            const uint32_t b = word & 0xFF;
            if (store.bitsPerPixel == 8)
            {
                // The framework's own grey rule, on the premultiplied values.
                target[x + column] = static_cast<unsigned char>((r + 2 * g + b) / 4);
            }
            else
            {
                // The top bit of the word is left 0 and alpha is dropped. A component of 255
                // becomes 31.
                const uint32_t narrow = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                unsigned char* p = target + size_t(x + column) * 2;
                p[0] = static_cast<unsigned char>(narrow);
                p[1] = static_cast<unsigned char>(narrow >> 8);
            }
        }
    }
}

} // namespace MvPlatform
