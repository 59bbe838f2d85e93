#include "Platform/RTASKit/CPluginControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace MvPlatform;

TEST(RTASHostValueMapping, EndsAreTheExtremesAndPositionsAreClamped)
{
    const struct
    {
        double position;
        int32_t value;
    } cases[] = {{0.0, INT32_MIN}, {1.0, INT32_MAX}, {-0.5, INT32_MIN},
                 {1.5, INT32_MAX}, {0.5, 0},         {1.0 / 4294967295.0, INT32_MIN + 1}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizedToHostValue(c.position), c.value) << c.position;
    EXPECT_EQ(HostValueToNormalized(INT32_MIN), 0.0);
    EXPECT_EQ(HostValueToNormalized(INT32_MAX), 1.0);
}

TEST(RTASHostValueMapping, HostValuesSurviveTheRoundTrip)
{
    for (int32_t value : {INT32_MIN, INT32_MIN + 1, -1234567, -1, 0, 1, 987654321, INT32_MAX - 1, INT32_MAX})
        EXPECT_EQ(NormalizedToHostValue(HostValueToNormalized(value)), value);
}

TEST(RTASControlText, WritesAtMostMaxCharsAndAZeroIntoMaxCharsPlusOneBytes)
{
    const struct
    {
        int32_t maxChars;
        const char* text;
        const char* written; // null: the buffer stays untouched
    } cases[] = {
        {5, "Gain", "Gain"}, {4, "Gain", "Gain"},   {3, "Gain", "Gai"},
        {0, "Gain", ""},     {-1, "Gain", nullptr}, {5, nullptr, ""},
    };
    for (const auto& c : cases)
    {
        char buffer[16];
        std::memset(buffer, 'x', sizeof(buffer));
        CopyControlText(buffer, c.maxChars, c.text);
        if (c.written == nullptr)
            EXPECT_EQ(buffer[0], 'x') << c.maxChars;
        else
        {
            EXPECT_STREQ(buffer, c.written) << c.maxChars;
            // Nothing beyond the zero is touched.
            EXPECT_EQ(buffer[std::strlen(c.written) + 1], 'x') << c.maxChars;
        }
    }
    CopyControlText(nullptr, 5, "Gain"); // a null buffer is ignored
}

TEST(RTASControlText, PicksTheLongestNameThatFits)
{
    const struct
    {
        int32_t maxChars;
        const char* name;
    } cases[] = {{31, "Bypass"}, {6, "Bypass"}, {5, "Byp"}, {3, "Byp"}, {2, "By"}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SelectNameOfLength("Bypass\nByp", c.maxChars), c.name) << c.maxChars;
}

TEST(RTASOnOffControl, UsesTheKitTextsAndTheExtremeHostValues)
{
    CPluginControl_OnOff control(0x62797061u, "Bypass\nByp", false, true);
    EXPECT_EQ(control.GetID(), 0x62797061u);
    EXPECT_EQ(control.GetValue(), INT32_MIN);
    EXPECT_EQ(control.GetNumSteps(), 2);
    EXPECT_FALSE(control.IsContinuous());
    char text[8];
    control.GetValueString(text, 7, INT32_MAX);
    EXPECT_STREQ(text, "On");
    control.GetValueString(text, 7, 0);
    EXPECT_STREQ(text, "Off");
    control.GetValueString(text, 2, INT32_MIN);
    EXPECT_STREQ(text, "Of");
    EXPECT_EQ(control.GetValueFromText("on"), INT32_MAX);
    EXPECT_EQ(control.GetValueFromText("Off"), INT32_MIN);
    control.SetValue(INT32_MAX);
    EXPECT_EQ(control.GetValueFromText("maybe"), INT32_MAX);
    control.GetNameOfLength(text, 4);
    EXPECT_STREQ(text, "Byp");
}
