/*
 * Waits on two kinds of event: CEvent stays set and answers every wait until Reset, while
 * CWaitableEvent lets one wait through for a Set and is then clear again. Wait takes milliseconds,
 * with 0 for a look without waiting and -1 for no limit, and returns false when the time runs out.
 * The first test checks the arithmetic that turns a time and a wait into a deadline.
 */
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CWaitableEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Morvane::System;

TEST(WaitDeadline, CarriesIntoTheSeconds)
{
    struct Case
    {
        time_t seconds;
        long microseconds;
        int ms;
        time_t deadlineSeconds;
        long deadlineNanoseconds;
    };
    // Microseconds and milliseconds are added and whole seconds carried: 999500 us + 1 ms is
    // 1000500 us, so 10 s becomes 11 s and 500000 ns. For 12345 ms, 12 go to the seconds (7 to 19)
    // and 345 ms join the 250000 us to make 595000000 ns.
    const Case cases[] = {
        {10, 999500, 1, 11, 500000},    {10, 999000, 1, 11, 0},    {5, 0, 0, 5, 0},
        {5, 0, 1500, 6, 500000000},     {0, 0, 999, 0, 999000000}, {7, 250000, 12345, 19, 595000000},
        {3, 999999, 999, 4, 998999000},
    };
    for (const Case& c : cases)
    {
        timespec deadline = ComputeWaitDeadline(c.seconds, c.microseconds, c.ms);
        EXPECT_EQ(c.deadlineSeconds, deadline.tv_sec)
            << c.seconds << " s " << c.microseconds << " us + " << c.ms;
        EXPECT_EQ(c.deadlineNanoseconds, deadline.tv_nsec)
            << c.seconds << " s " << c.microseconds << " us + " << c.ms;
    }
}

TEST(CEvent, ConstructedSetAnswersEveryWaitUntilReset)
{
    CEvent event(true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(10));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(CEvent, ZeroWaitOnAClearEventTimesOutAtOnce)
{
    CEvent event;
    CWaitableEvent waitable;
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(waitable.Wait(0));
}

TEST(CEvent, SetWakesEveryWaiterAndStaysSet)
{
    CEvent event;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
    {
        waiters.emplace_back(
            [&]
            {
                // A thread that gets here after Set still passes, because the event stays set. The
                // limit turns a missed wake into a failed count rather than a hang.
                if (event.Wait(5000))
                    ++woken;
            });
    }
    EXPECT_TRUE(event.Set());
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(3, woken);
    EXPECT_TRUE(event.Wait(0));
}

TEST(CWaitableEvent, SetWakesOneWaiterAndTheOthersKeepWaiting)
{
    CWaitableEvent event;
    CWaitableEvent wokeSignal;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
    {
        waiters.emplace_back(
            [&]
            {
                if (event.Wait(-1))
                {
                    // Counted before the signal, so the count is up to date once the main thread's
                    // wait on wokeSignal returns.
                    ++woken;
                    wokeSignal.Set();
                }
            });
    }
    EXPECT_TRUE(event.Set());
    ASSERT_TRUE(wokeSignal.Wait(5000));
    // 50 ms without a second signal shows that one Set let only one thread through.
    EXPECT_FALSE(wokeSignal.Wait(50));
    EXPECT_EQ(1, woken);
    event.Set();
    // Waits until the second Set has been used up before making the third. Two Sets in a row could
    // merge into one, and the last thread, which waits without limit, would never end.
    ASSERT_TRUE(wokeSignal.Wait(5000));
    event.Set();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(3, woken);
}

TEST(CWaitableEvent, SetWithNobodyWaitingIsConsumedByTheNextWait)
{
    CWaitableEvent event;
    event.Set();
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_FALSE(event.Wait(20));

    CWaitableEvent constructedSet(true);
    EXPECT_TRUE(constructedSet.Wait(0));
    EXPECT_FALSE(constructedSet.Wait(0));
}
