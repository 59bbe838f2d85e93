#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// What the targets and views of the tests received, as "who selector".
std::vector<std::string> received;

void Pressed(id self, SEL, id sender)
{
    const char* title = sender != nil && sender->isKindOfClass(NSButton::class_())
                            ? static_cast<NSButton*>(sender)->title()->UTF8String()
                            : "?";
    received.push_back(
        std::string(object_getClass(self) == objc_getClass("NSButtonTest_Target") ? "target" : "responder") +
        " pressed: " + title);
}

Class TargetClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSButtonTest_Target", 0);
        class_addMethod(made, sel_registerName("pressed:"), &Pressed, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// A focusable view that takes the action up the chain and records the keys that reach it.
Class ResponderClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "NSButtonTest_Responder", 0);
        class_addMethod(made, sel_registerName("pressed:"), &Pressed, "v@:@");
        class_addMethod(
            made, sel_registerName("acceptsFirstResponder"), +[](id, SEL) -> BOOL { return YES; }, "c@:");
        class_addMethod(
            made, sel_registerName("keyDown:"),
            +[](id, SEL, NSEvent* event)
            { received.push_back(std::string("responder keyDown: ") + event->characters()->UTF8String()); },
            "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// A target that records the state of the sending button, as the action sees it.
Class StateReaderClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSButtonTest_StateReader", 0);
        class_addIvar(made, "m_Seen", sizeof(void*), 3, "^v");
        class_addMethod(
            made, sel_registerName("pressed:"),
            +[](id self, SEL, id sender)
            {
                void* seen = nullptr;
                object_getInstanceVariable(self, "m_Seen", &seen);
                static_cast<std::vector<NSCellStateValue>*>(seen)->push_back(
                    static_cast<NSButton*>(sender)->state());
            },
            "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSButtonTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        received.clear();
        m_Target = class_createInstance(TargetClass(), 0);
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 200), NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        static_cast<NSObject*>(m_Target)->release();
        NativeWorldTest::TearDown();
    }

    // A button of the window at (x, 10), 80 x 25, whose action goes to the target.
    NSButton* AddButton(const char* title, CGFloat x = 10)
    {
        NSButton* button = NSButton::alloc()->initWithFrame(NSMakeRect(x, 10, 80, 25));
        NSString* text = NSString::alloc()->initWithUTF8String(title);
        button->setTitle(text);
        text->release();
        button->setTarget(m_Target);
        button->setAction(sel_registerName("pressed:"));
        m_Window->contentView()->addSubview(button);
        button->release();
        return button;
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(received);
        return taken;
    }

    id m_Target = nil;
    NSWindow* m_Window = nil;
};

using Calls = std::vector<std::string>;

TEST_F(NSButtonTest, StartsAsAnEnabledMomentaryButtonWithAnEmptyTitleAndItsOwnCell)
{
    NSButton* button = AddButton("");
    button->setTitle(nil);
    EXPECT_STREQ("", button->title()->UTF8String());
    EXPECT_EQ(YES, button->isEnabled());
    EXPECT_EQ(NSMomentaryLightButton, button->ButtonType());
    EXPECT_EQ(NSRoundedBezelStyle, button->bezelStyle());
    EXPECT_EQ(NSOffState, button->state());
    EXPECT_EQ(button, button->cell()->controlView());
    EXPECT_TRUE(button->isKindOfClass(NSControl::class_()));
    EXPECT_EQ(13.0, button->font()->Size());
}

TEST_F(NSButtonTest, APressAndReleaseInsideSendsTheActionOnceToTheTarget)
{
    NSButton* button = AddButton("Apply");
    World::Advance(1000);

    Input::Click(Input::At(button, 40, 12));
    EXPECT_EQ(Take(), Calls{"target pressed: Apply"});

    // A release outside cancels the press; a press outside never started one.
    World::Advance(1000);
    Input::MouseDown(Input::At(button, 40, 12));
    Input::MouseUp(Input::At(button, 150, 12));
    World::Advance(1000);
    Input::Click(Input::At(m_Window->contentView(), 200, 100));
    EXPECT_EQ(Take(), Calls{});

    button->performClick(nil);
    EXPECT_EQ(Take(), Calls{"target pressed: Apply"});

    button->setEnabled(NO);
    World::Advance(1000);
    Input::Click(Input::At(button, 40, 12));
    button->performClick(nil);
    Input::Press(Input::Space);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(NSButtonTest, AClickFlipsTheStateOfSwitchAndToggleTypesBeforeTheAction)
{
    struct Case
    {
        NSButtonType type;
        BOOL mixed;
        std::vector<NSCellStateValue> states;
    };
    const Case cases[] = {
        {NSMomentaryLightButton, NO, {NSOffState, NSOffState, NSOffState}},
        {NSPushOnPushOffButton, NO, {NSOnState, NSOffState, NSOnState}},
        {NSSwitchButton, NO, {NSOnState, NSOffState, NSOnState}},
        {NSSwitchButton, YES, {NSOnState, NSMixedState, NSOffState}},
        {NSRadioButton, NO, {NSOnState, NSOnState, NSOnState}},
    };
    for (const Case& c : cases)
    {
        NSButton* button = AddButton("Check");
        button->setButtonType(c.type);
        button->setAllowsMixedState(c.mixed);
        std::vector<NSCellStateValue> states;
        std::vector<NSCellStateValue> seenByAction;
        id target = class_createInstance(StateReaderClass(), 0);
        object_setInstanceVariable(target, "m_Seen", &seenByAction);
        button->setTarget(target);
        for (std::size_t click = 0; click < c.states.size(); ++click)
        {
            button->performClick(nil);
            states.push_back(button->state());
        }
        EXPECT_EQ(states, c.states) << "type " << c.type << " mixed " << int(c.mixed);
        EXPECT_EQ(seenByAction, c.states) << "type " << c.type;
        static_cast<NSObject*>(target)->release();
        button->removeFromSuperview();
    }
}

TEST_F(NSButtonTest, ANilTargetSendsTheActionUpTheResponderChain)
{
    NSView* focus = static_cast<NSView*>(class_createInstance(ResponderClass(), 0))
                        ->initWithFrame(NSMakeRect(150, 100, 50, 50));
    m_Window->contentView()->addSubview(focus);
    focus->release();
    m_Window->makeFirstResponder(focus);
    NSButton* button = AddButton("Up");
    button->setTarget(nil);
    button->performClick(nil);
    EXPECT_EQ(Take(), Calls{"responder pressed: Up"});

    // Nothing in the chain takes the action: it goes nowhere.
    button->setAction(sel_registerName("nobodyHasThis:"));
    button->performClick(nil);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(NSButtonTest, KeysClickTheDefaultButtonAndKeyEquivalentsBeforeTheFirstResponder)
{
    NSView* focus = static_cast<NSView*>(class_createInstance(ResponderClass(), 0))
                        ->initWithFrame(NSMakeRect(150, 100, 50, 50));
    m_Window->contentView()->addSubview(focus);
    focus->release();
    NSButton* ok = AddButton("OK");
    NSButton* cancel = AddButton("Cancel", 100);
    cancel->setKeyEquivalent(MV_NSSTR("\x1b"));
    m_Window->setDefaultButtonCell(ok->cell());
    EXPECT_EQ(ok->cell(), m_Window->defaultButtonCell());
    m_Window->makeFirstResponder(focus);

    Input::Press(Input::Return);
    Input::Press(Input::Enter);
    Input::Press(Input::Escape);
    Input::Press('x');
    EXPECT_EQ(Take(), (Calls{"target pressed: OK", "target pressed: OK", "target pressed: Cancel",
                             "responder keyDown: x"}));

    // A key equivalent with a modifier needs that modifier; a disabled default button lets Return
    // travel on to the first responder.
    cancel->setKeyEquivalent(MV_NSSTR("w"));
    cancel->setKeyEquivalentModifierMask(NSCommandKeyMask);
    Input::Press('w');
    Input::Press('w', NSCommandKeyMask);
    ok->setEnabled(NO);
    Input::Press(Input::Return);
    EXPECT_EQ(Take(), (Calls{"responder keyDown: w", "target pressed: Cancel", "responder keyDown: \r"}));

    // Space clicks the button that has the focus, and only that one.
    ok->setEnabled(YES);
    m_Window->makeFirstResponder(cancel);
    Input::Press(Input::Space);
    EXPECT_EQ(Take(), Calls{"target pressed: Cancel"});
}

TEST_F(NSButtonTest, TheCellOfAButtonThatWentClicksNothing)
{
    NSButton* ok = AddButton("OK");
    m_Window->setDefaultButtonCell(ok->cell());
    ok->removeFromSuperview();
    EXPECT_EQ(nil, m_Window->defaultButtonCell()->controlView());
    Input::Press(Input::Return);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_EQ(World::Beeps(), std::vector<std::string>{"\r"});
    m_Window->setDefaultButtonCell(nil);
}

TEST_F(NSButtonTest, FindButtonFindsTheFirstButtonWithTheTitle)
{
    NSView* group = NSView::alloc()->initWithFrame(NSMakeRect(0, 50, 300, 100));
    m_Window->contentView()->addSubview(group);
    group->release();
    NSButton* first = AddButton("Same");
    AddButton("Same", 100);
    EXPECT_EQ(first, World::FindButton(m_Window, "Same"));
    EXPECT_EQ(nil, World::FindButton(m_Window, "Missing"));
    EXPECT_EQ(nil, World::FindButton(nil, "Same"));
}

NSAlert* MakeAlert(std::initializer_list<const char*> titles)
{
    NSAlert* alert = NSAlert::alloc()->init();
    alert->setMessageText(MV_NSSTR("Save changes?"));
    for (const char* title : titles)
    {
        NSString* text = NSString::alloc()->initWithUTF8String(title);
        alert->addButtonWithTitle(text);
        text->release();
    }
    return alert;
}

TEST_F(NSButtonTest, AnAlertsButtonsAnswerReturnEscapeAndClicks)
{
    struct Case
    {
        const char* what;
        std::function<void(NSWindow*)> input;
        NSModalResponse result;
    };
    const Case cases[] = {
        {"Return", [](NSWindow*) { Input::Press(Input::Return); }, 1000},
        {"Escape", [](NSWindow*) { Input::Press(Input::Escape); }, 1002},
        {"click", [](NSWindow* window) { Input::Click(World::FindButton(window, "Don't Save")); }, 1001},
    };
    for (const Case& c : cases)
    {
        NSAlert* alert = MakeAlert({"Save", "Don't Save", "Cancel"});
        NSWindow* window = alert->window();
        World::Expect::Alert().Then([&] { c.input(window); });
        EXPECT_EQ(c.result, alert->runModal()) << c.what;
        alert->release();
    }
    EXPECT_EQ(World::Shown().back().loop.items, (std::vector<std::string>{"Save", "Don't Save", "Cancel"}));
}

} // namespace
