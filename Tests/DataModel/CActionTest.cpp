/*
 * Tests how an action runs, replaces and deletes its command. A run fires the running event once
 * at its start and once at its end, and listeners or the command itself may change the command in
 * between. Commands are either borrowed or owned, and an owned one reports its deletion through a
 * flag. The last test applies the same ownership rule to the picture held by CActionInfo.
 */
#include "Morvane/DataModel/CAction.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::Objects::CAction;
using Morvane::DataModel::Objects::CActionInfo;
using Morvane::Tests::CFunctionCommand;

namespace
{

// A picture that tells when it is deleted.
class CCountingGraphics : public Morvane::Graphics::C2DGraphicsBase
{
public:
    // The counter is shared by several pictures and must outlive all of them.
    explicit CCountingGraphics(int* deletes) : m_Deletes(deletes) {}
    ~CCountingGraphics() override { ++*m_Deletes; }

    void Draw(Morvane::Graphics::IDrawSurface&) const override {}
    bool HitTest(const Morvane::Core::C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }

private:
    int* m_Deletes;
};

class CActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Action.GetRunningChangedEvent().Connect(&m_RunningListener);
        m_Action.GetEnableChangedEvent().Connect(&m_EnabledListener);
    }
    void TearDown() override
    {
        // The listeners are declared after the action and so are destroyed before it; its events
        // must not keep pointers to them.
        m_Action.GetRunningChangedEvent().DisconnectAll(&m_RunningListener);
        m_Action.GetEnableChangedEvent().DisconnectAll(&m_EnabledListener);
    }

    CAction m_Action;
    std::vector<bool> m_RunningStates;
    // Samples the state at the moment of the event, so a complete run reads as true, then false.
    CFunctionCommand m_RunningListener{[this] { m_RunningStates.push_back(m_Action.IsRunning()); }};
    CFunctionCommand m_EnabledListener{nullptr};
};

TEST_F(CActionTest, RunsItsCommandWhileEnabledAndReportsTheRun)
{
    bool runningInside = false;
    m_Action.SetCommand(new CFunctionCommand([&] { runningInside = m_Action.IsRunning(); }), true);

    m_Action.Execute();
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(m_Action.IsRunning());
    EXPECT_EQ((std::vector<bool>{true, false}), m_RunningStates);
}

TEST_F(CActionTest, EnablingFiresOnlyOnAChangeAndADisabledActionRunsNothing)
{
    CFunctionCommand command{nullptr};
    m_Action.SetCommand(&command, false);

    // A new action is already enabled, so this is no change and fires nothing.
    m_Action.SetEnabled(true);
    EXPECT_EQ(0, m_EnabledListener.GetRunCount());
    m_Action.SetEnabled(false);
    EXPECT_EQ(1, m_EnabledListener.GetRunCount());

    // A disabled action skips the whole run: neither the command nor the running event fires.
    m_Action.Execute();
    EXPECT_EQ(0, command.GetRunCount());
    EXPECT_TRUE(m_RunningStates.empty());
}

TEST_F(CActionTest, WithoutACommandExecuteStaysIdle)
{
    m_Action.Execute();
    bool deleted = false;
    m_Action.SetCommand(new CFunctionCommand(nullptr, &deleted), true);
    // Disconnecting deletes the owned command at once, as no run is in progress, and puts the
    // action back to idle.
    m_Action.Disconnect();
    EXPECT_TRUE(deleted);
    m_Action.Execute();
    EXPECT_TRUE(m_RunningStates.empty());
    EXPECT_FALSE(m_Action.IsRunning());
}

TEST_F(CActionTest, ANestedRunFiresRunningChangedOnlyAroundTheOuterRun)
{
    std::vector<bool> runningInside;
    int depth = 0;
    CFunctionCommand command{[&]
                             {
                                 runningInside.push_back(m_Action.IsRunning());
                                 // The depth counter stops the recursion: the outer run starts one
                                 // inner run, and that one starts none.
                                 if (++depth == 1)
                                     m_Action.Execute();
                             }};
    m_Action.SetCommand(&command, false);

    m_Action.Execute();
    EXPECT_EQ(2, command.GetRunCount());
    EXPECT_EQ((std::vector<bool>{true, true}), runningInside);
    // Two runs but one pair of events: the end of the inner run must not report the action as idle
    // while the outer one is still going.
    EXPECT_EQ((std::vector<bool>{true, false}), m_RunningStates);
}

TEST_F(CActionTest, ACommandSwappedAtTheStartOfARunIsTheOneThatRuns)
{
    CFunctionCommand first{nullptr};
    CFunctionCommand second{nullptr};
    m_Action.SetCommand(&first, false);
    CFunctionCommand swapper{[&]
                             {
                                 // The event also fires at the end of the run. This check limits
                                 // the swap to the start, before the command is called.
                                 if (m_Action.IsRunning())
                                     m_Action.SetCommand(&second, false);
                             }};
    m_Action.GetRunningChangedEvent().Connect(&swapper);

    m_Action.Execute();
    // The command is therefore looked up after the start event, not before it.
    EXPECT_EQ(0, first.GetRunCount());
    EXPECT_EQ(1, second.GetRunCount());
    m_Action.GetRunningChangedEvent().DisconnectAll(&swapper);
}

TEST_F(CActionTest, ACommandReleasedAtTheStartOfARunLeavesTheRunBalanced)
{
    bool deleted = false;
    m_Action.SetCommand(new CFunctionCommand(nullptr, &deleted), true);
    CFunctionCommand releaser{[&]
                              {
                                  // At the start event the command has not run yet, so the action
                                  // goes on with nothing to call.
                                  if (m_Action.IsRunning())
                                      m_Action.Disconnect();
                              }};
    m_Action.GetRunningChangedEvent().Connect(&releaser);

    m_Action.Execute();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(m_Action.IsRunning());
    // The end event still follows, so a listener that saw the start is not left believing that the
    // run continues.
    EXPECT_EQ((std::vector<bool>{true, false}), m_RunningStates);
    m_Action.GetRunningChangedEvent().DisconnectAll(&releaser);
}

// A running command that replaces or releases itself keeps running until it returns; the action
// deletes it once the outermost run is over.
TEST_F(CActionTest, ARunningOwnedCommandIsDeletedOnlyAfterTheRun)
{
    struct Case
    {
        const char* m_Name;
        bool m_Replace;
    };
    for (const Case& c : {Case{"replaced", true}, Case{"released", false}})
    {
        SCOPED_TRACE(c.m_Name);
        bool deleted = false;
        // Starts as true so that the test fails if the command never runs and this is never
        // written.
        bool deletedInside = true;
        bool nextDeleted = false;
        auto* running = new CFunctionCommand(
            [&]
            {
                if (c.m_Replace)
                    m_Action.SetCommand(new CFunctionCommand(nullptr, &nextDeleted), true);
                else
                    m_Action.Disconnect();
                // Read after the change but still inside the command, whose captures would be gone
                // if it had been deleted already.
                deletedInside = deleted;
            },
            &deleted);
        m_Action.SetCommand(running, true);

        m_Action.Execute();
        EXPECT_FALSE(deletedInside);
        EXPECT_TRUE(deleted);
        // In the replaced case this deletes the new command, which the action owns by now. In the
        // released case no second command was created, so the flag stays false.
        m_Action.Disconnect();
        EXPECT_EQ(c.m_Replace, nextDeleted);
    }
}

TEST_F(CActionTest, SettingTheHeldCommandAgainKeepsIt)
{
    bool deleted = false;
    auto* command = new CFunctionCommand(nullptr, &deleted);
    m_Action.SetCommand(command, true);
    // Treating this as a replacement would delete the very command being set.
    m_Action.SetCommand(command, true);
    EXPECT_FALSE(deleted);
    m_Action.Execute();
    // The count is read through the raw pointer, which is valid because the action has not let the
    // command go yet.
    EXPECT_EQ(1, command->GetRunCount());
    // Still owned, once: letting it go deletes it now, while the flag it reports to is alive.
    m_Action.SetCommand(nullptr, false);
    EXPECT_TRUE(deleted);
}

TEST(CActionInfoTest, DeletesAnOwnedPictureOnReplacementAndDestructionAndFiresNothing)
{
    int deletes = 0;
    CFunctionCommand changed{nullptr};
    // Lives outside the inner block, so its own destruction comes after the last check and is not
    // counted.
    CCountingGraphics borrowed(&deletes);
    {
        CActionInfo info;
        info.GetChangedEvent().Connect(&changed);
        EXPECT_EQ(nullptr, info.GetGraphics());

        auto* owned = new CCountingGraphics(&deletes);
        info.SetGraphics(owned, true);
        // Setting the held picture again must not delete it.
        info.SetGraphics(owned, true);
        EXPECT_EQ(0, deletes);
        info.SetGraphics(&borrowed, false);
        // The owned picture goes when the borrowed one takes its place.
        EXPECT_EQ(1, deletes);
        EXPECT_EQ(&borrowed, info.GetGraphics());

        info.SetGraphics(new CCountingGraphics(&deletes), true);
        // Still 1: replacing a borrowed picture deletes nothing.
        EXPECT_EQ(1, deletes);
        EXPECT_EQ(0, changed.GetRunCount());
        info.GetChangedEvent().DisconnectAll(&changed);
    }
    // The second deletion comes from the information's destructor, which still owned the last
    // picture.
    EXPECT_EQ(2, deletes);
}

} // namespace
