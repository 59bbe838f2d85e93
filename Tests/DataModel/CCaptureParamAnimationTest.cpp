/*
 * Drives an animator with a hand-moved clock and hand-fired timers, so a glide advances only when
 * a test calls Tick. The animator holds the goal while the parameter holds the current position,
 * and the recorder lists the values the parameter passes through. Goals reach the parameter step
 * by step, or at once when the animator is disabled, and the parameter's own changes come back as
 * the new goal. Tests set up what must precede the link and then call Connect themselves.
 */
#include "Morvane/DataModel/CCaptureParamAnimation.h"

#include "LinkTestSupport.h"
#include "Support/CTestClock.h"
#include "Support/FakeMetadata.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;
using LinkTest::CParamRecorder;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestClock;

namespace
{

// An animator connected to a parameter at 0 in the range 0 to 1.
class ParamAnimationTest : public ::testing::Test
{
protected:
    ParamAnimationTest() { Configure(m_Param, 0, 1, 0); }
    // The command is the last member and is destroyed first, so it leaves the animator's event
    // here.
    ~ParamAnimationTest() override { m_Animation.GetValueChangedEvent().DisconnectAll(&m_GoalChanged); }

    void Connect()
    {
        m_Animation.Connect(&m_Param);
        m_Animation.GetValueChangedEvent().Connect(&m_GoalChanged);
    }

    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            // The clock moves before the timers fire, so each callback sees 50 more on the clock,
            // which matches the default refresh time.
            m_Clock.Advance(50);
            m_Timers.TickAll();
        }
    }

    CTestClock m_Clock;
    Morvane::Tests::CManualTimerProvider m_Timers;
    CCaptureParam m_Param;
    CParamRecorder m_ParamRecorder{m_Param};
    CCaptureParamAnimation m_Animation{&m_Timers};
    CFunctionCommand m_GoalChanged{nullptr};
};

TEST_F(ParamAnimationTest, GlidesTheParameterToTheGoal)
{
    Connect();
    m_Animation.SetValue(1);
    // Setting the goal moves nothing yet; the first step comes with the first tick.
    EXPECT_EQ(m_Param.GetValue(), 0);
    EXPECT_EQ(m_Animation.GetValue(), 1);
    Tick(4);
    ASSERT_EQ(m_ParamRecorder.m_Values.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(m_ParamRecorder.m_Values[i], 0.2 * (i + 1));
    // A duration of 250 at 50 per tick makes five steps of 0.2. The fifth lands exactly on 1, and
    // the sixth tick must add no value.
    Tick(2);
    EXPECT_EQ(m_Param.GetValue(), 1);
    EXPECT_EQ(m_ParamRecorder.m_Values.size(), 5u);
    EXPECT_EQ(m_Animation.GetValue(), 1);
}

TEST_F(ParamAnimationTest, ADisabledAnimatorSetsTheParameterAtOnce)
{
    Connect();
    m_Animation.SetEnabled(false);
    m_Animation.SetValue(0.7);
    EXPECT_EQ(m_Param.GetValue(), 0.7);
    EXPECT_EQ(m_Animation.GetValue(), 0.7);
}

TEST_F(ParamAnimationTest, TakesTheParametersOwnChangesAsTheGoalWithoutAGlide)
{
    Connect();
    m_Param.SetValue(0.4);
    EXPECT_EQ(m_Animation.GetValue(), 0.4);
    EXPECT_EQ(m_GoalChanged.GetRunCount(), 1);
    // One tick more than a full glide takes; the record still holds only the parameter's own
    // write.
    Tick(6);
    EXPECT_EQ(m_ParamRecorder.m_Values, std::vector<double>{0.4});
}

TEST_F(ParamAnimationTest, TheSameGoalFiresOnce)
{
    Connect();
    m_Animation.SetValue(0.5);
    m_Animation.SetValue(0.5);
    EXPECT_EQ(m_GoalChanged.GetRunCount(), 1);
}

TEST_F(ParamAnimationTest, FollowsTheParametersInformationKeepingItsOwnMetadata)
{
    m_Param.GetInfo().SetUnit("Hz");
    const Morvane::Tests::CFakeMetadata own(7);
    m_Animation.GetInfo().SetMetadata(&own);
    Connect();
    EXPECT_STREQ(m_Animation.GetInfo().GetUnit(), "Hz");
    // A later change of the parameter's information also comes through, and must not overwrite the
    // tag 7 set before connecting.
    m_Param.GetInfo().SetMax(20);
    EXPECT_EQ(m_Animation.GetInfo().GetMax(), 20);
    EXPECT_EQ(Morvane::Tests::MetadataTag(m_Animation.GetInfo().GetMetadata()), 7);
}

TEST_F(ParamAnimationTest, ADurationSetWhileDisabledIsUsedOnceEnabled)
{
    Connect();
    m_Animation.SetEnabled(false);
    m_Animation.SetDuration(100);
    EXPECT_EQ(m_Animation.GetDuration(), 100);
    m_Animation.SetValue(0.5);
    EXPECT_EQ(m_Param.GetValue(), 0.5);

    m_Animation.SetEnabled(true);
    m_Animation.SetValue(1);
    Tick();
    // A duration of 100 is two ticks, so the first one covers half the way from 0.5 to 1.
    EXPECT_DOUBLE_EQ(m_Param.GetValue(), 0.75);
    Tick();
    EXPECT_EQ(m_Param.GetValue(), 1);
}

TEST_F(ParamAnimationTest, ForwardsGesturesAndEndsThemWhenDisconnected)
{
    Connect();
    m_Animation.BeginCapture();
    EXPECT_TRUE(m_Param.IsCaptured());
    m_Animation.SetValue(1);
    m_Animation.EndCapture();
    // The glide is still running, so the end of the gesture is held back until the goal is
    // reached.
    EXPECT_TRUE(m_Param.IsCaptured());
    Tick(5);
    EXPECT_FALSE(m_Param.IsCaptured());

    m_Animation.BeginCapture();
    m_Animation.Disconnect();
    // Here no glide is running; disconnecting itself closes the open gesture.
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ(m_Animation.GetParam(), nullptr);
    m_Param.SetValue(0.3);
    EXPECT_EQ(m_Animation.GetValue(), 1);
}

TEST(ParamAnimation, StartsAsAPlainValueAndPassesItsTimingOn)
{
    Morvane::Tests::CManualTimerProvider timers;
    CCaptureParamAnimation animation(&timers);
    EXPECT_TRUE(animation.IsEnabled());
    EXPECT_EQ(animation.GetDuration(), 250);
    EXPECT_EQ(animation.GetRefreshTime(), 50);
    animation.SetValue(3);
    EXPECT_EQ(animation.GetValue(), 3);
    animation.SetRefreshTime(10);
    // The timer exists and takes the new period although no parameter was ever connected.
    ASSERT_EQ(timers.GetTimers().size(), 1u);
    EXPECT_EQ(timers.GetTimers()[0].m_Period, 10);
}

} // namespace
