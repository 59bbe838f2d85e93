/*
 * Exercises the helpers that attach a Carbon window to the window of a Cocoa view, against a
 * simulated window server whose records the tests read back. The fixture puts up one visible
 * window with one subview; each test then creates a child through the view, or fails to. Carbon
 * bounds count y downwards from the top of the screen and Cocoa frames upwards from the bottom, so
 * the expected numbers depend on which side is asked.
 */
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;
using namespace Morvane::GUI;

namespace
{

class OSXGUIUtilsCarbonWindowsTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // The content's top-left corner is at (100, 280) on the 1080-point screen.
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 500, 400, 300), 3, 2, NO);
        // Closing the window must not release it, because TearDown releases the reference held
        // here.
        m_Window->setReleasedWhenClosed(NO);
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(20, 30, 200, 100));
        m_Window->contentView()->addSubview(m_View);
        // The content view retains its subview, so the fixture gives up its own reference; m_View
        // stays valid as long as the window keeps it.
        m_View->release();
        m_Window->orderFront(nil);
    }
    void TearDown() override
    {
        // Released before the base class tears down the world the window lives in.
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    NSWindow* m_Window = nil;
    NSView* m_View = nil;
};

} // namespace

TEST_F(OSXGUIUtilsCarbonWindowsTest, TheChildIsAHiddenCarbonWindowAboveTheViewsWindow)
{
    auto* child = static_cast<NSWindow*>(
        OSXGUIUtils::CreateCarbonChildWindow(m_View, Morvane::Core::C2DSize(300, 200)));
    ASSERT_NE(child, nil);
    auto carbon = static_cast<WindowRef>(OSXGUIUtils::GetWindowRef(child));
    ASSERT_NE(carbon, nullptr);
    EXPECT_EQ(child->parentWindow(), m_Window);
    EXPECT_FALSE(child->isVisible());
    const CGWindowRecord record = *CGWindowServer::Find(carbon->Number());
    EXPECT_EQ(record.carbonClass, 6u) << "the class of the view's window";
    EXPECT_EQ(record.carbonAttributes, 0x2280000u);
    // Not yet placed, the child has its content at the origin, in just the size asked for.
    Rect bounds{};
    ASSERT_EQ(GetWindowContentBounds(carbon, &bounds), noErr);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 200);
    EXPECT_EQ(bounds.right, 300);
    EXPECT_EQ(record.parent, m_Window->windowNumber());

    // The caller's reference and the parent's: once both go, the Carbon record goes with the wrapper.
    child->release();
    m_Window->removeChildWindow(child);
    EXPECT_EQ(World::Windows().size(), 1u);
}

// The child starts at 10 by 10, so the bounds checked below show that placing also resizes it to
// the view: 120 + 200 = 320 and 450 + 100 = 550.
TEST_F(OSXGUIUtilsCarbonWindowsTest, PlacingPutsTheChildOverTheView)
{
    auto* child =
        static_cast<NSWindow*>(OSXGUIUtils::CreateCarbonChildWindow(m_View, Morvane::Core::C2DSize(10, 10)));
    ASSERT_NE(child, nil);
    auto carbon = static_cast<WindowRef>(OSXGUIUtils::GetWindowRef(child));
    ShowWindow(carbon);
    OSXGUIUtils::PlaceCarbonWindowOverView(child, m_View);
    // The view's top-left corner: (100 + 20, 280 + 300 - 130) in screen coordinates, y down.
    Rect bounds{};
    ASSERT_EQ(GetWindowContentBounds(carbon, &bounds), noErr);
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 450);
    EXPECT_EQ(bounds.right, 320);
    EXPECT_EQ(bounds.bottom, 550);
    const std::vector<CGWindowRecord> windows = World::Windows();
    // Two windows, listed front to back: the child, then the window of the fixture.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].number, carbon->Number()) << "directly above the view's window";
    // The same place counted upwards: 500 + 30 = 530, which is also 1080 - 550.
    EXPECT_EQ(windows[0].content.origin.y, 530);
    child->release();
}

// Both a null view and a view without a window give null. The final count of 1, the fixture's own
// window, shows that no half-made child stays behind.
TEST_F(OSXGUIUtilsCarbonWindowsTest, NothingForAViewOutsideAWindow)
{
    EXPECT_EQ(OSXGUIUtils::CreateCarbonChildWindow(nullptr, Morvane::Core::C2DSize(10, 10)), nullptr);
    NSView* loose = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    EXPECT_EQ(OSXGUIUtils::CreateCarbonChildWindow(loose, Morvane::Core::C2DSize(10, 10)), nullptr);
    loose->release();
    EXPECT_EQ(OSXGUIUtils::GetWindowRef(nullptr), nullptr);
    EXPECT_EQ(World::Windows().size(), 1u);
}
