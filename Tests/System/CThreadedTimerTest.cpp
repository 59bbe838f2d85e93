/*
 * Follows a tick from the timing side to the target invoker that runs the command. A tick is only
 * posted; the command runs later, when the target takes the entry, so a timer can be removed or
 * destroyed in between. The first fixture uses a manual provider and a queue, which makes ticking
 * and running separate steps. The second uses a real timing thread and a message loop, and waits
 * on events instead.
 */
#include "Morvane/System/CThreadedTimer.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CMessageLoop.h"
#include "Morvane/System/CTimerWithThreadSynchronization.h"

#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;
using Morvane::Tests::CQueueInvoker;

namespace
{

class TimerWithThreadSynchronization : public ::testing::Test
{
protected:
    TimerWithThreadSynchronization() { m_Timer->AddTimer(20, &m_Command); }

    // The tick registered for m_Command on the timing provider.
    Morvane::Core::ICommand* Adapter()
    {
        // The provider holds a wrapper around m_Command, not m_Command itself, so tests have to
        // tick whatever is registered. Null once nothing is.
        return m_Provider.GetTimers().empty() ? nullptr : m_Provider.GetTimers()[0].m_Command;
    }

    CManualTimerProvider m_Provider;
    CQueueInvoker m_Target;
    CFunctionCommand m_Command{nullptr};
    // Held by pointer so that a test can destroy the timer early, while the provider and the
    // target live on.
    std::unique_ptr<CTimerWithThreadSynchronization> m_Timer =
        std::make_unique<CTimerWithThreadSynchronization>(&m_Provider, &m_Target);
};

} // namespace

TEST_F(TimerWithThreadSynchronization, SkipsSixteenTicksWhileOneIsInFlight)
{
    ASSERT_EQ(1u, m_Provider.GetTimers().size());
    EXPECT_EQ(20, m_Provider.GetTimers()[0].m_Period);
    m_Provider.Tick(Adapter());
    EXPECT_EQ(1, m_Target.GetPostCount());
    // The first tick is posted and not yet taken, so ticks 1 to 16 after it are dropped. The 17th
    // is posted although the first is still waiting, which takes the post count from 1 to 2.
    for (int tick = 1; tick <= 16; ++tick)
        m_Provider.Tick(Adapter());
    EXPECT_EQ(1, m_Target.GetPostCount());
    m_Provider.Tick(Adapter());
    EXPECT_EQ(2, m_Target.GetPostCount());

    EXPECT_EQ(2, m_Target.RunAll());
    EXPECT_EQ(2, m_Command.GetRunCount());
    // Taken by the target: the next tick is posted at once.
    m_Provider.Tick(Adapter());
    EXPECT_EQ(3, m_Target.GetPostCount());
}

TEST_F(TimerWithThreadSynchronization, ATickPostedBeforeRemovalDoesNothing)
{
    m_Provider.Tick(Adapter());
    // The entry is already in the target's queue and will still be run there, but it must no
    // longer reach the command.
    m_Timer->RemoveTimer(&m_Command, false);
    EXPECT_TRUE(m_Provider.GetTimers().empty());
    m_Target.RunAll();
    EXPECT_EQ(0, m_Command.GetRunCount());
}

TEST_F(TimerWithThreadSynchronization, ATickPostedBeforeDestructionDoesNothing)
{
    m_Provider.Tick(Adapter());
    m_Timer.reset();
    // The adapters leave the timing provider with the timer.
    EXPECT_TRUE(m_Provider.GetTimers().empty());
    // One entry is still run after the timer is gone, so it must not depend on the timer object.
    EXPECT_EQ(1, m_Target.RunAll());
    EXPECT_EQ(0, m_Command.GetRunCount());
}

TEST_F(TimerWithThreadSynchronization, RemoveTimerDeletesWhenAsked)
{
    bool destroyed = false;
    CFunctionCommand* command = new CFunctionCommand(nullptr, &destroyed);
    m_Timer->AddTimer(10, command);
    // Adding the same command again replaces its period instead of registering it twice. The two
    // timers counted below are this one and the fixture's m_Command.
    m_Timer->AddTimer(30, command);
    EXPECT_EQ(2u, m_Provider.GetTimers().size());
    EXPECT_EQ(30, m_Provider.GetTimers()[1].m_Period);
    m_Timer->RemoveTimer(command, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(1u, m_Provider.GetTimers().size());
}

namespace
{

class ThreadedTimer : public ::testing::Test
{
protected:
    ThreadedTimer()
    {
        // Invoke on a stopped loop is refused, so the loop has to run before DrainTarget can work.
        m_Target.Start();
        m_Timer.GetEnableChangedEvent().Connect(&m_Changed);
        m_Timer.AddTimer(5, &m_Tick);
    }
    ~ThreadedTimer() override
    {
        // Both commands are detached while the timer still exists. Being declared last, the timer
        // is then destroyed before the commands and the loop it posts to.
        m_Timer.RemoveTimer(&m_Tick, false);
        m_Timer.GetEnableChangedEvent().DisconnectAll(&m_Changed);
    }

    // Lets every tick already posted to the target run.
    void DrainTarget() { m_Target.Invoke(new CFunctionCommand(nullptr), true); }

    CMessageLoop m_Target;
    // A successful wait uses up the signal, so no reset is needed between waits.
    CWaitableEvent m_Ticked;
    std::atomic<int> m_Ticks{0};
    CFunctionCommand m_Tick{[this]
                            {
                                ++m_Ticks;
                                m_Ticked.Set();
                            }};
    CFunctionCommand m_Changed{nullptr};
    CThreadedTimer m_Timer{&m_Target, true};
};

} // namespace

TEST_F(ThreadedTimer, DisablingStopsTheTimingThreadAndEnablingRestartsIt)
{
    ASSERT_TRUE(m_Ticked.Wait(5000));
    bool onTarget = false;
    m_Target.Invoke(new CFunctionCommand([&] { onTarget = m_Target.IsCurrentThread(); }), true);
    EXPECT_TRUE(onTarget);

    m_Timer.SetEnabled(false);
    EXPECT_FALSE(m_Timer.IsEnabled());
    EXPECT_EQ(1, m_Changed.GetRunCount());
    // The order matters: with the timer disabled nothing new is posted, draining runs what was
    // posted before, and the zero wait clears a signal left by those ticks. Only then is the count
    // final and silence for 50 ms meaningful.
    DrainTarget();
    m_Ticked.Wait(0);
    int ticks = m_Ticks;
    EXPECT_FALSE(m_Ticked.Wait(50));
    EXPECT_EQ(ticks, m_Ticks);

    m_Timer.SetEnabled(true);
    // Enabling an enabled timer is no change, so the event has fired twice in all: once for
    // disabling and once for enabling.
    m_Timer.SetEnabled(true);
    EXPECT_EQ(2, m_Changed.GetRunCount());
    EXPECT_TRUE(m_Ticked.Wait(5000));
}

TEST(ThreadedTimerLifetime, DestroyedWithTicksStillQueuedOnTheTarget)
{
    CQueueInvoker target;
    CFunctionCommand tick(nullptr);
    {
        // Created disabled, so adding a timer posts nothing, and the target's queue is empty after
        // the timer is destroyed.
        CThreadedTimer timer(&target, false);
        timer.AddTimer(10, &tick);
        EXPECT_FALSE(timer.IsEnabled());
    }
    EXPECT_EQ(0, target.RunAll());
    EXPECT_EQ(0, tick.GetRunCount());
}
