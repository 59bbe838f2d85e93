/*
 * Checks a two-colour gradient that converts its end colours to HSV, interpolates there and
 * converts back to bytes. Hue is counted in sextants from 0 to 6, saturation from 0 to 1 and value
 * from 0 to 255. The tests cover both conversions, the direction in which the hue travels, and
 * positions or hues outside the normal range.
 */
#include "Morvane/Graphics/CHSVColorGradient.h"

#include <gtest/gtest.h>

using namespace Morvane::Graphics;

namespace
{

void ExpectColor(const RGBColor& actual, int r, int g, int b)
{
    EXPECT_EQ(actual.R, r);
    EXPECT_EQ(actual.G, g);
    EXPECT_EQ(actual.B, b);
}

} // namespace

TEST(HSVColorGradient, TheDefaultRunsFromBlackToWhite)
{
    const CHSVColorGradient gradient;
    ExpectColor(gradient.GetColorAt(0.0), 0, 0, 0);
    // The value 127.5 truncates.
    ExpectColor(gradient.GetColorAt(0.5), 127, 127, 127);
    ExpectColor(gradient.GetColorAt(1.0), 255, 255, 255);

    const NormalizedRGB white = gradient.GetColorAtNormalized(1.0);
    EXPECT_EQ(white.R, 1.0);
    EXPECT_EQ(white.G, 1.0);
    EXPECT_EQ(white.B, 1.0);
}

TEST(HSVColorGradient, ConvertsRGBToHSV)
{
    const struct
    {
        RGBColor rgb;
        // Greys have no hue and get 0. For {255, 0, 128} the hue (0 - 128) / 255 is negative, so 6
        // is added, giving about 5.498.
        double h, s, v;
    } cases[] = {
        {{0, 0, 0}, 0, 0, 0},
        {{128, 128, 128}, 0, 0, 128},
        {{255, 0, 0}, 0, 1, 255},
        {{0, 255, 0}, 2, 1, 255},
        {{0, 0, 255}, 4, 1, 255},
        {{255, 0, 128}, 6 - 128.0 / 255, 1, 255},
        // A tie of red and blue prefers red.
        {{255, 0, 255}, 5, 1, 255},
    };
    for (const auto& c : cases)
    {
        CHSVColorGradient gradient;
        gradient.SetStartColor(c.rgb);
        const HSVColor hsv = gradient.GetStart();
        EXPECT_DOUBLE_EQ(hsv.H, c.h) << int(c.rgb.R) << "," << int(c.rgb.G) << "," << int(c.rgb.B);
        EXPECT_EQ(hsv.S, c.s);
        EXPECT_EQ(hsv.V, c.v);
    }
}

TEST(HSVColorGradient, InterpolatesTheHueWithoutWrapping)
{
    CHSVColorGradient gradient;
    gradient.SetStartColor({255, 0, 0});
    gradient.SetEndColor({0, 0, 255});
    // Red is hue 0 and blue hue 4, so the middle is hue 2, pure green. The shorter way round the
    // circle would give magenta, hue 5.
    ExpectColor(gradient.GetColorAt(0.5), 0, 255, 0);

    // From hue 5.5 to 0.5 the middle is hue 3, cyan.
    RGBColor cyan;
    CHSVColorGradient::HSVToRGBBytes({3.0, 1.0, 255.0}, cyan);
    ExpectColor(cyan, 0, 255, 255);
    RGBColor green;
    CHSVColorGradient::HSVToRGBBytes({2.0, 1.0, 255.0}, green);
    ExpectColor(green, 0, 255, 0);

    RGBColor start;
    CHSVColorGradient::HSVToRGBBytes({5.5, 1.0, 255.0}, start);
    RGBColor end;
    CHSVColorGradient::HSVToRGBBytes({0.5, 1.0, 255.0}, end);
    CHSVColorGradient wrapped;
    wrapped.SetStartColor(start);
    wrapped.SetEndColor(end);
    // The ends went through bytes, where 127.5 became 127, so their hues are about 5.502 and
    // 0.498; hence the tolerances here.
    const RGBColor middle = wrapped.GetColorAt(0.5);
    EXPECT_LT(middle.R, 5);
    EXPECT_GT(middle.G, 250);
    EXPECT_GT(middle.B, 250);
    // Near hue 2 the way passes green; through red it would show full red there.
    const RGBColor nearGreen = wrapped.GetColorAt(0.7);
    // At 0.7 the hue is about 5.502 - 0.7 * 5.004 = 1.999, where the red component is below 1 and
    // truncates to 0.
    EXPECT_EQ(nearGreen.R, 0);
    EXPECT_EQ(nearGreen.G, 255);
}

TEST(HSVColorGradient, ExtrapolationOutsideTheSextantsGivesBlack)
{
    CHSVColorGradient gradient;
    gradient.SetStartColor({255, 0, 0});
    gradient.SetEndColor({0, 0, 255});
    // Hues 8 and -2: no sextant, the result stays black.
    ExpectColor(gradient.GetColorAt(2.0), 0, 0, 0);
    ExpectColor(gradient.GetColorAt(-0.5), 0, 0, 0);
    // Far out the components leave the byte range; they saturate (hue 256 + 1/2 falls in sextant 0).
    RGBColor saturated;
    CHSVColorGradient::HSVToRGBBytes({256.5, 1.0, 300.0}, saturated);
    // Green would be 150 if just the fraction 0.5 of the hue counted. The whole hue enters the
    // formula, so green overshoots and is capped at 255, as red is from 300.
    ExpectColor(saturated, 255, 255, 0);
    RGBColor untouched{1, 2, 3};
    // A hue this large leaves the output parameter unwritten, so the caller's colour survives.
    CHSVColorGradient::HSVToRGBBytes({1e300, 1.0, 255.0}, untouched);
    ExpectColor(untouched, 1, 2, 3);
}
