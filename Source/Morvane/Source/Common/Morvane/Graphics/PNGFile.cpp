#include "Morvane/Graphics/PNGFile.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Morvane::Graphics
{
namespace
{
void SetUpTransformations(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_palette_to_rgb(png);
    }
    if (transparencyChunk)
    {
        png_set_tRNS_to_alpha(png);
    }
    if (depth == 16)
    {
        png_set_strip_16(png);
    }
    if (depth < 8)
    {
        png_set_packing(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        if (depth < 8)
        {
            png_set_expand_gray_1_2_4_to_8(png);
        }
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparencyChunk)
    {
        png_set_swap_alpha(png);
    }
    else
    {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Decoded pixels are the bytes A, R, G, B; they become premultiplied native words.
bool Premultiply(uint8_t* pixels, size_t count)
{
    bool transparent = false;
    for (size_t i = 0; i < count; ++i, pixels += 4)
    {
        const uint32_t a = pixels[0];
        const uint32_t r = (pixels[1] * a + 127) / 255;
        const uint32_t g = (pixels[2] * a + 127) / 255;
        const uint32_t b = (pixels[3] * a + 127) / 255;
        const uint32_t word = a << 24 | r << 16 | g << 8 | b;
        std::memcpy(pixels, &word, 4);
        transparent = transparent || a < 255;
    }
    return transparent;
}
} // namespace

NativeContext LoadPNGFile(const char* path, bool* hasTransparency)
{
    if (hasTransparency != nullptr)
    {
        *hasTransparency = false;
    }
    if (path == nullptr)
    {
        return nullptr;
    }
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return nullptr;
    }
    // libpng's errors jump back here: nothing with a destructor lives in this function, and what
    // was made before the jump is freed by hand.
    NativeContext volatile context = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        FreeNativeBitmapContext(context);
        std::fclose(file);
        return nullptr;
    }
    png_set_user_limits(png, kMaxNativeBitmapExtent, kMaxNativeBitmapExtent);
    png_init_io(png, file);
    png_read_info(png, info);
    SetUpTransformations(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
    {
        png_error(png, "unexpected decoded row size");
    }
    context = CreateTopDownNativeBitmapContext({int(width), int(height)}, 32);
    if (context == nullptr)
    {
        png_error(png, "no bitmap for the image");
    }
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (rows == nullptr)
    {
        png_error(png, "no row table for the image");
    }
    auto* pixels = static_cast<uint8_t*>(GetNativeBitmapContextData(context));
    for (png_uint_32 i = 0; i < height; ++i)
    {
        rows[i] = pixels + size_t(i) * width * 4;
    }
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    const bool transparent = Premultiply(pixels, size_t(width) * height);
    std::free(rows);
    std::fclose(file);
    if (hasTransparency != nullptr)
    {
        *hasTransparency = transparent;
    }
    return context;
}

IBitmap* LoadBitmapFromPNGFile(const char* path)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    IBitmap* bitmap = nullptr;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        bitmap = new CCairoBitmap(surface);
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path)
{
    const void* pixels = bitmap.GetConstPixels();
    if (pixels == nullptr || path == nullptr)
    {
        return false;
    }
    cairo_surface_t* surface = nullptr;
    const C2DSize size = bitmap.GetSize();
    if (NativeContext context = bitmap.GetNativeContext())
    {
        using namespace MvPlatform;
        if (GetNativeBitmapContextBitsPerPixel(context) != 32
            || (CGBitmapContextGetBitmapInfo(context) & 0x1F) != kCGImageAlphaPremultipliedFirst)
        {
            return false;
        }
        surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(pixels)),
                                                      CAIRO_FORMAT_ARGB32, size.GetWidth(), size.GetHeight(),
                                                      int(CGBitmapContextGetBytesPerRow(context)));
    }
    else
    {
        const int bitsPerPixel = bitmap.GetBitsPerPixel();
        const cairo_format_t format = bitsPerPixel == 32 ? CAIRO_FORMAT_ARGB32
                                      : bitsPerPixel == 24 ? CAIRO_FORMAT_RGB24
                                                           : CAIRO_FORMAT_A8;
        surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(pixels)), format,
                                                      size.GetWidth(), size.GetHeight(),
                                                      cairo_format_stride_for_width(format, size.GetWidth()));
    }
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                         && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace Morvane::Graphics
