/*
 * Checks how a viewer configuration converts parameter values to positions and back, where 0 to 1
 * is the visible window, and which events each change fires. A typical test builds a parameter
 * information, hands its address to a configuration, changes a setting and compares the mapping
 * with worked numbers. The information is declared before the configuration that points to it, so
 * it outlives it. Where events matter, each Take is compared with what fired since the previous
 * one.
 */
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/CParamInfo.h"

#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Morvane::DataModel::Controls::CParamViewerConfig;
using Morvane::DataModel::Objects::Boolean;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::ParamType;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CEventLog;

namespace
{

// The default value stays 0 even for ranges that exclude 0, such as 20 to 20000; pass one when the
// test reads the default position.
CParamInfo MakeInfo(ParamType type, double min, double max, double defaultValue = 0.0)
{
    return CParamInfo(type, min, max, defaultValue, nullptr, nullptr, nullptr);
}

// Records the configuration's events in the order they fire.
class CConfigEvents : public CEventLog
{
public:
    // Logs only what happens after construction, so create it after set-up calls whose events
    // don't matter. A setting's own event is expected before "changed", but "info" after it.
    explicit CConfigEvents(CParamViewerConfig& config)
    {
        Watch(config.GetChangedEvent(), "changed");
        Watch(config.GetReverseChangedEvent(), "reverse");
        Watch(config.GetZoomChangedEvent(), "zoom");
        Watch(config.GetOffsetChangedEvent(), "offset");
        Watch(config.GetParamInfoChangedEvent(), "info");
    }
};

// The 11 whole numbers lie 0.1 apart. The way back rounds to the nearest step: 0.34 is 3.4 and
// gives 3, 0.36 is 3.6 and gives 4.
TEST(CParamViewerConfigTest, AnIntegerParameterMapsToItsSteps)
{
    const CParamInfo info = MakeInfo(Integer, 0.0, 10.0);
    CParamViewerConfig config(&info);
    EXPECT_EQ(11, config.GetPositionsCount());
    EXPECT_DOUBLE_EQ(0.3, config.ValueToPosition(3.0, true));
    EXPECT_EQ(3.0, config.PositionToValue(0.34));
    EXPECT_EQ(4.0, config.PositionToValue(0.36));
}

TEST(CParamViewerConfigTest, RoundingToZeroGivesAPositiveZero)
{
    // From either side of zero and at zero: a negative zero would print as "-0".
    const CParamInfo info = MakeInfo(Integer, -10.0, 10.0);
    CParamViewerConfig config(&info);
    for (double position : {0.5, 0.49, 0.51})
    {
        const double value = config.PositionToValue(position);
        // At 0.49 the raw value is -10 + 0.49 * 20 = -0.2, which plain rounding turns into -0.0.
        // That still equals 0.0, so only the sign bit check below can tell them apart.
        EXPECT_EQ(0.0, value) << position;
        EXPECT_FALSE(std::signbit(value)) << position;
    }
    const CParamInfo fromZero = MakeInfo(Integer, 0.0, 4.0);
    CParamViewerConfig steps(&fromZero);
    EXPECT_FALSE(std::signbit(steps.PositionToValue(0.0)));
}

TEST(CParamViewerConfigTest, ThePositionsCountIsBoundedByTheParameter)
{
    struct Case
    {
        ParamType m_Type;
        int m_Requested;
        int m_Stored;
    };
    // An integer from 0 to 10 has 11 values: 101 is cut to 11, -5 also gives 11, and 4 is kept. A
    // real parameter keeps 500, stores -5 as -1 and raises 0 to 1. A Boolean has 2 positions even
    // with the range 0 to 10 used here.
    const Case cases[] = {
        {Integer, 101, 11}, {Integer, -5, 11}, {Integer, 4, 4}, {Real, -5, -1},
        {Real, 0, 1},       {Real, 500, 500},  {Boolean, 7, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Type << ": " << c.m_Requested);
        const CParamInfo info = MakeInfo(c.m_Type, 0.0, 10.0);
        CParamViewerConfig config(&info);
        config.SetPositionsCount(c.m_Requested);
        EXPECT_EQ(c.m_Stored, config.GetPositionsCount());
    }
}

// One position means zero steps, so the mapping can't divide by the step count: values give 0 and
// positions give the minimum, 2.
TEST(CParamViewerConfigTest, WithOnePositionEverythingMapsToTheStart)
{
    const CParamInfo info = MakeInfo(Integer, 2.0, 10.0);
    CParamViewerConfig config(&info);
    config.SetPositionsCount(1);
    for (double value : {2.0, 6.0, 10.0})
        EXPECT_EQ(0.0, config.ValueToPosition(value, false)) << value;
    for (double position : {0.0, 0.5, 1.0})
        EXPECT_EQ(2.0, config.PositionToValue(position)) << position;
}

TEST(CParamViewerConfigTest, ABooleanSwitchesAtTheMiddle)
{
    const CParamInfo info = MakeInfo(Boolean, 0.0, 1.0);
    CParamViewerConfig config(&info);
    EXPECT_EQ(2, config.GetPositionsCount());
    EXPECT_EQ(0.0, config.PositionToValue(0.49));
    EXPECT_EQ(1.0, config.PositionToValue(0.5));
}

TEST(CParamViewerConfigTest, ReversedTheMaximumComesFirst)
{
    const CParamInfo info = MakeInfo(Real, 0.0, 10.0, 2.5);
    CParamViewerConfig config(&info);
    CConfigEvents events(config);
    config.SetReverse(true);
    // Repeating the same setting must stay silent, so two calls leave one pair of events.
    config.SetReverse(true);
    EXPECT_EQ((std::vector<std::string>{"reverse", "changed"}), events.Take());

    EXPECT_TRUE(config.IsReverse());
    // Reversing turns a position p into 1 - p: 10 moves from 1 to 0 and the default 2.5 from 0.25
    // to 0.75. The range start and end are the ends of the scale, so they stay 0 and 1.
    EXPECT_EQ(0.0, config.ValueToPosition(10.0, false));
    EXPECT_EQ(0.0, config.GetRangeStartPosition(false));
    EXPECT_EQ(1.0, config.GetRangeEndPosition(false));
    EXPECT_EQ(0.75, config.GetDefaultPosition(false));
    EXPECT_EQ(7.5, config.PositionToValue(0.25));
}

TEST(CParamViewerConfigTest, TheZoomWindowShowsPartOfTheRange)
{
    const CParamInfo info = MakeInfo(Real, 0.0, 1.0);
    CParamViewerConfig config(&info);
    CConfigEvents events(config);
    config.SetZoom(2.0);
    EXPECT_EQ((std::vector<std::string>{"zoom", "changed"}), events.Take());
    // Zoom 2 at offset 0 shows the first half, 0 to 0.5, so 0.5 lies at the window's end and its
    // middle is 0.25.
    EXPECT_EQ(1.0, config.ValueToPosition(0.5, true));
    EXPECT_EQ(0.25, config.PositionToValue(0.5));

    // Offset 1 moves the window to the end, 0.5 to 1. The value 0 then lies before it, at (0 -
    // 0.5) * 2 = -1, which only the unclamped mapping reports.
    config.SetOffset(1.0);
    EXPECT_EQ((std::vector<std::string>{"offset", "changed"}), events.Take());
    EXPECT_EQ(0.5, config.PositionToValue(0.0));
    EXPECT_EQ(1.0, config.PositionToValue(1.0));
    EXPECT_EQ(-1.0, config.ValueToPosition(0.0, false));

    config.SetZoom(0.5);
    EXPECT_EQ(1.0, config.GetZoom());
}

TEST(CParamViewerConfigTest, ThePositionsZoomSubdividesTheVisibleSteps)
{
    const CParamInfo info = MakeInfo(Integer, 0.0, 10.0);
    CParamViewerConfig config(&info);
    config.EnablePositionsZoom(true);
    config.SetPositionsZoomBaseFactor(2);
    config.SetZoom(5.0);
    // The 10 steps are multiplied by 4, a power of base 2 that fits in zoom 5: 10 * 4 + 1 = 41. A
    // fifth of them is visible, 40 / 5 + 1 = 9.
    EXPECT_EQ(41, config.GetZoomedPositionsCount());
    EXPECT_DOUBLE_EQ(9.0, config.GetVisiblePositionsCount());

    // The maximum caps the factor itself, which then needn't be a power of the base: 10 * 3 + 1 =
    // 31.
    config.SetMaxPositionsZoom(3);
    EXPECT_EQ(31, config.GetZoomedPositionsCount());

    // Without a base factor above 1 the factor is the whole zoom.
    config.SetPositionsZoomBaseFactor(1);
    config.SetMaxPositionsZoom(-1);
    EXPECT_EQ(51, config.GetZoomedPositionsCount());

    config.EnablePositionsZoom(false);
    EXPECT_EQ(11, config.GetZoomedPositionsCount());
    EXPECT_DOUBLE_EQ(3.0, config.GetVisiblePositionsCount());
}

TEST(CParamViewerConfigTest, ALogScaleSpansTheRangeByRatios)
{
    const CParamInfo audible = MakeInfo(Real, 20.0, 20000.0);
    const CParamInfo fromZero = MakeInfo(Real, 0.0, 100.0);
    CParamViewerConfig config(&audible);
    config.SetLogScale(true);
    // The middle of a logarithmic scale is the geometric mean, sqrt(20 * 20000) = 632.46.
    EXPECT_NEAR(0.5, config.ValueToPosition(632.46, true), 1e-5);
    EXPECT_NEAR(632.46, config.PositionToValue(0.5), 1e-2);

    config.SetParamInfo(&fromZero);
    // No ratio can be formed with a minimum of 0, so even the maximum maps to 0.
    for (double value : {0.0, 50.0, 100.0})
        EXPECT_EQ(0.0, config.ValueToPosition(value, false)) << value;
}

// Widgets turn clamped positions into frames and steps, so a mapping without a number lands on 0;
// unclamped it stays what it is, for the curve graph.
TEST(CParamViewerConfigTest, AClampedPositionIsNeverNaN)
{
    struct Case
    {
        const char* m_Name;
        double m_Min;
        double m_Max;
        bool m_LogScale;
        double m_Value;
    };
    const Case cases[] = {
        {"log scale across zero", -10.0, 10.0, true, 5.0},
        {"log scale of a negative value", 20.0, 20000.0, true, -5.0},
        {"NaN value", 0.0, 1.0, false, std::nan("")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const CParamInfo info = MakeInfo(Real, c.m_Min, c.m_Max);
        CParamViewerConfig config(&info);
        config.SetLogScale(c.m_LogScale);
        EXPECT_TRUE(std::isnan(config.ValueToPosition(c.m_Value, false)));
        EXPECT_EQ(0.0, config.ValueToPosition(c.m_Value, true));
        // With a positions count the mapping also has steps to snap to, and NaN must not get
        // through there either.
        config.SetPositionsCount(11);
        EXPECT_EQ(0.0, config.ValueToPosition(c.m_Value, true));
    }
}

TEST(CParamViewerConfigTest, AResponseCurveBendsThePositions)
{
    const CParamInfo info = MakeInfo(Real, 0.0, 1.0);
    CParamViewerConfig config(&info);
    CConfigEvents events(config);
    config.SetResponseCurve(7);
    EXPECT_EQ((std::vector<std::string>{"changed"}), events.Take());
    EXPECT_NEAR(0.41421356, config.PositionToValue(0.5), 1e-8);
    EXPECT_NEAR(0.5, config.ValueToPosition(0.41421356, false), 1e-8);
}

TEST(CParamViewerConfigTest, FollowsItsInformationUntilDisconnected)
{
    CParamInfo first = MakeInfo(Real, 0.0, 1.0);
    const CParamInfo second = MakeInfo(Integer, 0.0, 4.0);
    CParamViewerConfig config;
    CConfigEvents events(config);
    EXPECT_EQ(0.0, config.PositionToValue(0.5));
    EXPECT_EQ(0.0, config.GetDefaultPosition(true));
    EXPECT_EQ(0.0, config.ValueToPosition(7.0, false));

    config.SetParamInfo(&first);
    EXPECT_EQ((std::vector<std::string>{"changed", "info"}), events.Take());
    config.SetPositionsCount(5);
    events.Take();

    // A range change recomputes the mapping; an explicit count of a real parameter stays.
    first.SetMax(2.0);
    EXPECT_EQ((std::vector<std::string>{"changed"}), events.Take());
    EXPECT_EQ(0.5, config.ValueToPosition(1.0, false));
    EXPECT_EQ(5, config.GetPositionsCount());

    config.SetParamInfo(&second);
    EXPECT_EQ((std::vector<std::string>{"changed", "info"}), events.Take());
    EXPECT_EQ(5, config.GetPositionsCount());

    config.SetParamInfo(nullptr);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(nullptr, config.GetParamInfo());
    // Setting the second information must already have ended listening to the first, so this
    // change reaches nobody.
    first.SetMax(3.0);
    EXPECT_TRUE(events.Take().empty());
    // The cached range stays.
    EXPECT_EQ(0.5, config.ValueToPosition(2.0, false));
}

TEST(CParamViewerConfigTest, UpdatingThePositionsCountTakesTheParametersOwn)
{
    const CParamInfo info = MakeInfo(Integer, 0.0, 10.0);
    CParamViewerConfig config(&info);
    config.SetPositionsCount(3);
    CConfigEvents events(config);
    config.UpdatePositionsCount();
    EXPECT_EQ(11, config.GetPositionsCount());
    EXPECT_EQ((std::vector<std::string>{"changed"}), events.Take());
    config.UpdatePositionsCount();
    EXPECT_TRUE(events.Take().empty());
}

} // namespace
