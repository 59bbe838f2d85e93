/*
 * Connects a control to one action after another and checks which of its three events fire. The
 * control relays enabling and information changes of the connected action and drops those of an
 * action it has left. The fixture logs the events by name, and TakeEvents is also called to
 * discard what the setup caused.
 */
#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/CAction.h"

#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::Controls::CActionControl;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CEventLog;
using Morvane::Tests::CFunctionCommand;

namespace
{

// Records the control's three events in the order they fire.
class CActionControlTest : public ::testing::Test
{
protected:
    CActionControlTest()
    {
        m_Events.Watch(m_Control.GetActionChangedEvent(), "action");
        m_Events.Watch(m_Control.GetEnableChangedEvent(), "enabled");
        m_Events.Watch(m_Control.GetInfoChangedEvent(), "info");
    }

    std::vector<std::string> TakeEvents() { return m_Events.Take(); }

    CAction m_First;
    CAction m_Second;
    // Declared after the actions, so it is destroyed before the actions it may still be connected
    // to.
    CActionControl m_Control;
    CEventLog m_Events;
};

TEST_F(CActionControlTest, ConnectingAnnouncesTheActionItsStateAndItsInformation)
{
    EXPECT_FALSE(m_Control.IsEnabled());

    m_Control.Connect(&m_First);
    EXPECT_EQ((std::vector<std::string>{"action", "enabled", "info"}), TakeEvents());
    EXPECT_TRUE(m_Control.IsEnabled());
    EXPECT_EQ(&m_First, m_Control.GetAction());

    // Both actions are enabled, so the state does not change and "enabled" is left out.
    m_Control.Connect(&m_Second);
    EXPECT_EQ((std::vector<std::string>{"action", "info"}), TakeEvents());

    // Connecting null is silent, even though IsEnabled turns from true to false.
    m_Control.Connect(nullptr);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(m_Control.IsEnabled());
    EXPECT_EQ(nullptr, m_Control.GetAction());
}

TEST_F(CActionControlTest, FollowsOnlyTheConnectedAction)
{
    m_Control.Connect(&m_First);
    m_Control.Connect(&m_Second);
    TakeEvents();

    // The first action was replaced, so its changes must no longer reach the control.
    m_First.SetEnabled(false);
    m_First.GetInfo().SetName("old");
    EXPECT_TRUE(TakeEvents().empty());

    m_Second.SetEnabled(false);
    EXPECT_FALSE(m_Control.IsEnabled());
    m_Second.GetInfo().SetName("Run");
    EXPECT_EQ((std::vector<std::string>{"enabled", "info"}), TakeEvents());

    m_Control.Disconnect();
    m_Second.SetEnabled(true);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(CActionControlTest, ConnectingADisabledActionAfterAnEnabledOneReportsTheChange)
{
    m_Control.Connect(&m_First);
    // Disabled before it is connected, so the difference between the two actions is the only cause
    // of the "enabled" event.
    m_Second.SetEnabled(false);
    TakeEvents();
    m_Control.Connect(&m_Second);
    EXPECT_EQ((std::vector<std::string>{"action", "enabled", "info"}), TakeEvents());
}

TEST_F(CActionControlTest, ItsCaptureIsItsOwn)
{
    CFunctionCommand command{nullptr};
    m_First.SetCommand(&command, false);
    m_Control.Connect(&m_First);
    CFunctionCommand begun{nullptr};
    m_Control.GetBeginCaptureEvent().Connect(&begun);

    // A gesture on the control neither runs the action nor its command.
    m_Control.BeginCapture();
    EXPECT_TRUE(m_Control.IsCaptured());
    EXPECT_EQ(1, begun.GetRunCount());
    EXPECT_FALSE(m_First.IsRunning());
    EXPECT_EQ(0, command.GetRunCount());
    m_Control.EndCapture();
    EXPECT_FALSE(m_Control.IsCaptured());
    // The listener is a local and dies before the fixture's control, so it must be disconnected
    // here.
    m_Control.GetBeginCaptureEvent().DisconnectAll(&begun);
}

} // namespace
