#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

struct Received
{
    std::string who;
    std::string selector;
    NSInteger clickCount;
    NSUInteger flags;
    std::string characters;
};

std::vector<Received> received;
std::map<id, std::string> names;
BOOL acceptsFirstMouse = NO;
BOOL takesKeyEquivalents = NO;

void Record(id self, SEL selector, NSEvent* event)
{
    NSString* characters = event->type() == NSKeyDown || event->type() == NSKeyUp ? event->characters() : nil;
    received.push_back({names[self], sel_getName(selector), event->type() == NSScrollWheel ? 0 : event->clickCount(),
                        event->modifierFlags(), characters != nil ? characters->UTF8String() : ""});
}

BOOL Yes(id, SEL)
{
    return YES;
}

const char* const recordedSelectors[] = {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:",
                                         "rightMouseUp:", "scrollWheel:", "keyDown:", "keyUp:", "flagsChanged:",
                                         "mouseEntered:", "mouseMoved:", "mouseExited:", "cursorUpdate:"};

// A view that takes focus and records every event it gets, without passing any on.
Class RecordingView()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "InputTest_Recording", 0);
        for (const char* name : recordedSelectors)
        {
            class_addMethod(made, sel_registerName(name), &Record, "v@:@");
        }
        class_addMethod(made, sel_registerName("acceptsFirstResponder"), &Yes, "c@:");
        class_addMethod(made, sel_registerName("acceptsFirstMouse:"), +[](id, SEL, NSEvent*) -> BOOL {
            return acceptsFirstMouse;
        }, "c@:@");
        class_addMethod(made, sel_registerName("performKeyEquivalent:"), +[](id self, SEL, NSEvent*) -> BOOL {
            received.push_back({names[self], "performKeyEquivalent:", 0, 0, ""});
            return takesKeyEquivalents;
        }, "c@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// A view that takes focus but handles no event, so events travel up from it.
Class FocusView()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "InputTest_Focus", 0);
        class_addMethod(made, sel_registerName("acceptsFirstResponder"), &Yes, "c@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

Class RecordingWindow()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSWindow::class_(), "InputTest_Window", 0);
        for (const char* name : recordedSelectors)
        {
            class_addMethod(made, sel_registerName(name), &Record, "v@:@");
        }
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class InputTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        received.clear();
        names.clear();
        acceptsFirstMouse = NO;
        takesKeyEquivalents = NO;
    }

    void TearDown() override
    {
        for (NSWindow* window : m_Windows)
        {
            window->close();
            window->release();
        }
        NativeWorldTest::TearDown();
    }

    NSWindow* MakeWindow(const std::string& name, NSRect content, Class cls = nil)
    {
        Class windowClass = cls != nil ? cls : RecordingWindow();
        NSWindow* window = static_cast<NSWindow*>(class_createInstance(windowClass, 0))
                               ->initWithContentRect_styleMask_backing_defer(content, NSTitledWindowMask, 2, NO);
        window->setReleasedWhenClosed(NO);
        window->orderFront(nil);
        names[window] = name;
        m_Windows.push_back(window);
        return window;
    }

    NSView* AddView(const std::string& name, NSView* parent, NSRect frame, Class cls)
    {
        NSView* view = static_cast<NSView*>(class_createInstance(cls, 0))->initWithFrame(frame);
        parent->addSubview(view);
        view->release();
        names[view] = name;
        return view;
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        for (const Received& item : received)
        {
            calls.push_back(item.who + " " + item.selector);
        }
        received.clear();
        return calls;
    }

    std::vector<NSWindow*> m_Windows;
};

using Calls = std::vector<std::string>;

TEST_F(InputTest, APressActivatesTheFrontWindowAndReachesItsViewOnlyWhenAsked)
{
    NSWindow* back = MakeWindow("back", NSMakeRect(0, 0, 200, 200));
    NSWindow* front = MakeWindow("front", NSMakeRect(100, 0, 200, 200));
    NSView* view = AddView("view", front->contentView(), NSMakeRect(0, 0, 50, 50), RecordingView());
    back->makeKeyWindow();

    // The overlap belongs to the window ordered front last; it becomes key and eats the click.
    Input::Click(Input::At(view, 10, 10));
    EXPECT_TRUE(front->isKeyWindow());
    EXPECT_EQ(Take(), Calls{});
    EXPECT_NE(front->firstResponder(), view);

    Input::Click(Input::At(view, 10, 10));
    EXPECT_EQ(Take(), (Calls{"view mouseDown:", "view mouseUp:"}));
    EXPECT_EQ(front->firstResponder(), view);

    // With acceptsFirstMouse: the activating click goes through.
    back->makeKeyWindow();
    acceptsFirstMouse = YES;
    World::Advance(1000);
    Input::Click(Input::At(view, 10, 10));
    EXPECT_EQ(Take(), (Calls{"view mouseDown:", "view mouseUp:"}));

    // Outside every subview, the content view's hitTest: answers the content view itself, a plain
    // view that hands the press up to its window.
    World::Advance(1000);
    Input::Click(Input::At(front->contentView(), 150, 150));
    EXPECT_EQ(Take(), (Calls{"front mouseDown:", "front mouseUp:"}));
}

TEST_F(InputTest, DragsAndTheReleaseFollowThePressAndTheWheelThePointer)
{
    NSWindow* window = MakeWindow("window", NSMakeRect(0, 0, 300, 300));
    window->makeKeyWindow();
    NSView* left = AddView("left", window->contentView(), NSMakeRect(0, 0, 100, 100), RecordingView());
    NSView* right = AddView("right", window->contentView(), NSMakeRect(150, 0, 100, 100), RecordingView());

    Input::MouseDown(Input::At(left, 5, 5));
    EXPECT_EQ(NSEvent::pressedMouseButtons(), 1u);
    Input::MouseDrag(Input::At(right, 5, 5));
    Input::MouseUp(Input::At(right, 5, 5));
    Input::Wheel(Input::At(right, 5, 5), 1);
    Input::MouseDown(Input::At(right, 5, 5), Input::Right);
    Input::MouseUp(Input::At(right, 5, 5), Input::Right);
    EXPECT_EQ(Take(), (Calls{"left mouseDown:", "left mouseDragged:", "left mouseUp:", "right scrollWheel:",
                             "right rightMouseDown:", "right rightMouseUp:"}));
    EXPECT_EQ(NSEvent::pressedMouseButtons(), 0u);
}

TEST_F(InputTest, PressesCloseInTimeAndPlaceRaiseTheClickCount)
{
    NSWindow* window = MakeWindow("window", NSMakeRect(0, 0, 300, 300));
    window->makeKeyWindow();
    NSView* view = AddView("view", window->contentView(), NSMakeRect(0, 0, 100, 100), RecordingView());
    struct Case
    {
        double waitMs;
        double dx;
        NSInteger second;
    } cases[] = {{0, 0, 2}, {500, 0, 2}, {600, 0, 1}, {0, 4, 2}, {0, 5, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.waitMs + c.dx);
        World::Advance(2000);
        received.clear();
        Input::Click(Input::At(view, 10, 10));
        World::Advance(c.waitMs);
        Input::Click(Input::At(view, 10 + c.dx, 10));
        ASSERT_EQ(received.size(), 4u);
        EXPECT_EQ(received[0].clickCount, 1);
        EXPECT_EQ(received[1].clickCount, 1);
        EXPECT_EQ(received[2].clickCount, c.second);
        EXPECT_EQ(received[3].clickCount, c.second);
    }
    World::Advance(2000);
    received.clear();
    Input::DoubleClick(Input::At(view, 10, 10));
    Input::Click(Input::At(view, 10, 10));
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[4].clickCount, 3);
}

TEST_F(InputTest, EventsCarryTheHeldModifiersAndKeysThePlatformCharacters)
{
    NSWindow* window = MakeWindow("window", NSMakeRect(0, 0, 300, 300));
    window->makeKeyWindow();
    NSView* view = AddView("view", window->contentView(), NSMakeRect(0, 0, 100, 100), RecordingView());
    window->makeFirstResponder(view);

    Input::SetModifiers(NSAlternateKeyMask);
    Input::Click(Input::At(view, 10, 10));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].selector, "flagsChanged:");
    EXPECT_EQ(received[0].flags, NSAlternateKeyMask);
    EXPECT_EQ(received[1].flags, NSAlternateKeyMask);
    Input::SetModifiers(0);

    struct Case
    {
        char32_t key;
        const char* characters;
        NSUInteger flags;
    } cases[] = {{Input::Return, "\r", 0},
                 {Input::Tab, "\t", 0},
                 {Input::Escape, "\x1B", 0},
                 {Input::Backspace, "\x7F", 0},
                 {'a', "a", 0},
                 {Input::UpArrow, "\xEF\x9C\x80", NSFunctionKeyMask},
                 {Input::ForwardDelete, "\xEF\x9C\xA8", NSFunctionKeyMask}};
    for (const Case& c : cases)
    {
        received.clear();
        Input::Press(c.key, NSShiftKeyMask);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].selector, "keyDown:");
        EXPECT_EQ(received[1].selector, "keyUp:");
        EXPECT_EQ(received[0].characters, c.characters);
        EXPECT_EQ(received[0].flags, c.flags | NSShiftKeyMask);
    }
    EXPECT_TRUE(World::Beeps().empty());
}

TEST_F(InputTest, KeysTryKeyEquivalentsThenTravelUpTheChainAndBeepUnhandled)
{
    // The window class does not record, so keys its views leave reach the application.
    NSWindow* window = MakeWindow("window", NSMakeRect(0, 0, 300, 300), NSWindow::class_());
    window->makeKeyWindow();
    NSView* parent = AddView("parent", window->contentView(), NSMakeRect(0, 0, 200, 200), RecordingView());
    NSView* child = AddView("child", parent, NSMakeRect(0, 0, 100, 100), FocusView());
    window->makeFirstResponder(child);

    Input::KeyDown('x');
    EXPECT_EQ(Take(), Calls{"parent keyDown:"});

    Input::KeyDown('c', NSCommandKeyMask);
    EXPECT_EQ(Take(), (Calls{"parent performKeyEquivalent:", "parent keyDown:"}));
    takesKeyEquivalents = YES;
    Input::KeyDown('c', NSCommandKeyMask);
    EXPECT_EQ(Take(), Calls{"parent performKeyEquivalent:"});

    window->makeFirstResponder(window->contentView());
    Input::Type("q");
    EXPECT_EQ(Take(), Calls{});
    EXPECT_EQ(World::Beeps(), std::vector<std::string>{"q"});
}

TEST_F(InputTest, TrackingAreasTellTheirOwnersAsTheirOptionsAskAndOnlyDragEnabledOnesDuringDrags)
{
    NSWindow* window = MakeWindow("window", NSMakeRect(0, 0, 300, 300));
    window->makeKeyWindow();
    NSView* a = AddView("a", window->contentView(), NSMakeRect(0, 0, 100, 100), RecordingView());
    NSView* b = AddView("b", window->contentView(), NSMakeRect(150, 0, 100, 100), RecordingView());
    NSTrackingArea* areaA = NSTrackingArea::alloc()->initWithRect_options_owner_userInfo(
        NSMakeRect(0, 0, 50, 50),
        NSTrackingMouseEnteredAndExited | NSTrackingMouseMoved | NSTrackingCursorUpdate | NSTrackingActiveAlways, a,
        nil);
    NSTrackingArea* areaB = NSTrackingArea::alloc()->initWithRect_options_owner_userInfo(
        NSRect{}, NSTrackingMouseEnteredAndExited | NSTrackingActiveInKeyWindow | NSTrackingInVisibleRect |
                      NSTrackingEnabledDuringMouseDrag,
        b, nil);
    a->addTrackingArea(areaA);
    b->addTrackingArea(areaB);
    areaA->release();
    areaB->release();

    Input::MouseMove(Input::AtNS(a, NSPoint{60, 60}));
    EXPECT_EQ(Take(), Calls{});
    Input::MouseMove(Input::AtNS(a, NSPoint{10, 10}));
    EXPECT_EQ(Take(), (Calls{"a mouseEntered:", "a cursorUpdate:", "a mouseMoved:"}));
    Input::MouseMove(Input::AtNS(a, NSPoint{20, 10}));
    EXPECT_EQ(Take(), Calls{"a mouseMoved:"});
    Input::MouseMove(Input::AtNS(b, NSPoint{10, 10}));
    EXPECT_EQ(Take(), (Calls{"a mouseExited:", "b mouseEntered:"}));

    Input::MouseDown(Input::AtNS(b, NSPoint{10, 10}));
    Input::MouseDrag(Input::AtNS(a, NSPoint{10, 10}));
    EXPECT_EQ(Take(), (Calls{"b mouseDown:", "b mouseExited:", "b mouseDragged:"}));
    Input::MouseUp(Input::AtNS(a, NSPoint{10, 10}));
    Input::MouseMove(Input::AtNS(a, NSPoint{11, 10}));
    EXPECT_EQ(Take(), (Calls{"b mouseUp:", "a mouseEntered:", "a cursorUpdate:", "a mouseMoved:"}));
    a->removeTrackingArea(areaA);
    Input::MouseMove(Input::AtNS(b, NSPoint{10, 10}));
    EXPECT_EQ(Take(), Calls{"b mouseEntered:"});
}

} // namespace
