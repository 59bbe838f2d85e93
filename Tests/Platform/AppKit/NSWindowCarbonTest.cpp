/*
 * Checks that a Carbon WindowRef and an NSWindow can stand for the same window server record.
 * Windows are made from either side, changed through one interface and read through the other, and
 * the record count shows when the last owner lets go. The last test follows key input as
 * activation passes between a bare Carbon window, a wrapped one and an AppKit window.
 */
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace MvPlatform;

namespace
{
using NSWindowCarbonTest = Morvane::Tests::NativeWorldTest;

// The caller owns the one reference. A failure is reported with EXPECT, since ASSERT cannot be
// used in a function that returns a value.
WindowRef MakeCarbonWindow()
{
    // Carbon's order is top, left, bottom, right: 450 - 50 = 400 wide and 300 - 100 = 200 high.
    const Rect bounds{100, 50, 300, 450};
    WindowRef window = nullptr;
    EXPECT_EQ(CreateNewWindow(6, 0, &bounds, &window), noErr);
    return window;
}
} // namespace

TEST_F(NSWindowCarbonTest, EveryWindowAnswersTheWindowRefOfItsRecord)
{
    NSWindow* window =
        NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 80), 3, 2, NO);
    WindowRef carbon = window->windowRef();
    ASSERT_NE(carbon, nullptr);
    EXPECT_EQ(carbon->Number(), window->windowNumber());
    WindowClass windowClass = 0;
    EXPECT_EQ(GetWindowClass(carbon, &windowClass), noErr);
    EXPECT_EQ(windowClass, 6u);
    window->release();
    EXPECT_TRUE(World::Windows().empty());
}

TEST_F(NSWindowCarbonTest, AWrapperSharesTheRecordAndReleasesTheWindowRef)
{
    // The wrapper takes over CreateNewWindow's reference: releasing the wrapper drops the record.
    WindowRef carbon = MakeCarbonWindow();
    NSWindow* wrapper = NSWindow::alloc()->initWithWindowRef(carbon);
    ASSERT_NE(wrapper, nil);
    EXPECT_EQ(wrapper->windowRef(), carbon);
    EXPECT_EQ(wrapper->windowNumber(), carbon->Number());
    EXPECT_EQ(wrapper->frame().size.width, 400);
    EXPECT_EQ(wrapper->contentView()->frame().size.height, 200);
    wrapper->setTitle(NSString::stringWithUTF8String("__Shared"));
    EXPECT_EQ(CGWindowServer::Find(carbon->Number())->title, "__Shared");
    // Written straight into the record and read back through the wrapper, so the title has one
    // home and no copy to go stale.
    CGWindowServer::Find(carbon->Number())->title = "Renamed";
    EXPECT_EQ(std::string(wrapper->title()->UTF8String()), "Renamed");
    EXPECT_EQ(World::Windows().size(), 1u);
    wrapper->release();
    EXPECT_TRUE(World::Windows().empty());
}

TEST_F(NSWindowCarbonTest, AChildWindowAboveAWrapperMovesWithIt)
{
    WindowRef carbon = MakeCarbonWindow();
    NSWindow* wrapper = NSWindow::alloc()->initWithWindowRef(carbon);
    NSWindow* child =
        NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(60, 790, 10, 10), 0, 2, NO);
    wrapper->addChildWindow_ordered(child, NSWindowAbove);
    ShowWindow(carbon);
    wrapper->orderFront(nil);
    EXPECT_TRUE(child->isVisible());
    // Carbon counts y from the top: the bottom at 300 is 780 up on a screen 1080 high. The move is
    // therefore (-50, -780), which takes the child from (60, 790) to (10, 10).
    wrapper->setFrameOrigin(NSPoint{0, 0});
    EXPECT_EQ(child->frame().origin.x, 10);
    EXPECT_EQ(child->frame().origin.y, 10);
    child->release();
    wrapper->release();
    EXPECT_TRUE(World::Windows().empty());
}

TEST_F(NSWindowCarbonTest, TheAppKitVersionComesFromTheWorld)
{
    EXPECT_EQ(static_cast<double>(NSAppKitVersionNumber), 1389.0);
    // The version is read at each use, so a change after the first read still shows.
    World::SetProcessFacts(World::ProcessFacts{0, 823.9});
    EXPECT_EQ(std::floor(static_cast<double>(NSAppKitVersionNumber)), 823.0);
}

TEST_F(NSWindowCarbonTest, KeysReachTheActiveBareCarbonWindow)
{
    WindowRef bare = MakeCarbonWindow();
    WindowRef wrapped = MakeCarbonWindow();
    NSWindow* wrapper = NSWindow::alloc()->initWithWindowRef(wrapped);
    NSWindow* window =
        NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 80), 3, 2, NO);
    window->setReleasedWhenClosed(NO);
    window->makeKeyAndOrderFront(nil);

    EXPECT_EQ(ActivateWindow(bare, true), noErr);
    EXPECT_EQ(NSApp->keyWindow(), nil) << "AppKit's key window resigns";
    EXPECT_EQ(ActiveCarbonWindowNumber(), bare->Number());
    World::Input::Type("ok");
    ASSERT_EQ(World::CarbonKeyLog().size(), 2u);
    EXPECT_EQ(World::CarbonKeyLog()[0].window, bare->Number());
    EXPECT_EQ(World::CarbonKeyLog()[1].characters, "k");
    EXPECT_TRUE(World::Beeps().empty());

    EXPECT_EQ(ActivateWindow(wrapped, true), noErr);
    EXPECT_EQ(NSApp->keyWindow(), wrapper) << "a wrapped record makes its wrapper key";
    EXPECT_EQ(ActiveCarbonWindowNumber(), 0);
    ActivateWindow(bare, true);
    window->makeKeyWindow();
    EXPECT_EQ(ActiveCarbonWindowNumber(), 0) << "an AppKit window that becomes key ends the activation";
    // The AppKit window gets this key and has nothing to take it, so it beeps and the Carbon log
    // stays at 2.
    World::Input::Press(U'x');
    EXPECT_EQ(World::CarbonKeyLog().size(), 2u);
    EXPECT_EQ(World::Beeps(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(ActivateWindow(nullptr, true), errInvalidWindowRef);

    window->release();
    // The wrapper gives up the reference of its WindowRef, so only the bare window needs
    // ReleaseWindow.
    wrapper->release();
    ReleaseWindow(bare);
}
