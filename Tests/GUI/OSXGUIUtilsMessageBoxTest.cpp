/*
 * Checks the modal message box: the buttons and texts it shows, the alert style it takes and the
 * index it answers. A box blocks in its modal loop, so a test first queues an answer with
 * World::Expect::Alert, where Then runs code inside the loop and Choose presses a button, and runs
 * the box after that. World::Shown then tells what was on the screen. The result is the index of
 * the pressed button or -1, apart from a box without buttons, which can answer 0.
 */
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsMessageBox.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;
using namespace Morvane::GUI;

namespace
{

using OSXGUIUtilsMessageBoxTest = Morvane::Tests::NativeWorldTest;

// Fills in at most four titles, but stores the count as given, even when it is larger.
NativeGUIUtils::MessageBoxDescription Box(int buttonCount, int style = NativeGUIUtils::kMessageBoxNone)
{
    static const char* const titles[] = {"Yes", "No", "Cancel", "Help"};
    NativeGUIUtils::MessageBoxDescription box;
    box.informativeText = "The preset could not be read.";
    box.messageText = "Load Preset Error";
    box.buttonCount = buttonCount;
    for (int index = 0; index < buttonCount && index < 4; ++index)
    {
        box.buttons[index] = titles[index];
    }
    box.style = style;
    return box;
}

TEST_F(OSXGUIUtilsMessageBoxTest, TimeOutClosesTheBoxAndRemovesItsTimer)
{
    NativeGUIUtils::MessageBoxDescription box = Box(3);
    box.timeOutSeconds = 5;
    // No button is chosen, so only the time-out can end the loop. The 5000 milliseconds are
    // exactly the 5 seconds set above.
    World::Expect::Alert().Then([] { World::Advance(5000); });
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(box), -1);
    EXPECT_TRUE(World::RunLoopState().timers.empty());

    // The same box runs again with its time-out still set, but this time a button ends it first.
    World::Expect::Alert().WithTitle("Load Preset Error").Choose(1);
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(box), 1);
    // A time-out that did not fire is gone too.
    EXPECT_TRUE(World::RunLoopState().timers.empty());
}

TEST_F(OSXGUIUtilsMessageBoxTest, TimeOutFiresOnlyWhenItsTimeComes)
{
    NativeGUIUtils::MessageBoxDescription box = Box(2);
    box.timeOutSeconds = 5;
    World::Expect::Alert().Then([] {
        // One millisecond before the 5 seconds are over the timer must still be pending, and a
        // button can still give the answer.
        World::Advance(4999);
        EXPECT_EQ(World::RunLoopState().timers.size(), 1u);
    }).Choose(0);
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(box), 0);
}

TEST_F(OSXGUIUtilsMessageBoxTest, ShowsAtMostFourButtonsAndTheTexts)
{
    static const char* const six[] = {"1", "2", "3", "4", "5", "6"};
    NativeGUIUtils::MessageBoxDescription box = Box(0);
    // The count exceeds the four buttons that are shown, so index 3 is the last one that can be
    // pressed.
    box.buttonCount = 6;
    for (int index = 0; index < 4; ++index)
    {
        box.buttons[index] = six[index];
    }
    World::Expect::Alert().Choose(3);
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(box), 3);
    ASSERT_EQ(World::Shown().size(), 1u);
    const World::LoopInfo shown = World::Shown()[0].loop;
    EXPECT_EQ(shown.kind, "alert");
    EXPECT_EQ(shown.title, "Load Preset Error");
    EXPECT_EQ(shown.detail, "The preset could not be read.");
    EXPECT_EQ(shown.items, (std::vector<std::string>{"1", "2", "3", "4"}));

    // A null title still takes its place as a button with an empty text, so the button after the
    // first keeps index 1.
    box.buttons[1] = nullptr;
    box.informativeText = nullptr;
    box.messageText = nullptr;
    World::Expect::Alert().Choose(1);
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(box), 1);
    EXPECT_EQ(World::Shown()[1].loop.items[1], "");
    EXPECT_EQ(World::Shown()[1].loop.title, "");
}

TEST_F(OSXGUIUtilsMessageBoxTest, StylesMapOntoAlertStyles)
{
    // In AppKit alert style 0 is warning, 1 is informational and 2 is critical. A box style
    // without a mapping, here 9, becomes informational.
    struct Case
    {
        int style;
        int alertStyle;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 0}, {9, 1}};
    for (const Case& c : cases)
    {
        World::Expect::Alert().Choose(0);
        NativeGUIUtils::RunMessageBox(Box(1, c.style));
        EXPECT_EQ(World::Shown().back().loop.style, c.alertStyle) << c.style;
    }
}

TEST_F(OSXGUIUtilsMessageBoxTest, ResultsOutsideTheButtons)
{
    // No buttons and a loop ended with 0: the box answers 0.
    World::Expect::Alert().Then([] { NSApp->stopModalWithCode(0); });
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(Box(0)), 0);
    // Any other end of the loop is -1.
    World::Expect::Alert().Then([] { NSApp->stopModalWithCode(0); });
    // A raw code of 0 does not mean the first button. With buttons present it gives -1, while
    // pressing that button gives 0.
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(Box(2)), -1);
    World::Expect::Alert().Then([] { NSApp->abortModal(); });
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(Box(2)), -1);
    // Index 5 lies beyond the two buttons, so it is not passed on as a result.
    World::Expect::Alert().Choose(5);
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(Box(2)), -1);
}

TEST_F(OSXGUIUtilsMessageBoxTest, FixedStyleMessages)
{
    // All three answers are queued ahead, because each message blocks until it is answered. They
    // are used up in order.
    World::Expect::Alert().Choose(0);
    World::Expect::Alert().Choose(0);
    World::Expect::Alert().Choose(0);
    NativeGUIUtils::ShowInformationMessage(nullptr, "info", "title");
    NativeGUIUtils::ShowWarningMessage(nullptr, nullptr, nullptr);
    NativeGUIUtils::ShowErrorMessage(nullptr, "error", nullptr);
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].loop.style, 1);
    EXPECT_EQ(shown[0].loop.detail, "info");
    EXPECT_EQ(shown[1].loop.style, 0);
    EXPECT_EQ(shown[1].loop.title, "");
    EXPECT_EQ(shown[1].loop.detail, "");
    EXPECT_EQ(shown[2].loop.style, 2);
}

TEST_F(OSXGUIUtilsMessageBoxTest, AnUnansweredBoxIsACancel)
{
    EXPECT_EQ(NativeGUIUtils::RunMessageBox(Box(2)), -1);
    ASSERT_EQ(World::Failures().size(), 1u);
    // The fixture fails a test that leaves a failure; this one was expected.
    World::Reset();
}

} // namespace
