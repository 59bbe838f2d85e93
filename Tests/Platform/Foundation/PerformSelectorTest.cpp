/*
 * Checks on which thread, in which run loop mode and at what moment a performed selector runs. The
 * recorder is an instance of a run-time class whose methods append to performLog, which SetUp
 * points at the fixture's log. Calls made without waiting stay queued until a test runs the main
 * loop, so the tests read the log before and after doing so. Where a worker thread waits, the main
 * thread has to run its loop or reset the world before it joins the worker.
 */
#include "Platform/Foundation/Foundation.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace
{

// A run-time class whose "note:" and "tick" methods record what they were sent.
std::vector<std::string>* performLog = nullptr;

// Run-time methods are plain functions with no access to the fixture, hence the log through a
// global pointer. A nil argument is logged as "nil" rather than dereferenced.
void Note(id, SEL, id argument)
{
    performLog->push_back(argument != nil ? static_cast<NSString*>(argument)->UTF8String() : "nil");
}

void Tick(id, SEL)
{
    // Asked while the method runs, so the entry tells which thread carried out the call, not which
    // one requested it.
    performLog->push_back(NSThread::isMainThread_() ? "tick on main" : "tick elsewhere");
}

Class RecorderClass()
{
    static Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "MvPerformRecorder", 0);
        class_addMethod(made, sel_registerName("note:"), &Note, "v@:@");
        class_addMethod(made, sel_registerName("tick"), &Tick, "v@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class PerformSelectorTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        performLog = &m_Log;
        m_Recorder = class_createInstance(RecorderClass(), 0);
    }
    void TearDown() override
    {
        m_Recorder->release();
        NativeWorldTest::TearDown();
        // The log dies with the fixture, so the global must not keep pointing at it.
        performLog = nullptr;
    }

    std::vector<std::string> m_Log;
    id m_Recorder = nil;
};

TEST_F(PerformSelectorTest, TheMainThreadIsTheOneThatLoadedTheStandIns)
{
    EXPECT_EQ(NSThread::currentThread(), NSThread::mainThread());
    EXPECT_TRUE(NSThread::currentThread()->isMainThread());
    EXPECT_EQ(NSRunLoop::currentRunLoop()->getCFRunLoop(), CFRunLoopGetMain());
    EXPECT_EQ(NSRunLoop::mainRunLoop(), NSRunLoop::currentRunLoop());
    // The same questions on a second thread must give the opposite answers; the join makes sure
    // they have been asked before the test ends.
    std::thread([] {
        EXPECT_NE(NSThread::currentThread(), NSThread::mainThread());
        EXPECT_FALSE(NSThread::currentThread()->isMainThread());
        EXPECT_FALSE(NSThread::isMainThread_());
        EXPECT_NE(NSRunLoop::currentRunLoop()->getCFRunLoop(), CFRunLoopGetMain());
    }).join();
}

TEST_F(PerformSelectorTest, AWaitOnTheTargetsOwnThreadRunsAtOnce)
{
    // The caller is the target thread, so waiting for its own loop would block for ever; the call
    // runs directly and the log is filled before this returns.
    m_Recorder->performSelector_onThread_withObject_waitUntilDone(sel_registerName("note:"), NSThread::mainThread(),
                                                                  MV_NSSTR("at once"), YES);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"at once"}));
    // With NO the call is queued even though the caller is already on the main thread.
    m_Recorder->performSelectorOnMainThread_withObject_waitUntilDone(sel_registerName("tick"), nil, NO);
    EXPECT_EQ(m_Log.size(), 1u) << "without waiting it is queued";
    World::RunUntilIdle();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"at once", "tick on main"}));
}

TEST_F(PerformSelectorTest, WithoutModesThePerformRunsInEveryCommonMode)
{
    SEL note = sel_registerName("note:");
    NSArray* defaultOnly = NSArray::arrayWithObject(NSDefaultRunLoopMode);
    m_Recorder->performSelector_onThread_withObject_waitUntilDone_modes(note, NSThread::mainThread(),
                                                                        MV_NSSTR("default only"), NO, defaultOnly);
    m_Recorder->performSelector_onThread_withObject_waitUntilDone(note, NSThread::mainThread(), MV_NSSTR("common"),
                                                                  NO);
    // One pass in the event tracking mode, which is among the common modes. The first call is
    // limited to the default mode and stays queued, so the one queued second runs first.
    CFRunLoopRunInMode(NSEventTrackingRunLoopMode, 0, false);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"common"}));
    World::RunUntilIdle();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"common", "default only"}));
}

TEST_F(PerformSelectorTest, AWaitFromAnotherThreadBlocksUntilTheMainLoopRanTheCall)
{
    // Written by the worker and read by the main thread while both run, hence atomic.
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        m_Recorder->performSelectorOnMainThread_withObject_waitUntilDone(sel_registerName("tick"), nil, YES);
        returned = true;
    });
    // The main thread must run its loop before joining: the worker returns only once the loop has
    // performed its call, so an immediate join would deadlock.
    EXPECT_TRUE(World::RunUntil([&] { return returned.load(); }, 10000));
    worker.join();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"tick on main"}));
}

TEST_F(PerformSelectorTest, ResetReleasesAWaiterWhoseCallNeverRan)
{
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        m_Recorder->performSelector_onThread_withObject_waitUntilDone(sel_registerName("tick"), NSThread::mainThread(),
                                                                      nil, YES);
        returned = true;
    });
    // The worker's call is queued before the reset; nothing runs the main loop meanwhile.
    while (World::RunLoopState().performs.empty())
    {
        // An empty list means that the worker has not queued its call yet; a reset now would come
        // too early to release it.
        std::this_thread::yield();
    }
    World::Reset();
    worker.join();
    EXPECT_TRUE(returned);
    // The waiter was let go by dropping its call, not by running it.
    EXPECT_TRUE(m_Log.empty());
}

} // namespace
