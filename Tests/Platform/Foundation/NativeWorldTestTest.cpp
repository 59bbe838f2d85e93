/*
 * Tests the NativeWorldTest fixture itself by running small inner tests by hand and catching the
 * failures they cause. Each inner class calls SetUp, TestBody and TearDown in that order from its
 * static Run. Three of them break one rule each, and the last keeps to the rules and must pass.
 */
#include "Support/NativeWorldTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace MvPlatform;
using Morvane::Tests::NativeWorldTest;

namespace
{

// Inner tests that run the fixture's set-up, a body that breaks one of its rules, and its tear-down.
class RecordsAFailure : public NativeWorldTest
{
public:
    // No answer was queued, so the loop makes World record a failure.
    void TestBody() override { World::RunTestLoop("nobody answers"); }
    static void Run()
    {
        RecordsAFailure test;
        test.SetUp();
        test.TestBody();
        test.TearDown();
    }
};

class LeavesAnAnswer : public NativeWorldTest
{
public:
    // The queued answer is never taken, as no loop runs.
    void TestBody() override { World::Expect::TestLoop().Choose(3); }
    static void Run()
    {
        LeavesAnAnswer test;
        test.SetUp();
        test.TestBody();
        test.TearDown();
    }
};

class LeavesAnObject : public NativeWorldTest
{
public:
    void TestBody() override { m_Kept = NSString::alloc()->initWithUTF8String("kept"); }
    static void Run()
    {
        LeavesAnObject test;
        test.SetUp();
        test.TestBody();
        test.TearDown();
        // The release has to follow TearDown, which must still find the object alive. It also
        // keeps the leak from outlasting the test.
        test.m_Kept->release();
    }

private:
    NSString* m_Kept = nil;
};

class KeepsTheRules : public NativeWorldTest
{
public:
    void TestBody() override
    {
        World::Expect::TestLoop().Choose(1);
        World::RunTestLoop("answered");
        // The string stays in the autorelease pool and the block stays queued when the body ends,
        // and tear-down must not count either as left behind.
        NSString::stringWithUTF8String("autoreleased");
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [] {});
    }
    static void Run()
    {
        KeepsTheRules test;
        test.SetUp();
        test.TestBody();
        test.TearDown();
    }
};

TEST(NativeWorldTestFixture, FailsATestThatLeavesARecordedFailure)
{
    EXPECT_NONFATAL_FAILURE(RecordsAFailure::Run(), "the world recorded a failure: no answer left");
}

TEST(NativeWorldTestFixture, FailsATestThatLeavesAnUnusedAnswer)
{
    EXPECT_NONFATAL_FAILURE(LeavesAnAnswer::Run(), "no loop took the answer test choice 3");
}

TEST(NativeWorldTestFixture, FailsATestThatLeavesAnObjectItMadeAlive)
{
    EXPECT_NONFATAL_FAILURE(LeavesAnObject::Run(), "the test left an object alive: NSString at");
}

TEST(NativeWorldTestFixture, PassesATestThatKeepsTheRules)
{
    // Objects alive before the test are not its own, and neither are constants.
    static NSString* const before = NSString::alloc()->initWithUTF8String("made before the test");
    // Nothing intercepts failures here, so a complaint from the fixture would fail this test
    // directly.
    KeepsTheRules::Run();
    EXPECT_STREQ(before->UTF8String(), "made before the test");
    EXPECT_STREQ(MV_NSSTR("constant")->UTF8String(), "constant");
}

} // namespace
