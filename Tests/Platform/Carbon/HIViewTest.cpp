/*
 * Checks the view tree of a Carbon window: a root view that takes its frame from the window, and
 * plain views added below it. Visibility depends on the parents up the tree, and releasing the
 * window ends the tree with it. Each test makes its window through a helper and releases it at the
 * end.
 */
#include "Platform/Carbon/Carbon.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace
{
using HIViewTest = Morvane::Tests::NativeWorldTest;

WindowRef MakeWindow(short width, short height)
{
    // Rect is ordered top, left, bottom, right, so a window of 320 by 200 becomes {100, 50, 300,
    // 370}.
    const Rect bounds{100, 50, static_cast<short>(100 + height), static_cast<short>(50 + width)};
    WindowRef window = nullptr;
    EXPECT_EQ(CreateNewWindow(6, 0, &bounds, &window), noErr);
    return window;
}

HIRect FrameOf(HIViewRef view)
{
    HIRect frame{};
    EXPECT_EQ(noErr, HIViewGetFrame(view, &frame));
    return frame;
}

TEST_F(HIViewTest, TheRootCoversTheContentAndFollowsItsSize)
{
    WindowRef window = MakeWindow(320, 200);
    HIViewRef root = HIViewGetRoot(window);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, HIViewGetRoot(window));
    EXPECT_EQ(window, HIViewGetWindow(root));
    HIRect frame = FrameOf(root);
    // The window's content starts at (50, 100) on the screen, but the root's frame is relative to
    // the content and starts at zero.
    EXPECT_EQ(0, frame.origin.x);
    EXPECT_EQ(0, frame.origin.y);
    EXPECT_EQ(320, frame.size.width);
    EXPECT_EQ(200, frame.size.height);
    SizeWindow(window, 400, 250, true);
    EXPECT_EQ(250, FrameOf(root).size.height);
    const HIRect any{{0, 0}, {1, 1}};
    EXPECT_EQ(paramErr, HIViewSetFrame(root, &any)) << "a root's frame is its window's";
    EXPECT_EQ(nullptr, HIViewGetRoot(nullptr));
    ReleaseWindow(window);
}

// A view made for a window: hidden until shown, visible only under visible views, in the window's
// tree while it is added, and gone with the window (the fixture fails on a view left alive).
TEST_F(HIViewTest, ViewsJoinTheTreeShowWithTheirParentsAndGoWithTheWindow)
{
    WindowRef window = MakeWindow(320, 200);
    HIViewRef root = HIViewGetRoot(window);
    const HIRect frame{{0, 0}, {320, 200}};
    HIViewRef pane = nullptr;
    HIViewRef inner = nullptr;
    ASSERT_EQ(noErr, HIViewCreatePlain(&frame, &pane));
    ASSERT_EQ(noErr, HIViewCreatePlain(&frame, &inner));
    EXPECT_EQ(noErr, HIViewAddSubview(root, pane));
    EXPECT_EQ(noErr, HIViewAddSubview(pane, inner));
    // The tree keeps the views alive once they are added, so the test gives up its own references
    // here and can still use both pointers until the window goes.
    CFRelease(pane);
    CFRelease(inner);
    EXPECT_EQ(window, HIViewGetWindow(inner));
    EXPECT_EQ(pane, HIViewGetSuperview(inner));
    // Only direct children count; inner hangs below pane.
    EXPECT_EQ(1, HIViewCountSubviews(root));

    EXPECT_FALSE(HIViewIsVisible(inner));
    HIViewSetVisible(inner, true);
    EXPECT_FALSE(HIViewIsVisible(inner)) << "its parent is hidden";
    HIViewSetVisible(pane, true);
    EXPECT_TRUE(HIViewIsVisible(inner));

    // The frame grows only in height: a host polling the frame sees it.
    const HIRect taller{{0, 0}, {320, 260}};
    EXPECT_EQ(noErr, HIViewSetFrame(inner, &taller));
    EXPECT_EQ(260, FrameOf(inner).size.height);

    EXPECT_EQ(paramErr, HIViewAddSubview(inner, pane)) << "a view cannot hold its own ancestor";
    EXPECT_EQ(paramErr, HIViewAddSubview(pane, root));
    ReleaseWindow(window);
}

} // namespace
