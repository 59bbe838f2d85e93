/*
 * Checks a recorder that samples a curve at each timer tick and offers the samples as a surface
 * over time and the curve's X axis. Its information is built from the source curve: time becomes
 * X, while the curve's X and Y become Y and Z and follow later changes. Time runs in seconds, by
 * default from -10 up to 0 for the newest sample, and before the first sample the surface reads as
 * the curve's default. Changing the source, disconnecting or setting the duration resets the
 * history and fires, which one test contrasts with the curve recorder.
 */
#include "Morvane/DataModel/CCaptureSurfaceFromCurveOverTime.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"

#include "FunctionTestDoubles.h"
#include "Support/CTestClock.h"
#include "Support/ManualTimerProvider.h"
#include "Support/TRecorder.h"

#include <gtest/gtest.h>

using Morvane::DataModel::Objects::CCaptureCurve;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using Morvane::DataModel::Objects::CCurveFromParamOverTime;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CManualTimerProvider;
using Morvane::Tests::CTestClock;
using Morvane::Tests::TRecorder;

namespace
{

class CCaptureSurfaceFromCurveOverTimeTest : public ::testing::Test
{
protected:
    CCaptureSurfaceFromCurveOverTimeTest()
    {
        m_Curve.GetInfo().SetXInfo(CParamInfo(Real, 20.0, 20000.0, 1000.0, "frequency", "Hz", nullptr));
        m_Curve.GetInfo().SetYInfo(CParamInfo(Real, -24.0, 24.0, 3.0, "gain", "dB", nullptr));
        m_Recorder.SetSource(&m_Curve);
        // Setting the source has already fired a reset; clearing here lets the tests count from
        // zero.
        m_Events.Clear();
    }

    void SampleAfter(int ms)
    {
        m_Clock.Advance(ms);
        m_Timers.TickAll();
    }

    CTestClock m_Clock;
    CManualTimerProvider m_Timers;
    CCaptureCurve m_Curve{new FunctionTest::CLineFunction(2.0)};
    CCaptureSurfaceFromCurveOverTime m_Recorder{nullptr, &m_Timers};
    TRecorder<CCaptureSurfaceFromCurveOverTime> m_Events{m_Recorder};
};

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, ItsAxesAreTimeThenTheCurvesAxes)
{
    const auto& info = m_Recorder.GetInfo();
    EXPECT_STREQ("time", info.GetXInfo().GetName());
    EXPECT_STREQ("frequency", info.GetYInfo().GetName());
    EXPECT_STREQ("gain", info.GetZInfo().GetName());
    EXPECT_EQ(100, m_Recorder.GetRefreshTime());

    m_Curve.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "position", nullptr, nullptr));
    EXPECT_STREQ("position", info.GetYInfo().GetName());
    EXPECT_STREQ("time", info.GetXInfo().GetName());
    EXPECT_EQ(-10.0, info.GetXInfo().GetMin());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, KeepsItsOwnCopyOfEachSampledCurve)
{
    // Before any sample the history is the curve's default value.
    EXPECT_EQ(3.0, m_Recorder.GetValue().GetValue(0.0, 5.0));

    SampleAfter(100);
    // The line now has slope 4, but the last sample keeps 2 * 5 = 10 until the next tick takes 4 *
    // 5 = 20.
    m_Curve.SetValue(FunctionTest::CLineFunction(4.0));
    EXPECT_EQ(10.0, m_Recorder.GetValue().GetValue(0.0, 5.0));
    SampleAfter(100);
    EXPECT_EQ(20.0, m_Recorder.GetValue().GetValue(0.0, 5.0));
    // One sample back, 100 ms = 0.1 s. The number -0.1 has no exact double, hence the tolerance.
    EXPECT_NEAR(10.0, m_Recorder.GetValue().GetValue(-0.1, 5.0), 1e-4);
    // One event per sample; changing the curve itself fires nothing here.
    EXPECT_EQ(2, m_Events.CountOf("="));
}

// The surface recorder announces every reset of its history; the curve recorder only its samples.
TEST_F(CCaptureSurfaceFromCurveOverTimeTest, ResetsFireValueChangedUnlikeTheCurveRecorder)
{
    CCaptureParam param;
    CCurveFromParamOverTime curveRecorder(&param, &m_Timers);
    TRecorder<CCurveFromParamOverTime> curveEvents(curveRecorder);
    CCaptureCurve other;

    m_Recorder.SetSource(&other);
    EXPECT_EQ(1, m_Events.CountOf("="));
    // Also needed because other is destroyed before the fixture's recorder.
    m_Recorder.Disconnect();
    EXPECT_EQ(2, m_Events.CountOf("="));
    m_Recorder.SetDuration(5000);
    EXPECT_EQ(3, m_Events.CountOf("="));
    EXPECT_EQ(0.0, m_Recorder.GetValue().GetValue(-1.0, 1.0));

    // Null first, so that setting param again is a real change of source.
    curveRecorder.SetSource(nullptr);
    curveRecorder.SetSource(&param);
    curveRecorder.Disconnect();
    curveRecorder.SetDuration(5000);
    EXPECT_TRUE(curveEvents.m_Events.empty());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, ADisconnectedRecorderIgnoresItsOldSource)
{
    m_Recorder.SetSource(nullptr);
    // Drops the reset event of the line above, so anything recorded later would come from the old
    // source or a tick.
    m_Events.Clear();
    m_Curve.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.5, "level", nullptr, nullptr));
    SampleAfter(100);
    EXPECT_STREQ("gain", m_Recorder.GetInfo().GetZInfo().GetName());
    EXPECT_TRUE(m_Events.m_Events.empty());
}

} // namespace
