/*
 * Checks that a CShowHideNotifier reports a change of its window's visibility once, and not before
 * the next window update. SetWindow reads the present state as the starting point without
 * notifying. The tests order a native window in and out, let the run loop go idle, and then read
 * the count kept by the fixture's listener.
 */
#include "Morvane/GUI/CShowHideNotifier.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/World/World.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;
using Morvane::GUI::CShowHideNotifier;
using Morvane::Tests::CFunctionCommand;

namespace
{

class CShowHideNotifierTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 200, 150), 3, 2, NO);
        // Closing must not use up the fixture's reference: one test closes the window and shows it
        // again, and TearDown releases it.
        m_Window->setReleasedWhenClosed(NO);
    }
    void TearDown() override
    {
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    NSWindow* m_Window = nil;
    int m_Notified = 0;
    // As a member it outlives the notifiers, which are locals of the tests.
    CFunctionCommand m_Listener{[this] { ++m_Notified; }};
};

} // namespace

TEST_F(CShowHideNotifierTest, ShowingAndHidingNotifyEachAtTheNextUpdate)
{
    CShowHideNotifier notifier;
    notifier.GetVisibilityChangedEvent().Connect(&m_Listener);
    notifier.SetWindow(m_Window);
    EXPECT_FALSE(notifier.IsVisible());

    m_Window->orderFront(nil);
    EXPECT_EQ(m_Notified, 0) << "only the update notification reports the change";
    World::RunUntilIdle();
    EXPECT_EQ(m_Notified, 1);
    EXPECT_TRUE(notifier.IsVisible());
    World::RunUntilIdle();
    EXPECT_EQ(m_Notified, 1) << "a change is reported once";

    m_Window->orderOut(nil);
    World::RunUntilIdle();
    EXPECT_EQ(m_Notified, 2);
    EXPECT_FALSE(notifier.IsVisible());
}

TEST_F(CShowHideNotifierTest, AWindowAlreadyShownStartsVisible)
{
    m_Window->orderFront(nil);
    CShowHideNotifier notifier;
    notifier.GetVisibilityChangedEvent().Connect(&m_Listener);
    notifier.SetWindow(m_Window);
    EXPECT_TRUE(notifier.IsVisible());
    World::RunUntilIdle();
    // The window was visible before it was watched, so there is no change to report.
    EXPECT_EQ(m_Notified, 0);
}

TEST_F(CShowHideNotifierTest, ClosingLeavesTheNotifierWatchingNothingWithoutNotifying)
{
    CShowHideNotifier notifier;
    notifier.GetVisibilityChangedEvent().Connect(&m_Listener);
    m_Window->orderFront(nil);
    notifier.SetWindow(m_Window);
    m_Window->close();
    World::RunUntilIdle();
    // The window was visible when it closed, yet the drop to not visible is silent.
    EXPECT_EQ(m_Notified, 0);
    EXPECT_EQ(notifier.GetWindow(), nullptr);
    EXPECT_FALSE(notifier.IsVisible());

    // Watching again works, and a notifier going away stops watching its window.
    m_Window->orderFront(nil);
    {
        // This second notifier is destroyed while its window lives on; the hide below must reach
        // the remaining one only.
        CShowHideNotifier other;
        other.SetWindow(m_Window);
    }
    notifier.SetWindow(m_Window);
    m_Window->orderOut(nil);
    World::RunUntilIdle();
    // Being shown while unwatched did not count, so the hide is the first notification.
    EXPECT_EQ(m_Notified, 1);
}
