#pragma once

// Stand-in of AppKit's pop-up button: a button whose items are an NSMenu (owned, made at
// initWithFrame: with auto-enabling on) and whose cell is an NSPopUpButtonCell over that menu. The
// selection is one of the items (none at first; adding items selects nothing, removing the
// selected item selects none), and the button's title is the selected item's.
//
// A click (a press inside the button, Space on the focused button, performClick:) opens menu
// tracking at the button's bounds, answered by World::Expect::Menu(). A chosen item that has its own
// action sends only that action (to its target; nil: up the responder chain) and leaves the
// selection alone; a chosen item without action becomes the selected one and the button's own
// action is sent; a dismissal keeps the selection. A disabled button does not open. With
// auto-enabling on, the menu's rule decides which items are enabled, which leaves an item without
// action and sub-menu disabled. It draws a push button's face with its title left-aligned in its
// font, dimmed while disabled. Main thread.

#include "Platform/AppKit/NSMenu.h"

namespace MvPlatform
{

class MV_PLATFORM_API NSPopUpButton : public NSButton
{
    MV_BUILTIN_CLASS(NSPopUpButton)

public:
    NSPopUpButton* initWithFrame(NSRect frame)
    {
        return static_cast<NSPopUpButton*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }

    // Borrowed; never nil once initialised.
    NSMenu* menu() { return objc_msgSend<NSMenu*>(this, MV_SEL("menu")); }
    // The button's cell, an NSPopUpButtonCell; borrowed.
    NSPopUpButtonCell* popUpCell() { return static_cast<NSPopUpButtonCell*>(cell()); }
    void setPullsDown(BOOL pullsDown) { objc_msgSend<void>(this, MV_SEL("setPullsDown:"), pullsDown); }
    BOOL pullsDown() { return objc_msgSend<BOOL>(this, MV_SEL("pullsDown")); }
    // The menu's flag.
    void setAutoenablesItems(BOOL autoenables)
    {
        objc_msgSend<void>(this, MV_SEL("setAutoenablesItems:"), autoenables);
    }
    BOOL autoenablesItems() { return objc_msgSend<BOOL>(this, MV_SEL("autoenablesItems")); }
    // The title is copied; a new item with the pop-up's own action (none) and no target.
    void addItemWithTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("addItemWithTitle:"), title); }
    void removeItemAtIndex(NSInteger index) { objc_msgSend<void>(this, MV_SEL("removeItemAtIndex:"), index); }
    void removeAllItems() { objc_msgSend<void>(this, MV_SEL("removeAllItems")); }
    NSInteger numberOfItems() { return objc_msgSend<NSInteger>(this, MV_SEL("numberOfItems")); }
    // Borrowed; nil outside the items.
    NSMenuItem* itemAtIndex(NSInteger index)
    {
        return objc_msgSend<NSMenuItem*>(this, MV_SEL("itemAtIndex:"), index);
    }
    // An index outside the items (-1 included) selects none.
    void selectItemAtIndex(NSInteger index) { objc_msgSend<void>(this, MV_SEL("selectItemAtIndex:"), index); }
    // -1 when none is selected.
    NSInteger indexOfSelectedItem() { return objc_msgSend<NSInteger>(this, MV_SEL("indexOfSelectedItem")); }
    // Borrowed; nil when none is selected.
    NSMenuItem* selectedItem() { return objc_msgSend<NSMenuItem*>(this, MV_SEL("selectedItem")); }
    // An NSNumber selects the item at its index; anything else selects none.
    void setObjectValue(id value) { objc_msgSend<void>(this, MV_SEL("setObjectValue:"), value); }
    // Shows the selected item's title ("" for none) as the button's title.
    void synchronizeTitleAndSelectedItem()
    {
        objc_msgSend<void>(this, MV_SEL("synchronizeTitleAndSelectedItem"));
    }

private:
    NSPopUpButton() = default;
    ~NSPopUpButton() override;

    NSView* Imp_initWithFrame(NSRect frame);
    NSMenu* Imp_menu() { return m_Menu; }
    NSButtonCell* Imp_cell() { return m_Cell; }
    void Imp_setPullsDown(BOOL pullsDown) { m_PullsDown = pullsDown ? YES : NO; }
    BOOL Imp_pullsDown() { return m_PullsDown; }
    void Imp_setAutoenablesItems(BOOL autoenables);
    BOOL Imp_autoenablesItems();
    void Imp_addItemWithTitle(NSString* title);
    void Imp_removeItemAtIndex(NSInteger index);
    void Imp_removeAllItems();
    NSInteger Imp_numberOfItems();
    NSMenuItem* Imp_itemAtIndex(NSInteger index);
    void Imp_selectItemAtIndex(NSInteger index);
    NSInteger Imp_indexOfSelectedItem();
    NSMenuItem* Imp_selectedItem();
    void Imp_setObjectValue(id value);
    void Imp_synchronizeTitleAndSelectedItem();
    void Imp_performClick(id sender);
    void Imp_mouseDown(NSEvent* event);
    void Imp_mouseUp(NSEvent* event);
    void Imp_drawRect(NSRect dirty);

    // Keeps the item (retained) as the selection; nil for none.
    void Select(NSMenuItem* item);

    NSMenu* m_Menu = nil;
    NSPopUpButtonCell* m_Cell = nil;
    NSMenuItem* m_Selected = nil;
    BOOL m_PullsDown = NO;
};

namespace World
{
// Does what a click on the pop-up and the choice of its top-level item at the index do. The choice
// goes ahead of the answers queued for later loops, so that it can be made inside a modal window's
// answer.
MV_PLATFORM_API void Choose(NSPopUpButton* popUp, int index);
} // namespace World

} // namespace MvPlatform
