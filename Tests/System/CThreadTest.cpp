/*
 * Checks starting, joining, identity and priority of threads, ownership of the commands they run,
 * and the CPU watch. Most thread tests run a real thread and call Join(-1) before reading what it
 * wrote. Body holds its thread at a gate so that the test decides when it may end. Commands built
 * with a flag set it on deletion, which shows who deleted them.
 */
#include "Morvane/System/CThread.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CPreciseCPUWatch.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

using namespace Morvane;
using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;

// A fraction picks a point between the bounds and is cut down to a whole number: 0.25 gives 1 +
// 0.25 * 98 = 25.5, so 25, and 0.333 gives 33.6, so 33. A negative fraction keeps the current
// priority.
TEST(ThreadPriority, FractionOfThePolicyBounds)
{
    struct Case
    {
        float priority;
        int expected;
    };
    // Bounds 1 and 99, current priority 7.
    const Case cases[] = {{-1.0f, 7}, {-0.01f, 7}, {0.0f, 1},   {1.0f, 99},
                          {0.5f, 50}, {0.25f, 25}, {0.333f, 33}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ComputeThreadPriority(7, 1, 99, c.priority)) << c.priority;
    // With equal bounds the range is empty, and every fraction gives that one value.
    EXPECT_EQ(0, ComputeThreadPriority(0, 0, 0, 0.5f));
}

namespace
{

struct Body
{
    // Must be set before the thread starts, because Run dereferences it at once.
    CThread* m_Thread = nullptr;
    // Stays set once opened, so the second run of the same body passes without waiting.
    CEvent m_Gate;
    std::atomic<int> m_Runs{0};
    std::atomic<bool> m_WasCurrent{false};
    std::atomic<bool> m_Finished{false};

    static void Run(void* userData)
    {
        Body* body = static_cast<Body*>(userData);
        body->m_WasCurrent = body->m_Thread->IsCurrentThread();
        // Without a time-out: the test must see the body still running however slowly it gets there.
        body->m_Gate.Wait(-1);
        ++body->m_Runs;
        body->m_Finished = true;
    }
};

} // namespace

TEST(CThread, JoinWaitsOnlyWithoutTimeoutAndTheObjectStartsAgain)
{
    Body body;
    // Not started by the constructor, as the body still needs the pointer to this thread.
    CThread thread(&Body::Run, &body, false);
    body.m_Thread = &thread;
    EXPECT_FALSE(thread.IsCurrentThread());

    ASSERT_EQ(0, thread.Start(-1));
    // Both calls must return with the body still at the gate. Waiting for its end would hang the
    // test, since the gate opens only further down.
    thread.Join(0);
    thread.Join(100);
    EXPECT_FALSE(body.m_Finished);
    EXPECT_FALSE(thread.IsCurrentThread());
    body.m_Gate.Set();
    thread.Join(-1);
    EXPECT_TRUE(body.m_Finished);
    EXPECT_TRUE(body.m_WasCurrent);

    // Priority 0 under the default policy is its only priority, so the change succeeds, also when
    // the thread has already ended. Joined whatever Start says: the body lives on this stack.
    EXPECT_EQ(0, thread.Start(0.0f));
    thread.Join(-1);
    EXPECT_EQ(2, body.m_Runs);
}

TEST(CCommandThread, DeletesItsBodyOnlyWhenOwned)
{
    for (bool owned : {false, true})
    {
        bool destroyed = false;
        CFunctionCommand* command = new CFunctionCommand(nullptr, &destroyed);
        {
            CCommandThread thread(command, owned, true);
            thread.Join(-1);
            // Read inside the scope, because an owned command no longer exists once the thread
            // object is gone.
            EXPECT_EQ(1, command->GetRunCount());
        }
        EXPECT_EQ(owned, destroyed);
        if (!owned)
            delete command;
    }
}

TEST(ThreadUtilities, RunOwnedCommandRunsThenDeletesItsHolder)
{
    bool destroyed = false;
    bool ran = false;
    // On the heap because RunOwnedCommand deletes the holder, and the holder in turn deletes the
    // command it owns.
    auto* holder =
        new Core::TOwnership<Core::ICommand>(new CFunctionCommand([&] { ran = true; }, &destroyed), true);
    CThread thread(&RunOwnedCommand, holder, true);
    thread.Join(-1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(destroyed);
    // A null holder is accepted and does nothing.
    RunOwnedCommand(nullptr);
}

TEST(ThreadUtilities, IdentityAndProcessorCount)
{
    EXPECT_TRUE(IsSameThread(GetCurrentThread(), GetCurrentThread()));
    ThreadId other{};
    CFunctionCommand body([&] { other = GetCurrentThread(); });
    CCommandThread thread(&body, false, true);
    thread.Join(-1);
    EXPECT_FALSE(IsSameThread(GetCurrentThread(), other));
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), -1.0f));

    EXPECT_GE(GetLogicalCPUCount(), 1);
    EXPECT_EQ(sysconf(_SC_NPROCESSORS_ONLN), GetLogicalCPUCount());
}

TEST(CPreciseCPUWatch, StoppedWatchReportsZeroUntilStarted)
{
    CPreciseCPUWatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks());
    watch.Start();
    uint64_t before = CPreciseCPUWatch::GetCurrentTicks();
    // Spins until the clock has moved past a value read after Start, so the elapsed time is at
    // least one tick even on a coarse clock.
    while (CPreciseCPUWatch::GetCurrentTicks() == before)
    {
    }
    EXPECT_GT(watch.GetElapsedTicks(), 0u);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks());
    // Asking a stopped watch for its ticks does not start it.
    EXPECT_EQ(0u, watch.GetElapsedTicks());
}

TEST(CPreciseCPUWatch, ConversionsUseTheNanosecondTimeBase)
{
    CPreciseCPUWatch watch;
    // One tick is one nanosecond: 1500000 / 1000000 = 1.5 ms.
    EXPECT_DOUBLE_EQ(1.5, watch.TicksToMilliseconds(1500000));
    EXPECT_DOUBLE_EQ(0.000001, watch.TicksToMilliseconds(1));
    EXPECT_EQ(3000000u, watch.MillisecondsToTicks(3));
    EXPECT_EQ(0u, watch.MillisecondsToTicks(0));
    // Negative time gives zero ticks instead of wrapping to a huge unsigned count.
    EXPECT_EQ(0u, watch.MillisecondsToTicks(-5));
    // The two clock reads happen at different moments, hence the tolerance of a second.
    EXPECT_NEAR(watch.TicksToMilliseconds(CPreciseCPUWatch::GetCurrentTicks()),
                watch.GetCurrentTimeMilliseconds(), 1000.0);
}
