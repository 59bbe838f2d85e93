#pragma once

// The three-byte colour value of the graphics layer: red, green and blue, one byte each, no
// alpha. Skin attribute lookups return it, and it is copied and passed by value everywhere.

#include <cstdint>

namespace Morvane::Graphics
{

struct RGBColor
{
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;

    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};

} // namespace Morvane::Graphics
