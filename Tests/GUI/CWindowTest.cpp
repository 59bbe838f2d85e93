/*
 * Checks what a window looks like and how it answers once made from flags, from fixed creators or
 * from stored state, and how it handles keys, tabbing, centering and coordinate conversion. A
 * table of flag values is run through one parameterized test that compares panel kind, style mask
 * and the state of the three title bar buttons. For the keyboard tests a window is brought to the
 * front first, so that simulated keys reach it. A small native class that sends keys back to their
 * sender stands in as owner to check that a refused key can't circle.
 */
#include "Morvane/GUI/CWindow.h"

#include "Morvane/GUI/CFrameWindow.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::CLoggingKeyboardTarget;
using Morvane::Tests::CTestWindow;
using Morvane::Tests::Log;

namespace GUI = Morvane::GUI;

namespace
{

using CWindowTest = Morvane::Tests::WidgetTest;

std::string ClassName(NSWindow* window)
{
    return class_getName(object_getClass(window));
}

// Text shorter than the prefix compares as different, so no length check is needed here.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is checked first: with a shorter text the unsigned subtraction would wrap round
    // and compare would throw for a position out of range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What a window's standard buttons show: enabled, hidden.
struct Buttons
{
    // The order of these fields is the order of the braced lists in the tests: enabled and hidden
    // for close, then for miniaturize, then for zoom.
    bool closeEnabled, closeHidden, miniEnabled, miniHidden, zoomEnabled, zoomHidden;
    bool operator==(const Buttons& other) const
    {
        return closeEnabled == other.closeEnabled && closeHidden == other.closeHidden &&
               miniEnabled == other.miniEnabled && miniHidden == other.miniHidden &&
               zoomEnabled == other.zoomEnabled && zoomHidden == other.zoomHidden;
    }
};

Buttons ButtonsOf(NSWindow* window)
{
    NSButton* close = window->standardWindowButton(NSWindowCloseButton);
    NSButton* mini = window->standardWindowButton(NSWindowMiniaturizeButton);
    NSButton* zoom = window->standardWindowButton(NSWindowZoomButton);
    return Buttons{close->isEnabled() != NO, close->isHidden() != NO, mini->isEnabled() != NO,
                   mini->isHidden() != NO,   zoom->isEnabled() != NO, zoom->isHidden() != NO};
}

// A window of the test's own that sends every key it gets back to the window named here.
NSWindow* g_BounceTarget = nil;
// Shows how often the owner got a key; the test resets it before use because it is shared by the
// whole process.
int g_Bounced = 0;

void BounceKey(id, SEL, NSEvent* event)
{
    ++g_Bounced;
    // With no target set the key ends here, without being sent back and without a beep.
    if (g_BounceTarget != nil)
    {
        g_BounceTarget->sendEvent(event);
    }
}

Class BouncingWindowClass()
{
    // Built once and kept, since a class name can't be registered a second time in the same
    // process.
    static const Class made = []
    {
        Class cls = objc_allocateClassPair(NSWindow::class_(), "CWindowTest_BouncingWindow", 0);
        class_addMethod(cls, sel_registerName("keyDown:"), &BounceKey, "v@:@");
        objc_registerClassPair(cls);
        return cls;
    }();
    return made;
}

} // namespace

// The flags are the input; the remaining fields are what the created window is expected to show.
struct StyleCase
{
    unsigned flags;
    bool panel;
    NSUInteger mask;
    Buttons buttons;
};

class CWindowStyleTest : public CWindowTest, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(CWindowStyleTest, FlagsGiveTheirClassMaskAndButtons)
{
    const StyleCase& style = GetParam();
    CTestWindow window;
    // The flags have to be in place before creation, because the native class and its style mask
    // are chosen from them at that point.
    window.m_Flags = style.flags;
    ASSERT_TRUE(window.Create());
    NSWindow* native = window.Native();
    EXPECT_EQ(native->isKindOfClass(NSPanel::class_()) != NO, style.panel);
    EXPECT_EQ(native->styleMask(), style.mask);
    EXPECT_EQ(ButtonsOf(native), style.buttons);
}

// The masks are sums of AppKit's style bits: 1 titled, 2 closable, 4 miniaturizable, 8 resizable,
// 16 utility. So 19 is 1 + 2 + 16, and 15 is 1 + 2 + 4 + 8. Hidden buttons may still be enabled,
// which is why both states are compared.
INSTANTIATE_TEST_SUITE_P(Flags, CWindowStyleTest,
                         ::testing::Values(
                             // Titled and closable: the zoom button is disabled, nothing is hidden.
                             StyleCase{0x21, false, 3, {true, false, true, false, false, false}},
                             // A titled utility panel without buttons of its own hides all three.
                             StyleCase{0x60, true, 17, {true, true, true, true, true, true}},
                             // A panel that closes keeps only its close button.
                             StyleCase{0x61, true, 19, {true, false, true, true, true, true}},
                             // Titled and resizable with zoom: every button is enabled.
                             StyleCase{0x24, false, 9, {true, false, true, false, true, false}},
                             // Resizable without zoom still disables the zoom button.
                             StyleCase{0xA3, false, 15, {true, false, true, false, false, false}}));

TEST_F(CWindowTest, TheFixedCreatorsGiveTheirStyles)
{
    CTestWindow titled;
    ASSERT_TRUE(titled.CreateTitledWindow(nullptr));
    EXPECT_EQ(titled.Native()->styleMask(), 3u);
    EXPECT_FALSE(titled.Native()->isKindOfClass(NSPanel::class_()));

    const Buttons panelButtons{true, false, true, true, true, true};
    CTestWindow utility;
    ASSERT_TRUE(utility.CreateUtilityPanel(nullptr));
    EXPECT_TRUE(utility.Native()->isKindOfClass(NSPanel::class_()));
    EXPECT_EQ(utility.Native()->styleMask(), 19u);
    EXPECT_EQ(ButtonsOf(utility.Native()), panelButtons);

    CTestWindow withoutClose;
    ASSERT_TRUE(withoutClose.CreateUtilityPanelWithoutClose(nullptr));
    EXPECT_EQ(withoutClose.Native()->styleMask(), 17u);
    // The two panels differ in their masks, 19 and 17, but not in their buttons. The table case
    // with flags 0x60 has the same mask of 17 and hides the close button as well, so the button
    // state does not follow from the mask.
    EXPECT_EQ(ButtonsOf(withoutClose.Native()), panelButtons);

    GUI::CFrameWindow frame;
    // The cast selects the overload taking a native owner handle, as a bare nullptr would fit
    // several pointer types.
    ASSERT_TRUE(frame.Create(static_cast<void*>(nullptr)));
    NSWindow* frameWindow = static_cast<NSWindow*>(frame.GetNativeHandle());
    EXPECT_EQ(frameWindow->styleMask(), 3u);
    EXPECT_TRUE(StartsWith(ClassName(frameWindow), "CWindow_")) << ClassName(frameWindow);
    EXPECT_TRUE(EndsWith(ClassName(frameWindow), "_NSWindow")) << ClassName(frameWindow);

    // The host editor window wrapper's call.
    CTestWindow host;
    ASSERT_TRUE(host.CreateNativeWindow(nullptr, NSWindow::class_(), "CGUIWindow", 0));
    EXPECT_EQ(host.Native()->styleMask(), 0u);
    EXPECT_TRUE(StartsWith(ClassName(host.Native()), "CGUIWindow_"));

    GUI::CGenericWindow generic;
    ASSERT_TRUE(generic.Create(static_cast<void*>(nullptr)));
    EXPECT_EQ(static_cast<NSWindow*>(generic.GetNativeHandle())->styleMask(), 0u) << "flags 0: borderless";
}

TEST_F(CWindowTest, CreationPlacesLinksAndAppliesTheStoredState)
{
    CTestWindow window("Placed");
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(300, 200));
    window.SetOpacity(0.5F);
    window.Show(false);
    window.Follow(window.GetCreatedEvent(), "created");
    ASSERT_TRUE(window.Create(m_Window));

    NSWindow* native = window.Native();
    EXPECT_EQ(window.GetPosition(), C2DPoint(100, 50));
    EXPECT_EQ(window.GetSize(), C2DSize(300, 200)) << "the cached size is the outer frame";
    // The outer height of 200 includes a title bar of 22, which leaves 178 for the content.
    EXPECT_EQ(window.GetNativeSize(), C2DSize(300, 200 - 22));
    // The events target already sees the stored position and size during creation, and the created
    // event follows it.
    EXPECT_EQ(window.m_Log, (Log{"OnCreate 100,50 300x200", "created"}));
    EXPECT_EQ(GUI::CWindowRoot::FromNativeWindow(native), &window);
    EXPECT_FALSE(GUI::OSXGUIUtils::IsNullWindow(native));
    EXPECT_EQ(native->autorecalculatesKeyViewLoop(), YES);
    EXPECT_EQ(window.GetNativeWindow(), m_Window) << "the owner relation is kept";
    EXPECT_STREQ(native->title()->UTF8String(), "Placed");
    EXPECT_DOUBLE_EQ(native->alphaValue(), 0.5);
    EXPECT_FALSE(native->isVisible());
    EXPECT_EQ(native->canBecomeKeyWindow(), YES);
}

TEST_F(CWindowTest, CreationFailsForANullWindowOwnerARefusalOrNoOwner)
{
    CTestWindow marked("Marked");
    ASSERT_TRUE(marked.Create());
    // A window marked this way is refused as owner even though it exists, whether it is passed as
    // a handle or as a window object.
    GUI::OSXGUIUtils::SetNullWindow(static_cast<id>(marked.GetNativeHandle()), true);
    CTestWindow refusedOwner;
    EXPECT_FALSE(refusedOwner.Create(marked.GetNativeHandle()));
    EXPECT_FALSE(refusedOwner.IsCreated());
    EXPECT_TRUE(refusedOwner.m_Log.empty()) << "nothing was made";

    CTestWindow refused;
    refused.Follow(refused.GetCreatedEvent(), "created");
    refused.m_EventsLog.m_CreateAnswer = false;
    EXPECT_FALSE(refused.Create());
    EXPECT_FALSE(refused.IsCreated());
    // A refused window sends no created event, unlike a widget whose creation is refused; its
    // events target hears of the creation and then of the destruction.
    EXPECT_EQ(refused.m_Log, (Log{"OnCreate 0,0 0x0", "OnDestroy"}));

    CTestWindow orphan;
    // The refused window from above serves as an owner object with no native window behind it.
    EXPECT_FALSE(orphan.Create(static_cast<GUI::IWindow*>(&refused))) << "an owner without a window";
    EXPECT_FALSE(orphan.Create(static_cast<GUI::IWidget*>(nullptr)));
    Morvane::Tests::CFakeLightWidget unhosted(nullptr, C2DPoint());
    EXPECT_FALSE(orphan.Create(&unhosted));

    CTestWindow overWindow;
    EXPECT_FALSE(overWindow.Create(static_cast<GUI::IWindow*>(&marked)))
        << "also for an owner given as window";
}

TEST_F(CWindowTest, EscapeClosesBeforeTheKeyboardTargetHearsIt)
{
    CLoggingKeyboardTarget keys;
    CTestWindow window("Escape");
    window.m_Keyboard = &keys;
    window.SetCloseOnEscape(true);
    ASSERT_TRUE(window.Create());
    window.BringToFront();
    World::Input::Press(World::Input::Key::Return);
    // An ordinary key passes to the target, which proves that the target is connected before
    // Escape is tried.
    EXPECT_EQ(keys.m_Log, (Log{"down 1", "up 1"}));
    World::Input::Press(World::Input::Key::Escape);
    EXPECT_FALSE(window.IsCreated());
    // The log is unchanged: Escape was used up by closing the window, and no down or up entry
    // reached the target.
    EXPECT_EQ(keys.m_Log, (Log{"down 1", "up 1"}));
}

TEST_F(CWindowTest, ARefusedKeyReachesTheOwnerOnceEvenWhenSentBack)
{
    NSWindow* owner = static_cast<NSWindow*>(class_createInstance(BouncingWindowClass(), 0))
                          ->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 100), 3, 2, NO);
    // By default closing would release the window as well, and the explicit release at the end of
    // the test would then be one too many.
    owner->setReleasedWhenClosed(NO);
    CLoggingKeyboardTarget keys;
    keys.m_Accepts = false;
    CTestWindow window("Child");
    window.m_Keyboard = &keys;
    ASSERT_TRUE(window.Create(owner));
    window.BringToFront();
    // The key goes from the refusing target to the owner, which counts it and sends it back to the
    // child. The child has to notice that this key is already on its way and end it in the default
    // handling; passing it up again would loop without end.
    g_BounceTarget = window.Native();
    g_Bounced = 0;
    World::Input::KeyDown(U'a');
    g_BounceTarget = nil;
    EXPECT_EQ(g_Bounced, 1);
    EXPECT_EQ(World::Beeps(), (std::vector<std::string>{"a"}))
        << "the bounced key ends in the default handling";

    // The child is destroyed before its owner is closed and released.
    window.DestroyNative();
    owner->close();
    owner->release();
}

TEST_F(CWindowTest, TabAndShiftTabWalkTheKeyViewLoop)
{
    // This is a setting of the simulated system, not of the window, and has to be on for buttons
    // to take part in tabbing.
    World::SetFullKeyboardAccess(true);
    CTestWindow window;
    // 322 is the content height of 300 used by the conversion below plus the title bar of 22.
    window.SetSize(C2DSize(400, 322));
    ASSERT_TRUE(window.Create());
    NSView* content = window.Native()->contentView();
    // Framework rectangles in the unflipped content view of height 300.
    auto add = [&](const C2DRectangle& rect)
    {
        // Turns a top-left based rectangle into AppKit's bottom-left one: y = 100 with a height of
        // 20 becomes 300 - 100 - 20 = 180.
        NSButton* button = NSButton::alloc()->initWithFrame(
            NSMakeRect(rect.GetX(), 300 - rect.GetY() - rect.GetHeight(), rect.GetWidth(), rect.GetHeight()));
        content->addSubview(button);
        button->release();
        return button;
    };
    // The buttons are added out of reading order, so the expected walk can come from their
    // positions and not from the order of insertion.
    NSButton* lowLeft = add(C2DRectangle(10, 100, 50, 20));
    NSButton* topRight = add(C2DRectangle(200, 10, 50, 20));
    NSButton* topLeft = add(C2DRectangle(10, 10, 50, 20));
    window.BringToFront();

    std::vector<NSResponder*> seen;
    for (int press = 0; press < 4; ++press)
    {
        World::Input::Press(World::Input::Key::Tab);
        seen.push_back(window.Native()->firstResponder());
    }
    // The fourth Tab wrapped round to the top left button, so one step back has to wrap the other
    // way, to the last one.
    World::Input::Press(World::Input::Key::Tab, NSShiftKeyMask);
    seen.push_back(window.Native()->firstResponder());
    EXPECT_EQ(seen, (std::vector<NSResponder*>{topLeft, topRight, lowLeft, topLeft, lowLeft}));
    EXPECT_EQ(topLeft->nextKeyView(), topRight);

    World::SetFullKeyboardAccess(false);
    EXPECT_EQ(topLeft->nextKeyView(), nil) << "buttons join the loop only with full keyboard access";
}

TEST_F(CWindowTest, CenteringUsesTheFirstScreenRoundedDown)
{
    CTestWindow window;
    window.SetSize(C2DSize(301, 201));
    ASSERT_TRUE(window.Create());
    window.CenterOnScreen();
    const NSRect frame = window.Native()->frame();
    // Odd sizes force the rounding: on a screen 1920 points wide, (1920 - 301) / 2 = 809.5 gives
    // 809, and on 1080 points of height, (1080 - 201) / 2 = 439.5 gives 439.
    EXPECT_EQ(frame.origin.x, 809);
    EXPECT_EQ(frame.origin.y, 439);
}

TEST_F(CWindowTest, WidgetPointsAndKeyStatusAnswerThroughTheWidgetsWindow)
{
    Morvane::Tests::CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(20, 30, 50, 50)));
    // In the content this point is (25, 36). Adding the content's left edge gives x = 125, and its
    // top row at 1079 - 399 = 680 gives y = 716, counted downwards from the top of the screen.
    C2DPoint point(5, 6);
    GUI::ConvertWidgetToScreen(&widget, point);
    // The WidgetTest window's content is 300 high at (100, 100) on a 1080-point screen.
    EXPECT_EQ(point, C2DPoint(125, 1079 - 399 + 36));
    Morvane::Tests::CTestWidget unmade;
    C2DPoint untouched(5, 6);
    // A widget without a view has no window to convert through, so the point is left as it was.
    GUI::ConvertWidgetToScreen(&unmade, untouched);
    EXPECT_EQ(untouched, C2DPoint(5, 6));

    EXPECT_TRUE(GUI::IsNativeWindowKey(&widget));
    CTestWindow other;
    ASSERT_TRUE(other.Create());
    // Another window taking the key status must change the answer for a widget that was itself not
    // touched.
    other.SetFocus(true);
    EXPECT_FALSE(GUI::IsNativeWindowKey(&widget));
    EXPECT_FALSE(GUI::IsNativeWindowKey(&unmade));
}
