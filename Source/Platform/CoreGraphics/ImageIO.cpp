/*
 * Turns PNG and JPEG files into images of four bytes per pixel. Creating a source only checks that
 * the file opens and keeps its path; the file is opened again and decoded for each image asked
 * for, so no pixels are kept in between. The leading bytes choose the decoder. Both decoders check
 * the extents before they allocate, fill one malloc block and hand it to MakeImage, which takes
 * over its ownership. A refused or failed decode gives null, and the function that opened the file
 * closes it.
 */
#include "Platform/CoreGraphics/ImageIO.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MvPlatform
{
namespace
{
const Class registeredSource = CGImageSource::class_();

constexpr size_t kMaxExtent = 16384;
constexpr size_t kMaxBytes = size_t(256) << 20;

// Row bytes of a 32-bit image, or 0 when the extents or the buffer break the limits.
size_t RowBytesWithin(size_t width, size_t height)
{
    // Dividing the limit by the height keeps the test free of overflow, and the zero check before
    // it protects the division. At width 16384 a row is 65536 bytes, so height 4096 just fits
    // (268435456 / 4096 = 65536) while 4097 is refused.
    if (width == 0 || height == 0 || width > kMaxExtent || height > kMaxExtent ||
        width * 4 > kMaxBytes / height)
    {
        return 0;
    }
    return width * 4;
}

// The provider's release callback; it must stay free(), because both decoders allocate the pixels
// with malloc.
void FreePixels(void*, const void* data, size_t)
{
    std::free(const_cast<void*>(data));
}

// Takes the pixels: they are freed with the image, or here when no image is made.
CGImageRef MakeImage(unsigned char* pixels, size_t width, size_t height, CGBitmapInfo info)
{
    const size_t rowBytes = width * 4;
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, pixels, rowBytes * height, FreePixels);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(width, height, 8, 32, rowBytes, rgb, info, provider, nullptr, true,
                                     kCGRenderingIntentDefault);
    CGColorSpaceRelease(rgb);
    CGDataProviderRelease(provider);
    return image;
}

CGImageRef DecodePNG(FILE* file)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&png, file) == 0)
    {
        png_image_free(&png);
        return nullptr;
    }
    const size_t rowBytes = RowBytesWithin(png.width, png.height);
    // A refused size and a failed malloc both leave null here, so one branch below handles them
    // together with a failed read.
    auto* pixels = rowBytes != 0 ? static_cast<unsigned char*>(std::malloc(rowBytes * png.height)) : nullptr;
    // Bytes B, G, R, A: the little-endian ARGB word.
    png.format = PNG_FORMAT_BGRA;
    // The format has to be set between the two read calls: the first fills in the file's own
    // format, the second converts to the one it finds. A positive stride puts the top row first.
    if (pixels == nullptr || png_image_finish_read(&png, nullptr, pixels, png_int_32(rowBytes), nullptr) == 0)
    {
        png_image_free(&png);
        std::free(pixels);
        return nullptr;
    }
    const size_t count = rowBytes / 4 * png.height;
    for (size_t i = 0; i < count; ++i)
    {
        unsigned char* p = pixels + 4 * i;
        const unsigned alpha = p[3];
        for (int c = 0; c < 3; ++c)
        {
            // libpng delivers straight alpha here, but the image is declared premultiplied. Adding
            // 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it 0.
            p[c] = static_cast<unsigned char>((p[c] * alpha + 127) / 255);
        }
    }
    return MakeImage(pixels, png.width, png.height,
                     kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
}

struct JPEGError
{
    // Must stay the first member: JPEGFail casts libjpeg's pointer to the manager back to the
    // whole JPEGError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process. The
// jump makes a bad file an ordinary null result instead.
[[noreturn]] void JPEGFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JPEGError*>(info->err)->jump, 1);
}

// Replaces the default handler, which prints to stderr. Warnings do not stop a decode, so a file
// that is cut short can still give an image.
void JPEGQuiet(j_common_ptr) {}

// libjpeg's errors longjmp back here: nothing with a destructor lives in this function, and what
// it allocates is freed by hand on that path.
CGImageRef DecodeJPEG(FILE* file)
{
    jpeg_decompress_struct info;
    JPEGError error;
    // Volatile because it is assigned after setjmp: without it the value would be indeterminate
    // after a longjmp, and the error path could free the wrong pointer.
    unsigned char* volatile pixels = nullptr;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JPEGFail;
    error.manager.output_message = JPEGQuiet;
    // The jump target must be set before the first libjpeg call that can fail, which includes
    // creating the decompressor.
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    const size_t rowBytes = RowBytesWithin(info.image_width, info.image_height);
    if (rowBytes == 0)
    {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Four bytes B, G, R and an opaque alpha, for grey files as well.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * info.output_height));
    // The buffer was sized from the header as four bytes per image pixel, so the output must have
    // that same width and component count before any row is written.
    if (pixels == nullptr || info.output_width != info.image_width || info.output_components != 4)
    {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return nullptr;
    }
    while (info.output_scanline < info.output_height)
    {
        // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out
        // afresh on each pass.
        JSAMPROW row = pixels + size_t(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Copied out first, because info is not to be read once it has been destroyed.
    const size_t width = info.output_width;
    const size_t height = info.output_height;
    jpeg_destroy_decompress(&info);
    return MakeImage(pixels, width, height, kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst);
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(CGImageSource, "CGImageSource", NSObject::class_())

void CGImageSource::AddMethods(Class) {}

const CFStringRef kCGImageSourceShouldCache = NSString::MakeConstant("kCGImageSourceShouldCache");

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef)
{
    if (url == nullptr)
    {
        return nullptr;
    }
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    const char* text = path != nullptr ? CFStringGetCStringPtr(path, kCFStringEncodingUTF8) : nullptr;
    FILE* file = text != nullptr ? std::fopen(text, "rb") : nullptr;
    CGImageSourceRef source = nullptr;
    if (file != nullptr)
    {
        // Opening was only a test for readability. The file may still vanish or change before an
        // image is asked for, so that call checks again.
        std::fclose(file);
        source = static_cast<CGImageSource*>(CGImageSource::alloc()->init());
        // Copied into the source's own string before path is released, since text points into
        // storage that belongs to path.
        source->path = text;
    }
    if (path != nullptr)
    {
        CFRelease(path);
    }
    return source;
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef)
{
    if (source == nullptr || index != 0)
    {
        return nullptr;
    }
    FILE* file = std::fopen(source->path.c_str(), "rb");
    if (file == nullptr)
    {
        return nullptr;
    }
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char jpegSignature[3] = {0xFF, 0xD8, 0xFF};
    unsigned char head[8] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    CGImageRef image = nullptr;
    // The decoders read from the current position and need the signature too, so the file goes
    // back to its start.
    if (std::fseek(file, 0, SEEK_SET) == 0)
    {
        // A file shorter than eight bytes cannot match as PNG; the JPEG test needs only the three
        // bytes it compares.
        if (got == sizeof head && std::memcmp(head, pngSignature, sizeof pngSignature) == 0)
        {
            image = DecodePNG(file);
        }
        else if (got >= sizeof jpegSignature && std::memcmp(head, jpegSignature, sizeof jpegSignature) == 0)
        {
            image = DecodeJPEG(file);
        }
    }
    std::fclose(file);
    return image;
}

} // namespace MvPlatform
