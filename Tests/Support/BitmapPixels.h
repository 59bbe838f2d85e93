#pragma once

#include "Morvane/Graphics/Bitmap.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Morvane::Tests
{

// Opaque colours as the pixel words above read them, one definition for every test file.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The premultiplied 0xAARRGGBB word of a pixel of a 32-bit bitmap, rows of 4 × width bytes.
inline std::uint32_t PixelAt(const Morvane::Graphics::IBitmap& bitmap, int x, int y)
{
    std::uint32_t word;
    const auto* bytes = static_cast<const std::uint8_t*>(bitmap.GetConstPixels());
    std::memcpy(&word, bytes + (std::size_t(y) * std::size_t(bitmap.GetSize().GetWidth()) + std::size_t(x)) * 4,
                sizeof word);
    return word;
}

inline void SetPixelAt(Morvane::Graphics::IBitmap& bitmap, int x, int y, std::uint32_t word)
{
    auto* bytes = static_cast<std::uint8_t*>(bitmap.GetPixels());
    std::memcpy(bytes + (std::size_t(y) * std::size_t(bitmap.GetSize().GetWidth()) + std::size_t(x)) * 4, &word,
                sizeof word);
}

// Every pixel of a 32-bit bitmap set to one word.
inline void FillPixels(Morvane::Graphics::IBitmap& bitmap, std::uint32_t word)
{
    const Morvane::Core::C2DSize size = bitmap.GetSize();
    for (int y = 0; y < size.GetHeight(); ++y)
    {
        for (int x = 0; x < size.GetWidth(); ++x)
        {
            SetPixelAt(bitmap, x, y, word);
        }
    }
}

// How many pixels of a 32-bit bitmap are not fully transparent black.
inline int InkPixels(const Morvane::Graphics::IBitmap& bitmap)
{
    int count = 0;
    const Morvane::Core::C2DSize size = bitmap.GetSize();
    for (int y = 0; y < size.GetHeight(); ++y)
    {
        for (int x = 0; x < size.GetWidth(); ++x)
        {
            count += PixelAt(bitmap, x, y) != 0 ? 1 : 0;
        }
    }
    return count;
}

// A new 32-bit bitmap of one colour word.
inline std::unique_ptr<Morvane::Graphics::CDIBBitmap> Filled(const Morvane::Core::C2DSize& size, std::uint32_t word)
{
    auto bitmap = std::make_unique<Morvane::Graphics::CDIBBitmap>(size, Morvane::Graphics::k32Bits);
    FillPixels(*bitmap, word);
    return bitmap;
}

} // namespace Morvane::Tests
