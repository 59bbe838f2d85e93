#include "Morvane/Graphics/CHSVColorGradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Morvane::Graphics
{

namespace
{

// The low 8 bits of the truncated hue. Hues beyond the int range (only reachable by extrapolating
// far) saturate first, as converting them directly would be undefined; NaN gives no sextant.
int GetSextant(double hue)
{
    if (std::isnan(hue))
    {
        return -1;
    }
    const double limited = std::clamp(std::trunc(hue), -2147483648.0, 2147483647.0);
    return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(limited)) & 0xFF);
}

// Components outside 0 to 255 come only from extrapolation; the saturating step keeps their
// conversion defined.
uint8_t ToByte(double component)
{
    if (!(component > 0.0))
    {
        return 0;
    }
    if (component >= 255.0)
    {
        return 255;
    }
    return static_cast<uint8_t>(component);
}

// Returns false for a sextant outside 0 to 5, leaving the components untouched.
bool Convert(const HSVColor& color, double& red, double& green, double& blue)
{
    const double h = color.H;
    const double v = color.V;
    const auto set = [&](double r, double g, double b)
    {
        red = r;
        green = g;
        blue = b;
        return true;
    };
    if (color.S == 0.0)
    {
        return set(v, v, v);
    }
    const double m = (1.0 - color.S) * v;
    const double d = v - m;
    switch (GetSextant(h))
    {
        case 0:
            return set(v, m + d * h, m);
        case 1:
            return set(m + d * (2.0 - h), v, m);
        case 2:
            return set(m, v, m + d * (h - 2.0));
        case 3:
            return set(m, m + d * (4.0 - h), v);
        case 4:
            return set(m + d * (h - 4.0), m, v);
        case 5:
            return set(v, m, m + d * (6.0 - h));
        default:
            return false;
    }
}

} // namespace

HSVColor CHSVColorGradient::Interpolate(double position) const
{
    return HSVColor{m_Start.H + (m_End.H - m_Start.H) * position,
                    m_Start.S + (m_End.S - m_Start.S) * position,
                    m_Start.V + (m_End.V - m_Start.V) * position};
}

RGBColor CHSVColorGradient::GetColorAt(double position) const
{
    RGBColor result;
    HSVToRGBBytes(Interpolate(position), result);
    return result;
}

NormalizedRGB CHSVColorGradient::GetColorAtNormalized(double position) const
{
    HSVColor color = Interpolate(position);
    color.V /= 255.0;
    NormalizedRGB result;
    HSVToRGB(color, result);
    return result;
}

HSVColor CHSVColorGradient::RGBToHSV(const RGBColor& color)
{
    const int r = color.R;
    const int g = color.G;
    const int b = color.B;
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    if (max == 0)
    {
        return HSVColor{};
    }
    HSVColor result;
    result.V = max;
    result.S = static_cast<double>(max - min) / max;
    if (max == min)
    {
        return result;
    }
    const double d = max - min;
    // In this order, so that a tie prefers red, then green.
    if (r == max)
    {
        result.H = (g - b) / d;
    }
    else if (g == max)
    {
        result.H = 2.0 + (b - r) / d;
    }
    else
    {
        result.H = 4.0 + (r - g) / d;
    }
    if (result.H < 0.0)
    {
        result.H += 6.0;
    }
    return result;
}

void CHSVColorGradient::HSVToRGB(const HSVColor& color, NormalizedRGB& result)
{
    Convert(color, result.R, result.G, result.B);
}

void CHSVColorGradient::HSVToRGBBytes(const HSVColor& color, RGBColor& result)
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    if (Convert(color, red, green, blue))
    {
        result = RGBColor{ToByte(red), ToByte(green), ToByte(blue)};
    }
}

} // namespace Morvane::Graphics
