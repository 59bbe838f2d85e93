#include "Morvane/DataModel/CPostedCommandGuard.h"

#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{

using Morvane::DataModel::CPostedCommandGuard;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CQueueInvoker;

// An owned target goes with its post: after running, after a revoke, and when the queue drops it.
TEST(CPostedCommandGuardTest, AnOwnedTargetIsDeletedWhetherItRanWasRevokedOrDropped)
{
    struct Case
    {
        const char* what;
        bool revoke;
        bool run;
        int runs;
    } cases[] = {{"ran", false, true, 1}, {"revoked", true, true, 0}, {"dropped", false, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int runs = 0;
        bool destroyed = false;
        {
            CQueueInvoker invoker;
            CPostedCommandGuard guard;
            EXPECT_TRUE(guard.PostOwned(invoker, new CFunctionCommand([&runs] { ++runs; }, &destroyed)));
            EXPECT_FALSE(destroyed);
            if (c.revoke)
            {
                guard.Revoke();
            }
            if (c.run)
            {
                invoker.RunAll();
            }
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(destroyed);
    }
}

TEST(CPostedCommandGuardTest, ARevokedGuardLeavesAKeptTargetAlone)
{
    CQueueInvoker invoker;
    CFunctionCommand target(nullptr);
    {
        CPostedCommandGuard guard;
        guard.Post(invoker, target);
        guard.Post(invoker, target);
        invoker.RunOne();
    }
    invoker.RunAll();
    EXPECT_EQ(target.GetRunCount(), 1);
}

// Waits up to five seconds for the flag; a fault shows as a false answer instead of a hang.
bool WaitFor(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag.load())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Targets take their objects' own locks, so the guard holds none while they run: two targets of one
// guard run side by side on two threads, and Revoke waits only for the target of another thread.
TEST(CPostedCommandGuardTest, TargetsRunSideBySideAndRevokeWaitsForTheOtherThreadsTarget)
{
    CPostedCommandGuard guard;
    CQueueInvoker first;
    CQueueInvoker second;
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> secondStarted{false};
    std::atomic<bool> firstSawSecond{false};
    std::atomic<bool> firstEnded{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    CFunctionCommand firstTarget(
        [&]
        {
            firstStarted = true;
            firstSawSecond = WaitFor(secondStarted);
            released.wait();
            firstEnded = true;
        });
    CFunctionCommand secondTarget(
        [&]
        {
            secondStarted = true;
            WaitFor(firstStarted);
        });
    guard.Post(first, firstTarget);
    guard.Post(second, secondTarget);
    std::thread firstThread([&] { first.RunAll(); });
    std::thread secondThread([&] { second.RunAll(); });
    ASSERT_TRUE(WaitFor(firstStarted));

    std::atomic<bool> revoked{false};
    bool endedWhenRevoked = false;
    std::thread revoker(
        [&]
        {
            guard.Revoke();
            endedWhenRevoked = firstEnded.load();
            revoked = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(revoked.load());
    release.set_value();
    revoker.join();
    firstThread.join();
    secondThread.join();
    EXPECT_TRUE(firstSawSecond.load());
    EXPECT_TRUE(endedWhenRevoked);
    EXPECT_EQ(firstTarget.GetRunCount(), 1);
    EXPECT_EQ(secondTarget.GetRunCount(), 1);
}

// A target that revokes its own guard returns from Revoke, and the posts after it do nothing.
TEST(CPostedCommandGuardTest, ATargetMayRevokeItsOwnGuard)
{
    CQueueInvoker invoker;
    CPostedCommandGuard guard;
    CFunctionCommand revoking([&guard] { guard.Revoke(); });
    CFunctionCommand later(nullptr);
    guard.Post(invoker, revoking);
    guard.Post(invoker, later);
    EXPECT_EQ(invoker.RunAll(), 2);
    EXPECT_EQ(revoking.GetRunCount(), 1);
    EXPECT_EQ(later.GetRunCount(), 0);
}

} // namespace
