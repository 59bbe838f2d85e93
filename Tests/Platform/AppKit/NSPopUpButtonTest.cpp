/*
 * Checks how a pop-up button keeps its selection and which action a choice sends. A target class
 * built at run time has one method for item actions and one for the button's own action; both
 * append a text to a shared list, which Take returns and empties, so each check sees just the
 * calls since the last one. Menus run without a user: a test queues the answer before the click
 * that opens the menu, or lets World::Choose pick the item. The fixture makes a new window, button
 * and target for each test.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

// Kept at file scope because the target's methods are captureless lambdas and cannot reach the
// fixture.
std::vector<std::string> received;

// Takes the items' "chosen:" and the pop-up's "changed:".
Class TargetClass()
{
    // Built once per process, since a second class pair of the same name could not be allocated.
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSPopUpButtonTest_Target", 0);
        // The unary plus turns the lambda into a plain function pointer, which is what the runtime
        // takes as an implementation. Its first two parameters are the receiver and the selector.
        class_addMethod(
            made, sel_registerName("chosen:"),
            +[](id, SEL, id sender) {
                received.push_back(std::string("item ") +
                                   static_cast<NSMenuItem*>(sender)->title()->UTF8String());
            },
            "v@:@");
        class_addMethod(
            made, sel_registerName("changed:"),
            +[](id, SEL, id sender)
            {
                received.push_back(
                    "pop-up " + std::to_string(static_cast<NSPopUpButton*>(sender)->indexOfSelectedItem()));
            },
            "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

NSString* Text(const char* text)
{
    return NSString::stringWithUTF8String(text);
}

class NSPopUpButtonTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        received.clear();
        m_Target = class_createInstance(TargetClass(), 0);
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 300, 200),
                                                                                  NSTitledWindowMask, 2, NO);
        // A window made in code releases itself on close by default. Turning that off leaves the
        // one release to TearDown, which still uses the pointer after close.
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_PopUp = NSPopUpButton::alloc()->initWithFrame(NSMakeRect(20, 30, 120, 25));
        m_Window->contentView()->addSubview(m_PopUp);
        m_PopUp->setTarget(m_Target);
        m_PopUp->setAction(sel_registerName("changed:"));
    }

    void TearDown() override
    {
        m_PopUp->removeFromSuperview();
        m_PopUp->release();
        m_Window->close();
        m_Window->release();
        // Controls and menu items do not retain their target, so it is released after the button
        // and the window that could still refer to it.
        static_cast<NSObject*>(m_Target)->release();
        NativeWorldTest::TearDown();
    }

    // An item with the "chosen:" action, as the framework's lists make them.
    void AddActionItem(const char* title)
    {
        NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(
            Text(title), sel_registerName("chosen:"), Text(""));
        item->setTarget(m_Target);
        m_PopUp->menu()->addItem(item);
        // The menu retains the item it was given, so the test drops its own reference.
        item->release();
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping with an empty vector returns the log and clears it in one step.
        taken.swap(received);
        return taken;
    }

    id m_Target = nil;
    NSWindow* m_Window = nil;
    NSPopUpButton* m_PopUp = nil;
};

using Calls = std::vector<std::string>;

TEST_F(NSPopUpButtonTest, TheSelectionIsAnItemAndTheTitleFollowsIt)
{
    EXPECT_EQ(NSPopUpArrowAtCenter, m_PopUp->popUpCell()->arrowPosition());
    EXPECT_EQ(YES, m_PopUp->autoenablesItems());
    m_PopUp->setAutoenablesItems(NO);
    // The flag was set on the button but is read from its menu: the two share one setting.
    EXPECT_EQ(NO, m_PopUp->menu()->autoenablesItems());

    m_PopUp->addItemWithTitle(Text("One"));
    m_PopUp->addItemWithTitle(Text("Two"));
    NSMenuItem* zero =
        NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(Text("Zero"), nullptr, Text(""));
    // Inserted through the menu and not the button. The order becomes Zero, One, Two, and the
    // button's count follows.
    m_PopUp->menu()->insertItem_atIndex(zero, 0);
    zero->release();
    EXPECT_EQ(3, m_PopUp->numberOfItems());
    // Adding selects nothing.
    EXPECT_EQ(-1, m_PopUp->indexOfSelectedItem());

    m_PopUp->selectItemAtIndex(2);
    EXPECT_EQ(2, m_PopUp->indexOfSelectedItem());
    EXPECT_STREQ("Two", m_PopUp->title()->UTF8String());
    // The selection is the item: it moves with it.
    m_PopUp->removeItemAtIndex(0);
    // "Two" moved from index 2 to 1 when "Zero" went, and it is still the selected item.
    EXPECT_EQ(1, m_PopUp->indexOfSelectedItem());

    // The object value selects without touching the title until it is synchronised.
    m_PopUp->setObjectValue(NSNumber::numberWithInt(0));
    EXPECT_EQ(0, m_PopUp->indexOfSelectedItem());
    EXPECT_STREQ("Two", m_PopUp->title()->UTF8String());
    m_PopUp->synchronizeTitleAndSelectedItem();
    EXPECT_STREQ("One", m_PopUp->title()->UTF8String());

    // Removing the selected item, or an index outside the items, selects none.
    m_PopUp->removeItemAtIndex(0);
    EXPECT_EQ(-1, m_PopUp->indexOfSelectedItem());
    m_PopUp->selectItemAtIndex(0);
    // "Two" is now the only item and was selected by the line above, so the -1 below comes from
    // the index 7 and not from the earlier removal.
    m_PopUp->selectItemAtIndex(7);
    EXPECT_EQ(-1, m_PopUp->indexOfSelectedItem());
    EXPECT_STREQ("", m_PopUp->title()->UTF8String());
    m_PopUp->removeAllItems();
    EXPECT_EQ(0, m_PopUp->numberOfItems());
    // Selecting from code sends no action, neither the item's nor the button's.
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(NSPopUpButtonTest, AChoiceSendsTheItemsActionOrSelectsAndSendsThePopUpsOwn)
{
    // Each case starts with index 0 selected. An item with its own action gets that action and the
    // selection stays at 0; a plain item becomes the selection, here 2, and the button's action is
    // sent.
    const struct
    {
        const char* what;
        std::function<void(NSPopUpButton*)> act;
        Calls calls;
        NSInteger selected;
    } cases[] = {
        {"item with action, by a click",
         [](NSPopUpButton* popUp)
         {
             // The answer has to be queued before the click, because the click runs the menu and
             // takes it.
             World::Expect::Menu().Choose({"Act"});
             World::Input::Click(World::Input::At(popUp, 5, 5));
         },
         {"item Act"},
         0},
        {"plain item, by a click",
         [](NSPopUpButton* popUp)
         {
             World::Expect::Menu().Choose({"Plain"});
             World::Input::Click(World::Input::At(popUp, 5, 5));
         },
         {"pop-up 2"},
         2},
        {"plain item, by World::Choose",
         [](NSPopUpButton* popUp) { World::Choose(popUp, 2); },
         {"pop-up 2"},
         2},
        {"item with action, by World::Choose",
         [](NSPopUpButton* popUp) { World::Choose(popUp, 1); },
         {"item Also"},
         0},
        {"dismissed",
         [](NSPopUpButton* popUp)
         {
             World::Expect::Menu().Dismiss();
             popUp->performClick(nil);
         },
         {},
         0},
        {"disabled",
         [](NSPopUpButton* popUp)
         {
             // A disabled button opens no menu, so no answer is queued. It is enabled again
             // because the cases share one button.
             popUp->setEnabled(NO);
             World::Input::Click(World::Input::At(popUp, 5, 5));
             popUp->setEnabled(YES);
         },
         {},
         0},
    };
    // As the framework's lists do: with auto-enabling on, the menu's rule would disable the plain item.
    m_PopUp->setAutoenablesItems(NO);
    AddActionItem("Act");
    AddActionItem("Also");
    m_PopUp->addItemWithTitle(Text("Plain"));
    for (const auto& c : cases)
    {
        m_PopUp->selectItemAtIndex(0);
        c.act(m_PopUp);
        // Take also empties the log, so calls from one case cannot show up in the next.
        EXPECT_EQ(Take(), c.calls) << c.what;
        EXPECT_EQ(c.selected, m_PopUp->indexOfSelectedItem()) << c.what;
    }
    // Each opening showed the pop-up's items at its bounds.
    const std::vector<World::ShownLoop> shown = World::Shown();
    // Six cases ran, but the disabled one opened nothing, which leaves five.
    ASSERT_EQ(5u, shown.size());
    EXPECT_EQ((std::vector<std::string>{"Act", "Also", "Plain"}), shown[0].loop.items);
    // The button's frame starts at (20, 30); its bounds start at zero and keep the 120 by 25 size.
    EXPECT_EQ("{{0, 0}, {120, 25}}", shown[0].loop.detail);
}

TEST_F(NSPopUpButtonTest, ChooseTakesItsItemAheadOfTheAnswersQueuedForLaterLoops)
{
    m_PopUp->setAutoenablesItems(NO);
    m_PopUp->addItemWithTitle(Text("One"));
    m_PopUp->addItemWithTitle(Text("Two"));
    // An answer queued for a loop that comes after the choice, as a script queues them.
    World::Expect::TestLoop().Choose(7);
    // Runs the button's menu with item 1 although the answer 7 was queued earlier; that one must
    // stay in the queue.
    World::Choose(m_PopUp, 1);
    EXPECT_EQ(1, m_PopUp->indexOfSelectedItem());
    EXPECT_EQ(Take(), Calls{"pop-up 1"});
    EXPECT_EQ(World::UnusedAnswers(), std::vector<std::string>{"test choice 7"});
    // The queued answer is still there for the loop it was meant for.
    EXPECT_EQ(7, World::RunTestLoop("later"));
}

} // namespace
