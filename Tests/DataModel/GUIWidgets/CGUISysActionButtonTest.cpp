#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"

#include "Platform/AppKit/NSButton.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::GUIWidgets::CGUISysActionButton;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CFunctionCommand;
using namespace MvPlatform;

namespace
{

NSButton* NativeOf(const CGUISysActionButton& button)
{
    return static_cast<NSButton*>(button.GetNativeButton());
}

std::string TitleOf(const CGUISysActionButton& button)
{
    return NativeOf(button)->title()->UTF8String();
}

class CGUISysActionButtonTest : public ::testing::Test
{
protected:
    CGUISysActionButtonTest() { m_Action.GetInfo().SetName("Apply"); }

    // Presses the button and tells what ran, in order.
    std::vector<std::string> Press(CGUISysActionButton& button)
    {
        std::vector<std::string> calls;
        CFunctionCommand clicked{[&] { calls.push_back("click"); }};
        m_Command = CFunctionCommand{[&] { calls.push_back("action"); }};
        button.GetClickEvent().Connect(&clicked);
        // Presses reach the button even while the native one is disabled, as from a script.
        NativeOf(button)->setEnabled(YES);
        NativeOf(button)->performClick(nullptr);
        button.GetClickEvent().DisconnectAll(&clicked);
        return calls;
    }

    CFunctionCommand m_Command{nullptr};
    CAction m_Action{&m_Command, false};
};

TEST_F(CGUISysActionButtonTest, ShowsTheActionsNameAndFollowsRenames)
{
    CGUISysActionButton button(&m_Action);
    EXPECT_EQ("Apply", TitleOf(button));
    m_Action.GetInfo().SetName("Apply all");
    EXPECT_EQ("Apply all", TitleOf(button));
}

TEST_F(CGUISysActionButtonTest, IsEnabledWhileTheActionIs)
{
    m_Action.SetEnabled(false);
    CGUISysActionButton button(&m_Action);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(NO, NativeOf(button)->isEnabled());
    m_Action.SetEnabled(true);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(YES, NativeOf(button)->isEnabled());

    CGUISysActionButton unbound;
    EXPECT_FALSE(unbound.IsEnabled());
    EXPECT_EQ("", TitleOf(unbound));
}

TEST_F(CGUISysActionButtonTest, APressRunsTheActionBeforeTheClickEvent)
{
    CGUISysActionButton button(&m_Action);
    EXPECT_EQ((std::vector<std::string>{"action", "click"}), Press(button));

    m_Action.SetEnabled(false);
    EXPECT_EQ((std::vector<std::string>{"click"}), Press(button));

    CGUISysActionButton unbound;
    EXPECT_EQ((std::vector<std::string>{"click"}), Press(unbound));
}

TEST_F(CGUISysActionButtonTest, BindingTheControlLaterTakesTheActionsTitleAndState)
{
    CGUISysActionButton button;
    button.GetControl().Connect(&m_Action);
    EXPECT_EQ("Apply", TitleOf(button));
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ((std::vector<std::string>{"action", "click"}), Press(button));
}

} // namespace
