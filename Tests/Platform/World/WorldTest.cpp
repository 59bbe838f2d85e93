/*
 * Drives the static World state that platform code meets in tests: scripted answers to loops, a
 * virtual or real clock, the folder root, screens, launches and recorded failures. This state is
 * shared by the whole process, so the fixture resets it before and after each of its tests.
 * Answers are queued through Expect and used up as loops run; Shown, Failures and UnusedAnswers
 * then tell what happened.
 */
#include "Platform/World/World.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

// The hooks stay registered after their test and write here on later resets too, so the log must
// outlive any single test.
std::vector<std::string> resetLog;
// Keeps a repeated run in the same process from registering the hooks again, which would double
// the entries in the log.
bool hooksRegistered = false;

TEST_F(WorldTest, ResetRunsTheHooksInReverseOrderOfRegistration)
{
    if (!hooksRegistered)
    {
        World::OnReset([] { resetLog.push_back("first"); });
        World::OnReset([] { resetLog.push_back("second"); });
        hooksRegistered = true;
    }
    // On a repeated run the reset in SetUp has already called the hooks, so the log is emptied
    // before the reset being tested.
    resetLog.clear();
    World::Reset();
    EXPECT_EQ(resetLog, (std::vector<std::string>{"second", "first"}));
}

TEST_F(WorldTest, ResetReturnsTheWorldsOwnStateToItsDefaults)
{
    World::Advance(1500);
    World::SetFolderRoot("/elsewhere");
    World::SetLaunchResult(7);
    World::RecordFailure("x");
    // This answer is never used, so an empty UnusedAnswers below shows that the reset drops queued
    // answers as well.
    World::Expect::TestLoop();
    World::SetScreens({World::Screen{800, 600, 2}});
    World::SetProcessFacts(World::ProcessFacts{3, 1000.0});
    EXPECT_EQ(World::Now(), 1500.0);

    World::Reset();
    EXPECT_EQ(World::Now(), 0.0);
    EXPECT_NE(World::FolderRoot(), "/elsewhere");
    EXPECT_EQ(World::LaunchResult(), 0);
    EXPECT_TRUE(World::Failures().empty());
    EXPECT_TRUE(World::UnusedAnswers().empty());
    ASSERT_EQ(World::Screens().size(), 1u);
    EXPECT_EQ(World::Screens()[0].width, 1920.0);
    EXPECT_EQ(World::Screens()[0].height, 1080.0);
    EXPECT_EQ(World::Screens()[0].backingScale, 1.0);
    EXPECT_EQ(World::GetProcessFacts().flavor, 0);
    EXPECT_EQ(World::GetProcessFacts().appKitVersionNumber, 1389.0);
}

TEST_F(WorldTest, AnswersAreTakenInOrderAndThenRunsBeforeTheAnswer)
{
    std::vector<std::string> log;
    // Then runs before its own loop is recorded, which is why it sees 0 loops shown. The second
    // answer names no title and so fits the loop "second".
    World::Expect::TestLoop().WithTitle("first").Choose(2).Then([&] {
        log.push_back("then, shown so far: " + std::to_string(World::Shown().size()));
    });
    World::Expect::TestLoop().Choose(5);

    EXPECT_EQ(World::RunTestLoop("first"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"then, shown so far: 0"}));
    EXPECT_EQ(World::RunTestLoop("second"), 5);

    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].loop.title, "first");
    EXPECT_EQ(shown[0].answer, "test choice 2");
    EXPECT_EQ(shown[1].loop.title, "second");
    EXPECT_TRUE(World::Failures().empty());
}

struct UnfitAnswer
{
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*script)();
    // Only a piece of the message, searched for within the recorded failure.
    const char* failure;
};

const UnfitAnswer kUnfitAnswers[] = {
    {"another kind", [] { World::Expect::Loop("alert").Choose(1); }, "met an answer for a alert loop"},
    {"matcher fails", [] { World::Expect::TestLoop().WithTitle("other").Choose(1); }, "does not have title"},
    {"no answer left", [] {}, "no answer left for the test \"shown\""},
};

TEST_F(WorldTest, AnUnfitOrMissingAnswerIsAFailureAndTheLoopCancels)
{
    for (const UnfitAnswer& test : kUnfitAnswers)
    {
        // Each row needs a fresh World, because exactly one failure and one shown loop are
        // expected.
        World::Reset();
        test.script();
        EXPECT_EQ(World::RunTestLoop("shown"), -1) << test.name;
        const std::vector<std::string> failures = World::Failures();
        ASSERT_EQ(failures.size(), 1u) << test.name;
        EXPECT_NE(failures[0].find(test.failure), std::string::npos) << test.name << ": " << failures[0];
        ASSERT_EQ(World::Shown().size(), 1u);
        EXPECT_EQ(World::Shown()[0].answer, "cancel") << test.name;
        EXPECT_TRUE(World::UnusedAnswers().empty()) << test.name;
    }
}

TEST_F(WorldTest, AnUnfitAnswerDoesNotPlayItsThenInTheLoopItMeets)
{
    // What Then does (a click, typing) was meant for another loop: it must not land in this one.
    int played = 0;
    // An unfit answer is used up by the loop it meets. The first two runs therefore cancel with
    // one failure each, and the third reaches the fitting answer and plays its Then once.
    World::Expect::Loop("alert").Then([&] { ++played; }).Choose(1);
    World::Expect::TestLoop().WithTitle("other").Then([&] { ++played; }).Choose(1);
    World::Expect::TestLoop().WithTitle("shown").Then([&] { ++played; }).Choose(1);
    EXPECT_EQ(World::RunTestLoop("shown"), -1);
    EXPECT_EQ(World::RunTestLoop("shown"), -1);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(World::RunTestLoop("shown"), 1);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(World::Failures().size(), 2u);
    World::Reset();
}

TEST_F(WorldTest, OnlyAdvanceMovesTheVirtualClock)
{
    EXPECT_FALSE(World::IsRealTime());
    EXPECT_EQ(World::Now(), 0.0);
    World::RunUntilIdle();
    EXPECT_EQ(World::Now(), 0.0);
    // The clock counts milliseconds and keeps fractions: 250 and 0.5 make 250.5, or 0.2505
    // seconds.
    World::Advance(250);
    World::Advance(0.5);
    EXPECT_EQ(World::Now(), 250.5);
    EXPECT_EQ(World::NowSeconds(), 0.2505);
}

TEST_F(WorldTest, TheRealClockIsTheMonotonicOne)
{
    World::SetRealTime(true);
    const auto monotonicMs = []
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9) * 1000.0;
    };
    // Read between two readings of the monotonic clock, however long the thread waited in between.
    const double before = monotonicMs();
    const double now = World::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, monotonicMs());

    Morvane::Tests::CScopedEnvironment environment({{"MV_PLATFORM_CLOCK", std::string("real")}});
    // Real time is switched off first, so that finding it on after the reset can only come from
    // the variable.
    World::SetRealTime(false);
    World::Reset();
    EXPECT_TRUE(World::IsRealTime()) << "the variable chooses the clock at each reset";
}

TEST_F(WorldTest, TheFolderRootSetWinsOverTheVariable)
{
    Morvane::Tests::CScopedEnvironment environment({{"MV_PLATFORM_HOME", std::string("/from/variable")}});
    // No reset lies between setting the variable and this call, so unlike the clock's variable it
    // takes effect without one.
    EXPECT_EQ(World::FolderRoot(), "/from/variable");
    World::SetFolderRoot("/set/by/test");
    EXPECT_EQ(World::FolderRoot(), "/set/by/test");
}

TEST_F(WorldTest, LaunchesAreRecordedAndAnswerTheResultSet)
{
    // The braces fill the launch in member order; the second list is the argv read back below.
    World::RecordLaunch(World::Launch{{"-R", "/a/b"}, {"xdg-open", "/a"}});
    World::SetLaunchResult(3);
    ASSERT_EQ(World::Launches().size(), 1u);
    EXPECT_EQ(World::Launches()[0].argv, (std::vector<std::string>{"xdg-open", "/a"}));
    EXPECT_EQ(World::LaunchResult(), 3);
}

TEST(WorldDeathTest, FatalNamesTheCallTheObjectAndWhatWentWrong)
{
    // The expected text is a regular expression, hence the escaped parentheses; "(nil)" is how
    // glibc prints a null pointer.
    EXPECT_DEATH(Fatal("someCall:", nullptr, "it went wrong"),
                 "MvPlatform fatal: someCall: \\(\\(nil\\), nil\\): it went wrong");
}

} // namespace
