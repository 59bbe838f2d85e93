#include "Morvane/Audio/Plugin/CMIDIAutomSetupCommand.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"

#include "MIDISetupTestSupport.h"
#include "Platform/CoreGraphics/CGWindowServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::Plugin::CAudioPluginSkinGUI;
using Morvane::Core::C2DPoint;
using Morvane::Tests::ControlsOf;
using Morvane::Tests::Log;
using Morvane::Tests::Texts;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Command = CAudioPluginSkinGUI::CMIDIAutomSetupCommand;

class CMIDIAutomSetupCommandTest : public Morvane::Tests::MIDISetupTest
{
protected:
    void SetUp() override
    {
        MIDISetupTest::SetUp();
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
        ASSERT_TRUE(SkinWidget().Create(&m_Host));
        SkinCapture().GetBeginCaptureEvent().Connect(&m_BeginLogger);
        SkinCapture().GetEndCaptureEvent().Connect(&m_EndLogger);
        m_UsesDefaults.SetValue(true);
    }
    void TearDown() override
    {
        m_Command.reset();
        SkinCapture().GetBeginCaptureEvent().DisconnectAll(&m_BeginLogger);
        SkinCapture().GetEndCaptureEvent().DisconnectAll(&m_EndLogger);
        SkinWidget().DestroyNative();
        m_Editor.reset();
        World::RunUntilIdle();
        MIDISetupTest::TearDown();
    }

    Morvane::AppEngine::CGUISkinWidget& SkinWidget() { return m_Editor->GetSkinWidget(); }
    Morvane::Core::ICapture& SkinCapture() { return SkinWidget().GetSkinData(); }

    Command& Make(bool isOutput, bool withFlag = true)
    {
        m_Command = std::make_unique<Command>(&SkinWidget(), &m_Setting, &m_Learn, &m_Rate, &SkinCapture(),
                                              withFlag ? &m_UsesDefaults : nullptr, isOutput, &m_ChangeListener,
                                              &m_AllControls);
        return *m_Command;
    }

    // Runs the command with the user choosing the item of that title (none: dismissing the menu) and
    // answers the items the menu showed.
    Texts Run(const std::string& choice)
    {
        if (choice.empty())
        {
            World::Expect::Menu().Dismiss();
        }
        else
        {
            World::Expect::Menu().Choose({choice});
        }
        const std::size_t before = World::Shown().size();
        m_Command->Execute();
        const std::vector<World::ShownLoop> shown = World::Shown();
        EXPECT_EQ(before + 1, shown.size());
        return shown.empty() ? Texts{} : shown.back().loop.items;
    }

    std::unique_ptr<CAudioPluginSkinGUI> m_Editor;
    Morvane::Core::TValue<bool, Morvane::Core::CEventProvider, Morvane::Core::DefaultEqualFunctor> m_UsesDefaults;
    int m_Changes = 0;
    Morvane::Tests::CFunctionCommand m_ChangeListener{[this] { ++m_Changes; }};
    int m_AllControlsRuns = 0;
    Morvane::Tests::CFunctionCommand m_AllControls{[this] { ++m_AllControlsRuns; }};
    std::unique_ptr<Command> m_Command;
};

TEST_F(CMIDIAutomSetupCommandTest, TheMenuShowsTheFiveItemsWithTheStateOfTheSetting)
{
    const struct
    {
        bool isOutput;
        bool automation;
        const char* automationItem;
    } cases[] = {{false, true, "Enable Automation [on] [disabled]"},
                 {false, false, "Enable Automation [disabled]"},
                 {true, true, "Enable Automation [on]"},
                 {true, false, "Enable Automation"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.isOutput ? "output " : "input ") + (c.automation ? "automated" : "not automated"));
        m_Setting.SetAutomationEnabled(c.automation);
        Make(c.isOutput);
        EXPECT_EQ((Texts{"MIDI Learn", "MIDI Unlearn", c.automationItem, "Control Settings...",
                         "All Controls Settings..."}),
                  Run(""));
    }
    Run("MIDI Learn");
    EXPECT_EQ("MIDI Learn [on]", Run("")[0]);
}

TEST_F(CMIDIAutomSetupCommandTest, MIDILearnStartsAndStopsLearning)
{
    Make(false);
    std::vector<std::pair<int, int>> seen;
    Morvane::Tests::CFunctionCommand watch([&] { seen.emplace_back(m_Setting.GetNumber(), m_Setting.GetChannel()); });
    m_Setting.GetChangedEvent().Connect(&watch);

    Run("MIDI Learn");
    ASSERT_NE(nullptr, m_Command->GetLearner());
    EXPECT_TRUE(m_Command->GetLearner()->IsEnabled());
    EXPECT_FALSE(m_UsesDefaults.GetValue());
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());

    seen.clear();
    Receive(3, 20);
    // The controller number comes first, then the channel.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 0}, {20, 3}}), seen);

    m_UsesDefaults.SetValue(true);
    Run("MIDI Learn");
    EXPECT_EQ(nullptr, m_Command->GetLearner());
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
    EXPECT_TRUE(m_UsesDefaults.GetValue());
    Receive(5, 30);
    EXPECT_EQ(20, m_Setting.GetNumber());
    m_Setting.GetChangedEvent().DisconnectAll(&watch);
}

TEST_F(CMIDIAutomSetupCommandTest, MIDIUnlearnClearsMIDIEnabledAndLeavesTheFlag)
{
    for (bool learning : {false, true})
    {
        SCOPED_TRACE(learning ? "learning" : "not learning");
        Make(false);
        if (learning)
        {
            Run("MIDI Learn");
        }
        m_UsesDefaults.SetValue(true);
        m_Setting.SetMIDIEnabled(true);
        Run("MIDI Unlearn");
        EXPECT_EQ(nullptr, m_Command->GetLearner());
        EXPECT_FALSE(m_Setting.IsMIDIEnabled());
        EXPECT_TRUE(m_UsesDefaults.GetValue());
    }
}

TEST_F(CMIDIAutomSetupCommandTest, EnableAutomationInvertsItAndTheLastItemRunsTheAllControlsCommand)
{
    Make(true);
    Run("Enable Automation");
    EXPECT_TRUE(m_Setting.IsAutomationEnabled());
    EXPECT_FALSE(m_UsesDefaults.GetValue());
    Run("Enable Automation");
    EXPECT_FALSE(m_Setting.IsAutomationEnabled());

    Run("All Controls Settings...");
    EXPECT_EQ(1, m_AllControlsRuns);
}

TEST_F(CMIDIAutomSetupCommandTest, EveryChoiceIsOneGestureAndNoChoiceChangesNothing)
{
    Make(true);
    for (const char* choice :
         {"", "MIDI Learn", "MIDI Unlearn", "Enable Automation", "Control Settings...", "All Controls Settings..."})
    {
        SCOPED_TRACE(choice);
        m_Log.clear();
        Run(choice);
        EXPECT_EQ((Log{"begin", "end"}), TakeLog());
    }

    m_Command.reset();
    Make(false);
    m_UsesDefaults.SetValue(true);
    const Morvane::Audio::Plugin::CMIDICCSetting before(m_Setting);
    m_Changes = 0;
    Run("");
    EXPECT_TRUE(before == m_Setting);
    EXPECT_TRUE(m_UsesDefaults.GetValue());
    EXPECT_EQ(nullptr, m_Command->GetLearner());
    EXPECT_EQ(nullptr, m_Command->GetSetupWindow());
    EXPECT_EQ(0, m_Changes);
}

TEST_F(CMIDIAutomSetupCommandTest, ControlSettingsShowsOneWindowOnTopAtTheMouse)
{
    Make(false);
    Input::MouseMove(Input::AtScreen(300, 200));
    Run("Control Settings...");
    Morvane::Audio::Plugin::CGUIControlSetupDialog* window = m_Command->GetSetupWindow();
    ASSERT_NE(nullptr, window);
    auto* native = static_cast<NSWindow*>(window->GetNativeHandle());
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(static_cast<void*>(m_Window), window->GetNativeWindow());
    EXPECT_EQ(CGWindowLevelForKey(13), native->level());
    EXPECT_TRUE(native->isKeyWindow());
    EXPECT_TRUE(native->isVisible());
    EXPECT_EQ(C2DPoint(300, 200), window->GetPosition());
    EXPECT_EQ("\"Rate\" - MIDI & Automation Settings", Morvane::Tests::TextOf(native->title()));

    Input::MouseMove(Input::AtScreen(350, 260));
    Run("Control Settings...");
    EXPECT_EQ(window, m_Command->GetSetupWindow());
    EXPECT_EQ(native, window->GetNativeHandle());
    EXPECT_EQ(C2DPoint(350, 260), window->GetPosition());

    // Closed by the user, the same window object opens anew.
    Input::Press(Input::Escape);
    EXPECT_FALSE(window->IsCreated());
    Run("Control Settings...");
    EXPECT_EQ(window, m_Command->GetSetupWindow());
    EXPECT_TRUE(window->IsCreated());
}

TEST_F(CMIDIAutomSetupCommandTest, AnEditInTheWindowClearsTheFlagAsAGesture)
{
    for (bool withFlag : {true, false})
    {
        SCOPED_TRACE(withFlag ? "flag" : "no flag");
        Make(false, withFlag);
        Run("Control Settings...");
        m_UsesDefaults.SetValue(true);
        m_Log.clear();
        auto* host = static_cast<NSView*>(m_Command->GetSetupWindow()->GetHost().GetNativeHandle());
        ClickApart(ControlsOf(host).boxes[0]);
        EXPECT_TRUE(m_Setting.IsMIDIEnabled());
        EXPECT_EQ(!withFlag, m_UsesDefaults.GetValue());
        EXPECT_EQ((Log{"begin", "end"}), TakeLog());
        m_Setting.SetMIDIEnabled(false);
        m_Command.reset();
    }
}

TEST_F(CMIDIAutomSetupCommandTest, TheCommandListensForItsLifeAndLetsGoOfEverythingAtTheEnd)
{
    Make(false);
    m_Changes = 0;
    m_Setting.SetChannel(4);
    m_UsesDefaults.SetValue(false);
    EXPECT_EQ(2, m_Changes);

    Run("MIDI Learn");
    Run("Control Settings...");
    ASSERT_TRUE(m_Command->GetSetupWindow()->IsCreated());
    m_Command.reset();
    m_Changes = 0;
    m_Setting.SetChannel(5);
    m_UsesDefaults.SetValue(true);
    Receive(9, 9);
    EXPECT_EQ(0, m_Changes);
    EXPECT_EQ(5, m_Setting.GetChannel());
    auto* flagEvent = dynamic_cast<Morvane::Core::CEventProvider*>(&m_UsesDefaults.GetValueChangedEvent());
    ASSERT_NE(nullptr, flagEvent);
    EXPECT_FALSE(flagEvent->HasListeners());
}

} // namespace
