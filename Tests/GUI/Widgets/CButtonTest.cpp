#include "Morvane/GUI/Widgets/CButton.h"

#include "Platform/AppKit/NSButton.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::GUI::Widgets::CButton;
using Morvane::Tests::CFunctionCommand;
using namespace MvPlatform;

namespace
{

NSButton* NativeOf(const CButton& button)
{
    return static_cast<NSButton*>(button.GetNativeButton());
}

std::string TitleOf(const CButton& button)
{
    return NativeOf(button)->title()->UTF8String();
}

// Records the hook and the click event in the order they run.
class CRecordingButton : public CButton
{
public:
    CRecordingButton() { GetClickEvent().Connect(&m_ClickListener); }
    ~CRecordingButton() override { GetClickEvent().DisconnectAll(&m_ClickListener); }

    std::vector<std::string> m_Calls;

protected:
    void OnClick() override { m_Calls.push_back("OnClick"); }

private:
    CFunctionCommand m_ClickListener{[this] { m_Calls.push_back("click"); }};
};

TEST(CButtonTest, StartsWithAnEmptyTitleAt80By25)
{
    CButton button;
    EXPECT_EQ("", TitleOf(button));
    EXPECT_EQ(80.0, NativeOf(button)->frame().size.width);
    EXPECT_EQ(25.0, NativeOf(button)->frame().size.height);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(YES, NativeOf(button)->isEnabled());
}

TEST(CButtonTest, ShowsItsTitleOnTheNativeButton)
{
    CButton button;
    button.SetText("Apply");
    EXPECT_EQ("Apply", TitleOf(button));
    button.SetText(nullptr);
    EXPECT_EQ("", TitleOf(button));
}

TEST(CButtonTest, APressRunsTheHookBeforeTheClickEvent)
{
    CRecordingButton button;
    NativeOf(button)->performClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{"OnClick", "click"}), button.m_Calls);
}

TEST(CButtonTest, EnablingFollowsTheNativeButtonAndFiresOnlyOnAChange)
{
    CRecordingButton button;
    CFunctionCommand listener{nullptr};
    button.GetEnableChangedEvent().Connect(&listener);

    button.SetEnabled(true);
    EXPECT_EQ(0, listener.GetRunCount());

    button.SetEnabled(false);
    EXPECT_EQ(1, listener.GetRunCount());
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(NO, NativeOf(button)->isEnabled());
    button.SetEnabled(false);
    EXPECT_EQ(1, listener.GetRunCount());

    // A disabled native button ignores presses.
    NativeOf(button)->performClick(nullptr);
    EXPECT_TRUE(button.m_Calls.empty());

    button.SetEnabled(true);
    EXPECT_EQ(2, listener.GetRunCount());
    EXPECT_EQ(YES, NativeOf(button)->isEnabled());
    button.GetEnableChangedEvent().DisconnectAll(&listener);
}

} // namespace
