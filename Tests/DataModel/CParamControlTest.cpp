#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CCaptureParam.h"

#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Morvane::DataModel::Controls::CParamControl;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::ParamType;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CEventLog;
using Events = std::vector<std::string>;

namespace
{

void Configure(CCaptureParam& param, ParamType type, double min, double max, double defaultValue,
               double value)
{
    param.GetInfo().SetType(type);
    param.GetInfo().SetMin(min);
    param.GetInfo().SetMax(max);
    param.GetInfo().SetDefault(defaultValue);
    param.SetValue(value);
}

class CParamControlTest : public testing::Test
{
protected:
    void SetUp() override { Configure(m_Param, Real, 0.0, 10.0, 4.0, 2.0); }

    CCaptureParam m_Param;
};

TEST_F(CParamControlTest, PositionsAreClampedAndBecomeValuesThroughTheConfiguration)
{
    struct Case
    {
        double m_Position;
        double m_Value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A position that is not finite writes nothing: the value stays at 2.
    const Case cases[] = {{1.5, 10.0}, {-0.2, 0.0},     {0.25, 2.5},
                          {nan, 2.0},  {infinity, 2.0}, {-infinity, 2.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Position);
        CParamControl control(&m_Param);
        m_Param.SetValue(2.0);
        control.SetPosition(c.m_Position);
        EXPECT_EQ(c.m_Value, m_Param.GetValue());
        EXPECT_EQ(c.m_Value / 10.0, control.GetPosition());
    }

    // Quantised to the parameter's steps.
    CCaptureParam steps;
    Configure(steps, Integer, 0.0, 10.0, 0.0, 0.0);
    CParamControl control(&steps);
    control.SetPosition(0.34);
    EXPECT_EQ(3.0, steps.GetValue());
    EXPECT_DOUBLE_EQ(0.3, control.GetPosition());
}

TEST_F(CParamControlTest, ALogScaleOverZeroWritesNoNaN)
{
    Configure(m_Param, Real, -10.0, 10.0, 0.0, 2.0);
    CParamControl control(&m_Param);
    control.SetLogScale(true);
    control.SetPosition(0.5);
    EXPECT_EQ(2.0, m_Param.GetValue());
}

TEST_F(CParamControlTest, ResetWritesTheDefault)
{
    CParamControl control(&m_Param);
    control.ResetToDefault();
    EXPECT_EQ(4.0, m_Param.GetValue());
    EXPECT_EQ(0.4, control.GetPosition());
}

// Writes stop; the gesture still brackets the click, so widgets keep their pushed states.
TEST_F(CParamControlTest, DisabledOrUnconnectedWritesNothingButStillCaptures)
{
    CParamControl disabled(&m_Param);
    CEventLog enableEvents;
    enableEvents.Watch(disabled.GetEnableChangedEvent(), "enable");
    disabled.SetEnabled(false);
    disabled.SetEnabled(false);
    EXPECT_EQ((Events{"enable"}), enableEvents.Take());
    CParamControl unconnected;

    for (CParamControl* control : {&disabled, &unconnected})
    {
        CEventLog events;
        events.Watch(control->GetBeginCaptureEvent(), "begin");
        events.Watch(control->GetEndCaptureEvent(), "end");
        control->BeginCapture();
        EXPECT_TRUE(control->IsCaptured());
        control->SetPosition(1.0);
        control->ResetToDefault();
        control->EndCapture();
        EXPECT_EQ((Events{"begin", "end"}), events.Take());
        EXPECT_EQ(2.0, m_Param.GetValue());
    }
    // The disabled control's gesture reached the parameter.
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CParamControlTest, NestedBeginsMakeOneGestureAnnouncedByTheControlFirst)
{
    CParamControl control(&m_Param);
    CEventLog events;
    events.Watch(control.GetBeginCaptureEvent(), "control begin");
    events.Watch(control.GetEndCaptureEvent(), "control end");
    events.Watch(m_Param.GetBeginCaptureEvent(), "param begin");
    events.Watch(m_Param.GetEndCaptureEvent(), "param end");

    control.BeginCapture();
    control.BeginCapture();
    EXPECT_TRUE(m_Param.IsCaptured());
    EXPECT_TRUE(control.GetParamCaptureState().IsCaptured());
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ((Events{"control begin", "param begin", "control end", "param end"}), events.Take());
    EXPECT_EQ(5.0, control.GetPageStep());
}

TEST_F(CParamControlTest, FineModeMultipliesThePositionsWhereTheParameterAllowsIt)
{
    struct Case
    {
        const char* m_Name;
        ParamType m_Type;
        int m_Count;
        int m_FineCount;
        bool m_FineMode;
    };
    const Case cases[] = {
        {"real parameter with steps", Real, 11, 101, true},
        {"integer parameter with as many values", Integer, 11, 11, false},
        {"continuous", Real, -1, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Configure(m_Param, c.m_Type, 0.0, 10.0, 0.0, 2.0);
        CParamControl control(&m_Param);
        control.SetPositionsCount(c.m_Count);
        control.SetFineMode(true);
        EXPECT_EQ(c.m_FineCount, control.GetPositionsCount());
        EXPECT_EQ(c.m_FineMode, control.IsFineMode());

        CEventLog events;
        events.Watch(control.GetChangedEvent(), "changed");
        control.SetFineMode(false);
        EXPECT_EQ(c.m_Count, control.GetPositionsCount());
        EXPECT_FALSE(control.IsFineMode());
        // Back without any event: the position stays until the next value change.
        EXPECT_TRUE(events.Take().empty());
    }
}

TEST_F(CParamControlTest, TheFineRatioIsAtLeastOneAndAppliesAtOnce)
{
    CParamControl control(&m_Param);
    control.SetPositionsCount(11);
    control.SetFineRatio(0);
    EXPECT_EQ(1, control.GetFineRatio());
    control.SetFineRatio(10);
    control.SetFineMode(true);
    control.SetFineRatio(4);
    EXPECT_EQ(41, control.GetPositionsCount());
    EXPECT_TRUE(control.IsFineMode());
    control.SetFineMode(false);
    EXPECT_EQ(11, control.GetPositionsCount());
}

TEST_F(CParamControlTest, FineModeOnAHugeIntegerRangeStaysInRange)
{
    // Nearly INT_MAX values: the fine count must not overflow on the way.
    Configure(m_Param, Integer, 0.0, 2.0e9, 0.0, 0.0);
    CParamControl control(&m_Param);
    const int count = control.GetPositionsCount();
    control.SetFineMode(true);
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(count, control.GetPositionsCount());
}

TEST_F(CParamControlTest, DisconnectingForgetsTheWritableParameter)
{
    CParamControl control(&m_Param);
    control.Disconnect();
    control.SetPosition(1.0);
    control.BeginCapture();
    EXPECT_EQ(2.0, m_Param.GetValue());
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ(nullptr, control.GetWritableParam());
    control.EndCapture();

    control.Connect(&m_Param);
    control.SetPosition(1.0);
    EXPECT_EQ(10.0, m_Param.GetValue());
}

} // namespace
