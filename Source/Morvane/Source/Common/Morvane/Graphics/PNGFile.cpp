/*
 * Loads PNG files in two ways and saves bitmaps as PNG. LoadPNGFile has libpng decode into a
 * native 32-bit context as A, R, G, B bytes, which Premultiply then rewrites in place as native
 * words. LoadBitmapFromPNGFile leaves the decoding to cairo and wraps the resulting surface. For
 * saving, CreateSurfaceToSave yields a cairo surface for either kind of bitmap, and cairo writes
 * it inside an atomic file save.
 */
#include "Morvane/Graphics/PNGFile.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Morvane::Graphics
{
namespace
{
// Brings PNG's colour types and depths to four bytes per pixel, alpha first. It has to run after
// png_read_info and before the rows are read.
void SetUpTransformations(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    // Palette, grey and RGB images can carry transparency in this chunk while their colour type
    // lacks the alpha bit, so it is tested for on its own.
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
        // Scales the samples: a 1-bit white becomes 255, where unpacking alone would leave it at
        // 1.
        if (depth < 8)
        {
            png_set_expand_gray_1_2_4_to_8(png);
        }
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparencyChunk)
    {
        // libpng delivers alpha after the colours; the swap moves it to the front, where the other
        // branch puts its opaque 0xFF.
        png_set_swap_alpha(png);
    }
    else
    {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    // Recomputes the info for the requests above, which must all precede it, so that
    // png_get_rowbytes describes decoded rows.
    png_read_update_info(png, info);
}

// Decoded pixels are the bytes A, R, G, B; they become premultiplied native words.
bool Premultiply(uint8_t* pixels, size_t count)
{
    bool transparent = false;
    for (size_t i = 0; i < count; ++i, pixels += 4)
    {
        const uint32_t a = pixels[0];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and at alpha 255
        // it stays 200.
        const uint32_t r = (pixels[1] * a + 127) / 255;
        const uint32_t g = (pixels[2] * a + 127) / 255;
        const uint32_t b = (pixels[3] * a + 127) / 255;
        // All four bytes have been read by now, so the word may overwrite them. Little-endian
        // memory then holds B, G, R, A, the layout of the 32-bit context.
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
    // A skin names its images: only a regular file is read, a FIFO would block the editor.
    FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since info is null as well when png is.
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return nullptr;
    }
    // libpng's errors jump back here: nothing with a destructor lives in this function, and what
    // was made before the jump is freed by hand.
    NativeContext volatile context = nullptr;
    // This and the context are volatile because they change after setjmp and would otherwise be
    // indeterminate after a jump. Starting as null lets the error path release them at any stage.
    png_bytep* volatile rows = nullptr;
    // Has to be set before the first call that can raise an error. A png_error below does not
    // return but lands here.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        FreeNativeBitmapContext(context);
        std::fclose(file);
        return nullptr;
    }
    // Makes png_read_info refuse larger images, which also keeps the int casts below in range.
    png_set_user_limits(png, kMaxNativeBitmapExtent, kMaxNativeBitmapExtent);
    png_init_io(png, file);
    png_read_info(png, info);
    SetUpTransformations(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The row table below assumes four bytes per pixel; with another size png_read_image would
    // write to the wrong places.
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
        // Rows follow one another without padding, as GetNativeBitmapRowBytes gives exactly width
        // * 4 for 32 bits.
        rows[i] = pixels + size_t(i) * width * 4;
    }
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    // Done only once the whole image is read, as the passes of an interlaced file still merge into
    // unconverted pixels.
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
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length)
        {
            const std::size_t read = std::fread(data, 1, length, static_cast<std::FILE*>(closure));
            // A short read counts as an error, so a file that ends too early yields no bitmap.
            return read == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
        },
        file);
    std::fclose(file);
    IBitmap* bitmap = nullptr;
    // cairo reports failure through the surface's status rather than by null, so the surface is
    // destroyed on both paths.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        bitmap = new CCairoBitmap(surface);
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

namespace
{
// A cairo image surface holding the bitmap's pixels in a format cairo writes as they are meant:
// premultiplied ARGB, opaque xRGB (its unused byte is not alpha), grey as grey (cairo writes A8 as
// a grey file) and x555 widened by three bits, as the pixel accessors read it. The pixels are
// copied row by row, so any row stride of the native context works. Null when the bitmap has no
// pixels or a layout that cannot be saved; the reason says which.
cairo_surface_t* CreateSurfaceToSave(const IBitmap& bitmap, std::string& reason)
{
    if (const auto* cairoBitmap = dynamic_cast<const CCairoBitmap*>(&bitmap))
    {
        if (cairoBitmap->GetSurface() == nullptr)
        {
            reason = "the bitmap has no pixels";
            return nullptr;
        }
        // Adds a reference, so that the caller destroys the result just as it does a copied
        // surface.
        return cairo_surface_reference(cairoBitmap->GetSurface());
    }
    NativeContext context = bitmap.GetNativeContext();
    const auto* pixels = static_cast<const uint8_t*>(bitmap.GetConstPixels());
    if (context == nullptr || pixels == nullptr)
    {
        reason = "the bitmap has no pixels";
        return nullptr;
    }
    using namespace MvPlatform;
    const int bitsPerPixel = GetNativeBitmapContextBitsPerPixel(context);
    // The low five bits hold the alpha setting. Contexts made for 24 bits also report 32, and this
    // tells them apart.
    const bool premultiplied = (CGBitmapContextGetBitmapInfo(context) & 0x1F) == kCGImageAlphaPremultipliedFirst;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    switch (bitsPerPixel)
    {
    case 8: format = CAIRO_FORMAT_A8; break;
    case 16: format = CAIRO_FORMAT_RGB24; break;
    case 32: format = premultiplied ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24; break;
    default: reason = "the bitmap's pixel format cannot be saved"; return nullptr;
    }
    const C2DSize size = GetNativeBitmapContextSize(context);
    cairo_surface_t* surface = cairo_image_surface_create(format, size.GetWidth(), size.GetHeight());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        reason = "no memory for a copy of the pixels";
        return nullptr;
    }
    const size_t sourceStride = CGBitmapContextGetBytesPerRow(context);
    const auto targetStride = size_t(cairo_image_surface_get_stride(surface));
    uint8_t* target = cairo_image_surface_get_data(surface);
    const auto width = size_t(size.GetWidth());
    for (size_t y = 0; y < size_t(size.GetHeight()); ++y)
    {
        const uint8_t* from = pixels + y * sourceStride;
        uint8_t* to = target + y * targetStride;
        // Pixels of 8 and 32 bits have the same size on both sides; only 16-bit ones grow, to four
        // bytes.
        if (bitsPerPixel != 16)
        {
            std::memcpy(to, from, width * size_t(bitsPerPixel / 8));
            continue;
        }
        for (size_t x = 0; x < width; ++x)
        {
            uint16_t field;
            std::memcpy(&field, from + 2 * x, 2);
            // A field of 0x7C00, full red, becomes 0xFFF80000, as 31 << 3 is 248.
            const uint32_t word = 0xFF000000u | uint32_t(field >> 10 & 0x1F) << 19 | uint32_t(field >> 5 & 0x1F) << 11
                                  | uint32_t(field & 0x1F) << 3;
            std::memcpy(to + 4 * x, &word, 4);
        }
    }
    // cairo has to be told that its pixels were written directly.
    cairo_surface_mark_dirty(surface);
    return surface;
}
} // namespace

bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path, std::string& reason)
{
    reason.clear();
    if (path == nullptr || *path == '\0')
    {
        reason = "no file name";
        return false;
    }
    cairo_surface_t* surface = CreateSurfaceToSave(bitmap, reason);
    if (surface == nullptr)
    {
        return false;
    }
    // Through a temporary file, so that a failed save leaves a previous file as it was.
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    const bool written = Core::SaveFileAtomically(
        path,
        [surface, &status](const char* temporaryPath) {
            status = cairo_surface_write_to_png(surface, temporaryPath);
            return status == CAIRO_STATUS_SUCCESS;
        },
        reason);
    cairo_surface_destroy(surface);
    // When the encoder failed, cairo's text replaces the reason. If the save failed elsewhere,
    // status still reads success and the reason handed to SaveFileAtomically stands.
    if (status != CAIRO_STATUS_SUCCESS)
    {
        reason = cairo_status_to_string(status);
    }
    return written;
}

bool SaveBitmapToPNGFile(const IBitmap& bitmap, const char* path)
{
    std::string reason;
    return SaveBitmapToPNGFile(bitmap, path, reason);
}

} // namespace Morvane::Graphics
