/*
 * Tests an invoker that hands commands to a thread's run loop: Post queues a command, Invoke
 * returns after it ran, Detach runs what is pending and destruction drops it. The second argument
 * of Post and Invoke says whether the invoker owns the command and must delete it. The test body
 * runs on the main thread, so queued work proceeds only while it drives the loop through World.
 */
#include "Morvane/GUI/COSXThreadInvoker.h"
#include "Platform/Foundation/Foundation.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;
using Morvane::GUI::COSXThreadInvoker;
using Morvane::Tests::CFunctionCommand;

namespace
{

class COSXThreadInvokerTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void* MainThread() const { return NSThread::mainThread(); }

    // Runs the function inside a nested event-tracking loop of the main thread.
    static void InTrackingLoop(std::function<void()> function)
    {
        // Only queues the function, which runs once the main loop does. The function enters the
        // tracking mode itself, by calling CFRunLoopRunInMode.
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopCommonModes, std::move(function));
    }
};

TEST_F(COSXThreadInvokerTest, AMainThreadPostToItselfWaitsForTheTrackingLoopToEnd)
{
    COSXThreadInvoker invoker(MainThread());
    std::vector<std::string> log;
    InTrackingLoop([&] {
        // Queued for the tracking mode, so it runs inside the CFRunLoopRunInMode call below. The
        // main thread posts first yet its command is logged last, after that mode has ended; the
        // worker's command is served within it. The join makes sure the worker's post is queued
        // before the block ends.
        CFRunLoopPerformBlock(CFRunLoopGetMain(), NSEventTrackingRunLoopMode, [&] {
            invoker.Post(new CFunctionCommand([&] { log.push_back("main post"); }), true);
            std::thread([&] {
                invoker.Post(new CFunctionCommand([&] { log.push_back("worker post"); }), true);
            }).join();
        });
        CFRunLoopRunInMode(NSEventTrackingRunLoopMode, 0, false);
        log.push_back("tracking ended");
    });
    World::RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"worker post", "tracking ended", "main post"}));
}

TEST_F(COSXThreadInvokerTest, InvokeOnTheOwnThreadRunsBeforeItReturns)
{
    COSXThreadInvoker invoker(MainThread());
    EXPECT_TRUE(invoker.IsCurrentThread());
    bool ran = false;
    CFunctionCommand command([&] { ran = true; });
    // Nothing drives the loop here, so queuing the command and waiting for it would hang; it has
    // to run directly.
    EXPECT_TRUE(invoker.Invoke(&command, false));
    EXPECT_TRUE(ran);
}

TEST_F(COSXThreadInvokerTest, InvokeFromAWorkerReturnsAfterTheMainLoopRanIt)
{
    COSXThreadInvoker invoker(MainThread());
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        EXPECT_FALSE(invoker.IsCurrentThread());
        CFunctionCommand command([&] { ranOnMain = NSThread::isMainThread_() != NO; });
        EXPECT_TRUE(invoker.Invoke(&command, false));
        EXPECT_TRUE(ranOnMain) << "it ran before Invoke returned";
        returned = true;
    });
    // The loop must turn before the join: the worker is blocked in Invoke until the main thread
    // runs its command, so joining first would deadlock.
    EXPECT_TRUE(World::RunUntil([&] { return returned.load(); }, 10000));
    worker.join();
}

TEST_F(COSXThreadInvokerTest, WithoutAThreadCallsAreRefusedAndOwnedCommandsDeleted)
{
    COSXThreadInvoker invoker;
    bool postedDeleted = false;
    bool invokedDeleted = false;
    // Ownership passes even when the call is refused, so the caller must not delete the command
    // after a false result.
    EXPECT_FALSE(invoker.Post(new CFunctionCommand([] {}, &postedDeleted), true));
    EXPECT_FALSE(invoker.Invoke(new CFunctionCommand([] {}, &invokedDeleted), true));
    EXPECT_TRUE(postedDeleted);
    EXPECT_TRUE(invokedDeleted);
    // Lives on the stack, so it must be passed with false; a delete by the invoker would be
    // undefined behaviour.
    CFunctionCommand kept([] {});
    EXPECT_FALSE(invoker.Post(&kept, false));
    EXPECT_EQ(kept.GetRunCount(), 0);
}

TEST_F(COSXThreadInvokerTest, DetachRunsThePendingCallsAtOnceAndTheLaterCallbacksDoNothing)
{
    COSXThreadInvoker invoker(MainThread());
    int runs = 0;
    bool deleted[3] = {false, false, false};
    for (bool& flag : deleted)
    {
        EXPECT_TRUE(invoker.Post(new CFunctionCommand([&] { ++runs; }, &flag), true));
    }
    invoker.Detach();
    // Checked before the loop runs, which proves that Detach itself ran the three commands. The
    // later RunUntilIdle must not run them again.
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
    EXPECT_EQ(invoker.GetThread(), nullptr);
    World::RunUntilIdle();
    EXPECT_EQ(runs, 3);
}

TEST_F(COSXThreadInvokerTest, DestroyingWithPendingCallsRunsNoneAndLeavesNoCallbackObject)
{
    int runs = 0;
    bool ownedDeleted = false;
    // Declared outside the inner scope so that it outlives the invoker that still holds it as
    // pending.
    CFunctionCommand borrowed([&] { ++runs; });
    {
        COSXThreadInvoker invoker(MainThread());
        invoker.Post(new CFunctionCommand([&] { ++runs; }, &ownedDeleted), true);
        invoker.Post(&borrowed, false);
    }
    EXPECT_TRUE(ownedDeleted);
    World::RunUntilIdle();
    EXPECT_EQ(runs, 0);
    for (const auto& [className, count] : World::LiveObjects())
    {
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the class name may vary.
        EXPECT_EQ(className.rfind("COSXThreadInvoker_ObjCCallback", 0), std::string::npos)
            << "a callback object is left: " << className;
    }
}

TEST_F(COSXThreadInvokerTest, PostersOnManyThreadsWhileInvokersAreDetachedAndDestroyed)
{
    // Every owned command is run or deleted exactly once; the sanitizers watch the rest.
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 200;
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    struct Counted : public CFunctionCommand
    {
        Counted(std::atomic<int>& runCount, std::atomic<int>& deleteCount)
            : CFunctionCommand([&runCount] { ++runCount; }), m_Deletions(deleteCount)
        {
        }
        // Counts in the destructor, so a command is recorded whether it was run, refused or
        // dropped.
        ~Counted() override { ++m_Deletions; }
        std::atomic<int>& m_Deletions;
    };
    for (int round = 0; round < 5; ++round)
    {
        auto invoker = std::make_unique<COSXThreadInvoker>(MainThread());
        std::atomic<int> finished{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < kThreads; ++t)
        {
            posters.emplace_back([&] {
                for (int i = 0; i < kPostsPerThread; ++i)
                {
                    invoker->Post(new Counted(runs, deletions), true);
                }
                ++finished;
            });
        }
        // Waits for two of the four posters, so in even rounds Detach can fall among the posts of
        // the others; odd rounds leave pending commands to the destructor.
        World::RunUntil([&] { return finished.load() >= kThreads / 2; }, 10000);
        if (round % 2 == 0)
        {
            invoker->Detach();
        }
        World::RunUntil([&] { return finished.load() == kThreads; }, 10000);
        for (std::thread& poster : posters)
        {
            poster.join();
        }
        // Posters use the invoker by reference, so it may go only after the joins. The loop then
        // runs once more to meet callbacks that outlived it.
        invoker.reset();
        World::RunUntilIdle();
    }
    // 4 threads * 200 posts * 5 rounds = 4000 deletions. Runs may be fewer, since destruction
    // drops pending commands without running them.
    EXPECT_EQ(deletions.load(), kThreads * kPostsPerThread * 5);
    EXPECT_LE(runs.load(), deletions.load());
}

} // namespace
