/*
 * Runs a button that offers the items of a menu and remembers one of them as its selection. Calls
 * arrive as Objective-C messages at the Imp_ methods, which pass item handling on to the menu
 * owned by the button's cell. Changes of selection go through Select, which holds the item and
 * tells the cell its index; the title is set separately by synchronizeTitleAndSelectedItem. A
 * press runs performClick, which tracks the menu and then either sends the item's action or
 * selects the item and sends the button's. initWithFrame has to come first, since it makes the
 * cell and the menu.
 */
#include "Platform/AppKit/NSPopUpButton.h"

#include "Platform/AppKit/ControlText.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

namespace MvPlatform
{
namespace
{
const Class registeredPopUp = NSPopUpButton::class_();

// Where the shown title sits inside the button.
constexpr CGFloat kTitleLeft = 8;
// Together the two margins take 26 from the width: in a button 100 wide the title runs from 8 to
// 82.
constexpr CGFloat kTitleRight = 18;
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSPopUpButton, "NSPopUpButton", NSButton::class_())

void NSPopUpButton::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSPopUpButton::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSPopUpButton::Imp_menu>(cls, "menu");
    AddBuiltinMethod<&NSPopUpButton::Imp_cell>(cls, "cell");
    AddBuiltinMethod<&NSPopUpButton::Imp_setPullsDown>(cls, "setPullsDown:");
    AddBuiltinMethod<&NSPopUpButton::Imp_pullsDown>(cls, "pullsDown");
    AddBuiltinMethod<&NSPopUpButton::Imp_setAutoenablesItems>(cls, "setAutoenablesItems:");
    AddBuiltinMethod<&NSPopUpButton::Imp_autoenablesItems>(cls, "autoenablesItems");
    AddBuiltinMethod<&NSPopUpButton::Imp_addItemWithTitle>(cls, "addItemWithTitle:");
    AddBuiltinMethod<&NSPopUpButton::Imp_removeItemAtIndex>(cls, "removeItemAtIndex:");
    AddBuiltinMethod<&NSPopUpButton::Imp_removeAllItems>(cls, "removeAllItems");
    AddBuiltinMethod<&NSPopUpButton::Imp_numberOfItems>(cls, "numberOfItems");
    AddBuiltinMethod<&NSPopUpButton::Imp_itemAtIndex>(cls, "itemAtIndex:");
    AddBuiltinMethod<&NSPopUpButton::Imp_selectItemAtIndex>(cls, "selectItemAtIndex:");
    AddBuiltinMethod<&NSPopUpButton::Imp_indexOfSelectedItem>(cls, "indexOfSelectedItem");
    AddBuiltinMethod<&NSPopUpButton::Imp_selectedItem>(cls, "selectedItem");
    AddBuiltinMethod<&NSPopUpButton::Imp_setObjectValue>(cls, "setObjectValue:");
    AddBuiltinMethod<&NSPopUpButton::Imp_synchronizeTitleAndSelectedItem>(cls,
                                                                          "synchronizeTitleAndSelectedItem");
    AddBuiltinMethod<&NSPopUpButton::Imp_performClick>(cls, "performClick:");
    AddBuiltinMethod<&NSPopUpButton::Imp_mouseDown>(cls, "mouseDown:");
    AddBuiltinMethod<&NSPopUpButton::Imp_mouseUp>(cls, "mouseUp:");
    AddBuiltinMethod<&NSPopUpButton::Imp_drawRect>(cls, "drawRect:");
}

void NSPopUpButton::Imp_drawRect(NSRect /*dirty*/)
{
    const NSRect bounds = this->bounds();
    // Without a current graphics context there is nothing to draw into.
    if (NSGraphicsContext::currentContext() == nil || bounds.size.width < 2 || bounds.size.height < 2)
    {
        return;
    }
    DrawButtonFace(bounds, isEnabled() != NO, false);
    // The shown title is left-aligned, as a pop-up list shows its choice; the right end is kept
    // for the arrows the platform draws there.
    DrawControlText(title(),
                    NSMakeRect(kTitleLeft, 1, bounds.size.width - kTitleLeft - kTitleRight, bounds.size.height - 2),
                    ControlTextStyle{.font = font(), .enabled = isEnabled() != NO});
}

NSPopUpButton::~NSPopUpButton()
{
    // Must come before the cell is released, because Select also reports the empty selection to
    // the cell.
    Select(nil);
    if (m_Cell != nil)
    {
        // The cell's link back to the button is cut first, so a cell that someone else still
        // retains does not point at a destroyed view.
        m_Cell->setControlView(nil);
        m_Cell->release();
    }
}

NSView* NSPopUpButton::Imp_initWithFrame(NSRect frame)
{
    // The lookup starts at NSButton, so the inherited initialiser runs and not this method again.
    objc_super super{this, NSButton::class_()};
    objc_msgSendSuper<NSView*>(&super, MV_SEL("initWithFrame:"), frame);
    // A repeated initialisation keeps the existing cell and menu, and with them the items.
    if (m_Cell == nil)
    {
        m_Cell = NSPopUpButtonCell::alloc()->initTextCell_pullsDown(nil, NO);
        m_Cell->setControlView(this);
        // The cell owns the menu; the pop-up borrows it for as long as it owns the cell.
        m_Menu = m_Cell->menu();
    }
    return this;
}

void NSPopUpButton::Imp_setAutoenablesItems(BOOL autoenables)
{
    m_Menu->setAutoenablesItems(autoenables);
}

BOOL NSPopUpButton::Imp_autoenablesItems()
{
    return m_Menu->autoenablesItems();
}

void NSPopUpButton::Imp_addItemWithTitle(NSString* title)
{
    NSString* none = NSString::alloc()->initWithUTF8String("");
    // The item gets no action of its own, so choosing it in performClick takes the branch that
    // selects it. Adding it changes neither selection nor title.
    m_Menu->addItemWithTitle_action_keyEquivalent(title, nullptr, none);
    none->release();
}

void NSPopUpButton::Imp_removeItemAtIndex(NSInteger index)
{
    // Checked before the removal, since afterwards the index stands for the following item. With B
    // selected in A, B, C, removing index 1 clears the selection, while removing index 0 keeps B.
    if (m_Selected != nil && m_Menu->itemAtIndex(index) == m_Selected)
    {
        Select(nil);
    }
    m_Menu->removeItemAtIndex(index);
}

void NSPopUpButton::Imp_removeAllItems()
{
    Select(nil);
    m_Menu->removeAllItems();
}

NSInteger NSPopUpButton::Imp_numberOfItems()
{
    return m_Menu->numberOfItems();
}

NSMenuItem* NSPopUpButton::Imp_itemAtIndex(NSInteger index)
{
    return m_Menu->itemAtIndex(index);
}

// The new item is retained before the old one is released, so selecting the current item again
// cannot destroy it. The cell is given the item's index, or -1 for none.
void NSPopUpButton::Select(NSMenuItem* item)
{
    if (item != nil)
    {
        item->retain();
    }
    if (m_Selected != nil)
    {
        m_Selected->release();
    }
    m_Selected = item;
    m_Cell->selectItemAtIndex(item != nil ? m_Menu->indexOfItem(item) : -1);
}

void NSPopUpButton::Imp_selectItemAtIndex(NSInteger index)
{
    Select(m_Menu->itemAtIndex(index));
    synchronizeTitleAndSelectedItem();
}

// The index is looked up at each call instead of stored, so it follows insertions and removals: if
// B was at 1 and the item before it goes, the answer becomes 0.
NSInteger NSPopUpButton::Imp_indexOfSelectedItem()
{
    // The selected item may have left the menu through the menu's own calls.
    return m_Selected != nil ? m_Menu->indexOfItem(m_Selected) : -1;
}

// An item that has left the menu may still be held in m_Selected, but is answered as nil.
NSMenuItem* NSPopUpButton::Imp_selectedItem()
{
    return indexOfSelectedItem() >= 0 ? m_Selected : nil;
}

void NSPopUpButton::Imp_setObjectValue(id value)
{
    if (value != nil && value->isKindOfClass(NSNumber::class_()))
    {
        // A number 2 selects the third item; a number outside the items gives nil here and so
        // selects none.
        Select(m_Menu->itemAtIndex(static_cast<NSNumber*>(value)->longLongValue()));
    }
    else
    {
        Select(nil);
    }
}

void NSPopUpButton::Imp_synchronizeTitleAndSelectedItem()
{
    NSMenuItem* item = selectedItem();
    setTitle(item != nil ? item->title() : nil);
}

void NSPopUpButton::Imp_performClick(id /*sender*/)
{
    if (!isEnabled())
    {
        return;
    }
    // The button, the menu and the chosen item stay alive through the action, which may change or
    // close them.
    retain();
    // Held in a local because the action may drop the button's cell, and the release at the end
    // must reach the same menu.
    NSMenu* menu = static_cast<NSMenu*>(m_Menu->retain());
    NSMenuItem* item = World::TrackMenu(menu, bounds(), this);
    if (item != nil)
    {
        item->retain();
        if (item->action() != nullptr)
        {
            // The sender is the menu item, not the button.
            NSApp->sendAction_to_from(item->action(), item->target(), item);
        }
        else if (item->menu() == menu)
        {
            // Selection and title are updated before the action goes out, so its receiver already
            // reads the new choice from the button.
            Select(item);
            synchronizeTitleAndSelectedItem();
            if (action() != nullptr)
            {
                sendAction_to(action(), target());
            }
        }
        item->release();
    }
    menu->release();
    // Comes last, as this may be the final reference to the button; no member may be used after
    // it.
    release();
}

void NSPopUpButton::Imp_mouseDown(NSEvent* /*event*/)
{
    // The menu opens at the press, as AppKit's pop-ups do.
    performClick(nil);
}

// The press has already done the whole click, so the release is swallowed here and does not reach
// the inherited mouseUp.
void NSPopUpButton::Imp_mouseUp(NSEvent* /*event*/) {}

namespace World
{
void Choose(NSPopUpButton* popUp, int index)
{
    if (popUp == nil)
    {
        return;
    }
    // The menu opens inside this call, so its answer is the next one whatever else waits in the
    // queue for later loops.
    Expect::LoopFirst("menu").ChooseIndex({index});
    // Returns when menu tracking and the resulting action are over, which is why the answer has to
    // be queued beforehand.
    popUp->performClick(nil);
}
} // namespace World

} // namespace MvPlatform
