/*
 * Checks menus against the native NSMenu behind them. Tests build a menu tree, then either trigger
 * a native item directly or queue an answer that the next pop-up consumes. Actions and
 * item-selected listeners write their names into one shared list, so its order shows the path of a
 * choice: the action first, then the menu that holds the item, then the menus above it. Take
 * empties that list between steps. Ownership is set when an entry is added, and the last test
 * checks what Clear deletes and what it leaves alone.
 */
#include "Morvane/GUI/CMenu.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CPopupMenu.h"

#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::DataModel::Objects::CAction;
using Morvane::GUI::CMenu;
using Morvane::GUI::CPopupMenu;
using Morvane::GUI::IMenu;
using Morvane::Tests::CFunctionCommand;
using namespace MvPlatform;

namespace
{

NSMenu* NativeOf(const IMenu& menu)
{
    return static_cast<NSMenu*>(menu.GetNativeMenu());
}

class CMenuTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 600, 300, 200), NSTitledWindowMask, 2, NO);
        // Closing must not release the window, because TearDown closes it and then gives up the
        // reference obtained from alloc. With the default, that release would be one too many.
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    // A new action that records its runs under the name; the test owns it unless a menu takes it.
    CAction* MakeAction(const std::string& name)
    {
        auto* action = new CAction(new CFunctionCommand([this, name] { m_Calls.push_back(name); }), true);
        action->GetInfo().SetName(name.c_str());
        return action;
    }

    // Connects a listener that records the name to the menu's item-selected event.
    void Listen(IMenu& menu, const std::string& name)
    {
        // The event is given a raw pointer, so the fixture keeps the listener alive. Storing it
        // through unique_ptr keeps its address fixed when the vector grows.
        m_Listeners.push_back(std::make_unique<CFunctionCommand>([this, name] { m_Calls.push_back(name); }));
        menu.GetItemSelectedEvent().Connect(m_Listeners.back().get());
    }

    std::vector<std::string> Take()
    {
        // Swapping hands over the calls and leaves the list empty, so each check sees just what
        // happened since the one before it.
        std::vector<std::string> taken;
        taken.swap(m_Calls);
        return taken;
    }

    NSWindow* m_Window = nil;
    std::vector<std::string> m_Calls;
    std::vector<std::unique_ptr<CFunctionCommand>> m_Listeners;
};

using Calls = std::vector<std::string>;

TEST_F(CMenuTest, EveryAddAppendsOneItemAddressedByIndex)
{
    CMenu menu("Presets");
    EXPECT_STREQ("Presets", menu.GetTitle());
    EXPECT_EQ(0, menu.AddItem("Plain", "p"));
    EXPECT_EQ(1, menu.AddSeparator());
    auto* more = new CMenu("More");
    EXPECT_EQ(2, menu.AddSubMenu(more, true));
    EXPECT_EQ(3, menu.AddActionItem(MakeAction("Load"), true, nullptr));
    EXPECT_EQ(4, menu.GetItemCount());

    NSMenu* native = NativeOf(menu);
    // With automatic enabling, AppKit would decide the enabled states itself and override the ones
    // set through the menu.
    EXPECT_EQ(NO, native->autoenablesItems());
    EXPECT_STREQ("Plain", native->itemAtIndex(0)->title()->UTF8String());
    EXPECT_STREQ("p", native->itemAtIndex(0)->keyEquivalent()->UTF8String());
    EXPECT_EQ(YES, native->itemAtIndex(1)->isSeparatorItem());
    EXPECT_STREQ("More", native->itemAtIndex(2)->title()->UTF8String());
    EXPECT_EQ(NativeOf(*more), native->itemAtIndex(2)->submenu());
    EXPECT_STREQ("Load", native->itemAtIndex(3)->title()->UTF8String());
    // The tag stays 0 although the item is at index 3, so a tag cannot be used to find an item's
    // position.
    EXPECT_EQ(0, native->itemAtIndex(3)->tag());

    // Only action items have an action; indices outside the entries have none.
    for (int index : {-1, 0, 1, 2, 4})
    {
        EXPECT_EQ(nullptr, menu.GetItemAction(index)) << index;
    }
    ASSERT_NE(nullptr, menu.GetItemAction(3));
    menu.GetItemAction(3)->Execute();
    EXPECT_EQ(Take(), Calls{"Load"});

    // Check marks and enabled states by index; bad indices are ignored.
    for (int index : {-1, 4, 99})
    {
        menu.SetItemChecked(index, true);
        menu.SetItemEnabled(index, false);
    }
    menu.SetItemChecked(0, true);
    menu.SetItemEnabled(0, false);
    EXPECT_EQ(NSOnState, native->itemAtIndex(0)->state());
    EXPECT_EQ(NO, native->itemAtIndex(0)->isEnabled());
    menu.SetItemChecked(0, false);
    EXPECT_EQ(NSOffState, native->itemAtIndex(0)->state());
}

TEST_F(CMenuTest, AnActionItemIsEnabledWhileItsActionIs)
{
    CMenu menu("Edit");
    CAction* action = MakeAction("Paste");
    // Disabled before it is added, so the item has to take over the current state at once and not
    // wait for the next change.
    action->SetEnabled(false);
    // Puts the action item at index 1. If a change of the action were applied to the wrong
    // position, this item would lose its enabled state, which the last check would show.
    menu.AddItem("Other", nullptr);
    const int index = menu.AddActionItem(action, true, "v");
    NSMenuItem* item = NativeOf(menu)->itemAtIndex(index);
    EXPECT_EQ(NO, item->isEnabled());
    action->SetEnabled(true);
    EXPECT_EQ(YES, item->isEnabled());
    action->SetEnabled(false);
    EXPECT_EQ(NO, item->isEnabled());
    EXPECT_EQ(YES, NativeOf(menu)->itemAtIndex(0)->isEnabled());
}

TEST_F(CMenuTest, AChoiceReachesTheMenuWithTheItemsIndexInTheRealMenuAndIsRelayedUp)
{
    CMenu top("Top");
    auto* sub = new CMenu("Sub");
    Listen(*sub, "sub event");
    Listen(top, "top event");
    top.AddItem("First", nullptr);
    top.AddSubMenu(sub, true);
    // The separator moves the action item to native index 1, so separators have to be counted when
    // a choice is mapped back to its entry.
    sub->AddSeparator();
    sub->AddActionItem(MakeAction("Run"), true, nullptr);

    // The native choice: the item's action goes to its target, which asks the menu for the index.
    NativeOf(*sub)->performActionForItemAtIndex(1);
    EXPECT_EQ(Take(), (Calls{"Run", "sub event", "top event"}));

    NativeOf(top)->performActionForItemAtIndex(0);
    EXPECT_EQ(Take(), Calls{"top event"});
    // Cuts the relay from the sub-menu to the top menu. The sub-menu's own item keeps working,
    // which is why its action and its listener still run below.
    top.DisconnectItems(true);
    NativeOf(*sub)->performActionForItemAtIndex(1);
    EXPECT_EQ(Take(), (Calls{"Run", "sub event"}));
}

TEST_F(CMenuTest, APopUpAnswersTheChosenIndexOfItsOwnItemsOnly)
{
    struct Case
    {
        const char* what;
        std::function<void()> answer;
        int result;
        // The entries are Save 0, separator 1, Plain 2 and Recent 3. A choice inside Recent gives
        // -1, since it is no item of the pop-up itself, yet its event is still relayed. So -1 does
        // not mean that nothing was chosen.
        Calls calls;
    };
    const Case cases[] = {
        {"dismissed", [] { World::Expect::Menu().Dismiss(); }, -1, {}},
        {"plain item", [] { World::Expect::Menu().ChooseIndex({2}); }, 2, {"popup event"}},
        {"action item", [] { World::Expect::Menu().Choose({"Save"}); }, 0, {"Save", "popup event"}},
        {"in a sub-menu",
         [] {
             World::Expect::Menu().Choose({"Recent", "Open"});
         },
         -1,
         {"Open", "popup event"}},
        {"unanswered", [] { World::Expect::Menu().Then([] {}); }, -1, {}},
    };
    for (const Case& c : cases)
    {
        CPopupMenu popup;
        auto* recent = new CMenu("Recent");
        recent->AddActionItem(MakeAction("Open"), true, nullptr);
        popup.AddActionItem(MakeAction("Save"), true, nullptr);
        popup.AddSeparator();
        popup.AddItem("Plain", nullptr);
        popup.AddSubMenu(recent, true);
        Listen(popup, "popup event");
        // The answer has to be queued first, because PopupAtView returns only when the menu has
        // been answered.
        c.answer();
        EXPECT_EQ(c.result, popup.PopupAtView(m_Window->contentView(), Morvane::Core::C2DPoint(150, 330)))
            << c.what;
        EXPECT_EQ(Take(), c.calls) << c.what;
        popup.GetItemSelectedEvent().DisconnectAll(m_Listeners.back().get());
    }
}

TEST_F(CMenuTest, APopUpShowsItsWholeTreeAtTheConvertedPoint)
{
    CPopupMenu popup;
    auto* sub = new CMenu("Size");
    sub->AddItem("Small", nullptr);
    sub->AddItem("Large", nullptr);
    sub->SetItemChecked(1, true);
    popup.AddItem("Undo", nullptr);
    popup.SetItemEnabled(0, false);
    popup.AddSeparator();
    popup.AddSubMenu(sub, true);
    World::Expect::Menu().Dismiss();
    // The content view's top-left is at (100, 280) of the screen's top-left coordinates.
    popup.PopupAtView(m_Window->contentView(), Morvane::Core::C2DPoint(150, 330));
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("menu", shown[0].loop.kind);
    // The recorded list is flat: entries of a sub-menu follow their parent's title, indented by
    // two spaces, with their state in brackets.
    EXPECT_EQ((std::vector<std::string>{"Undo [disabled]", "-", "Size", "  Small", "  Large [on]"}),
              shown[0].loop.items);
    // (50, 50) of the unflipped, 200-point-high view: its 10 x 10 box spans y 140 to 150.
    EXPECT_EQ("{{50, 140}, {10, 10}}", shown[0].loop.detail);
}

TEST_F(CMenuTest, ChoosingADisabledItemIsAFailureAndRunsNothing)
{
    CPopupMenu popup;
    CAction* action = MakeAction("Off");
    // The item follows its action, so disabling the action is enough to make the choice fail.
    action->SetEnabled(false);
    popup.AddActionItem(action, true, nullptr);
    World::Expect::Menu().Choose({"Off"});
    EXPECT_EQ(-1, popup.PopupAtView(m_Window->contentView(), Morvane::Core::C2DPoint(150, 330)));
    EXPECT_EQ(Take(), Calls{});
    ASSERT_EQ(1u, World::Failures().size());
    EXPECT_EQ("the menu item Off is disabled", World::Failures()[0]);
    popup.Clear(false);
    // The fixture fails a test that leaves a failure; this one was expected.
    World::Reset();
}

TEST_F(CMenuTest, ClearDeletesWhatTheEntriesOwnAndEmptiesSubMenusItDoesNotOwn)
{
    bool ownedActionGone = false;
    bool keptActionGone = false;
    // Outlives both inner menus, which refer to it without owning it, and is filled again in the
    // second half to show that being emptied leaves it usable.
    CMenu kept("Kept");
    auto* keptAction = new CAction(new CFunctionCommand(nullptr, &keptActionGone), true);
    kept.AddActionItem(keptAction, true, nullptr);
    kept.AddItem("Plain", nullptr);
    {
        CMenu menu("Top");
        menu.AddActionItem(new CAction(new CFunctionCommand(nullptr, &ownedActionGone), true), true, nullptr);
        menu.AddSubMenu(&kept, false);
        menu.AddSubMenu(new CMenu("Owned"), true);
        menu.Clear(true);
        EXPECT_EQ(0, menu.GetItemCount());
        EXPECT_EQ(0, NativeOf(menu)->numberOfItems());
        // Checked before the menu goes out of scope, so the deletion is the work of Clear and not
        // of the destructor.
        EXPECT_TRUE(ownedActionGone);
        // The sub-menu that is not owned was emptied, and its owned action went with its item.
        EXPECT_EQ(0, kept.GetItemCount());
        EXPECT_TRUE(keptActionGone);
    }

    // Actions the menu does not own: disconnected before they go, nothing follows them any more.
    CAction* action = MakeAction("Later");
    {
        CMenu menu("Top");
        menu.AddActionItem(action, false, nullptr);
        menu.AddSubMenu(&kept, false);
        Listen(menu, "top event");
        // Must come before the delete: the menu listens to the action without owning it and would
        // otherwise keep a link to a destroyed object. It also stops the relay from the sub-menu,
        // so the choice below reaches no listener.
        menu.DisconnectItems(true);
        delete action;
        kept.AddItem("Again", nullptr);
        NativeOf(kept)->performActionForItemAtIndex(0);
        EXPECT_EQ(Take(), Calls{});
        menu.GetItemSelectedEvent().DisconnectAll(m_Listeners.back().get());
    }
}

} // namespace
