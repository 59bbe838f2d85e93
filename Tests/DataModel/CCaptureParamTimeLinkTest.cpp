/*
 * Drives a link that moves a target parameter towards its source over a set time, using a clock
 * and a timer that the tests advance by hand. A source change starts a glide, and each tick then
 * writes the target from the time elapsed, out of 250 ms by default, until it arrives. Gestures
 * pass from source to target, but an end that comes during a glide is held back until arrival.
 * Expected values within a glide follow from elapsed time over duration, so the clock has to move
 * before the timers fire.
 */
#include "Morvane/DataModel/CCaptureParamTimeLink.h"

#include "LinkTestSupport.h"
#include "Support/CTestClock.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;
using LinkTest::CParamRecorder;
using Morvane::Tests::CTestClock;

namespace
{

// A source and a target in the range 0 to 1, both at 0, glided by an enabled link. Tick moves the
// clock and runs the link's timer.
class ParamTimeLinkTest : public ::testing::Test
{
protected:
    ParamTimeLinkTest()
    {
        Configure(m_Source, 0, 1, 0);
        Configure(m_Target, 0, 1, 0);
        m_Link.SetEnabled(true);
    }

    void Tick(int milliseconds = 50)
    {
        // The link measures time when the timer fires; ticking first would leave each value one
        // step behind.
        m_Clock.Advance(milliseconds);
        m_Timers.TickAll();
    }

    CTestClock m_Clock;
    Morvane::Tests::CManualTimerProvider m_Timers;
    CCaptureParam m_Source;
    CCaptureParam m_Target;
    CParamRecorder m_TargetRecorder{m_Target};
    // Declared last so that it is destroyed first, while the timers and both parameters it was
    // given still exist.
    CCaptureParamTimeLink m_Link{&m_Timers, &m_Source, &m_Target};
};

TEST_F(ParamTimeLinkTest, GlidesLinearlyAndArrivesExactlyAtTheFirstTickAfterTheDuration)
{
    ASSERT_EQ(m_Timers.GetTimers().size(), 1u);
    EXPECT_EQ(m_Timers.GetTimers()[0].m_Period, 50);
    m_Source.SetValue(1);
    EXPECT_EQ(m_Target.GetValue(), 0);
    for (int i = 0; i < 5; ++i)
        Tick();
    // One tick past arrival: the recorder must still hold five values, so a finished glide writes
    // nothing more.
    Tick();
    ASSERT_EQ(m_TargetRecorder.m_Values.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(m_TargetRecorder.m_Values[i], 0.2 * (i + 1));
    EXPECT_EQ(m_TargetRecorder.m_Values[4], 1.0);
    EXPECT_FALSE(m_Link.IsTransitionRunning());
}

TEST_F(ParamTimeLinkTest, ProgressFollowsTheClockNotTheTicks)
{
    m_Source.SetValue(1);
    Tick(100);
    EXPECT_DOUBLE_EQ(m_Target.GetValue(), 0.4);
    // 249 of 250 ms have passed, so the target is at 249 / 250 = 0.996; the next tick, at 259 ms,
    // stops at 1 without overshooting.
    Tick(149);
    EXPECT_DOUBLE_EQ(m_Target.GetValue(), 0.996);
    Tick(10);
    EXPECT_EQ(m_Target.GetValue(), 1);
}

TEST_F(ParamTimeLinkTest, ADurationOfZeroOrLessJumps)
{
    for (int duration : {0, -5})
    {
        m_Link.SetDuration(duration);
        m_Source.SetValue(duration == 0 ? 1 : 0.5);
        EXPECT_EQ(m_Target.GetValue(), m_Source.GetValue()) << duration;
        EXPECT_FALSE(m_Link.IsTransitionRunning());
    }
}

TEST_F(ParamTimeLinkTest, ADurationOfZeroFinishesARunningGlideUnlessPaused)
{
    m_Source.SetValue(1);
    Tick();
    m_Link.Pause(true);
    m_Link.SetDuration(0);
    EXPECT_DOUBLE_EQ(m_Target.GetValue(), 0.2);
    // Restored before resuming, so that a glide is running again when the duration next drops to
    // 0.
    m_Link.SetDuration(250);
    m_Link.Pause(false); // resuming restarts the glide from 0.2
    m_Link.SetDuration(0);
    EXPECT_EQ(m_Target.GetValue(), 1);
}

TEST_F(ParamTimeLinkTest, ASourceChangeRestartsFromTheTargetWithTheFullDuration)
{
    m_Source.SetValue(1);
    Tick();
    Tick();
    m_Source.SetValue(0);
    Tick();
    // 50 of the new 250 ms have passed: 0.4 * (1 - 0.2) = 0.32.
    EXPECT_DOUBLE_EQ(m_Target.GetValue(), 0.32); // 0.4 on the way back to 0
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(m_Target.GetValue(), 0);
}

TEST_F(ParamTimeLinkTest, AGestureEndedDuringAGlideEndsWhenTheGlideArrives)
{
    m_Source.BeginCapture();
    m_Source.SetValue(1);
    m_Source.EndCapture();
    EXPECT_TRUE(m_Target.IsCaptured());
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_TRUE(m_Target.IsCaptured());
    Tick();
    EXPECT_FALSE(m_Target.IsCaptured());
    EXPECT_EQ(m_TargetRecorder.m_Events.back(), "end");
}

TEST_F(ParamTimeLinkTest, ASourceEqualToTheTargetReleasesAPendingEndAtOnce)
{
    m_Source.BeginCapture();
    m_Source.SetValue(1);
    Tick();
    m_Source.EndCapture();
    // After one tick the target stands at 50 / 250 = 0.2, so this set leaves no distance to glide
    // and the held-back end goes out without another tick.
    m_Source.SetValue(0.2);
    EXPECT_FALSE(m_Target.IsCaptured());
    EXPECT_FALSE(m_Link.IsTransitionRunning());
}

// A target that clamps never takes the end value: the glide still ends, and so does the gesture.
TEST_F(ParamTimeLinkTest, AGlideIntoAClampingTargetEndsWithItsGesture)
{
    m_Target.GetInfo().SetMax(0.5);
    m_Source.BeginCapture();
    m_Source.SetValue(1);
    m_Source.EndCapture();
    // The third tick asks for 0.6 and gets 0.5. Waiting for the target to equal the source would
    // never finish here.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(m_Target.GetValue(), 0.5);
    EXPECT_FALSE(m_Link.IsTransitionRunning());
    EXPECT_FALSE(m_Target.IsCaptured());
}

TEST_F(ParamTimeLinkTest, DisablingOrPausingLetsARunningGlideArrive)
{
    for (bool pause : {false, true})
    {
        m_Link.SetEnabled(true);
        m_Link.Pause(false);
        // The goals alternate because the second pass starts with the target at 1, where the first
        // left it.
        const double goal = pause ? 0 : 1;
        m_Source.SetValue(goal);
        Tick();
        if (pause)
            m_Link.Pause(true);
        else
            m_Link.SetEnabled(false);
        for (int i = 0; i < 5; ++i)
            Tick();
        EXPECT_EQ(m_Target.GetValue(), goal) << pause;
    }
}

TEST(ParamTimeLink, MovesNothingWithoutBothEnds)
{
    CTestClock clock;
    Morvane::Tests::CManualTimerProvider timers;
    CCaptureParam source;
    CCaptureParam target;
    Configure(source, 0, 1, 0);
    // 0.5 differs from both the source's start and its new value, so a write by either link would
    // show.
    Configure(target, 0, 1, 0.5);
    CCaptureParamTimeLink withoutSource(&timers, nullptr, &target);
    CCaptureParamTimeLink withoutTarget(&timers, &source, nullptr);
    withoutSource.SetEnabled(true);
    withoutTarget.SetEnabled(true);
    source.SetValue(1);
    clock.Advance(300);
    timers.TickAll();
    EXPECT_EQ(target.GetValue(), 0.5);
    EXPECT_FALSE(withoutSource.IsTransitionRunning());
    EXPECT_FALSE(withoutTarget.IsTransitionRunning());
}

TEST(ParamTimeLink, KeepsItsTickRegisteredForItsLifeWithAPeriodOfAtLeastOneMillisecond)
{
    Morvane::Tests::CManualTimerProvider timers;
    auto link = std::make_unique<CCaptureParamTimeLink>(&timers);
    ASSERT_EQ(timers.GetTimers().size(), 1u);
    // Periods are looked up by this pointer, so the same command has to stay registered through
    // the changes.
    Morvane::Core::ICommand* tick = timers.GetTimers()[0].m_Command;
    link->SetRefreshTime(0);
    EXPECT_EQ(timers.GetPeriod(tick), 1);
    link->SetRefreshTime(-20);
    EXPECT_EQ(timers.GetPeriod(tick), 1);
    link->SetRefreshTime(20);
    EXPECT_EQ(timers.GetPeriod(tick), 20);
    EXPECT_EQ(link->GetRefreshTime(), 20);
    link.reset();
    EXPECT_TRUE(timers.GetTimers().empty());
}

} // namespace
