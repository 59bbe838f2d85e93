#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGImage.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

#include "Morvane/Core/RegularFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Morvane::Graphics
{
namespace
{
// The choice of loaders reports the SVG image's transparency itself.
constexpr detail::ImageFileLoaders kLoaders{
    &LoadPNGFile, [](const char* svgPath, double scale) { return LoadSVGFile(svgPath, scale, nullptr); },
    &LoadNativeBitmapFromFile};

// JPEG segments read before the frame header is given up for: a real file has a handful before it.
constexpr int kMaxJPEGSegments = 256;

std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        value = value << 8 | bytes[i];
    }
    return value;
}

bool StoreExtent(std::uint32_t width, std::uint32_t height, C2DSize& size)
{
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxNativeBitmapExtent) ||
        height > std::uint32_t(kMaxNativeBitmapExtent))
    {
        return false;
    }
    size = C2DSize(static_cast<int>(width), static_cast<int>(height));
    return true;
}

// The frame header follows the markers after the start of image: each segment but the stand-alone
// markers carries its length.
bool ReadJPEGExtent(std::FILE* file, C2DSize& size)
{
    for (int segment = 0; segment < kMaxJPEGSegments; ++segment)
    {
        int marker = std::fgetc(file);
        if (marker != 0xFF)
        {
            return false;
        }
        // Fill bytes before a marker.
        while ((marker = std::fgetc(file)) == 0xFF)
        {
        }
        if (marker == EOF)
        {
            return false;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            continue;
        }
        unsigned char length[2];
        if (std::fread(length, 1, 2, file) != 2 || BigEndian(length, 2) < 2)
        {
            return false;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            unsigned char header[5];
            return std::fread(header, 1, 5, file) == 5 &&
                   StoreExtent(BigEndian(header + 3, 2), BigEndian(header + 1, 2), size);
        }
        if (std::fseek(file, long(BigEndian(length, 2)) - 2, SEEK_CUR) != 0)
        {
            return false;
        }
    }
    return false;
}

} // namespace

bool ReadImageFileExtent(const char* path, C2DSize& size)
{
    if (path == nullptr || *path == '\0')
    {
        return false;
    }
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return false;
    }
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    unsigned char head[24] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    bool read = false;
    if (got == sizeof head && std::memcmp(head, pngSignature, sizeof pngSignature) == 0)
    {
        read = std::memcmp(head + 12, "IHDR", 4) == 0 &&
               StoreExtent(BigEndian(head + 16, 4), BigEndian(head + 20, 4), size);
    }
    else if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8 && std::fseek(file, 2, SEEK_SET) == 0)
    {
        read = ReadJPEGExtent(file, size);
    }
    std::fclose(file);
    return read;
}

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

NativeContext LoadSVGImageFile(const char* path, double scale)
{
    if (path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    return kLoaders.svg(path, scale);
}

} // namespace Morvane::Graphics
