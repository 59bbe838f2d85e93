#pragma once

// The colour of a value between 0 and 1 for the colour scales and colour maps of the data-model
// widgets: two end colours kept in HSV and interpolated there, so that a scale from red to blue
// runs through the hues between them rather than through grey. Also the two conversions, usable
// without a gradient. No state beyond the two colours; any thread, one caller at a time.

#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::Graphics
{

// Hue in sextants (0 red, 2 green, 4 blue, below 6), saturation 0 to 1, value in the unit of the
// RGB components (0 to 255 for bytes).
struct HSVColor
{
    double H = 0.0;
    double S = 0.0;
    double V = 0.0;
};

// Three components between 0 and 1.
struct NormalizedRGB
{
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
};

class CHSVColorGradient
{
public:
    // From black to white.
    CHSVColorGradient() = default;

    void SetStartColor(const RGBColor& color) { m_Start = RGBToHSV(color); }
    void SetEndColor(const RGBColor& color) { m_End = RGBToHSV(color); }
    HSVColor GetStart() const { return m_Start; }
    HSVColor GetEnd() const { return m_End; }

    // Linear in each of hue, saturation and value, and not clamped: positions outside 0 to 1
    // extrapolate. The hue never wraps, so a gradient from hue 5.5 to 0.5 runs down through green.
    // A hue extrapolated outside the sextants gives black.
    RGBColor GetColorAt(double position) const;
    NormalizedRGB GetColorAtNormalized(double position) const;

    static HSVColor RGBToHSV(const RGBColor& color);
    // The sextant is the low 8 bits of the truncated hue; a sextant outside 0 to 5 leaves the result
    // as it was passed in.
    static void HSVToRGB(const HSVColor& color, NormalizedRGB& result);
    // Each component truncated to a byte, saturating at 0 and 255.
    static void HSVToRGBBytes(const HSVColor& color, RGBColor& result);

private:
    HSVColor Interpolate(double position) const;

    HSVColor m_Start{0.0, 0.0, 0.0};
    HSVColor m_End{0.0, 0.0, 255.0};
};

} // namespace Morvane::Graphics
