/*
 * Drives a COSXTimerProvider with World's simulated clock and run loop, so that fire times are
 * exact numbers. Each recorded run leaves a "name@time" string in m_Fires, and comparing that list
 * checks the count, the order and the moment of the runs together. World::Advance moves the clock,
 * while World::RunUntilIdle handles what is already due.
 */
#include "Morvane/GUI/COSXTimerProvider.h"
#include "Platform/Foundation/Foundation.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::GUI::COSXTimerProvider;
using Morvane::Tests::CFunctionCommand;

namespace
{

class COSXTimerProviderTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // A command that records World's clock at each run.
    CFunctionCommand* Recorder(const std::string& name)
    {
        // The lambda takes the name by value because it runs after Recorder has returned.
        // m_Commands owns the command, and the provider, a local of the test, is gone before the
        // fixture frees it.
        m_Commands.push_back(std::make_unique<CFunctionCommand>(
            [this, name] { m_Fires.push_back(name + "@" + std::to_string(static_cast<int>(World::Now()))); }));
        return m_Commands.back().get();
    }

    std::vector<std::unique_ptr<CFunctionCommand>> m_Commands;
    std::vector<std::string> m_Fires;
};

TEST_F(COSXTimerProviderTest, ATimerFiresAfterItsPeriodThenEveryPeriodAlsoInModalLoops)
{
    COSXTimerProvider provider(CFRunLoopGetMain());
    provider.AddTimer(250, Recorder("t"));
    World::Advance(500);
    // A timer known to the default mode alone would stay silent here: the block starts a nested
    // loop in the modal mode, and the clock advances inside that loop. The first 500 give two
    // runs, then each mode adds 250 and one run, hence 750 and 1000.
    for (NSString* mode : {NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode})
    {
        CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [mode] {
            CFRunLoopPerformBlock(CFRunLoopGetMain(), mode, [] { World::Advance(250); });
            CFRunLoopRunInMode(mode, 0, false);
        });
        World::RunUntilIdle();
    }
    EXPECT_EQ(m_Fires, (std::vector<std::string>{"t@250", "t@500", "t@750", "t@1000"}));
}

TEST_F(COSXTimerProviderTest, AddingTwiceKeepsOneTimerWithTheSecondPeriod)
{
    COSXTimerProvider provider(CFRunLoopGetMain());
    CFunctionCommand* command = Recorder("t");
    provider.AddTimer(100, command);
    provider.AddTimer(300, command);
    EXPECT_EQ(World::RunLoopState().timers.size(), 1u);
    World::Advance(600);
    EXPECT_EQ(m_Fires, (std::vector<std::string>{"t@300", "t@600"}));
}

TEST_F(COSXTimerProviderTest, APeriodOfZeroFiresOnce)
{
    COSXTimerProvider provider(CFRunLoopGetMain());
    provider.AddTimer(0, Recorder("once"));
    World::Advance(1000);
    EXPECT_EQ(m_Fires, (std::vector<std::string>{"once@0"}));
}

TEST_F(COSXTimerProviderTest, RemoveWithDestroyDeletesAnUnregisteredCommandToo)
{
    COSXTimerProvider provider(CFRunLoopGetMain());
    bool deleted = false;
    // This command was never added, yet the flag still makes the provider delete it.
    provider.RemoveTimer(new CFunctionCommand([] {}, &deleted), true);
    EXPECT_TRUE(deleted);
    CFunctionCommand* command = Recorder("removed");
    provider.AddTimer(100, command);
    provider.RemoveTimer(command, false);
    World::Advance(300);
    EXPECT_TRUE(m_Fires.empty());
    provider.RemoveTimer(nullptr, true);
}

TEST_F(COSXTimerProviderTest, WithoutARunLoopNothingIsScheduledUntilOneIsSet)
{
    COSXTimerProvider provider;
    provider.AddTimer(100, Recorder("t"));
    World::Advance(250);
    EXPECT_TRUE(m_Fires.empty());
    EXPECT_TRUE(World::RunLoopState().timers.empty());

    provider.SetRunLoop(CFRunLoopGetMain());
    provider.SetRunLoop(CFRunLoopGetMain());
    ASSERT_EQ(World::RunLoopState().timers.size(), 1u) << "setting the loop in use changes nothing";
    EXPECT_EQ(World::RunLoopState().timers[0].modes.size(), 3u);
    World::Advance(100);
    // The timer was due at 100 but had no loop until 250, so it runs late, at 250. The next run
    // keeps to the original grid: 300, not 350.
    EXPECT_EQ(m_Fires, (std::vector<std::string>{"t@250", "t@300"}))
        << "a fire date already passed fires at the next turn; the fires missed are skipped";
}

TEST_F(COSXTimerProviderTest, DetachAndAttachKeepTheRegistrationsAndTheDestructorDeletesNoCommand)
{
    bool deleted = false;
    auto* command = new CFunctionCommand([] {}, &deleted);
    {
        COSXTimerProvider provider(CFRunLoopGetMain());
        provider.AddTimer(100, command);
        provider.DetachTimers();
        World::Advance(300);
        EXPECT_EQ(command->GetRunCount(), 0);
        provider.AttachTimers();
        World::RunUntilIdle();
        // Three periods passed while detached, but attaching again brings one run, not three.
        EXPECT_EQ(command->GetRunCount(), 1);
    }
    // The provider is gone here, but the command still belongs to the test, which deletes it
    // below.
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(World::RunLoopState().timers.empty());
    delete command;
}

} // namespace
