#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace Morvane::Tests
{

// The premultiplied 0xAARRGGBB word of a pixel of an ARGB32 cairo image, after cairo's pending drawing.
inline std::uint32_t CairoPixelAt(cairo_surface_t* image, int x, int y)
{
    cairo_surface_flush(image);
    std::uint32_t pixel;
    std::memcpy(&pixel, cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + 4 * x,
                sizeof pixel);
    return pixel;
}

// How many pixels of an ARGB32 cairo image are not fully transparent black.
inline int CairoInkPixels(cairo_surface_t* image)
{
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    {
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
        {
            count += CairoPixelAt(image, x, y) != 0 ? 1 : 0;
        }
    }
    return count;
}

} // namespace Morvane::Tests
