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

// A fault must fail these tests, not hang them: no hand-off waits longer than this.
constexpr std::chrono::seconds kHangGuard{30};

bool IsReady(const std::shared_future<void>& future)
{
    return future.wait_for(kHangGuard) == std::future_status::ready;
}

// Once Revoke has begun on another thread, a post runs nothing: true as soon as a probe posted and run
// here stays idle, false when none did within the hang guard.
bool RevokeHasBegun(const CPostedCommandGuard& guard)
{
    CQueueInvoker probes;
    CFunctionCommand probe(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    for (int posted = 1;; ++posted)
    {
        guard.Post(probes, probe);
        probes.RunAll();
        if (probe.GetRunCount() < posted)
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
}

// Targets take their objects' own locks, so the guard holds none while they run: two targets of one
// guard run side by side on two threads, and Revoke waits only for the target of another thread.
TEST(CPostedCommandGuardTest, TargetsRunSideBySideAndRevokeWaitsForTheOtherThreadsTarget)
{
    CPostedCommandGuard guard;
    CQueueInvoker first;
    CQueueInvoker second;
    std::promise<void> firstStarted;
    std::promise<void> secondStarted;
    std::promise<void> release;
    const std::shared_future<void> firstHasStarted = firstStarted.get_future().share();
    const std::shared_future<void> secondHasStarted = secondStarted.get_future().share();
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstEnded{false};
    // The first target keeps its thread until the release, so the second can start only beside it.
    CFunctionCommand firstTarget(
        [&]
        {
            firstStarted.set_value();
            released.wait();
            firstEnded = true;
        });
    CFunctionCommand secondTarget([&] { secondStarted.set_value(); });
    guard.Post(first, firstTarget);
    guard.Post(second, secondTarget);
    std::thread firstThread([&] { first.RunAll(); });
    std::thread secondThread([&] { second.RunAll(); });

    const bool sideBySide = IsReady(firstHasStarted) && IsReady(secondHasStarted);
    EXPECT_TRUE(sideBySide);
    std::atomic<bool> revoked{false};
    bool endedWhenRevoked = false;
    std::thread revoker;
    if (sideBySide)
    {
        revoker = std::thread(
            [&]
            {
                guard.Revoke();
                endedWhenRevoked = firstEnded.load();
                revoked = true;
            });
        // The revoker is inside Revoke and the first target still holds its thread.
        EXPECT_TRUE(RevokeHasBegun(guard));
        EXPECT_FALSE(revoked.load());
    }
    release.set_value();
    if (revoker.joinable())
    {
        revoker.join();
    }
    firstThread.join();
    secondThread.join();
    EXPECT_EQ(endedWhenRevoked, sideBySide) << "Revoke returned while the other thread's target ran";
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
