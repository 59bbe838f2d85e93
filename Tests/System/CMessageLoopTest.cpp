#include "Morvane/System/CMessageLoop.h"
#include "Morvane/Core/TSingletonInstance.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CMutexThreadInvoker.h"

#include "Support/CTestClock.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane;
using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;
using Clock = std::chrono::steady_clock;

namespace
{

// What the loop ran, in order, written from the loop thread and read by the test.
class CRunLog
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};

class MessageLoop : public ::testing::Test
{
protected:
    ~MessageLoop() override { m_Loop.Stop(); }

    // Lets everything queued before it run.
    void Drain() { ASSERT_TRUE(m_Loop.Invoke(new CFunctionCommand(nullptr), true)); }

    CFunctionCommand* Logging(const std::string& name)
    {
        return new CFunctionCommand([this, name] { m_Log.Add(name); });
    }

    CMessageLoop m_Loop;
    CRunLog m_Log;
};

typedef std::vector<std::string> Names;

} // namespace

TEST_F(MessageLoop, PostsRunInOrderAndInvokeReturnsAfterEverythingBeforeIt)
{
    m_Loop.Start();
    EXPECT_FALSE(m_Loop.IsCurrentThread());
    m_Loop.Post(Logging("A"), true);
    m_Loop.Post(Logging("B"), true);
    EXPECT_TRUE(m_Loop.Invoke(Logging("C"), true));
    EXPECT_EQ((Names{"A", "B", "C"}), m_Log.Get());
}

TEST_F(MessageLoop, InvokeOnTheLoopThreadRunsAtOnceBeforeQueuedCommands)
{
    m_Loop.Start();
    bool onLoop = false;
    m_Loop.Invoke(new CFunctionCommand(
                      [&]
                      {
                          onLoop = m_Loop.IsCurrentThread();
                          m_Loop.Post(Logging("posted"), true);
                          m_Loop.Invoke(Logging("invoked"), true);
                          m_Log.Add("outer");
                      }),
                  true);
    Drain();
    EXPECT_TRUE(onLoop);
    EXPECT_EQ((Names{"invoked", "outer", "posted"}), m_Log.Get());
}

namespace
{

// A loop whose timers run on the test clock: only the test moves time, from the loop thread, so what
// the loop finds due at each look at its timers does not depend on how fast the machine runs.
class TimedMessageLoop : public MessageLoop
{
protected:
    // Stopped while the test clock still stands in for the machine's.
    ~TimedMessageLoop() override { m_Loop.Stop(); }

    // Moves the clock by ms on the loop thread right after the loop's next look at its timers, and
    // after the tick of at most one other timer due at that look. A probe timer of period 0 is due at
    // that look, and its tick moves the clock two trips through the queue later: the loop alternates
    // one queued command with one due tick. Loop thread.
    void AdvanceAfterTheNextScan(int ms)
    {
        m_ProbeAdvance = ms;
        m_Loop.AddTimer(0, &m_Probe);
    }

    Tests::CTestClock m_Clock;

private:
    void AdvanceAfterPosts(int posts)
    {
        if (posts == 0)
        {
            m_Clock.Advance(m_ProbeAdvance);
            return;
        }
        m_Loop.Post(new CFunctionCommand([this, posts] { AdvanceAfterPosts(posts - 1); }), true);
    }

    int m_ProbeAdvance = 0;
    CFunctionCommand m_Probe{[this]
                             {
                                 m_Loop.RemoveTimer(&m_Probe, false);
                                 AdvanceAfterPosts(2);
                             }};
};

// Two timers of one period that become due in the same scan: a command that takes three periods runs
// first.
class TwoDueTimers : public TimedMessageLoop
{
protected:
    void AddBoth(std::function<void(CFunctionCommand* self, CFunctionCommand* other)> tick)
    {
        m_First = new CFunctionCommand([this, tick] { tick(m_First, m_Second); });
        m_Second = new CFunctionCommand([this, tick] { tick(m_Second, m_First); });
        m_Timers[0].reset(m_First);
        m_Timers[1].reset(m_Second);
        m_Loop.Post(new CFunctionCommand([this] { m_Clock.Advance(30); }), true);
        m_Loop.AddTimer(10, m_First);
        m_Loop.AddTimer(10, m_Second);
        m_Loop.Start();
    }

    ~TwoDueTimers() override
    {
        m_Loop.Stop();
        m_Loop.RemoveTimer(m_First, false);
        m_Loop.RemoveTimer(m_Second, false);
    }

    CFunctionCommand* m_First = nullptr;
    CFunctionCommand* m_Second = nullptr;
    std::unique_ptr<CFunctionCommand> m_Timers[2];
    CEvent m_Done;
};

} // namespace

TEST_F(TwoDueTimers, QueuedCommandsAndDueTicksAlternate)
{
    std::atomic<int> ticks{0};
    AddBoth(
        [&](CFunctionCommand* self, CFunctionCommand*)
        {
            m_Log.Add("tick");
            m_Loop.RemoveTimer(self, false);
            if (++ticks == 1)
                m_Loop.Post(Logging("command"), true);
            else
                m_Done.Set();
        });
    ASSERT_TRUE(m_Done.Wait(5000));
    EXPECT_EQ((Names{"tick", "command", "tick"}), m_Log.Get());
}

TEST_F(TwoDueTimers, AddingARegisteredTimerRestartsItAndDropsItsDueTick)
{
    std::atomic<int> ticks{0};
    AddBoth(
        [&](CFunctionCommand* self, CFunctionCommand* other)
        {
            m_Log.Add("tick");
            if (++ticks > 1)
                return;
            m_Loop.AddTimer(100000, other);
            m_Loop.RemoveTimer(self, false);
            // A dropped tick would run between these two commands.
            m_Loop.Post(new CFunctionCommand(
                            [this]
                            {
                                m_Log.Add("first");
                                m_Loop.Post(new CFunctionCommand(
                                                [this]
                                                {
                                                    m_Log.Add("second");
                                                    m_Done.Set();
                                                }),
                                            true);
                            }),
                        true);
        });
    ASSERT_TRUE(m_Done.Wait(5000));
    EXPECT_EQ((Names{"tick", "first", "second"}), m_Log.Get());
}

// The first tick takes two and a half periods: the second follows at once, one period after the first
// started, and the third comes a whole period after the second, without making up the missed one.
TEST_F(TimedMessageLoop, TicksComeOnePeriodAfterThePreviousTickStartedWithoutCatchingUp)
{
    m_Loop.Start();
    std::vector<double> starts;
    CEvent done;
    CFunctionCommand tick(
        [&]
        {
            starts.push_back(m_Clock.GetMilliseconds());
            if (starts.size() == 1)
            {
                m_Clock.Advance(250);
            }
            else if (starts.size() == 2)
            {
                // A tick made up or due on the first tick's schedule would come at the next look.
                m_Clock.Advance(99);
                AdvanceAfterTheNextScan(1);
            }
            else
            {
                m_Loop.RemoveTimer(&tick, false);
                done.Set();
            }
        });
    double added = -1;
    m_Loop.Invoke(new CFunctionCommand(
                      [&]
                      {
                          added = m_Clock.GetMilliseconds();
                          m_Loop.AddTimer(100, &tick);
                          m_Clock.Advance(99);
                          AdvanceAfterTheNextScan(1);
                      }),
                  true);
    const bool finished = done.Wait(10000);
    m_Loop.RemoveTimer(&tick, false);
    ASSERT_TRUE(finished) << starts.size() << " ticks";
    ASSERT_EQ(3u, starts.size());
    EXPECT_EQ(100.0, starts[0] - added);
    EXPECT_EQ(250.0, starts[1] - starts[0]);
    EXPECT_EQ(100.0, starts[2] - starts[1]);
}

TEST_F(MessageLoop, RemoveTimerDeletesWhenAskedAndIgnoresNull)
{
    bool destroyed = false;
    m_Loop.RemoveTimer(new CFunctionCommand(nullptr, &destroyed), true);
    EXPECT_TRUE(destroyed);
    m_Loop.RemoveTimer(nullptr, true);

    m_Loop.Start();
    destroyed = false;
    CEvent ticked;
    CFunctionCommand* timer = new CFunctionCommand([&] { ticked.Set(); }, &destroyed);
    m_Loop.AddTimer(1, timer);
    ASSERT_TRUE(ticked.Wait(5000));
    m_Loop.RemoveTimer(timer, true);
    EXPECT_TRUE(destroyed);

    // Removed from its own tick, the command is deleted once the tick has returned.
    destroyed = false;
    CFunctionCommand* self = nullptr;
    self = new CFunctionCommand(
        [&]
        {
            m_Loop.RemoveTimer(self, true);
            EXPECT_FALSE(destroyed);
            ticked.Set();
        },
        &destroyed);
    ticked.Reset();
    m_Loop.AddTimer(1, self);
    ASSERT_TRUE(ticked.Wait(5000));
    Drain();
    EXPECT_TRUE(destroyed);
}

TEST_F(MessageLoop, StopFromTheLoopThreadEndsAfterThatCommandAndKeepsTheQueue)
{
    m_Loop.Start();
    CEvent stopped;
    CEvent laterRan;
    std::atomic<bool> restarted{false};
    std::atomic<bool> ranAfterRestart{false};
    m_Loop.Post(new CFunctionCommand(
                    [&]
                    {
                        m_Loop.Stop();
                        stopped.Set();
                    }),
                true);
    m_Loop.Post(new CFunctionCommand(
                    [&]
                    {
                        ranAfterRestart = restarted.load();
                        laterRan.Set();
                    }),
                true);
    ASSERT_TRUE(stopped.Wait(5000));
    restarted = true;
    m_Loop.Start();
    ASSERT_TRUE(laterRan.Wait(5000));
    EXPECT_TRUE(ranAfterRestart);
}

TEST_F(MessageLoop, StartReturnsWhenTheFirstCommandStopsTheLoopAgain)
{
    // The loop thread usually loses the race with its starter, so the case is tried often enough
    // that a loop ending before its starter looked would be met.
    for (int round = 0; round < 200; ++round)
    {
        m_Loop.Post(new CFunctionCommand([&] { m_Loop.RequestStop(); }), true);
        std::atomic<bool> returned{false};
        std::thread starter(
            [&]
            {
                m_Loop.Start();
                returned = true;
            });
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (!returned && Clock::now() < deadline)
            std::this_thread::yield();
        bool stuck = !returned;
        if (stuck)
        {
            ADD_FAILURE() << "Start did not return in round " << round;
            // A second start runs the loop once more and lets the stuck starter go.
            m_Loop.Start();
        }
        starter.join();
        m_Loop.Stop();
        if (stuck)
            return;
    }
}

TEST_F(MessageLoop, InvokeOnAStoppedLoopIsRefusedAtOnce)
{
    for (int round = 0; round < 2; ++round)
    {
        bool destroyed = false;
        CFunctionCommand* command = new CFunctionCommand(nullptr, &destroyed);
        EXPECT_FALSE(m_Loop.Invoke(command, true));
        EXPECT_TRUE(destroyed);
        m_Loop.Start();
        m_Loop.Stop();
    }
}

TEST_F(MessageLoop, StoppingReleasesAWaitingInvoke)
{
    m_Loop.Start();
    CEvent calling;
    CEvent never;
    // Keeps the loop busy while the other thread queues its Invoke, then stops the loop before that entry
    // runs. The loop shows no queued entry, so the grace lets the caller queue it; one that comes after the
    // stop is refused instead, with the same answer, so the case cannot fail for it.
    m_Loop.Post(new CFunctionCommand(
                    [&]
                    {
                        EXPECT_TRUE(calling.Wait(5000));
                        never.Wait(100);
                        m_Loop.RequestStop();
                    }),
                true);
    bool destroyed = false;
    bool ran = false;
    bool result = true;
    std::thread invoker(
        [&]
        {
            calling.Set();
            result = m_Loop.Invoke(new CFunctionCommand([&] { ran = true; }, &destroyed), true);
        });
    invoker.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(destroyed);
}

TEST_F(MessageLoop, SerializerRebasesFromInsideItsOwnTick)
{
    m_Loop.Start();
    CEvent slowTicked;
    CFunctionCommand slow([&] { slowTicked.Set(); });
    bool added = false;
    CFunctionCommand adder(
        [&]
        {
            // Changes the base from 20 to 10 during the serializer's tick.
            if (!added)
                m_Loop.GetTimerSerializer().AddTimer(30, &slow);
            added = true;
        });
    m_Loop.Invoke(new CFunctionCommand([&] { m_Loop.GetTimerSerializer().AddTimer(20, &adder); }), true);
    ASSERT_TRUE(slowTicked.Wait(5000));
    m_Loop.Invoke(new CFunctionCommand(
                      [&]
                      {
                          EXPECT_EQ(10, m_Loop.GetTimerSerializer().GetBasePeriod());
                          m_Loop.GetTimerSerializer().RemoveTimer(&slow, false);
                          m_Loop.GetTimerSerializer().RemoveTimer(&adder, false);
                      }),
                  true);
}

// The one stress test of the loop: ticks that remove and re-add their own timer while another thread
// re-registers the same timer after each tick.
TEST_F(MessageLoop, TicksChangingTheirOwnTimerWhileAnotherThreadDoesTooNeitherCrashNorDeadlock)
{
    m_Loop.Start();
    std::atomic<int> ticks{0};
    std::atomic<bool> finished{false};
    CEvent done;
    CWaitableEvent ticked;
    CFunctionCommand timer(
        [&]
        {
            int count = ++ticks;
            if (count < 200)
            {
                ticked.Set();
                m_Loop.RemoveTimer(&timer, false);
                m_Loop.AddTimer(1, &timer);
            }
            else if (count == 200)
            {
                m_Loop.RemoveTimer(&timer, false);
                finished = true;
                done.Set();
            }
        });
    m_Loop.AddTimer(1, &timer);
    std::thread other(
        [&]
        {
            while (!finished)
            {
                if (ticked.Wait(100))
                    m_Loop.AddTimer(1, &timer);
            }
        });
    ASSERT_TRUE(done.Wait(20000));
    other.join();
    m_Loop.RemoveTimer(&timer, false);
    Drain();
}

namespace
{

class CCountedLoopThread : public CMessageLoopThread
{
public:
    static inline std::atomic<int> s_Alive{0};
    static inline std::atomic<int> s_Built{0};
    CCountedLoopThread()
    {
        ++s_Alive;
        ++s_Built;
    }
    ~CCountedLoopThread() override { --s_Alive; }
};

typedef Core::TSingletonInstance<CCountedLoopThread, CCriticalSection> SharedLoop;

} // namespace

TEST(TSingletonInstance, FirstGetCreatesAndLastReleaseDeletes)
{
    CCountedLoopThread::s_Alive = 0;
    CCountedLoopThread::s_Built = 0;
    {
        SharedLoop never;
    }
    EXPECT_EQ(0, CCountedLoopThread::s_Built);

    auto first = std::make_unique<SharedLoop>();
    auto second = std::make_unique<SharedLoop>();
    CCountedLoopThread* instance = first->Get();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(instance, first->Get());
    EXPECT_EQ(instance, second->Get());
    EXPECT_EQ(1, CCountedLoopThread::s_Built);
    {
        SharedLoop idle;
    }
    first.reset();
    EXPECT_EQ(1, CCountedLoopThread::s_Alive);
    bool ran = false;
    EXPECT_TRUE(second->Get()->Invoke(new CFunctionCommand([&] { ran = true; }), true));
    EXPECT_TRUE(ran);
    second.reset();
    EXPECT_EQ(0, CCountedLoopThread::s_Alive);
}

TEST(CMutexThreadInvoker, RunsAtOnceInTheCallingThreadUnderItsLock)
{
    CMutexThreadInvoker invoker;
    EXPECT_TRUE(invoker.IsCurrentThread());
    for (bool post : {false, true})
    {
        bool destroyed = false;
        bool heldMeanwhile = false;
        CFunctionCommand* command = new CFunctionCommand(
            [&]
            {
                std::thread other(
                    [&]
                    {
                        CCriticalSection& lock = dynamic_cast<CCriticalSection&>(invoker.GetLock());
                        heldMeanwhile = !lock.TryLock();
                        if (!heldMeanwhile)
                            lock.Unlock();
                    });
                other.join();
            },
            &destroyed);
        EXPECT_TRUE(post ? invoker.Post(command, true) : invoker.Invoke(command, true));
        EXPECT_TRUE(heldMeanwhile);
        EXPECT_TRUE(destroyed);
    }
}
