#include "Morvane/Graphics/ColorAttribute.h"

#include "Morvane/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

using namespace Morvane::Containers;
using Morvane::Graphics::RGBColor;

TEST(GetColorAttribute, ReadsTheLowTwentyFourBitsAfterTheHash)
{
    const RGBColor fallback{1, 2, 3};
    struct Case
    {
        const char* text;
        RGBColor expected;
    } const cases[] = {
        {"#FF8000", {255, 128, 0}},
        {"#00ff7f", {0, 255, 127}},
        {"#FFF", {0, 15, 255}},
        {"#80FF0000", {255, 0, 0}},
        {"#", {0, 0, 0}},
        {"green", fallback},
        {"x#FF0000", {255, 0, 0}},
        // An over-long digit run saturates at 32 bits, of which the low 24 count.
        {"#123456789ABC", {255, 255, 255}},
        // A sign is accepted and negates modulo 2^32, as a 32-bit strtoul does.
        {"#-2", {255, 255, 254}},
        {"# 10", {0, 0, 16}},
    };
    for (const auto& c : cases)
    {
        CNamedAttributes attributes;
        attributes.SetValue("c", c.text);
        EXPECT_EQ(c.expected, GetColorAttribute(attributes, "c", fallback)) << "'" << c.text << "'";
    }
    EXPECT_EQ(fallback, GetColorAttribute(CNamedAttributes(), "c", fallback));
}
