/*
 * Checks the two mappings between a control's position, from 0 to 1, and a parameter's value under
 * a setting's minimum, maximum and curve. The expected numbers follow one path: the curve bends
 * the control position, the result is spread between the parameter positions of the setting's two
 * ends, and the parameter turns that into a value, snapped for stepped types. The way back takes
 * these steps in reverse with the inverse curve and stays within 0 to 1.
 */
#include "Morvane/Audio/Plugin/ControlPositionMapping.h"

#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/DataModel/CFunctionPositionMapper.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Math/TFunction.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Morvane::Audio::Plugin::CMIDICCSetting;
using Morvane::Audio::Plugin::NormalizedToParamValue;
using Morvane::Audio::Plugin::ParamValueToNormalized;
using Morvane::DataModel::Objects::CFunctionPositionMapper;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::ParamType;
using Morvane::Tests::CAllocationCounter;

namespace
{

namespace Types = Morvane::DataModel::Objects;
namespace Library = Morvane::Math::FunctionsLibrary;

// The curve code that leaves a position unchanged, used where a test names no curve.
constexpr int kLinear = 6;

CParamInfo MakeParam(ParamType type, double min, double max)
{
    return CParamInfo(type, min, max, min, "Param", nullptr, nullptr);
}

// min may be greater than max, which reverses the control, or equal to it, which leaves a single
// value.
CMIDICCSetting MakeSetting(double min, double max, int curve = kLinear)
{
    CMIDICCSetting setting(true);
    setting.SetMin(min);
    setting.SetMax(max);
    setting.SetCurve(curve);
    return setting;
}

// A parameter like the phaser's "Rate": 0 to 20 Hz over an exponential position.
CParamInfo MakeRateParam()
{
    // The two functions undo each other: NormExp2 leads from position to value and NormLog2 back.
    return CParamInfo(
        Types::Real, 0.0, 20.0, 0.4, "Rate", "Hz", nullptr, nullptr,
        new CFunctionPositionMapper(Types::Real, 0.0, 20.0,
                                    Morvane::Math::TFunction<&Library::NormExp2>::Instance()->Clone(),
                                    Morvane::Math::TFunction<&Library::NormLog2>::Instance()->Clone()));
}

} // namespace

TEST(ControlPositionMapping, FullRangeLinearSettingFollowsTheParameter)
{
    // Each row holds two separate checks, not a round trip. For the integer, position 0.34 is 3.4
    // and snaps to 3, while the value 6.6 snaps to 7 and so gives 0.7.
    struct Case
    {
        const char* m_Name;
        ParamType m_Type;
        double m_Min;
        double m_Max;
        double m_Position;
        double m_ValueAtPosition;
        double m_Value;
        double m_PositionOfValue;
    };
    const Case cases[] = {
        {"real", Types::Real, -5.0, 5.0, 0.75, 2.5, -2.5, 0.25},
        {"integer snaps", Types::Integer, 0.0, 10.0, 0.34, 3.0, 6.6, 0.7},
        {"boolean snaps", Types::Boolean, 0.0, 1.0, 0.6, 1.0, 0.4, 0.0},
        {"two-state snaps", Types::TwoState, 0.0, 1.0, 0.4, 0.0, 0.8, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const CParamInfo param = MakeParam(c.m_Type, c.m_Min, c.m_Max);
        const CMIDICCSetting setting = MakeSetting(c.m_Min, c.m_Max);
        EXPECT_DOUBLE_EQ(c.m_ValueAtPosition, NormalizedToParamValue(param, setting, c.m_Position));
        EXPECT_DOUBLE_EQ(c.m_PositionOfValue, ParamValueToNormalized(param, setting, c.m_Value));
    }
}

TEST(ControlPositionMapping, ReversedSettingRunsTheControlBackwards)
{
    const CParamInfo param = MakeParam(Types::Real, 0.0, 10.0);
    const CMIDICCSetting setting = MakeSetting(10.0, 0.0);

    EXPECT_DOUBLE_EQ(10.0, NormalizedToParamValue(param, setting, 0.0));
    EXPECT_DOUBLE_EQ(0.0, NormalizedToParamValue(param, setting, 1.0));
    // The value 2.0 sits at 0.2 in the parameter, and the setting runs from 1 down to 0: (0.2 - 1)
    // / (0 - 1) = 0.8.
    EXPECT_DOUBLE_EQ(0.8, ParamValueToNormalized(param, setting, 2.0));
}

TEST(ControlPositionMapping, ValuesBeyondTheSettingGiveItsEnds)
{
    const CParamInfo param = MakeParam(Types::Real, 0.0, 10.0);
    const CMIDICCSetting forward = MakeSetting(2.0, 8.0);
    const CMIDICCSetting reversed = MakeSetting(8.0, 2.0);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();

    // The comparisons are exact, and infinity must give an end as well. Below 2 the reversed
    // setting is past its far end, hence 1.
    for (double below : {1.0, -3.0, -kInfinity})
    {
        SCOPED_TRACE(below);
        EXPECT_EQ(0.0, ParamValueToNormalized(param, forward, below));
        EXPECT_EQ(1.0, ParamValueToNormalized(param, reversed, below));
    }
    for (double above : {9.0, 50.0, kInfinity})
    {
        SCOPED_TRACE(above);
        EXPECT_EQ(1.0, ParamValueToNormalized(param, forward, above));
        EXPECT_EQ(0.0, ParamValueToNormalized(param, reversed, above));
    }
}

TEST(ControlPositionMapping, EmptySettingRangeHoldsOneValueWithoutDividing)
{
    const CParamInfo param = MakeParam(Types::Real, 0.0, 10.0);
    // Square makes the inverse curve (square root) visible in the positions.
    const CMIDICCSetting setting = MakeSetting(4.0, 4.0, 8);

    for (double position : {0.0, 0.3, 1.0})
    {
        EXPECT_DOUBLE_EQ(4.0, NormalizedToParamValue(param, setting, position));
    }
    EXPECT_EQ(0.0, ParamValueToNormalized(param, setting, 3.0));
    EXPECT_EQ(0.0, ParamValueToNormalized(param, setting, 4.0));
    // The value 6 sits at 0.6 and the setting at 0.4. With no width to divide by, the difference
    // of 0.2 itself goes through the square root.
    EXPECT_DOUBLE_EQ(std::sqrt(0.2), ParamValueToNormalized(param, setting, 6.0));
    EXPECT_DOUBLE_EQ(std::sqrt(0.6), ParamValueToNormalized(param, setting, 10.0));
    // The difference of positions is limited to 1.
    EXPECT_EQ(1.0, ParamValueToNormalized(param, setting, 30.0));
}

// NaN must not reach the control: the position is 1 for each curve tried, even on an integer
// parameter.
TEST(ControlPositionMapping, ValueWithoutPositionGivesTheTopOfTheCurve)
{
    const CParamInfo param = MakeParam(Types::Integer, 0.0, 10.0);
    for (int curve : {0, 6, 8, 12})
    {
        SCOPED_TRACE(curve);
        EXPECT_DOUBLE_EQ(1.0, ParamValueToNormalized(param, MakeSetting(0.0, 10.0, curve),
                                                     std::numeric_limits<double>::quiet_NaN()));
    }
}

TEST(ControlPositionMapping, UnknownCurveCodesAreLinear)
{
    const CParamInfo param = MakeParam(Types::Real, 0.0, 10.0);
    // The known codes are 0 to 12, so these lie just outside at both ends and far beyond.
    for (int curve : {-1, 13, 1000})
    {
        SCOPED_TRACE(curve);
        const CMIDICCSetting setting = MakeSetting(0.0, 10.0, curve);
        EXPECT_DOUBLE_EQ(3.0, NormalizedToParamValue(param, setting, 0.3));
        EXPECT_DOUBLE_EQ(0.7, ParamValueToNormalized(param, setting, 7.0));
    }
}

TEST(ControlPositionMapping, EveryCurveSpansTheSettingAndInvertsItself)
{
    struct Case
    {
        int m_Curve;
        // The curve at the middle of the control, by its own formula.
        double m_AtHalf;
    };
    // Above 0.5 the control passes the setting's middle early, below 0.5 late: code 0 gives about
    // 0.9 and code 12 about 0.03.
    const Case cases[] = {
        {0, std::log(501.0) / std::log(1001.0)},
        {1, std::log(51.0) / std::log(101.0)},
        {2, std::log(6.0) / std::log(11.0)},
        {3, 0.5},
        {4, std::sqrt(0.5)},
        {5, std::log2(1.5)},
        {6, 0.5},
        {7, std::sqrt(2.0) - 1.0},
        {8, 0.25},
        {9, 0.5},
        {10, (std::sqrt(11.0) - 1.0) / 10.0},
        {11, (std::sqrt(101.0) - 1.0) / 100.0},
        {12, (std::sqrt(1001.0) - 1.0) / 1000.0},
    };
    const CParamInfo param = MakeParam(Types::Real, 0.0, 10.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Curve);
        const CMIDICCSetting setting = MakeSetting(2.0, 8.0, c.m_Curve);
        EXPECT_DOUBLE_EQ(2.0, NormalizedToParamValue(param, setting, 0.0));
        EXPECT_DOUBLE_EQ(8.0, NormalizedToParamValue(param, setting, 1.0));
        // For curve 8 this expects 2 + 6 * 0.25 = 3.5.
        EXPECT_NEAR(2.0 + 6.0 * c.m_AtHalf, NormalizedToParamValue(param, setting, 0.5), 1e-12);
        for (double position : {0.1, 0.5, 0.9})
        {
            const double value = NormalizedToParamValue(param, setting, position);
            EXPECT_NEAR(position, ParamValueToNormalized(param, setting, value), 1e-9) << position;
        }
    }
}

TEST(ControlPositionMapping, SquareRootAndLog2CurvesAtTheirKnownPoints)
{
    const CParamInfo param = MakeParam(Types::Real, 0.0, 1.0);
    const CMIDICCSetting squareRoot = MakeSetting(0.0, 1.0, 4);
    EXPECT_DOUBLE_EQ(0.5, NormalizedToParamValue(param, squareRoot, 0.25));
    EXPECT_DOUBLE_EQ(0.25, ParamValueToNormalized(param, squareRoot, 0.5));

    // log(51) / log(101) is about 0.85195, within 5e-4 of 0.852.
    EXPECT_NEAR(0.852, NormalizedToParamValue(param, MakeSetting(0.0, 1.0, 1), 0.5), 5e-4);
}

TEST(ControlPositionMapping, CurvedParameterRoundTripsThroughALinearSetting)
{
    const CParamInfo rate = MakeRateParam();
    // The setting covers the parameter's whole range linearly, so only the parameter's own curve
    // bends the result.
    const CMIDICCSetting setting = MakeSetting(0.0, 20.0);
    for (double position : {0.0, 0.25, 0.5, 0.9, 1.0})
    {
        SCOPED_TRACE(position);
        const double value = NormalizedToParamValue(rate, setting, position);
        // At position 0.5, the root of 101 is about 10.05, so the value is 20 * 9.05 / 100 = 1.81
        // Hz.
        EXPECT_NEAR(20.0 * (std::pow(101.0, position) - 1.0) / 100.0, value, 1e-12);
        EXPECT_NEAR(position, ParamValueToNormalized(rate, setting, value), 1e-12);
    }
}

TEST(ControlPositionMapping, AllocatesNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    const CParamInfo rate = MakeRateParam();
    const CMIDICCSetting setting = MakeSetting(1.0, 15.0, 11);
    // The first call builds the shared curves.
    double sum = NormalizedToParamValue(rate, setting, 0.5) + ParamValueToNormalized(rate, setting, 5.0);

    CAllocationCounter counter;
    counter.Start();
    // The loop holds no test macros, whose messages could allocate and be counted.
    for (int i = 0; i <= 10; ++i)
    {
        sum += NormalizedToParamValue(rate, setting, i / 10.0);
        // The values run from 0 to 20 while the setting covers 1 to 15, so values beyond both ends
        // are counted too.
        sum += ParamValueToNormalized(rate, setting, 2.0 * i);
    }
    EXPECT_EQ(0, counter.Stop());
    // Using the sum keeps the calls from being dropped as dead code, and a finite sum shows that
    // no result was NaN or infinite.
    EXPECT_TRUE(std::isfinite(sum));
}
