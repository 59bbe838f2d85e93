/*
 * Checks a recorder that samples a parameter on a timer and keeps the last seconds as a curve over
 * time. The fixture joins a manual timer provider and a test clock to the recorder, so a sample
 * happens when a test moves the clock and runs the registered tick. The tests then read the stored
 * points, the axes of the recorder's information and the events it fired. Refresh time and
 * duration together set the ring size.
 */
#include "Morvane/DataModel/CCurveFromParamOverTime.h"

#include "LinkTestSupport.h"
#include "Support/CTestClock.h"
#include "Support/ManualTimerProvider.h"
#include "Support/TRecorder.h"

#include <gtest/gtest.h>

#include <climits>

using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CCurveFromParamOverTime;
using Morvane::DataModel::Objects::CRecorderClock;
using Morvane::Math::CSweptValues;
using Morvane::Tests::CManualTimerProvider;
using Morvane::Tests::CTestClock;
using Morvane::Tests::TRecorder;

namespace
{

class CCurveFromParamOverTimeTest : public ::testing::Test
{
protected:
    CCurveFromParamOverTimeTest() { LinkTest::Configure(m_Param, 0.0, 10.0, 1.0); }

    // The reference cast throws std::bad_cast if the recorder's value is some other curve class,
    // so a wrong type fails the test instead of being misread.
    const CSweptValues& History() const { return dynamic_cast<const CSweptValues&>(m_Recorder.GetValue()); }
    // Looked up at each use because SetRefreshTime replaces the registration; at(0) throws when no
    // timer is registered.
    Morvane::Core::ICommand* Tick() const { return m_Timers.GetTimers().at(0).m_Command; }
    // Advances the clock, then ticks.
    void SampleAfter(int ms)
    {
        // Tick passes no time, so the clock has to move first for the sample to land at the new
        // instant.
        m_Clock.Advance(ms);
        m_Timers.Tick(Tick());
    }

    CTestClock m_Clock;
    CManualTimerProvider m_Timers;
    CCaptureParam m_Param;
    // Declared after the parameter and the timer provider it points to, so it is destroyed before
    // them.
    CCurveFromParamOverTime m_Recorder{&m_Param, &m_Timers};
    TRecorder<CCurveFromParamOverTime> m_Events{m_Recorder};
};

TEST_F(CCurveFromParamOverTimeTest, DefaultsToTenSecondsAtFiftyMilliseconds)
{
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(50, m_Timers.GetTimers()[0].m_Period);
    EXPECT_EQ(50, m_Recorder.GetRefreshTime());
    EXPECT_EQ(10000, m_Recorder.GetDuration());
    // 200 points, in a ring rounded up to a power of two.
    EXPECT_EQ(256, History().GetRingSize());

    const auto& time = m_Recorder.GetInfo().GetXInfo();
    EXPECT_STREQ("time", time.GetName());
    EXPECT_STREQ("s", time.GetUnit());
    EXPECT_EQ(-10.0, time.GetMin());
    EXPECT_EQ(0.0, time.GetMax());
    EXPECT_TRUE(m_Events.m_Events.empty());
}

TEST_F(CCurveFromParamOverTimeTest, APeriodBelowTwoMillisecondsCountsAsOne)
{
    struct Case
    {
        int m_Ms;
        int m_Registered;
        int m_RefreshTime;
        int m_RingSize;
    };
    // The points are the default duration divided by the period, rounded up to a power of two:
    // 10000 / 1 gives 16384, 10000 / 2 = 5000 gives 8192, and 10000 / 100 = 100 gives 128.
    const Case cases[] = {
        {0, 1, 1, 16384}, {1, 1, 1, 16384}, {-20, 1, 1, 16384}, {2, 2, 2, 8192}, {100, 100, 100, 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Ms);
        const int removes = m_Timers.GetRemoveCount();
        const int adds = m_Timers.GetAddCount();
        m_Recorder.SetRefreshTime(c.m_Ms);
        // The previous tick is removed and one new registration takes its place.
        ASSERT_EQ(1u, m_Timers.GetTimers().size());
        EXPECT_EQ(removes + 1, m_Timers.GetRemoveCount());
        EXPECT_EQ(adds + 1, m_Timers.GetAddCount());
        EXPECT_EQ(c.m_Registered, m_Timers.GetTimers()[0].m_Period);
        EXPECT_EQ(c.m_RefreshTime, m_Recorder.GetRefreshTime());
        EXPECT_EQ(c.m_RingSize, History().GetRingSize());
    }
}

TEST_F(CCurveFromParamOverTimeTest, DurationsGoThroughSinglePrecisionAndStayBounded)
{
    struct Case
    {
        int m_Ms;
        float m_Seconds;
        int m_Duration;
        int m_RingSize;
    };
    // 1234 ms is 1.23399996 s in single precision; the cap keeps a huge duration from a huge ring, and
    // the longest duration still reads back as an int.
    const Case cases[] = {
        {5000, 5.0f, 5000, 128},
        {1234, 1.234f, 1233, 32},
        {0, 0.001f, 1, 1},
        {-3000, 0.001f, 1, 1},
        {INT_MAX, 2147483.647f, INT_MAX, static_cast<int>(CRecorderClock::kMaxPointsCount)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Ms);
        // At 50 ms, 5000 ms makes 100 points and a ring of 128, and 1233 ms makes about 25 and a
        // ring of 32. INT_MAX runs at 1 ms to ask for far more points than the cap allows.
        m_Recorder.SetRefreshTime(c.m_Ms == INT_MAX ? 1 : 50);
        m_Recorder.SetDuration(c.m_Ms);
        EXPECT_EQ(c.m_Duration, m_Recorder.GetDuration());
        EXPECT_EQ(c.m_RingSize, History().GetRingSize());
        EXPECT_EQ(-c.m_Seconds, m_Recorder.GetInfo().GetXInfo().GetMin());
    }
    EXPECT_TRUE(m_Events.m_Events.empty());
}

TEST_F(CCurveFromParamOverTimeTest, EachTickAddsTheValueAtTheElapsedTime)
{
    SampleAfter(100);
    m_Param.SetValue(3.0);
    SampleAfter(50);

    EXPECT_EQ((std::vector<std::string>{"=", "="}), m_Events.m_Events);
    EXPECT_EQ(2, History().GetPointsCount());
    EXPECT_DOUBLE_EQ(3.0, History().GetValue(0.0));
    // The points are 1.0 and 3.0, 50 ms apart, so 25 ms before the newest one interpolation gives
    // 2.0.
    EXPECT_NEAR(2.0, History().GetValue(-0.025), 1e-5);
}

TEST_F(CCurveFromParamOverTimeTest, APauseLeavesAGapOnTheSameTimeBase)
{
    SampleAfter(50);
    m_Recorder.SetPaused(true);
    EXPECT_TRUE(m_Recorder.IsPaused());
    // The tick still runs while paused but adds no point and fires no event; the 950 ms count all
    // the same.
    SampleAfter(950);
    EXPECT_EQ(1, History().GetPointsCount());
    EXPECT_EQ(1u, m_Events.m_Events.size());

    m_Recorder.SetPaused(false);
    m_Param.SetValue(3.0);
    SampleAfter(50);
    // One second lies between the two points: halfway back the values meet halfway.
    EXPECT_EQ(2, History().GetPointsCount());
    EXPECT_NEAR(2.0, History().GetValue(-0.5), 1e-5);
}

TEST_F(CCurveFromParamOverTimeTest, TheValueAxisFollowsTheParameterAtOnce)
{
    m_Param.GetInfo().SetUnit("dB");
    m_Param.GetInfo().SetMin(-60.0);
    m_Param.GetInfo().SetDefault(-6.0);

    const auto& axis = m_Recorder.GetInfo().GetYInfo();
    EXPECT_STREQ("dB", axis.GetUnit());
    EXPECT_EQ(-60.0, axis.GetMin());
    // Where there is no sample the history gives the parameter's default.
    EXPECT_EQ(-6.0, History().GetValue(-1.0));
}

TEST_F(CCurveFromParamOverTimeTest, WithoutASourceTicksDoNothing)
{
    CCaptureParam other;
    // Passing through a second source shows that both it and the first are let go: later unit
    // changes in either must not reach the value axis.
    m_Recorder.SetSource(&other);
    m_Recorder.SetSource(nullptr);
    m_Param.GetInfo().SetUnit("Hz");
    other.GetInfo().SetUnit("Hz");
    SampleAfter(50);

    EXPECT_EQ(nullptr, m_Recorder.GetInfo().GetYInfo().GetUnit());
    EXPECT_EQ(0, History().GetPointsCount());
    EXPECT_EQ(0.0, History().GetValue(0.0));
    EXPECT_TRUE(m_Events.m_Events.empty());
}

TEST(CCurveFromParamOverTimeLifetimeTest, TheTickIsRemovedAndDeletedWithTheRecorder)
{
    CManualTimerProvider timers;
    {
        CCurveFromParamOverTime recorder(nullptr, &timers);
        // The timer is registered at construction even though the source is null.
        EXPECT_EQ(1u, timers.GetTimers().size());
    }
    EXPECT_TRUE(timers.GetTimers().empty());
}

} // namespace
