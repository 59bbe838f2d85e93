/*
 * Tests the objects that carry a native AppKit callback (receiver, selector, argument) and the
 * translated events built on them. A typical test makes an NSEvent with MouseAt or Key, wraps it
 * in a native event, wraps that in a translated event and reads back positions, buttons, keys or
 * deltas. The forwarding tests instead call CallSuper and SendTo and watch whether a class made at
 * run time is reached. That class reports through the global replies, which the fixture resets
 * before each test.
 */
#include "Morvane/GUI/OSXGUIUtilsEvents.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;
using namespace Morvane::GUI;
using namespace Morvane::GUI::Private;

namespace
{

// The type is fixed to left mouse down and the window number to 0, so tests vary only the location
// and the modifier flags.
NSEvent* MouseAt(NSPoint location, NSUInteger flags = 0)
{
    return NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
        NSLeftMouseDown, location, flags, 0, 0, nil, 0, 1, 1);
}

// With unmodified left null, both character strings are the same; passing it separates what was
// typed from what the key gives without modifiers. The key code is fixed at 0, so no expected
// result can hinge on it.
NSEvent* Key(NSEventType type, const char* text, NSUInteger flags = 0, const char* unmodified = nullptr)
{
    return NSEvent::keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
        type, NSPoint{}, flags, 0, 0, nil, NSString::stringWithUTF8String(text),
        NSString::stringWithUTF8String(unmodified != nullptr ? unmodified : text), NO, 0);
}

// UTF-8 of one BMP character.
std::string Utf8(unsigned int code)
{
    // Codes above 0xFFFF do not fit, since the longest form written is three bytes. For example
    // 0xF700 becomes EF 9C 80: 0xE0 | 0xF, 0x80 | 0x1C and 0x80 | 0.
    std::string text;
    if (code < 0x80)
    {
        text += static_cast<char>(code);
    }
    else if (code < 0x800)
    {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

// A run-time class standing for a framework view's superclass and a sibling that lacks the
// callbacks: it counts what reaches it and answers what a test sets.
struct Replies
{
    // Shared by the three callbacks below, so a test that mixes selectors sees their sum.
    int calls = 0;
    BOOL answer = NO;
    NSEvent* event = nil;
};
// Global because the callbacks are plain functions whose parameters leave no room for test state.
Replies replies;

void CountEvent(id, SEL, NSEvent* event)
{
    ++replies.calls;
    replies.event = event;
}

BOOL AnswerBool(id, SEL)
{
    ++replies.calls;
    return replies.answer;
}

BOOL AnswerShouldClose(id, SEL, id)
{
    ++replies.calls;
    return replies.answer;
}

// Built once per process, because the runtime refuses a second class of the same name. In the type
// strings the return type comes first, then self (@) and the selector (:), so "v@:@" is a void
// method taking one object; a leading c is a char, used for BOOL.
Class AnsweringClass()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NativeEventTest_Answering", 0);
        class_addMethod(made, sel_registerName("mouseDown:"), &CountEvent, "v@:@");
        class_addMethod(made, sel_registerName("acceptsFirstResponder"), &AnswerBool, "c@:");
        class_addMethod(made, sel_registerName("windowShouldClose:"), &AnswerShouldClose, "c@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class COSXNativeEventTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // Without this reset the exact call counts expected below would depend on which tests ran
        // earlier in the process.
        replies = Replies{};
    }
};

TEST_F(COSXNativeEventTest, MousePositionIsTopLeftInTheReceivingView)
{
    NSView* plain = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 200, 100));
    // class_createInstance only allocates, so initWithFrame has to follow before the view is used.
    NSView* flippedView = static_cast<NSView*>(class_createInstance(OSXGUIUtils::GetFlippedSubclass(NSView::class_()), 0));
    flippedView->initWithFrame(NSMakeRect(0, 0, 200, 100));
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 200, 100), 0, 2, NO);

    // Both events land at (10.7, 20.2) in the view's own coordinates.
    NSEvent* event = MouseAt(NSPoint{10.7, 20.2});
    COSXNativeNSEvent overPlain(plain, sel_registerName("mouseDown:"), event);
    COSXNativeNSEvent overFlipped(flippedView, sel_registerName("mouseDown:"), MouseAt(NSPoint{10.7, 79.8}));
    COSXNativeNSEvent overWindow(window, sel_registerName("mouseDown:"), event);
    COSXNativeNSEvent withoutEvent(plain, sel_registerName("mouseDown:"), nil);
    // The plain view counts y from the bottom, so 20.2 gives 100 - 1 - 20.2 = 78.8, cut to 78. The
    // flipped view already counts from the top: 100 - 79.8 = 20.2, cut to 20. A window as
    // receiver, or a nil event, yields (0, 0).
    EXPECT_EQ(COSXMouseEvent(overPlain, {.left = true}).GetPosition(), Morvane::Core::C2DPoint(10, 78));
    EXPECT_EQ(COSXMouseEvent(overFlipped, {.left = true}).GetPosition(), Morvane::Core::C2DPoint(10, 20));
    EXPECT_EQ(COSXMouseEvent(overWindow, {.left = true}).GetPosition(), Morvane::Core::C2DPoint(0, 0));
    EXPECT_EQ(COSXMouseEvent(withoutEvent, {.left = true}).GetPosition(), Morvane::Core::C2DPoint(0, 0));

    window->release();
    flippedView->release();
    plain->release();
}

TEST_F(COSXNativeEventTest, ButtonsAndModifiersByIndex)
{
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    COSXNativeNSEvent native(view, sel_registerName("mouseDown:"),
                             MouseAt(NSPoint{}, 0x80000 | 0x100000));
    // The buttons record names left, other and right; the indices are left, right, other.
    COSXMouseEvent rightOnly(native, {.right = true});
    EXPECT_FALSE(rightOnly.IsButtonDown(0));
    EXPECT_TRUE(rightOnly.IsButtonDown(1));
    EXPECT_FALSE(rightOnly.IsButtonDown(2));
    COSXMouseEvent all(native, {.left = true, .other = true, .right = true});
    // Index 3 is past the three buttons and reads as up although the record sets all of them.
    EXPECT_FALSE(all.IsButtonDown(3));
    EXPECT_TRUE(all.IsAnyButtonDown());
    // The event is a left mouse down, yet an empty record means no button is down: the state comes
    // from the record, not from the event type.
    EXPECT_FALSE(COSXMouseEvent(native, {}).IsAnyButtonDown());

    // The event carries 0x80000 | 0x100000, which the table below ties to indices 0 and 2. Index 4
    // is past the table and reads as not pressed.
    EXPECT_TRUE(all.IsModifierDown(0));
    EXPECT_FALSE(all.IsModifierDown(1));
    EXPECT_TRUE(all.IsModifierDown(2));
    EXPECT_FALSE(all.IsModifierDown(3));
    EXPECT_FALSE(all.IsModifierDown(4));

    struct Case
    {
        int index;
        NSUInteger flag;
    } cases[] = {{0, 0x80000}, {1, 0x20000}, {2, 0x100000}, {3, 0x40000}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(OSXGUIUtils::IsModifierDown(c.index, MouseAt(NSPoint{}, c.flag))) << c.index;
        // Sets the other bits of 0x1F0000 and leaves out the one under test, for example 0x1D0000
        // for index 1, so a check against the wrong bit would show up here.
        EXPECT_FALSE(OSXGUIUtils::IsModifierDown(c.index, MouseAt(NSPoint{}, ~c.flag & 0x1F0000))) << c.index;
    }
    EXPECT_FALSE(OSXGUIUtils::IsModifierDown(0, nil));

    COSXNativeNSEvent empty(view, sel_registerName("mouseDown:"), nil);
    // With a nil NSEvent the left button reads as up even though the record sets it.
    EXPECT_FALSE(COSXMouseEvent(empty, {.left = true, .other = true, .right = true}).IsButtonDown(0));
    view->release();
}

TEST_F(COSXNativeEventTest, TranslateKeyGivesTheFrameworkCodes)
{
    // Codes 127 and 0xF728 each appear twice: with flag 0x800000 they mean Delete, without it
    // Backspace. The entries from 0xF735 to 0xF748 probe the edges between kKeyNone and
    // kKeyCharacter, such as 0xF73B (none), 0xF73C (character), 0xF73E (character) and 0xF73F
    // (none).
    struct Case
    {
        unsigned int character;
        NSUInteger flags;
        EKeyCode expected;
    } cases[] = {
        {13, 0, kKeyReturn},        {32, 0, kKeySpace},         {9, 0, kKeyTab},
        {27, 0, kKeyEscape},        {0xF700, 0, kKeyUp},        {0xF701, 0, kKeyDown},
        {0xF702, 0, kKeyLeft},      {0xF703, 0, kKeyRight},     {0xF72C, 0, kKeyPageUp},
        {0xF72D, 0, kKeyPageDown},  {127, 0x800000, kKeyDelete}, {0xF728, 0x800000, kKeyDelete},
        {127, 0, kKeyBackspace},    {0xF728, 0, kKeyBackspace}, {0xF735, 0, kKeyOption},
        {0xF704, 0, kKeyCharacter}, {0xF746, 0, kKeyNone},      {'a', 0, kKeyCharacter},
        {0xF735 + 1, 0, kKeyNone},  {0xF73B, 0, kKeyNone},      {0xF73C, 0, kKeyCharacter},
        {0xF73E, 0, kKeyCharacter}, {0xF73F, 0, kKeyNone},      {0xF747, 0, kKeyNone},
        {0xF748, 0, kKeyCharacter},
    };
    for (const Case& c : cases)
    {
        const std::string text = Utf8(c.character);
        EXPECT_EQ(OSXGUIUtils::TranslateKey(Key(NSKeyDown, text.c_str(), c.flags)), c.expected) << std::hex << c.character;
        // Key up must translate like key down, otherwise a press and its release would report
        // different keys.
        EXPECT_EQ(OSXGUIUtils::TranslateKey(Key(NSKeyUp, text.c_str(), c.flags)), c.expected) << std::hex << c.character;
    }
    // Two characters in one event match no single key, although 'a' alone is a kKeyCharacter.
    EXPECT_EQ(OSXGUIUtils::TranslateKey(Key(NSKeyDown, "ab")), kKeyNone);
    // The unmodified characters decide, not the typed ones.
    EXPECT_EQ(OSXGUIUtils::TranslateKey(Key(NSKeyDown, "\xC3\xA5", 0x80000, "\r")), kKeyReturn);

    // A flags-changed event is judged by its flags, as its text is empty. 0xA0000 holds both
    // 0x80000 and 0x20000, and Option wins over Shift; with no flag left the result is kKeyNone.
    struct FlagsCase
    {
        NSUInteger flags;
        EKeyCode expected;
    } flagsCases[] = {{0x80000, kKeyOption}, {0x20000, kKeyShift}, {0xA0000, kKeyOption}, {0, kKeyNone}};
    for (const FlagsCase& c : flagsCases)
    {
        EXPECT_EQ(OSXGUIUtils::TranslateKey(Key(NSFlagsChanged, "", c.flags)), c.expected) << std::hex << c.flags;
    }
    // AppKit raises an exception when the characters of a mouse event are read, so the event type
    // has to be known before the text is touched.
    EXPECT_EQ(OSXGUIUtils::TranslateKey(MouseAt(NSPoint{})), kKeyNone);
    EXPECT_EQ(OSXGUIUtils::TranslateKey(nil), kKeyNone);
}

TEST_F(COSXNativeEventTest, KeyCharactersAndWheelDeltas)
{
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    // The character is U+00E9, 233, which as a signed char is 233 - 256 = -23. Text that is not
    // exactly one character long gives -1.
    struct Case
    {
        const char* text;
        signed char expected;
    } cases[] = {{"a", 97}, {"\xC3\xA9", -23}, {"ab", -1}, {"", -1}};
    for (const Case& c : cases)
    {
        COSXNativeNSEvent native(view, sel_registerName("keyDown:"), Key(NSKeyDown, c.text));
        COSXKeyEvent key(native);
        EXPECT_EQ(key.GetChar(), c.expected) << c.text;
        EXPECT_TRUE(key.IsNative());
        // The address is that of the local object, so the translated event refers to its native
        // event instead of copying it, and native has to outlive key.
        EXPECT_EQ(key.GetNativeEvent(), &native);
    }
    // GetChar reads the typed characters, GetKey the unmodified ones.
    COSXNativeNSEvent typed(view, sel_registerName("keyDown:"), Key(NSKeyDown, "ab", 0, "a"));
    EXPECT_EQ(COSXKeyEvent(typed).GetChar(), -1);
    EXPECT_EQ(COSXKeyEvent(typed).GetKey(), kKeyCharacter);

    // Deltas are cut toward zero: -2.9 gives -2, where rounding down would give -3, and 0.4 gives
    // 0.
    for (auto [delta, expected] : {std::pair{0.4, 0}, {-2.9, -2}, {3.0, 3}})
    {
        COSXNativeNSEvent native(view, sel_registerName("scrollWheel:"),
                                 NSEvent::scrollWheelEventWithLocation_modifierFlags_deltaX_deltaY_windowNumber(
                                     NSPoint{}, 0x20000, 0, delta, 0));
        COSXMouseWheelEvent wheel(native);
        EXPECT_EQ(wheel.GetDelta(), expected) << delta;
        EXPECT_TRUE(wheel.IsModifierDown(1));
    }
    view->release();
}

TEST_F(COSXNativeEventTest, CallSuperOnlyWhereTheSuperclassHasTheMethod)
{
    id view = class_createInstance(AnsweringClass(), 0);
    NSEvent* event = MouseAt(NSPoint{});

    // NSView has no mouseDown: of its own in the stand-in: nothing happens.
    COSXNativeNSEvent down(view, sel_registerName("mouseDown:"), event);
    // The receiver's own class does implement mouseDown:, so a count of 0 shows that the lookup
    // starts at the class passed in.
    down.CallSuper(NSView::class_());
    EXPECT_EQ(replies.calls, 0);
    down.CallSuper(AnsweringClass());
    EXPECT_EQ(replies.calls, 1);
    EXPECT_EQ(replies.event, event);
    down.CallSuper(nil);
    // The argument here is a view, not an NSEvent, and the call is not forwarded. The count of 1
    // below covers this call and the one with a nil class.
    COSXNativeNSEvent noEvent(view, sel_registerName("mouseDown:"), view);
    noEvent.CallSuper(AnsweringClass());
    EXPECT_EQ(replies.calls, 1);

    COSXNativeBoolReturnEvent accepts(view, sel_registerName("acceptsFirstResponder"));
    // Set to YES first, so the FALSE after the NSObject call can only be the event's default, not
    // an answer from the callback.
    replies.answer = YES;
    accepts.CallSuper(NSObject::class_());
    EXPECT_FALSE(accepts.GetResult());
    accepts.CallSuper(AnsweringClass());
    EXPECT_TRUE(accepts.GetResult());

    COSXNativeShouldCloseEvent shouldClose(view, sel_registerName("windowShouldClose:"), nil);
    // Where the superclass lacks the method the default is TRUE, unlike acceptsFirstResponder
    // above.
    shouldClose.CallSuper(NSView::class_());
    EXPECT_TRUE(shouldClose.GetResult());
    // Switched to NO so that the change to FALSE proves the superclass method's answer replaced
    // the default.
    replies.answer = NO;
    shouldClose.CallSuper(AnsweringClass());
    EXPECT_FALSE(shouldClose.GetResult());

    COSXNativeHitTestEvent hit(view, sel_registerName("hitTest:"), NSPoint{1, 1});
    hit.CallSuper(NSObject::class_());
    EXPECT_EQ(hit.GetResult(), nil);
    view->release();
}

TEST_F(COSXNativeEventTest, SendToOnlyAnObjectThatResponds)
{
    id answering = class_createInstance(AnsweringClass(), 0);
    NSView* plain = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    COSXNativeNSEvent down(plain, sel_registerName("mouseDown:"), MouseAt(NSPoint{}));
    // SendTo looks at the target, not at the stored receiver: neither plain, which lacks
    // mouseDown: here, nor nil is called.
    down.SendTo(plain);
    down.SendTo(nil);
    EXPECT_EQ(replies.calls, 0);
    down.SendTo(answering);
    EXPECT_EQ(replies.calls, 1);

    // A hit test sent on to a view stores that view's answer.
    static_cast<NSView*>(answering)->initWithFrame(NSMakeRect(0, 0, 10, 10));
    // The point lies inside the 10 by 10 frame, so a view without subviews answers with itself.
    // The receiver is plain, so getting answering back shows whose answer was stored.
    COSXNativeHitTestEvent hit(plain, sel_registerName("hitTest:"), NSPoint{5, 5});
    hit.SendTo(answering);
    EXPECT_EQ(hit.GetResult(), answering);
    plain->release();
    answering->release();
}

TEST_F(COSXNativeEventTest, ArgumentsAndEmptyNativeEvents)
{
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    NSEvent* event = MouseAt(NSPoint{});
    COSXNativeNSEvent withEvent(view, sel_registerName("mouseDown:"), event);
    // GetArgument returns the address of the stored argument, hence the pointer to a pointer here
    // and the NSRect and NSPoint pointers below. For a BOOL argument it is null.
    EXPECT_EQ(*static_cast<NSEvent**>(withEvent.GetArgument()), event);
    EXPECT_EQ(withEvent.GetNSEvent(), event);
    EXPECT_EQ(withEvent.GetReceiver(), view);
    EXPECT_EQ(withEvent.GetSelector(), sel_registerName("mouseDown:"));

    COSXNativeDrawEvent draw(view, sel_registerName("drawRect:"), NSMakeRect(1, 2, 3, 4));
    EXPECT_EQ(static_cast<NSRect*>(draw.GetArgument())->size.height, 4);
    COSXNativeHitTestEvent hit(view, sel_registerName("hitTest:"), NSPoint{7, 8});
    EXPECT_EQ(static_cast<NSPoint*>(hit.GetArgument())->y, 8);
    EXPECT_EQ(COSXNativeBoolEvent(view, sel_registerName("setEnabled:"), YES).GetArgument(), nullptr);
    EXPECT_EQ(draw.GetNSEvent(), nil);

    // Although built from withEvent, this event exposes an empty native event, just like the three
    // that are built from plain values.
    COSXModifierKeyEvent modifier(withEvent, kKeyShift);
    COSXPositionEvent position(Morvane::Core::C2DPoint(3, 4));
    COSXSizeEvent size(Morvane::Core::C2DSize(5, 6));
    COSXOpenEvent open(Morvane::Core::C2DRectangle(1, 2, 3, 4));
    for (IEvent* made : std::initializer_list<IEvent*>{&modifier, &position, &size, &open})
    {
        INativeEvent* native = made->GetNativeEvent();
        // Fatal on failure because the lines below dereference the pointer; an event without a
        // native source still returns an object here, not null.
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->GetReceiver(), nil);
        EXPECT_EQ(native->GetSelector(), nullptr);
        // Default handling of an empty event does nothing.
        native->CallSuper(NSView::class_());
        native->SendTo(view);
    }
    EXPECT_EQ(modifier.GetKey(), kKeyShift);
    EXPECT_EQ(modifier.GetChar(), -1);
    EXPECT_EQ(position.GetPosition(), Morvane::Core::C2DPoint(3, 4));
    EXPECT_EQ(size.GetSize(), Morvane::Core::C2DSize(5, 6));
    EXPECT_EQ(open.GetRect(), Morvane::Core::C2DRectangle(1, 2, 3, 4));

    // GetArgument is null for this kind of event, so the flag is read through COSXEnableEvent
    // instead.
    COSXNativeBoolEvent enabled(view, sel_registerName("setEnabled:"), YES);
    COSXEnableEvent enable(enabled);
    EXPECT_TRUE(enable.IsEnabled());
    EXPECT_EQ(enable.GetNativeEvent(), &enabled);
    view->release();
}

} // namespace
