/*
 * Drives text fields in a simulated window with clicks and keys, and checks how they share the
 * window's field editor. Two classes built at run time, a recording field and a notification
 * observer, append short strings to the file-level list seen, so one comparison covers the order
 * of events from both. The fixture puts two recording fields into a window and observes one of
 * them, m_Field. A test makes input and then calls Take, which empties the list, so the next check
 * covers only what happened since.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// What the recording fields and the observer saw, in order.
std::vector<std::string> seen;

// A nil string becomes "<nil>", so a failed comparison tells no string apart from an empty one.
std::string Text(NSString* string)
{
    return string != nil && string->UTF8String() != nullptr ? string->UTF8String() : "<nil>";
}

// A text field that records its end messages (with the movement), its key-ups and the keys that
// reach it, each passed on to NSTextField's own.
Class RecordingFieldClass()
{
    // Built on the first call and kept: a class name can be registered with the runtime once per
    // process, while each test's fixture asks for the class again.
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSTextField::class_(), "NSTextFieldTest_Field", 0);
        // The unary plus turns the captureless lambda into a plain function pointer, which can
        // serve as a method implementation. Such a lambda holds no state, so what it records goes
        // to the file-level list.
        class_addMethod(
            made, sel_registerName("textDidEndEditing:"),
            +[](id self, SEL selector, id notification)
            {
                auto* movement = static_cast<NSNumber*>(static_cast<NSNotification*>(notification)
                                                            ->userInfo()
                                                            ->objectForKey(MV_NSSTR("NSTextMovement")));
                // Recorded before the call to super, which posts the end notification: the log
                // reads "end 16" and then "EndEditingNotification".
                seen.push_back("end " + std::to_string(movement->longLongValue()));
                // The method lookup starts at NSTextField, named outright. An ordinary message to
                // self would find this same method again and recurse without end.
                objc_super super{self, NSTextField::class_()};
                objc_msgSendSuper<void>(&super, selector, notification);
            },
            "v@:@");
        class_addMethod(
            made, sel_registerName("keyUp:"),
            +[](id, SEL, NSEvent* event) { seen.push_back("keyUp " + Text(event->characters())); }, "v@:@");
        class_addMethod(
            made, sel_registerName("keyDown:"),
            +[](id self, SEL selector, NSEvent* event)
            {
                seen.push_back("keyDown " + Text(event->characters()));
                objc_super super{self, NSTextField::class_()};
                objc_msgSendSuper<void>(&super, selector, event);
            },
            "v@:@");
        class_addMethod(
            made, sel_registerName("onAction:"), +[](id, SEL, id) { seen.push_back("action"); }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

Class ObserverClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSTextFieldTest_Observer", 0);
        class_addMethod(
            made, sel_registerName("note:"),
            +[](id, SEL, id notification)
            {
                const std::string name = Text(static_cast<NSNotification*>(notification)->name());
                // Cuts the 16-character prefix, so "NSControlTextDidChangeNotification" is
                // recorded as "ChangeNotification". substr throws for a name shorter than the
                // prefix, so this method suits that family of notifications alone.
                seen.push_back(name.substr(std::string("NSControlTextDid").size()));
            },
            "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSTextFieldTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // The list outlives the fixture, so events left by an earlier test would otherwise show up
        // in this one.
        seen.clear();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 200), NSTitledWindowMask, 2, NO);
        // With this off, close() does not release the window, and the release() in TearDown
        // balances the alloc above.
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_Field = NewField(10);
        m_Other = NewField(50);
        m_Observer = class_createInstance(ObserverClass(), 0);
        for (NSString* name : {NSControlTextDidBeginEditingNotification, NSControlTextDidChangeNotification,
                               NSControlTextDidEndEditingNotification})
        {
            // Passing m_Field as the object limits the observer to that field; edits in m_Other
            // post nothing into the log.
            NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(
                m_Observer, sel_registerName("note:"), name, m_Field);
        }
    }

    void TearDown() override
    {
        // The notification center does not retain its observers, so the observer is unregistered
        // before its last reference goes.
        NSNotificationCenter::defaultCenter()->removeObserver(m_Observer);
        static_cast<NSObject*>(m_Observer)->release();
        m_Window->close();
        m_Window->release();
        NSPasteboard::generalPasteboard()->clearContents();
        NativeWorldTest::TearDown();
    }

    NSTextField* NewField(double y)
    {
        auto* field =
            static_cast<NSTextField*>(static_cast<NSView*>(class_createInstance(RecordingFieldClass(), 0))
                                          ->initWithFrame(NSMakeRect(10, y, 200, 22)));
        // The field is its own target, so "action" lands in the same log and its place after the
        // end messages can be checked.
        field->setTarget(field);
        field->setAction(sel_registerName("onAction:"));
        m_Window->contentView()->addSubview(field);
        // The content view holds the field from here on. The returned pointer is borrowed, and
        // good while the field stays in the view tree.
        field->release();
        return field;
    }

public:
    // NO asks the window not to create an editor, so this is nil until an edit has needed one.
    NSText* Editor() { return m_Window->fieldEditor_forObject(NO, nil); }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(seen);
        return taken;
    }

    NSWindow* m_Window = nil;
    NSTextField* m_Field = nil;
    NSTextField* m_Other = nil;
    id m_Observer = nil;
};

using Seen = std::vector<std::string>;

TEST_F(NSTextFieldTest, AClickHandsTheFieldToTheFieldEditorWithTheTextSelected)
{
    m_Field->setStringValue(MV_NSSTR("old"));
    Input::Click(m_Field);

    NSText* editor = Editor();
    ASSERT_NE(nil, editor);
    EXPECT_EQ(static_cast<NSResponder*>(editor), m_Window->firstResponder());
    EXPECT_EQ(static_cast<id>(m_Field), editor->delegate());
    // The field comes next in the responder chain after its editor. That is how key-ups, and keys
    // the editor declines, reach the recording field.
    EXPECT_EQ(static_cast<NSResponder*>(m_Field), editor->nextResponder());
    EXPECT_EQ(editor, m_Field->currentEditor());
    // All three characters of "old" are selected, so typing replaces them: the result below is
    // "ab", not "oldab".
    EXPECT_EQ(3U, editor->selectedRange().length);

    Input::Type("ab");
    EXPECT_EQ("ab", Text(m_Field->stringValue()));
    // The field's own text changes only when the edit ends.
    EXPECT_EQ("old", Text(m_Field->StoredString()));
    // The begin message comes once, with the first change and not with the click. No "keyDown"
    // appears, because the editor takes those keys itself.
    EXPECT_EQ(
        (Seen{"BeginEditingNotification", "ChangeNotification", "keyUp a", "ChangeNotification", "keyUp b"}),
        Take());
}

TEST_F(NSTextFieldTest, ReturnEndsTheEditSendsTheActionAndSelectsTheTextAgain)
{
    Input::Click(m_Field);
    Input::Type("x");
    Take();
    Input::Press(Input::Return);

    // The key-down half of the press does the first three things in this order; the key-up follows
    // when they are done.
    EXPECT_EQ((Seen{"end 16", "EndEditingNotification", "action", "keyUp \r"}), Take());
    EXPECT_EQ("x", Text(m_Field->StoredString()));
    EXPECT_EQ(static_cast<NSResponder*>(Editor()), m_Window->firstResponder());
    EXPECT_EQ(Editor(), m_Field->currentEditor());
    // The one character "x" is selected again, so the "y" typed next replaces it and the text is
    // "y", not "xy".
    EXPECT_EQ(1U, Editor()->selectedRange().length);

    // The next change begins a new edit.
    Input::Type("y");
    EXPECT_EQ("y", Text(m_Field->stringValue()));
    EXPECT_EQ((Seen{"BeginEditingNotification", "ChangeNotification", "keyUp y"}), Take());
}

TEST_F(NSTextFieldTest, EachWayOfLeavingEndsTheEditWithItsMovement)
{
    struct Case
    {
        const char* name;
        void (*leave)(NSTextFieldTest&);
        const char* end;
    };
    const Case cases[] = {
        {"tab", [](NSTextFieldTest&) { Input::Press(Input::Tab); }, "end 17"},
        {"shift tab", [](NSTextFieldTest&) { Input::Press(Input::Tab, NSShiftKeyMask); }, "end 18"},
        {"click on another field", [](NSTextFieldTest& test) { Input::Click(test.m_Other); }, "end 0"},
        {"first responder", [](NSTextFieldTest& test) { test.m_Window->makeFirstResponder(test.m_Window); },
         "end 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Ends an edit that the case before may have left running, as after the click that moves
        // the editor to m_Other.
        m_Window->makeFirstResponder(m_Window);
        m_Field->setStringValue(MV_NSSTR(""));
        Input::Click(m_Field);
        Input::Type("q");
        // Drops the records of the click and the typing, so that the first event left is the end
        // message under test.
        Take();
        c.leave(*this);

        const Seen events = Take();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(c.end, events.front());
        EXPECT_EQ(nil, m_Field->currentEditor());
        EXPECT_EQ("q", Text(m_Field->stringValue()));
        EXPECT_NE(m_Field, Editor()->EditedField());
    }
    // No action without Return.
    EXPECT_EQ(0, std::count(seen.begin(), seen.end(), "action"));
}

TEST_F(NSTextFieldTest, TabMovesTheEditAlongTheKeyViewLoop)
{
    m_Window->setAutorecalculatesKeyViewLoop(YES);
    m_Other->setStringValue(MV_NSSTR("other"));
    Input::Click(m_Field);
    Input::Type("a");
    Take();
    Input::Press(Input::Tab);

    EXPECT_EQ("end 17", Take().front());
    // The loop runs from top to bottom: m_Other at y 50, then m_Field at y 10. Tab from the last
    // one wraps round to m_Other.
    EXPECT_EQ(m_Other, Editor()->EditedField());
    EXPECT_EQ(static_cast<NSResponder*>(Editor()), m_Window->firstResponder());
    EXPECT_EQ(5U, Editor()->selectedRange().length);
    Input::Press(Input::Tab, NSShiftKeyMask);
    EXPECT_EQ(m_Field, Editor()->EditedField());
    EXPECT_EQ("a", Text(m_Field->stringValue()));
}

TEST_F(NSTextFieldTest, EditingKeysMoveTheCaretAndDelete)
{
    Input::Click(m_Field);
    Input::Type("abcd");
    // The caret goes from 4 to 3, so Backspace takes the "c" before it and leaves "abd". From
    // Home, the forward delete takes the "a".
    Input::Press(Input::LeftArrow);
    Input::Press(Input::Backspace);
    EXPECT_EQ("abd", Text(m_Field->stringValue()));
    Input::Press(Input::Home);
    Input::Press(Input::ForwardDelete);
    EXPECT_EQ("bd", Text(m_Field->stringValue()));
    Input::Press(Input::End);
    Input::Type("\xC3\xA9");
    EXPECT_EQ("bd\xC3\xA9", Text(m_Field->stringValue()));
    // The accented letter is two bytes in UTF-8, yet one Backspace removes it whole: deletion goes
    // by character, not by byte.
    Input::Press(Input::Backspace);
    EXPECT_EQ("bd", Text(m_Field->stringValue()));
}

TEST_F(NSTextFieldTest, EditActionsSentWithoutTargetUseTheGeneralPasteboard)
{
    m_Field->setStringValue(MV_NSSTR("copy me"));
    Input::Click(m_Field);
    // With a nil target the action travels the responder chain from the first responder, here the
    // field editor.
    auto send = [](const char* action)
    { return NSApp->sendAction_to_from(sel_registerName(action), nil, nil); };

    EXPECT_TRUE(send("copy:"));
    NSData* data = NSPasteboard::generalPasteboard()->dataForType(NSPasteboardTypeUTF8PlainText);
    ASSERT_NE(nil, data);
    // The data carries no terminating null, so the string is built from pointer and length.
    EXPECT_EQ("copy me", std::string(static_cast<const char*>(data->bytes()), data->length()));

    EXPECT_TRUE(send("cut:"));
    EXPECT_EQ("", Text(m_Field->stringValue()));
    EXPECT_TRUE(send("paste:"));
    // The cut put the same 7 characters on the pasteboard, and the second paste goes in behind the
    // first: 14 in all.
    EXPECT_TRUE(send("paste:"));
    EXPECT_EQ("copy mecopy me", Text(m_Field->stringValue()));
    EXPECT_TRUE(send("selectAll:"));
    EXPECT_EQ(14U, Editor()->selectedRange().length);
}

TEST_F(NSTextFieldTest, KeysTheFieldEditorDoesNotTakeGoOnToTheField)
{
    Input::Click(m_Field);
    Take();
    // Command-V does not paste by itself here: the editor passes the key up, and the field logs it
    // as an ordinary key-down.
    Input::Press(U'v', NSCommandKeyMask);
    Input::Press(Input::Escape);

    EXPECT_EQ("", Text(m_Field->stringValue()));
    EXPECT_EQ((Seen{"keyDown v", "keyUp v", "keyDown \x1B", "keyUp \x1B"}), Take());
}

TEST_F(NSTextFieldTest, AFieldThatLeavesItsWindowDuringAnEditLeavesNoStaleResponder)
{
    Input::Click(m_Field);
    Input::Type("z");
    // The view tree held the field, so from here on the checks ask the window and the editor, not
    // m_Field.
    m_Field->removeFromSuperview();

    EXPECT_NE(static_cast<NSResponder*>(Editor()), m_Window->firstResponder());
    EXPECT_EQ(nil, Editor()->EditedField());
    Input::Type("k");
    // With the field gone no responder takes the key, so it ends as a beep.
    EXPECT_EQ((std::vector<std::string>{"k"}), World::Beeps());
}

TEST_F(NSTextFieldTest, AFieldThatCannotBeEditedKeepsTheFocusItself)
{
    m_Field->setEditable(NO);
    Input::Click(m_Field);
    EXPECT_EQ(static_cast<NSResponder*>(m_Field), m_Window->firstResponder());
    EXPECT_EQ(nil, m_Field->currentEditor());

    m_Field->setSelectable(NO);
    // The first half left the field as first responder; focus goes back to the window so that the
    // click below has to earn it.
    m_Window->makeFirstResponder(m_Window);
    Input::Click(m_Field);
    EXPECT_EQ(static_cast<NSResponder*>(m_Window), m_Window->firstResponder());
}

} // namespace
