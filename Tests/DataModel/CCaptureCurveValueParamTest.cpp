/*
 * Tests parameters whose value is computed from other objects: a curve read at one position, or a
 * surface read at two. Changes of any input are passed on as a change of the result, and gestures
 * on several inputs are merged into one. Inputs can be replaced or removed at any time, and the
 * default of the value axis stands in while one is missing. The expected numbers follow from the
 * functions used: slope times position for the line, 10 * x + y for the plane.
 */
#include "Morvane/DataModel/CCaptureCurveValueParam.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CCaptureSurfaceValueParam.h"

#include "FunctionTestDoubles.h"
#include "LinkTestSupport.h"
#include "Support/TRecorder.h"

#include <gtest/gtest.h>

using Morvane::DataModel::Objects::CCaptureCurve;
using Morvane::DataModel::Objects::CCaptureCurveValueParam;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CCaptureSurface;
using Morvane::DataModel::Objects::CCaptureSurfaceValueParam;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::TRecorder;

namespace
{

using CValueParamRecorder = TRecorder<Morvane::DataModel::Objects::CCaptureValueParamBase>;

class CCaptureCurveValueParamTest : public ::testing::Test
{
protected:
    CCaptureCurveValueParamTest()
    {
        LinkTest::Configure(m_Position, 0.0, 1.0, 0.25);
        m_Curve.GetInfo().SetYInfo(CParamInfo(Real, -2.0, 2.0, 0.75, "gain", "dB", nullptr));
    }

    CCaptureCurve m_Curve{new FunctionTest::CLineFunction(2.0)};
    CCaptureParam m_Position;
    CCaptureCurveValueParam m_Param;
    // Declared after the parameter it records, so it is destroyed first.
    CValueParamRecorder m_Events{m_Param};
};

TEST_F(CCaptureCurveValueParamTest, ReadsTheCurveAtThePosition)
{
    EXPECT_EQ(0.0, m_Param.GetValue());
    m_Param.SetCurve(&m_Curve);
    m_Param.SetPosition(&m_Position);
    // The line has slope 2 and the position is 0.25, which gives 0.5.
    EXPECT_EQ(0.5, m_Param.GetValue());

    m_Position.SetValue(0.5);
    // Only the move to 0.5 is recorded, as 2 * 0.5; attaching the inputs changed the value without
    // an event.
    EXPECT_EQ((std::vector<double>{1.0}), m_Events.m_Values);
    // A new curve is a change as well: 3 * 0.5 gives 1.5.
    m_Curve.SetValue(FunctionTest::CLineFunction(3.0));
    EXPECT_EQ((std::vector<double>{1.0, 1.5}), m_Events.m_Values);
}

// A missing input gives the default of the information, which is the curve's Y axis once a curve was
// attached.
TEST_F(CCaptureCurveValueParamTest, AMissingInputGivesTheDefault)
{
    m_Param.SetCurve(&m_Curve);
    EXPECT_EQ(0.75, m_Param.GetValue());
    m_Param.SetPosition(&m_Position);
    // The information taken from the curve stays after the curve has gone, so its default of 0.75
    // still applies.
    m_Param.SetCurve(nullptr);
    EXPECT_EQ(0.75, m_Param.GetValue());
    EXPECT_TRUE(m_Events.m_Events.empty());

    // A move of the position is reported even though the value stays at the default.
    m_Position.SetValue(0.5);
    EXPECT_EQ((std::vector<double>{0.75}), m_Events.m_Values);
    m_Param.Disconnect();
    // After Disconnect the position is no longer followed, so the count stays at 1.
    m_Position.SetValue(0.75);
    EXPECT_EQ(1u, m_Events.m_Values.size());
}

TEST_F(CCaptureCurveValueParamTest, ItsInformationFollowsTheCurvesValueAxis)
{
    m_Param.SetCurve(&m_Curve);
    EXPECT_STREQ("gain", m_Param.GetInfo().GetName());
    // Works on a copy of the axis and sets it back as a whole, which is what notifies the
    // parameter.
    CParamInfo axis(m_Curve.GetInfo().GetYInfo());
    axis.SetUnit("%");
    m_Curve.GetInfo().SetYInfo(axis);
    EXPECT_STREQ("%", m_Param.GetInfo().GetUnit());
}

TEST_F(CCaptureCurveValueParamTest, OverlappingGesturesOnTheInputsAreOneGesture)
{
    CCaptureCurveValueParam param(&m_Curve, &m_Position);
    CValueParamRecorder events(param);

    m_Position.BeginCapture();
    m_Curve.BeginCapture();
    // The curve's gesture is still open, so the end of this one must not end the merged gesture.
    m_Position.EndCapture();
    EXPECT_TRUE(param.IsCaptured());
    m_Curve.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), events.m_Events);
}

// A detached input can no longer end its gesture, so detaching it ends it.
TEST_F(CCaptureCurveValueParamTest, DetachingACapturedInputEndsItsGesture)
{
    CCaptureCurveValueParam param(&m_Curve, &m_Position);
    CValueParamRecorder events(param);

    m_Position.BeginCapture();
    m_Curve.BeginCapture();
    // Takes the position's gesture out of the merged one; the curve still holds it open.
    param.SetPosition(nullptr);
    EXPECT_TRUE(param.IsCaptured());
    param.SetCurve(nullptr);
    EXPECT_FALSE(param.IsCaptured());
    // The curve ends its own gesture after it was detached, and this must not give a second "end".
    m_Curve.EndCapture();
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), events.m_Events);
}

TEST(CCaptureSurfaceValueParamTest, ReadsTheSurfaceAtBothPositions)
{
    CCaptureSurface surface(new FunctionTest::CPlaneFunction());
    surface.GetInfo().SetZInfo(CParamInfo(Real, 0.0, 100.0, 5.0, "level", nullptr, nullptr));
    CCaptureParam x;
    CCaptureParam y;
    LinkTest::Configure(x, 0.0, 10.0, 1.0);
    LinkTest::Configure(y, 0.0, 10.0, 2.0);

    // The second position is missing, so the value is the Z default of 5 until it is set.
    CCaptureSurfaceValueParam param(&surface, &x);
    CValueParamRecorder events(param);
    EXPECT_EQ(5.0, param.GetValue());
    EXPECT_STREQ("level", param.GetInfo().GetName());
    param.SetPositionY(&y);
    // 10 * 1 + 2.
    EXPECT_EQ(12.0, param.GetValue());
    EXPECT_TRUE(events.m_Events.empty());

    y.SetValue(3.0);
    x.BeginCapture();
    y.BeginCapture();
    surface.BeginCapture();
    // The gestures of all three inputs overlap, so "begin" comes from the first to start and "end"
    // from the last to finish.
    x.EndCapture();
    y.EndCapture();
    surface.EndCapture();
    EXPECT_EQ((std::vector<std::string>{"=13.000000", "begin", "end"}), events.m_Events);
}

// One parameter as both positions: a change is one change, and replacing one of the two positions
// keeps the other listening.
TEST(CCaptureSurfaceValueParamTest, OneParameterAsBothPositionsFiresOnceAndStaysConnected)
{
    CCaptureSurface surface(new FunctionTest::CPlaneFunction());
    CCaptureParam both;
    CCaptureParam other;
    LinkTest::Configure(both, 0.0, 10.0, 1.0);
    LinkTest::Configure(other, 0.0, 10.0, 2.0);
    CCaptureSurfaceValueParam param(&surface, &both, &both);
    CValueParamRecorder events(param);

    both.SetValue(3.0);
    // 10 * 3 + 3, reported once although both positions moved.
    EXPECT_EQ((std::vector<std::string>{"=33.000000"}), events.m_Events);

    events.m_Events.clear();
    param.SetPositionY(&other);
    both.SetValue(4.0);
    other.SetValue(5.0);
    // The shared parameter is now only the x position: 10 * 4 + 2, then 10 * 4 + 5 when the other
    // one moves.
    EXPECT_EQ((std::vector<std::string>{"=42.000000", "=45.000000"}), events.m_Events);

    events.m_Events.clear();
    param.SetPositionY(&both);
    // Removes the shared parameter as x while it remains y. Dropping its listener altogether would
    // lose the next change, 10 * 5 + 6.
    param.SetPositionX(&other);
    both.SetValue(6.0);
    EXPECT_EQ((std::vector<std::string>{"=56.000000"}), events.m_Events);
}

} // namespace
