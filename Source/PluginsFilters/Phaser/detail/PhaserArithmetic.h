#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace PluginsFilters::Detail
{

// Zero and subnormal values become +0.0, tested on the exponent bits so that the feedback loop and idle
// stages never run into subnormal arithmetic whatever the processor's modes. Infinities and NaNs (all
// exponent bits set) become +0.0 too: kept, one of them would stay in the stage memory and the feedback
// sample for ever, and every later output sample would be lost. Finite values pass unchanged.
inline float Flush(float value)
{
    const uint32_t exponent = std::bit_cast<uint32_t>(value) & 0x7f800000u;
    return exponent == 0 || exponent == 0x7f800000u ? 0.0f : value;
}

// A coefficient's parameter value: NaN reads as 0; the rest is clamped to the range.
inline double Limit(double value, double minimum, double maximum)
{
    if (std::isnan(value))
    {
        return 0.0;
    }
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// One all-pass stage of the chain for the phaser's fast paths: the subtract, the multiply and the add
// in this order, then the flush, exactly as a stage of CPhaser::ProcessSamples.
inline float Stage(float& output, float& input, float s, float c)
{
    const float y = Flush((output - s) * c + input);
    output = y;
    input = s;
    return y;
}

} // namespace PluginsFilters::Detail
