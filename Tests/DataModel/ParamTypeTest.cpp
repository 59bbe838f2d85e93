#include "Morvane/DataModel/ParamType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Morvane::DataModel::Objects;

namespace
{

struct SnapCase
{
    ParamType m_Type;
    double m_Value;
    double m_Expected;
};

TEST(ParamType, SnapsBooleansAndIntegersOnly)
{
    const SnapCase cases[] = {
        {Boolean, 0.5, 0.0},   {Boolean, 0.500001, 1.0}, {Boolean, -3.0, 0.0},  {Boolean, 7.0, 1.0},
        {TwoState, 0.6, 1.0},  {Integer, 2.5, 3.0},      {Integer, -2.5, -3.0}, {Integer, 2.49, 2.0},
        {Integer, 12.0, 12.0}, {Real, 7.25, 7.25},       {Real, -30.0, -30.0},  {5, 0.3, 0.3},
        {-1, 1e9, 1e9},
    };
    for (const SnapCase& c : cases)
    {
        EXPECT_EQ(c.m_Expected, SnapValueToParamType(c.m_Value, 0.0, 1.0, c.m_Type))
            << c.m_Type << " " << c.m_Value;
    }
    const double negativeZero = SnapValueToParamType(-0.0, 0.0, 10.0, Integer);
    EXPECT_EQ(0.0, negativeZero);
    EXPECT_TRUE(std::signbit(negativeZero));
}

TEST(ParamType, RoundsToSignificantDigits)
{
    struct Case
    {
        double m_Value;
        int m_Digits;
        double m_Expected;
    };
    const Case cases[] = {
        {999.96, 3, 1000.0},   {0.0123, 2, 0.01}, {123.456, 2, 120.0}, {0.123, 2, 0.12},
        {-123.456, 2, -120.0}, {2.5, 0, 3.0},     {-2.5, -1, -3.0},    {1234.0, 3, 1230.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(c.m_Expected, RoundToSignificantDigits(c.m_Value, c.m_Digits)) << c.m_Value;
    }
    EXPECT_TRUE(std::signbit(RoundToSignificantDigits(-0.0, 3)));
    EXPECT_TRUE(std::isnan(RoundToSignificantDigits(std::numeric_limits<double>::quiet_NaN(), 3)));
    EXPECT_EQ(std::numeric_limits<double>::infinity(),
              RoundToSignificantDigits(std::numeric_limits<double>::infinity(), 3));
}

struct ParseCase
{
    ParamType m_Type;
    const char* m_Text;
    bool m_Accepted;
    double m_Expected;
};

TEST(ParamType, ParsesPlainTextByType)
{
    const ParseCase cases[] = {
        {Boolean, "1", true, 1.0},    {Boolean, "0", true, 0.0},      {Boolean, "true", true, 1.0},
        {Boolean, "yes", true, 1.0},  {Boolean, "false", true, 0.0},  {Boolean, "no", true, 0.0},
        {Boolean, "Yes", false, 0.0}, {Boolean, "maybe", false, 0.0}, {TwoState, "yes", true, 1.0},
        {Boolean, " 1", true, 1.0},   {Integer, "12abc", true, 12.0}, {Integer, "3.7", true, 3.0},
        {Integer, "abc", false, 0.0}, {Integer, "yes", false, 0.0},   {Integer, "-4", true, -4.0},
        {Real, "1.5 dB", true, 1.5},  {Real, "dB", false, 0.0},       {Real, "", false, 0.0},
        {7, "2.25", true, 2.25},      {Real, "-1e3", true, -1000.0},
    };
    for (const ParseCase& c : cases)
    {
        double value = -99.0;
        EXPECT_EQ(c.m_Accepted, ParseParamValueText(c.m_Text, value, c.m_Type))
            << c.m_Type << " " << c.m_Text;
        EXPECT_EQ(c.m_Accepted ? c.m_Expected : -99.0, value) << c.m_Type << " " << c.m_Text;
    }
    double value = -99.0;
    EXPECT_FALSE(ParseParamValueText(nullptr, value, Boolean));
    EXPECT_FALSE(ParseParamValueText(nullptr, value, Real));
    EXPECT_EQ(-99.0, value);
}

TEST(ParamType, FormatsWithTheTypeFormat)
{
    const struct
    {
        ParamType m_Type;
        const char* m_Expected;
    } cases[] = {{Boolean, "2"}, {Integer, "2"}, {TwoState, "2"}, {Real, "1.50"}, {9, "1.50"}};
    for (const auto& c : cases)
    {
        char* text = nullptr;
        EXPECT_EQ(0, FormatParamValueText(1.5, text, c.m_Type));
        EXPECT_EQ(std::string(c.m_Expected), text) << c.m_Type;
        delete[] text;
    }
}

} // namespace
