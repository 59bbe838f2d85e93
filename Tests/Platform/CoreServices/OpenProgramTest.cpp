/*
 * Checks how RunOpenProgram turns open-style arguments into a command line, by reading back the
 * launches that World records. Launch records, the preset launch result and the clock mode are
 * state shared through World, so the fixture resets it on both sides of a test. A table drives the
 * translation, while the other tests cover result codes and real starts.
 */
#include "Platform/CoreServices/CoreServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

using Arguments = std::vector<std::string>;

class OpenProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

struct OpenCase
{
    Arguments open;
    Arguments argv;
};

// With -R the target is the parent folder, and a trailing slash does not count as a level:
// "/home/u/Presets/" gives "/home/u".
const OpenCase kOpenCases[] = {
    {{"-R", "/home/u/Presets/Warm.preset"}, {"xdg-open", "/home/u/Presets"}},
    {{"-R", "/home/u/Presets/"}, {"xdg-open", "/home/u"}},
    {{"-a", "TextEdit", "/home/u/read me.txt"}, {"TextEdit", "/home/u/read me.txt"}},
    {{"-a", "Calculator"}, {"Calculator"}},
    {{"https://example.org/manual"}, {"xdg-open", "https://example.org/manual"}},
};

TEST_F(OpenProgramTest, TheOpenArgumentsBecomeAnArgumentVectorThatIsRecordedNotStarted)
{
    for (const OpenCase& test : kOpenCases)
    {
        World::Reset();
        EXPECT_EQ(RunOpenProgram(test.open), 0);
        const std::vector<World::Launch> launches = World::Launches();
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].openArguments, test.open);
        EXPECT_EQ(launches[0].argv, test.argv) << test.open[0];
    }
}

TEST_F(OpenProgramTest, AnswersTheLaunchResultSetAndFailsWithoutATarget)
{
    World::SetLaunchResult(1);
    EXPECT_EQ(RunOpenProgram({"/tmp/x"}), 1);
    World::SetLaunchResult(0);
    EXPECT_NE(RunOpenProgram({}), 0) << "open without arguments fails";
    // The refused call is recorded as well, with an empty argv, so it counts as the second launch.
    ASSERT_EQ(World::Launches().size(), 2u);
    EXPECT_TRUE(World::Launches()[1].argv.empty());
}

TEST_F(OpenProgramTest, UnderTheRealClockTheProgramStartsAndAMissingOneFails)
{
    World::SetRealTime(true);
    EXPECT_EQ(RunOpenProgram({"-a", "true"}), 0);
    EXPECT_NE(RunOpenProgram({"-a", "mv-no-such-program-anywhere"}), 0);
}

} // namespace
