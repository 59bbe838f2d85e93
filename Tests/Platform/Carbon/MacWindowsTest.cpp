/*
 * Checks the Carbon window calls, partly against the records that the test world's window server
 * keeps. Carbon rectangles are measured from the top left of the screen and the records from the
 * bottom left, so vertical positions are converted by the screen height. The tests take windows
 * from creation through showing, sizing and moving to the last release, after which the record is
 * gone and the port no longer leads to its window. One test reads process information instead.
 */
#include "Platform/Carbon/Carbon.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace
{
using MacWindowsTest = Morvane::Tests::NativeWorldTest;

// The arguments follow the order of Rect. The default class 6 is the one that the walk test looks
// up as kDocumentWindowClass.
WindowRef MakeWindow(short top, short left, short bottom, short right, WindowClass windowClass = 6)
{
    const Rect bounds{top, left, bottom, right};
    WindowRef window = nullptr;
    EXPECT_EQ(CreateNewWindow(windowClass, 0x2280000, &bounds, &window), noErr);
    return window;
}

// Returns a copy, which does not follow later changes. The window must still have its record,
// since the result of Find is dereferenced at once.
CGWindowRecord RecordOf(WindowRef window)
{
    return *CGWindowServer::Find(window->Number());
}
} // namespace

TEST_F(MacWindowsTest, NewWindowsAreHiddenContentInGlobalTopLeftCoordinates)
{
    WindowRef window = MakeWindow(100, 50, 300, 450);
    ASSERT_NE(window, nullptr);
    const CGWindowRecord record = RecordOf(window);
    // The default screen is 1080 points high: the bottom edge at 300 from the top is 780 from the bottom.
    EXPECT_EQ(record.content.origin.x, 50);
    EXPECT_EQ(record.content.origin.y, 780);
    EXPECT_EQ(record.content.size.width, 400);
    EXPECT_EQ(record.content.size.height, 200);
    EXPECT_EQ(record.frame.size.height, 200) << "Carbon windows have no title bar";
    EXPECT_FALSE(record.visible);
    EXPECT_EQ(record.carbonAttributes, 0x2280000u);
    EXPECT_FALSE(record.hasShadow);
    WindowClass windowClass = 0;
    EXPECT_EQ(GetWindowClass(window, &windowClass), noErr);
    EXPECT_EQ(windowClass, 6u);
    ReleaseWindow(window);
}

TEST_F(MacWindowsTest, ShowSizeAndMoveKeepTheContentsTopLeftCorner)
{
    WindowRef window = MakeWindow(100, 50, 300, 450);
    ShowWindow(window);
    EXPECT_TRUE(IsWindowVisible(window));
    // Top and left stay, so the bottom becomes 100 + 50 and the right 50 + 200. Measured from the
    // bottom of the screen the origin does move, from 780 to 930.
    SizeWindow(window, 200, 50, false);
    Rect bounds{};
    ASSERT_EQ(GetWindowContentBounds(window, &bounds), noErr);
    EXPECT_EQ(bounds.top, 100);
    EXPECT_EQ(bounds.left, 50);
    EXPECT_EQ(bounds.bottom, 150);
    EXPECT_EQ(bounds.right, 250);
    // Takes left before top, the reverse of Rect. The size of 200 by 50 is kept, so the right
    // becomes 210 and the bottom 70.
    MoveWindow(window, 10, 20, true);
    ASSERT_EQ(GetWindowContentBounds(window, &bounds), noErr);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.bottom, 70);
    EXPECT_EQ(bounds.right, 210);
    HideWindow(window);
    EXPECT_FALSE(IsWindowVisible(window));
    ReleaseWindow(window);
}

TEST_F(MacWindowsTest, TheLastReleaseDropsTheRecordAndBadBoundsMakeNothing)
{
    WindowRef window = MakeWindow(0, 0, 10, 10);
    // Creation and this call make two references, so the first release leaves the record in place
    // and the second drops it.
    RetainWindow(window);
    ReleaseWindow(window);
    EXPECT_EQ(World::Windows().size(), 1u);
    ReleaseWindow(window);
    EXPECT_TRUE(World::Windows().empty());

    // The top, 10, lies below the bottom, 0, so the height would be negative.
    const Rect inverted{10, 0, 0, 10};
    // A non-null marker, so that the null below shows that the failed call wrote it.
    WindowRef none = reinterpret_cast<WindowRef>(1);
    EXPECT_EQ(CreateNewWindow(6, 0, &inverted, &none), paramErr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(CreateNewWindow(6, 0, nullptr, &none), paramErr);
    EXPECT_TRUE(World::Windows().empty());
}

TEST_F(MacWindowsTest, ProcessInformationCarriesTheFlavorOfTheWorld)
{
    World::SetProcessFacts(World::ProcessFacts{3, 1000.0});
    ProcessSerialNumber process{};
    ASSERT_EQ(GetCurrentProcess(&process), noErr);
    CFDictionaryRef information = ProcessInformationCopyDictionary(&process, 0xFFFFFFFF);
    ASSERT_NE(information, nullptr);
    CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    // A Get call leaves the number owned by the dictionary: it is not released here and has to be
    // read before the dictionary is.
    auto flavorNumber = static_cast<CFNumberRef>(CFDictionaryGetValue(information, key));
    int32_t flavor = 0;
    ASSERT_NE(flavorNumber, nullptr);
    EXPECT_TRUE(CFNumberGetValue(flavorNumber, kCFNumberSInt32Type, &flavor));
    EXPECT_EQ(flavor, 3);
    CFRelease(key);
    CFRelease(information);
    const ProcessSerialNumber other{0, 7};
    EXPECT_EQ(ProcessInformationCopyDictionary(&other, 0xFFFFFFFF), nullptr);
}

TEST_F(MacWindowsTest, APortKeepsItsBoundsAndForgetsItsWindowWhenTheWindowGoes)
{
    WindowRef window = MakeWindow(100, 50, 300, 450);
    CGrafPtr port = GetWindowPort(window);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(GetWindowPort(window), port) << "one port per window";
    EXPECT_EQ(GetWindowFromPort(port), window);
    // Filled with -1 so that the zeros below are known to have been written.
    Rect bounds{-1, -1, -1, -1};
    ASSERT_EQ(GetPortBounds(port, &bounds), &bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 200);
    EXPECT_EQ(bounds.right, 400);
    // Moves the origin but keeps the size: 180 + 20 is still 200 high and 390 + 10 still 400 wide.
    const Rect moved{-20, -10, 180, 390};
    SetPortBounds(port, &moved);
    GetPortBounds(port, &bounds);
    EXPECT_EQ(bounds.top, -20);
    EXPECT_EQ(bounds.left, -10);

    CFStringRef title = CFStringCreateWithCString(nullptr, "Host", kCFStringEncodingUTF8);
    EXPECT_EQ(SetWindowTitleWithCFString(window, title), noErr);
    // Released before the title is read back, so the window has to hold on to it by itself.
    CFRelease(title);
    CFStringRef copy = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &copy), noErr);
    EXPECT_STREQ(CFStringGetCStringPtr(copy, kCFStringEncodingUTF8), "Host");
    CFRelease(copy);

    ReleaseWindow(window);
    // The port pointer can still be asked about after its window is gone, and it answers null and
    // empty bounds. An address that never was a port gets null as well.
    EXPECT_EQ(GetWindowFromPort(port), nullptr);
    GetPortBounds(port, &bounds);
    EXPECT_EQ(bounds.bottom, 0) << "no window, no bounds";
    int notAPort = 0;
    EXPECT_EQ(GetWindowFromPort(reinterpret_cast<CGrafPtr>(&notAPort)), nullptr);
    EXPECT_EQ(GetWindowPort(nullptr), nullptr);
    EXPECT_EQ(GetPortBounds(port, nullptr), nullptr);
}

TEST_F(MacWindowsTest, TheWindowWalkGoesFrontToBackSkippingFloatingHiddenAndOtherClasses)
{
    WindowRef back = MakeWindow(10, 10, 50, 50);
    WindowRef plain = MakeWindow(10, 10, 50, 50, kPlainWindowClass);
    WindowRef hidden = MakeWindow(10, 10, 50, 50);
    WindowRef front = MakeWindow(10, 10, 50, 50);
    WindowRef floating = MakeWindow(10, 10, 50, 50, kFloatingWindowClass);
    EXPECT_EQ(FrontNonFloatingWindow(), nullptr) << "nothing shown yet";
    // Each window goes in front of those shown before it on its level, so the order from front to
    // back is floating, front, plain, back. hidden is left out and comes last.
    for (WindowRef window : {back, plain, front, floating})
    {
        ShowWindow(window);
    }

    EXPECT_EQ(FrontNonFloatingWindow(), front) << "the floating window sits above the normal level";
    // The last argument limits the walk to visible windows. plain lies in between but is passed
    // over for its class.
    EXPECT_EQ(GetNextWindowOfClass(front, kDocumentWindowClass, true), back);
    EXPECT_EQ(GetNextWindowOfClass(back, kDocumentWindowClass, false), hidden)
        << "ordered-out windows come after the shown ones";
    EXPECT_EQ(GetNextWindowOfClass(front, kPlainWindowClass, true), plain);
    EXPECT_EQ(GetNextWindowOfClass(back, kDocumentWindowClass, true), nullptr);
    EXPECT_EQ(GetNextWindowOfClass(hidden, kDocumentWindowClass, false), nullptr);
    EXPECT_EQ(GetNextWindowOfClass(nullptr, kDocumentWindowClass, true), nullptr);

    EXPECT_TRUE(IsValidWindowPtr(front));
    EXPECT_FALSE(IsValidWindowPtr(nullptr));
    ReleaseWindow(front);
    EXPECT_FALSE(IsValidWindowPtr(front)) << "a released window is no longer valid, and is not read";
    // plain is next in line, which shows that this call skips floating windows but does not ask
    // for the document class.
    EXPECT_EQ(FrontNonFloatingWindow(), plain);
    for (WindowRef window : {back, plain, hidden, floating})
    {
        ReleaseWindow(window);
    }
}
