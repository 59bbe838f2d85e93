/*
 * Checks how a menu stores its items, which of them it enables, and how the tracking loop of a
 * pop-up cell delivers a choice. A tracking test first queues its scripted answers through
 * World::Expect::Menu(), because Track() returns only when the loop has ended; the answers are
 * used in the order they were queued. Classes built at run time log who received "chosen:", which
 * shows both the routing and the moment of the call.
 */
#include "Platform/AppKit/AppKit.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

std::vector<std::string> received;
// The answer of validateMenuItem:, read at each call, so a test can change it after the class is
// registered.
BOOL validates = YES;

std::string TitleOf(id item)
{
    return static_cast<NSMenuItem*>(item)->title()->UTF8String();
}

// A target of "chosen:" that may validate its items.
Class TargetClass(bool validating)
{
    // Two classes are needed because the presence of validateMenuItem: matters: a target without
    // it enables its items just by responding to their action.
    auto build = [](const char* name, bool withValidation)
    {
        Class made = objc_allocateClassPair(NSObject::class_(), name, 0);
        class_addMethod(
            made, sel_registerName("chosen:"),
            +[](id, SEL, id sender) { received.push_back("target chosen: " + TitleOf(sender)); }, "v@:@");
        if (withValidation)
        {
            class_addMethod(
                made, sel_registerName("validateMenuItem:"), +[](id, SEL, id) { return validates; }, "c@:@");
        }
        objc_registerClassPair(made);
        return made;
    };
    // Both classes are built on the first call, whichever is asked for, and only once, since a
    // class name cannot be registered twice.
    static const Class plain = build("NSMenuTest_Target", false);
    static const Class validating_ = build("NSMenuTest_ValidatingTarget", true);
    return validating ? validating_ : plain;
}

// A first responder that takes "chosen:" from items without target.
Class ResponderClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "NSMenuTest_Responder", 0);
        // A plain view declines to be first responder, and makeFirstResponder would then not give
        // it the focus.
        class_addMethod(
            made, sel_registerName("acceptsFirstResponder"), +[](id, SEL) -> BOOL { return YES; }, "c@:");
        class_addMethod(
            made, sel_registerName("chosen:"),
            +[](id, SEL, id sender) { received.push_back("responder chosen: " + TitleOf(sender)); }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

NSString* Text(const char* text)
{
    return NSString::stringWithUTF8String(text);
}

class NSMenuTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        received.clear();
        validates = YES;
        m_Target = class_createInstance(TargetClass(false), 0);
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 300, 200),
                                                                                  NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_Menu = NSMenu::alloc()->initWithTitle(Text("Top"));
    }

    void TearDown() override
    {
        // The menu goes before the target, so its items never point to a target already released.
        m_Menu->release();
        m_Window->close();
        m_Window->release();
        static_cast<NSObject*>(m_Target)->release();
        NativeWorldTest::TearDown();
    }

    // The menu owns the returned item. A nil target leaves the action to whoever takes it along
    // the responder chain.
    NSMenuItem* Add(NSMenu* menu, const char* title, id target)
    {
        NSMenuItem* item =
            menu->addItemWithTitle_action_keyEquivalent(Text(title), sel_registerName("chosen:"), nil);
        item->setTarget(target);
        return item;
    }

    // Tracks the top menu with a bare pop-up cell at (20, 30, 10, 10) of the content view.
    void Track()
    {
        NSPopUpButtonCell* cell = NSPopUpButtonCell::alloc()->initTextCell_pullsDown(Text(""), NO);
        // Otherwise the cell would mark its selected item by itself, and the states shown would
        // not be just those the test has set.
        cell->setAltersStateOfSelectedItem(NO);
        cell->setMenu(m_Menu);
        // Returns only after tracking has ended, so the cell can be released right below.
        cell->performClickWithFrame_inView(NSMakeRect(20, 30, 10, 10), m_Window->contentView());
        cell->release();
    }

    id m_Target = nil;
    NSWindow* m_Window = nil;
    NSMenu* m_Menu = nil;
};

using Calls = std::vector<std::string>;

TEST_F(NSMenuTest, ItemsAreKeptInOrderAndFoundByIndex)
{
    NSMenuItem* first = Add(m_Menu, "First", m_Target);
    m_Menu->addItem(NSMenuItem::separatorItem());
    NSMenuItem* last = Add(m_Menu, "Last", m_Target);
    EXPECT_EQ(3, m_Menu->numberOfItems());
    EXPECT_EQ(first, m_Menu->itemAtIndex(0));
    EXPECT_EQ(2, m_Menu->indexOfItem(last));
    EXPECT_EQ(YES, m_Menu->itemAtIndex(1)->isSeparatorItem());
    // An index outside the items, past the end or negative, gives nil instead of failing.
    EXPECT_EQ(nil, m_Menu->itemAtIndex(3));
    EXPECT_EQ(nil, m_Menu->itemAtIndex(-1));
    EXPECT_EQ(m_Menu, last->menu());

    NSMenu* sub = NSMenu::alloc()->initWithTitle(Text("Sub"));
    m_Menu->setSubmenu_forItem(sub, last);
    // The item keeps the sub-menu from here on, so the pointer stays good for the checks below.
    sub->release();
    EXPECT_EQ(sub, last->submenu());
    EXPECT_EQ(m_Menu, sub->supermenu());

    m_Menu->removeItemAtIndex(0);
    // An index out of range removes nothing: of three items two are left, and the last one has
    // moved from 2 to 1.
    m_Menu->removeItemAtIndex(7);
    EXPECT_EQ(2, m_Menu->numberOfItems());
    EXPECT_EQ(-1, m_Menu->indexOfItem(first));
    EXPECT_EQ(1, m_Menu->indexOfItem(last));
}

TEST_F(NSMenuTest, AChoiceSendsTheItemsActionBeforeTrackingReturns)
{
    NSView* focus = static_cast<NSView*>(class_createInstance(ResponderClass(), 0))
                        ->initWithFrame(NSMakeRect(0, 0, 50, 50));
    m_Window->contentView()->addSubview(focus);
    focus->release();
    m_Window->makeFirstResponder(focus);
    Add(m_Menu, "Targeted", m_Target);
    NSMenu* sub = NSMenu::alloc()->initWithTitle(Text("More"));
    Add(sub, "Deep", nil);
    m_Menu->setSubmenu_forItem(sub, Add(m_Menu, "More", nil));
    sub->release();
    // Add gave the parent item an action as well; without it, only the item inside the sub-menu
    // can send one.
    m_Menu->itemAtIndex(1)->setAction(nullptr);

    World::Expect::Menu().Choose({"Targeted"});
    Track();
    // The path goes one level per number: the second item of the top menu, then the first of its
    // sub-menu, which is "Deep".
    World::Expect::Menu().ChooseIndex({1, 0});
    Track();
    // A dismissal sends nothing, so three trackings leave two entries in the log.
    World::Expect::Menu().Dismiss();
    Track();
    EXPECT_EQ(received, (Calls{"target chosen: Targeted", "responder chosen: Deep"}));
}

TEST_F(NSMenuTest, AutoEnablingAsksTheTargetsAndShowsTheTree)
{
    id validating = class_createInstance(TargetClass(true), 0);
    Add(m_Menu, "Validated", validating);
    Add(m_Menu, "Nobody", nil);
    m_Menu->addItem(NSMenuItem::separatorItem());
    NSMenuItem* checked = Add(m_Menu, "Checked", m_Target);
    checked->setState(NSOnState);
    NSMenuItem* off = Add(m_Menu, "Off", m_Target);
    off->setEnabled(NO);

    // In the first showing, "Validated" is refused by its target and "Nobody" finds no receiver
    // for its action, while "Off" is enabled because its target responds, in spite of its flag. In
    // the second, the flags alone decide and only "Off" is disabled.
    validates = NO;
    World::Expect::Menu().Dismiss();
    Track();
    // With auto-enabling the item's own flag does not count; without it, only the flag does.
    m_Menu->setAutoenablesItems(NO);
    World::Expect::Menu().Dismiss();
    Track();
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("Top", shown[0].loop.title);
    EXPECT_EQ("{{20, 30}, {10, 10}}", shown[0].loop.detail);
    EXPECT_EQ(shown[0].loop.items,
              (Calls{"Validated [disabled]", "Nobody [disabled]", "-", "Checked [on]", "Off"}));
    EXPECT_EQ(shown[1].loop.items, (Calls{"Validated", "Nobody", "-", "Checked [on]", "Off [disabled]"}));
    static_cast<NSObject*>(validating)->release();
}

TEST_F(NSMenuTest, TrackingRunsInTheEventTrackingModeOnly)
{
    Add(m_Menu, "Item", m_Target);
    std::vector<std::string> order;
    // Posted first but expected to run last: the mode decides, not the order of posting.
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode,
                          [&] { order.push_back("default perform"); });
    CFRunLoopPerformBlock(CFRunLoopGetMain(), NSEventTrackingRunLoopMode,
                          [&] { order.push_back("tracking perform"); });
    World::Expect::Menu().Then([&] { order.push_back("answer"); }).Choose({"Item"});
    Track();
    order.push_back("tracked");
    // Lets the default-mode block run. It refers to the local vector, so it must not be left
    // waiting when the test returns.
    World::RunUntilIdle();
    // Posts of the tracking mode run inside the loop; posts of the default mode wait for its end.
    EXPECT_EQ(order, (Calls{"tracking perform", "answer", "tracked", "default perform"}));
    EXPECT_EQ(received, Calls{"target chosen: Item"});
}

TEST_F(NSMenuTest, APathThatLeadsToNoChoosableItemIsAFailure)
{
    Add(m_Menu, "Item", m_Target)->setEnabled(NO);
    // Makes the flag set above count; auto-enabling would turn the item on again through its
    // target.
    m_Menu->setAutoenablesItems(NO);
    m_Menu->addItem(NSMenuItem::separatorItem());
    NSMenu* sub = NSMenu::alloc()->initWithTitle(Text("Sub"));
    m_Menu->setSubmenu_forItem(sub, Add(m_Menu, "Sub", nil));
    sub->release();
    // One bad answer of each kind: a disabled item, a separator, the parent of a sub-menu and an
    // unknown title. Each uses up one of the four trackings below, and tracking must still return.
    World::Expect::Menu().Choose({"Item"});
    World::Expect::Menu().ChooseIndex({1});
    World::Expect::Menu().Choose({"Sub"});
    World::Expect::Menu().Choose({"Missing"});
    for (int tracking = 0; tracking < 4; ++tracking)
    {
        Track();
    }
    EXPECT_EQ(received, Calls{});
    // The message for the unknown title lists the titles there are and leaves out the separator.
    EXPECT_EQ(World::Failures(), (Calls{"the menu item Item is disabled", "the menu item 1 is a separator",
                                        "the menu item Sub opens a sub-menu; it cannot be chosen",
                                        "the menu has no item Missing; it has \"Item\", \"Sub\""}));
    // The fixture fails a test that leaves a failure; these were expected.
    World::Reset();
}

} // namespace
