#pragma once

// What the colour scale and the colour maps share in writing their cells: the pixel word of a cell's
// colour and the counts of cells along an axis (the curve graph counts its samples the same way).
// GUI thread.

#include "Morvane/Graphics/RGBColor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Morvane::DataModel::GUIWidgets
{

// The 32-bit pixel word of a colour at an alpha byte. Bitmaps hold premultiplied pixels, so each
// channel is multiplied by alpha / 255, rounded; an alpha of 255 leaves the colour as it is.
inline std::uint32_t ColorCellWord(const Graphics::RGBColor& color, std::uint32_t alpha)
{
    const auto premultiplied = [alpha](std::uint8_t channel) { return (channel * alpha + 127U) / 255U; };
    return alpha << 24 | premultiplied(color.R) << 16 | premultiplied(color.G) << 8 | premultiplied(color.B);
}

// The alpha byte of an opacity: trunc(opacity x 255 + 0.5), held within a byte.
inline std::uint32_t ColorCellAlpha(double opacity)
{
    const double alpha = std::trunc(opacity * 255.0 + 0.5);
    return alpha >= 255.0 ? 255U : (alpha > 0.0 ? static_cast<std::uint32_t>(alpha) : 0U);
}

// Writes one pixel word of a 32-bit bitmap's buffer, the pixels counted row by row.
inline void StoreColorCell(void* pixels, std::size_t index, std::uint32_t word)
{
    std::memcpy(static_cast<std::uint8_t*>(pixels) + index * 4, &word, sizeof word);
}

// A count of cells, truncated; 0 for what is not a number or is negative, and the largest int for
// what is larger, which a plain conversion would leave undefined.
inline int ToCellsCount(double count)
{
    if (!(count >= 0.0))
    {
        return 0;
    }
    return count >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(count);
}

// One cell per visible position of a discrete axis: the visible count rounded half up.
inline int VisiblePositionsCells(double visiblePositions)
{
    return ToCellsCount(std::trunc(visiblePositions + 0.5));
}

// The cells of a continuous axis over an extent in pixels at a sample rate, worked out in single
// precision.
inline int SampledCells(int extent, float sampleRate)
{
    return ToCellsCount(std::trunc(static_cast<float>(extent) * sampleRate));
}

} // namespace Morvane::DataModel::GUIWidgets
