/*
 * Creates native push buttons bound to an action, inside a shown window, and checks that title,
 * enabled state and press handling follow the action. The fixture owns the window, a plain host
 * view and one action named "Apply", and each test creates its buttons in that host. Press()
 * injects a click and returns what ran, so the tests can compare both the calls and their order.
 * Buttons without an action go through the same steps to show what is left: an empty title, a
 * disabled state and the click event alone.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Morvane/DataModel/CAction.h"

#include "Morvane/GUI/CWidget.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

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
    return static_cast<NSButton*>(button.GetNativeHandle());
}

std::string TitleOf(const CGUISysActionButton& button)
{
    return NativeOf(button)->title()->UTF8String();
}

// The plain view the buttons are created in.
class CHost : public Morvane::GUI::CWidget
{
public:
    // The host gets its view from CreatePlainView() in SetUp(), so this way of creating one just
    // reports failure.
    bool CreateNative(Morvane::GUI::IWidget* /*parent*/) override { return false; }
};

// The buttons live in a shown window: their native view exists only after creation.
class CGUISysActionButtonTest : public Morvane::Tests::NativeWorldTest
{
protected:
    CGUISysActionButtonTest() { m_Action.GetInfo().SetName("Apply"); }

    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 200), NSTitledWindowMask, 2, NO);
        // By default close() also releases an NSWindow; with that turned off, the release() in
        // TearDown() is the one that balances alloc().
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_Host.SetSize(Morvane::Core::C2DSize(300, 200));
        ASSERT_TRUE(m_Host.CreatePlainView(m_Window->contentView()));
    }

    void TearDown() override
    {
        // The host's view sits in the window's content view, so it goes first, while the window
        // still exists.
        m_Host.DestroyNative();
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    void Create(CGUISysActionButton& button) { ASSERT_TRUE(button.Create(&m_Host)); }

    // Presses the button with an injected click and tells what ran, in order.
    std::vector<std::string> Press(CGUISysActionButton& button)
    {
        std::vector<std::string> calls;
        CFunctionCommand clicked{[&] { calls.push_back("click"); }};
        // Assigned in place, because m_Action holds the address of m_Command: the new function
        // runs without binding the action again.
        m_Command = CFunctionCommand{[&] { calls.push_back("action"); }};
        button.GetClickEvent().Connect(&clicked);
        // Presses reach the button even while the native one is disabled, as from a script.
        NativeOf(button)->setEnabled(YES);
        // Keeps this click apart in time from the one of an earlier Press() in the same test.
        World::Advance(1000);
        World::Input::Click(NativeOf(button));
        button.GetClickEvent().DisconnectAll(&clicked);
        return calls;
    }

    // Declared before m_Action, whose initialiser takes its address.
    CFunctionCommand m_Command{nullptr};
    CAction m_Action{&m_Command, false};
    NSWindow* m_Window = nil;
    CHost m_Host;
};

TEST_F(CGUISysActionButtonTest, ShowsTheActionsNameAndFollowsRenames)
{
    CGUISysActionButton button(&m_Action);
    Create(button);
    EXPECT_EQ("Apply", TitleOf(button));
    m_Action.GetInfo().SetName("Apply all");
    EXPECT_EQ("Apply all", TitleOf(button));
}

TEST_F(CGUISysActionButtonTest, IsEnabledWhileTheActionIs)
{
    // Disabled before the button exists, so the first checks cover the state taken over at
    // creation and the later ones the state followed afterwards.
    m_Action.SetEnabled(false);
    CGUISysActionButton button(&m_Action);
    Create(button);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(NO, NativeOf(button)->isEnabled());
    m_Action.SetEnabled(true);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(YES, NativeOf(button)->isEnabled());

    CGUISysActionButton unbound;
    Create(unbound);
    EXPECT_FALSE(unbound.IsEnabled());
    EXPECT_EQ("", TitleOf(unbound));
}

TEST_F(CGUISysActionButtonTest, APressRunsTheActionBeforeTheClickEvent)
{
    CGUISysActionButton button(&m_Action);
    Create(button);
    EXPECT_EQ((std::vector<std::string>{"action", "click"}), Press(button));

    m_Action.SetEnabled(false);
    // Press() enables the native button, so the click arrives; it is the disabled action that
    // keeps "action" out of the list.
    EXPECT_EQ((std::vector<std::string>{"click"}), Press(button));

    CGUISysActionButton unbound;
    Create(unbound);
    EXPECT_EQ((std::vector<std::string>{"click"}), Press(unbound));
}

TEST_F(CGUISysActionButtonTest, BindingTheControlLaterTakesTheActionsTitleAndState)
{
    CGUISysActionButton button;
    Create(button);
    button.GetControl().Connect(&m_Action);
    EXPECT_EQ("Apply", TitleOf(button));
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ((std::vector<std::string>{"action", "click"}), Press(button));
}

} // namespace
