#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace
{

const CFRunLoopMode kTracking = MV_NSSTR("NSEventTrackingRunLoopMode");
const CFRunLoopMode kModalPanel = MV_NSSTR("NSModalPanelRunLoopMode");

// What the timers' callouts saw: their name and World's clock.
struct FireLog
{
    std::vector<std::string> entries;
};

struct TimerInfo
{
    FireLog* log;
    std::string name;
};

void RecordFire(CFRunLoopTimerRef, void* info)
{
    auto* timer = static_cast<TimerInfo*>(info);
    timer->log->entries.push_back(timer->name + "@" + std::to_string(static_cast<int>(World::Now())));
}

void CountFire(CFRunLoopTimerRef, void* info)
{
    ++*static_cast<std::atomic<int>*>(info);
}

// A one-shot timer, due now, that counts its fire into counter.
CFRunLoopTimerRef MakeDueTimer(std::atomic<int>& counter)
{
    CFRunLoopTimerContext context{0, &counter, nullptr, nullptr, nullptr};
    return CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent(), 0, 0, 0, &CountFire, &context);
}

class RunLoopTest : public ::testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override
    {
        for (CFRunLoopTimerRef timer : m_Timers)
        {
            CFRunLoopTimerInvalidate(timer);
            CFRelease(timer);
        }
        World::Reset();
    }

    CFRunLoopTimerRef AddTimer(const std::string& name, double firstMs, double intervalMs,
                               CFRunLoopMode mode = kCFRunLoopDefaultMode)
    {
        m_Infos.push_back(std::make_unique<TimerInfo>(TimerInfo{&m_Log, name}));
        CFRunLoopTimerContext context{0, m_Infos.back().get(), nullptr, nullptr, nullptr};
        CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + firstMs / 1000.0,
                                                       intervalMs / 1000.0, 0, 0, &RecordFire, &context);
        CFRunLoopAddTimer(CFRunLoopGetMain(), timer, mode);
        m_Timers.push_back(timer);
        return timer;
    }

    FireLog m_Log;
    std::vector<std::unique_ptr<TimerInfo>> m_Infos;
    std::vector<CFRunLoopTimerRef> m_Timers;
};

TEST_F(RunLoopTest, AdvanceStepsToEachFireDateWithATurnAtEach)
{
    AddTimer("quarter", 250, 250);
    World::Advance(1000);
    EXPECT_EQ(m_Log.entries, (std::vector<std::string>{"quarter@250", "quarter@500", "quarter@750", "quarter@1000"}));
    EXPECT_EQ(World::Now(), 1000.0);
    EXPECT_EQ(CFAbsoluteTimeGetCurrent(), 1.0) << "the absolute time follows World's clock";
}

TEST_F(RunLoopTest, DueTimersFireByDateThenByCreation)
{
    AddTimer("late", 20, 0);
    AddTimer("first", 10, 0);
    AddTimer("second", 10, 0);
    World::Advance(5);
    EXPECT_TRUE(m_Log.entries.empty());
    World::Advance(100);
    EXPECT_EQ(m_Log.entries, (std::vector<std::string>{"first@10", "second@10", "late@20"}));
}

TEST_F(RunLoopTest, AZeroIntervalFiresOnceAndRemovedOrInvalidatedTimersNever)
{
    CFRunLoopTimerRef once = AddTimer("once", 10, 0);
    CFRunLoopTimerRef removed = AddTimer("removed", 10, 10);
    CFRunLoopTimerRef invalidated = AddTimer("invalidated", 10, 10);
    CFRunLoopRemoveTimer(CFRunLoopGetMain(), removed, kCFRunLoopDefaultMode);
    CFRunLoopTimerInvalidate(invalidated);
    World::Advance(100);
    EXPECT_EQ(m_Log.entries, (std::vector<std::string>{"once@10"}));
    EXPECT_FALSE(CFRunLoopTimerIsValid(once));
    EXPECT_TRUE(CFRunLoopTimerIsValid(removed));
    EXPECT_TRUE(World::RunLoopState().timers.empty());
}

TEST_F(RunLoopTest, RunUntilIdleRunsWhatIsDueWithoutMovingTheClock)
{
    AddTimer("now", 0, 0);
    AddTimer("later", 50, 0);
    World::RunUntilIdle();
    EXPECT_EQ(m_Log.entries, (std::vector<std::string>{"now@0"}));
    EXPECT_EQ(World::Now(), 0.0);
}

TEST_F(RunLoopTest, ANestedLoopPushesItsModeAndRunsOnlyWhatThatModeHolds)
{
    AddTimer("default", 10, 10, kCFRunLoopDefaultMode);
    AddTimer("common", 10, 10, kCFRunLoopCommonModes);
    std::vector<std::string> seenModes;
    std::vector<std::string> order;
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [&] {
        order.push_back("outer perform");
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [&] { order.push_back("default perform"); });
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kTracking, [&] {
            order.push_back("tracking perform");
            seenModes = World::RunLoopState().modes;
            World::Advance(10);
        });
        CFRunLoopRunInMode(kTracking, 0, false);
        order.push_back("nested loop ended");
    });
    World::RunUntilIdle();
    EXPECT_EQ(seenModes, (std::vector<std::string>{"NSEventTrackingRunLoopMode"}));
    EXPECT_EQ(order, (std::vector<std::string>{"outer perform", "tracking perform", "nested loop ended",
                                               "default perform"}));
    EXPECT_EQ(m_Log.entries, (std::vector<std::string>{"common@10", "default@10"}))
        << "only the common timer fires inside the tracking loop";
}

TEST_F(RunLoopTest, PerformsRunInPostingOrderWithThePoolDrainedAfterTheTurn)
{
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
    {
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopCommonModes, [&order, i] { order.push_back(i); });
    }
    const std::uint64_t mark = World::ObjectMark();
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kModalPanel, [] { NSString::Make("temporary")->autorelease(); });
    ASSERT_EQ(World::RunLoopState().performs.size(), 4u);
    World::RunUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(World::RunLoopState().performs.size(), 1u) << "the modal-panel perform waits for its mode";

    CFRunLoopRunInMode(kModalPanel, 0, false);
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty()) << "the turn's pool drained";
}

TEST_F(RunLoopTest, EachTurnDrainsTheImplicitPoolOfItsThread)
{
    const std::uint64_t mark = World::ObjectMark();
    NSString::Make("autoreleased with no pool in place")->autorelease();
    EXPECT_EQ(World::ObjectsMadeSince(mark).size(), 1u);
    World::RunUntilIdle();
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty());

    std::thread([] {
        CFRunLoopGetCurrent();
        const std::uint64_t workerMark = World::ObjectMark();
        NSString::Make("a worker's")->autorelease();
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
        EXPECT_TRUE(World::ObjectsMadeSince(workerMark).empty()) << "its own loop's turn drained it";
    }).join();
}

TEST_F(RunLoopTest, ResetDropsQueuedPerformsAndTimers)
{
    bool ran = false;
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [&] { ran = true; });
    AddTimer("dropped", 10, 10);
    World::Reset();
    World::Advance(100);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(m_Log.entries.empty());
}

// Under ThreadSanitizer this shows the loops' locking: workers post to the main loop, add and
// invalidate its timers and run loops of their own with autoreleased objects, while the main
// thread turns its loop and moves the clock.
TEST_F(RunLoopTest, WorkersPostAddTimersAndTurnTheirOwnLoopsWhileTheMainLoopTurns)
{
    constexpr int kWorkers = 4;
    constexpr int kRounds = 100;
    std::atomic<int> performsRun{0};
    std::atomic<int> mainTimerFires{0};
    std::atomic<int> workersDone{0};
    const std::uint64_t mark = World::ObjectMark();

    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
    {
        workers.emplace_back([&] {
            std::atomic<int> ownFires{0};
            int ownPerforms = 0;
            for (int round = 0; round < kRounds; ++round)
            {
                CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopCommonModes, [&performsRun] {
                    NSString::Make("made on the main loop")->autorelease();
                    ++performsRun;
                });
                CFRunLoopTimerRef mainTimer = MakeDueTimer(mainTimerFires);
                CFRunLoopAddTimer(CFRunLoopGetMain(), mainTimer, kCFRunLoopCommonModes);
                if (round % 2 == 1)
                {
                    CFRunLoopTimerInvalidate(mainTimer);
                }
                CFRelease(mainTimer);

                CFRunLoopTimerRef ownTimer = MakeDueTimer(ownFires);
                CFRunLoopAddTimer(CFRunLoopGetCurrent(), ownTimer, kCFRunLoopDefaultMode);
                CFRelease(ownTimer);
                CFRunLoopPerformBlock(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode, [&ownPerforms] {
                    NSString::Make("made on a worker's loop")->autorelease();
                    ++ownPerforms;
                });
                NSString::Make("a worker's")->autorelease();
                CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
            }
            EXPECT_EQ(ownFires.load(), kRounds);
            EXPECT_EQ(ownPerforms, kRounds);
            ++workersDone;
        });
    }
    while (workersDone.load() < kWorkers)
    {
        World::Advance(1);
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    World::RunUntilIdle();

    EXPECT_EQ(performsRun.load(), kWorkers * kRounds);
    // The invalidated half may have fired before its invalidation; the rest always does.
    EXPECT_GE(mainTimerFires.load(), kWorkers * kRounds / 2);
    EXPECT_LE(mainTimerFires.load(), kWorkers * kRounds);
    EXPECT_TRUE(World::RunLoopState().timers.empty());
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty()) << "every turn drained what it autoreleased";
}

} // namespace
