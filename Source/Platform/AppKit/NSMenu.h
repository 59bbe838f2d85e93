#pragma once

// Stand-in of AppKit's menus: NSMenu with its items in order (retained), NSMenuItem with title,
// action, target (not retained), key equivalent, state, enabled flag, tag and sub-menu (retained),
// separators, and the bare pop-up button cell that tracks a menu at a rectangle of a view.
//
// Tracking is a nested loop of the kind "menu" in the event-tracking run-loop mode: timers of that
// mode keep firing, posts for the default mode wait for its end. The answer comes from
// World::Expect::Menu(): a path of titles or indices from the top menu, or a dismissal. The chosen
// item's action goes to its target, or up the responder chain for a nil target, before the
// tracking call returns. A path that does not lead to an item, or leads to a disabled item, a
// separator or a sub-menu item, is a recorded failure and ends the tracking as a dismissal. With
// auto-enabling on (the default) the shown enabled state of an item with an action is the answer of
// its target's validateMenuItem: when the target has one, else whether a target takes the action;
// an item without action is enabled only when it has a sub-menu. World::Shown lists the tracked menu:
// its title, the rectangle in the view's coordinates as "{{x, y}, {w, h}}" (detail), and one line per
// item, indented by two spaces per sub-menu level: "-" for a separator, else the title followed by
// " [on]" or " [mixed]" for a checked item and " [disabled]" for a disabled one. Main thread.

#include "Platform/AppKit/NSButton.h"

namespace MvPlatform
{

class NSMenu;

class MV_PLATFORM_API NSMenuItem : public NSObject
{
    MV_BUILTIN_CLASS(NSMenuItem)

public:
    // A new separator item, autoreleased.
    static NSMenuItem* separatorItem();

    // The title and key equivalent are copied; nil is "".
    NSMenuItem* initWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key)
    {
        return objc_msgSend<NSMenuItem*>(this, MV_SEL("initWithTitle:action:keyEquivalent:"), title, action,
                                         key);
    }
    // Borrowed; never nil once initialised.
    NSString* title() { return objc_msgSend<NSString*>(this, MV_SEL("title")); }
    void setTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("setTitle:"), title); }
    SEL action() { return objc_msgSend<SEL>(this, MV_SEL("action")); }
    void setAction(SEL action) { objc_msgSend<void>(this, MV_SEL("setAction:"), action); }
    id target() { return objc_msgSend<id>(this, MV_SEL("target")); }
    void setTarget(id target) { objc_msgSend<void>(this, MV_SEL("setTarget:"), target); }
    NSString* keyEquivalent() { return objc_msgSend<NSString*>(this, MV_SEL("keyEquivalent")); }
    void setKeyEquivalent(NSString* key) { objc_msgSend<void>(this, MV_SEL("setKeyEquivalent:"), key); }
    NSCellStateValue state() { return objc_msgSend<NSCellStateValue>(this, MV_SEL("state")); }
    void setState(NSCellStateValue state) { objc_msgSend<void>(this, MV_SEL("setState:"), state); }
    BOOL isEnabled() { return objc_msgSend<BOOL>(this, MV_SEL("isEnabled")); }
    void setEnabled(BOOL enabled) { objc_msgSend<void>(this, MV_SEL("setEnabled:"), enabled); }
    NSInteger tag() { return objc_msgSend<NSInteger>(this, MV_SEL("tag")); }
    void setTag(NSInteger tag) { objc_msgSend<void>(this, MV_SEL("setTag:"), tag); }
    // Borrowed; nil without one.
    NSMenu* submenu() { return objc_msgSend<NSMenu*>(this, MV_SEL("submenu")); }
    void setSubmenu(NSMenu* menu) { objc_msgSend<void>(this, MV_SEL("setSubmenu:"), menu); }
    BOOL hasSubmenu() { return objc_msgSend<BOOL>(this, MV_SEL("hasSubmenu")); }
    BOOL isSeparatorItem() { return objc_msgSend<BOOL>(this, MV_SEL("isSeparatorItem")); }
    // The menu that holds the item; borrowed, nil while in none.
    NSMenu* menu() { return objc_msgSend<NSMenu*>(this, MV_SEL("menu")); }

    // Set by the menu that adds or removes the item.
    void SetMenu(NSMenu* menu) { m_Menu = menu; }

private:
    NSMenuItem() = default;
    ~NSMenuItem() override;

    NSMenuItem* Imp_init();
    NSMenuItem* Imp_initWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key);
    NSString* Imp_title() { return m_Title; }
    void Imp_setTitle(NSString* title);
    SEL Imp_action() { return m_Action; }
    void Imp_setAction(SEL action) { m_Action = action; }
    id Imp_target() { return m_Target; }
    void Imp_setTarget(id target) { m_Target = target; }
    NSString* Imp_keyEquivalent() { return m_KeyEquivalent; }
    void Imp_setKeyEquivalent(NSString* key);
    NSCellStateValue Imp_state() { return m_State; }
    void Imp_setState(NSCellStateValue state) { m_State = state; }
    BOOL Imp_isEnabled() { return m_Enabled; }
    void Imp_setEnabled(BOOL enabled) { m_Enabled = enabled ? YES : NO; }
    NSInteger Imp_tag() { return m_Tag; }
    void Imp_setTag(NSInteger tag) { m_Tag = tag; }
    NSMenu* Imp_submenu() { return m_Submenu; }
    void Imp_setSubmenu(NSMenu* menu);
    BOOL Imp_hasSubmenu() { return m_Submenu != nil ? YES : NO; }
    BOOL Imp_isSeparatorItem() { return m_Separator; }
    NSMenu* Imp_menu() { return m_Menu; }

    NSString* m_Title = nil;
    SEL m_Action = nullptr;
    id m_Target = nil;
    NSString* m_KeyEquivalent = nil;
    NSCellStateValue m_State = NSOffState;
    BOOL m_Enabled = YES;
    NSInteger m_Tag = 0;
    NSMenu* m_Submenu = nil;
    BOOL m_Separator = NO;
    NSMenu* m_Menu = nil;
};

class MV_PLATFORM_API NSMenu : public NSObject
{
    MV_BUILTIN_CLASS(NSMenu)

public:
    // init gives the empty title.
    NSMenu* init() { return objc_msgSend<NSMenu*>(this, MV_SEL("init")); }
    NSMenu* initWithTitle(NSString* title)
    {
        return objc_msgSend<NSMenu*>(this, MV_SEL("initWithTitle:"), title);
    }
    // Borrowed; never nil once initialised.
    NSString* title() { return objc_msgSend<NSString*>(this, MV_SEL("title")); }
    void setTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("setTitle:"), title); }
    void addItem(NSMenuItem* item) { objc_msgSend<void>(this, MV_SEL("addItem:"), item); }
    // An index past the end appends.
    void insertItem_atIndex(NSMenuItem* item, NSInteger index)
    {
        objc_msgSend<void>(this, MV_SEL("insertItem:atIndex:"), item, index);
    }
    // A new item appended; borrowed (the menu keeps it).
    NSMenuItem* addItemWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key)
    {
        return objc_msgSend<NSMenuItem*>(this, MV_SEL("addItemWithTitle:action:keyEquivalent:"), title,
                                         action, key);
    }
    // Out-of-range indices do nothing.
    void removeItemAtIndex(NSInteger index) { objc_msgSend<void>(this, MV_SEL("removeItemAtIndex:"), index); }
    void removeAllItems() { objc_msgSend<void>(this, MV_SEL("removeAllItems")); }
    // Borrowed; nil outside the items.
    NSMenuItem* itemAtIndex(NSInteger index)
    {
        return objc_msgSend<NSMenuItem*>(this, MV_SEL("itemAtIndex:"), index);
    }
    // -1 for an item the menu does not hold.
    // Sent with an id, as the item arrives in an action's sender.
    NSInteger indexOfItem(id item) { return objc_msgSend<NSInteger>(this, MV_SEL("indexOfItem:"), item); }
    NSInteger numberOfItems() { return objc_msgSend<NSInteger>(this, MV_SEL("numberOfItems")); }
    // Autoreleased.
    NSArray* itemArray() { return objc_msgSend<NSArray*>(this, MV_SEL("itemArray")); }
    void setSubmenu_forItem(NSMenu* menu, NSMenuItem* item)
    {
        objc_msgSend<void>(this, MV_SEL("setSubmenu:forItem:"), menu, item);
    }
    void setAutoenablesItems(BOOL autoenables)
    {
        objc_msgSend<void>(this, MV_SEL("setAutoenablesItems:"), autoenables);
    }
    BOOL autoenablesItems() { return objc_msgSend<BOOL>(this, MV_SEL("autoenablesItems")); }
    // The menu whose item holds this one as sub-menu; borrowed.
    NSMenu* supermenu() { return objc_msgSend<NSMenu*>(this, MV_SEL("supermenu")); }
    // Sends the item's action to its target (nil: up the responder chain), as a choice does.
    void performActionForItemAtIndex(NSInteger index)
    {
        objc_msgSend<void>(this, MV_SEL("performActionForItemAtIndex:"), index);
    }

    // The enabled state the user sees for the item, with auto-enabling applied.
    bool ShownEnabled(NSMenuItem* item);
    // Set by the item that takes the menu as sub-menu.
    void SetSupermenu(NSMenu* menu) { m_Supermenu = menu; }

private:
    NSMenu() = default;
    ~NSMenu() override;

    NSMenu* Imp_init();
    NSMenu* Imp_initWithTitle(NSString* title);
    NSString* Imp_title() { return m_Title; }
    void Imp_setTitle(NSString* title);
    void Imp_addItem(NSMenuItem* item);
    void Imp_insertItem_atIndex(NSMenuItem* item, NSInteger index);
    NSMenuItem* Imp_addItemWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key);
    void Imp_removeItemAtIndex(NSInteger index);
    void Imp_removeAllItems();
    NSMenuItem* Imp_itemAtIndex(NSInteger index);
    NSInteger Imp_indexOfItem(id item);
    NSInteger Imp_numberOfItems() { return static_cast<NSInteger>(m_Items.size()); }
    NSArray* Imp_itemArray();
    void Imp_setSubmenu_forItem(NSMenu* menu, NSMenuItem* item);
    void Imp_setAutoenablesItems(BOOL autoenables) { m_Autoenables = autoenables ? YES : NO; }
    BOOL Imp_autoenablesItems() { return m_Autoenables; }
    NSMenu* Imp_supermenu() { return m_Supermenu; }
    void Imp_performActionForItemAtIndex(NSInteger index);

    NSString* m_Title = nil;
    std::vector<NSMenuItem*> m_Items;
    BOOL m_Autoenables = YES;
    NSMenu* m_Supermenu = nil;
};

typedef NSUInteger NSPopUpArrowPosition;
constexpr NSPopUpArrowPosition NSPopUpNoArrow = 0;
constexpr NSPopUpArrowPosition NSPopUpArrowAtCenter = 1;
constexpr NSPopUpArrowPosition NSPopUpArrowAtBottom = 2;

// The cell of a pop-up button, used bare to track a menu at a place of a view.
class MV_PLATFORM_API NSPopUpButtonCell : public NSButtonCell
{
    MV_BUILTIN_CLASS(NSPopUpButtonCell)

public:
    NSPopUpButtonCell* initTextCell_pullsDown(NSString* title, BOOL pullsDown)
    {
        return objc_msgSend<NSPopUpButtonCell*>(this, MV_SEL("initTextCell:pullsDown:"), title, pullsDown);
    }
    void setAltersStateOfSelectedItem(BOOL alters)
    {
        objc_msgSend<void>(this, MV_SEL("setAltersStateOfSelectedItem:"), alters);
    }
    // A cover for the current menu's flag; a menu set later keeps its own.
    void setAutoenablesItems(BOOL autoenables)
    {
        objc_msgSend<void>(this, MV_SEL("setAutoenablesItems:"), autoenables);
    }
    // Retained.
    void setMenu(NSMenu* menu) { objc_msgSend<void>(this, MV_SEL("setMenu:"), menu); }
    NSMenu* menu() { return objc_msgSend<NSMenu*>(this, MV_SEL("menu")); }
    void selectItemAtIndex(NSInteger index) { objc_msgSend<void>(this, MV_SEL("selectItemAtIndex:"), index); }
    NSInteger indexOfSelectedItem() { return objc_msgSend<NSInteger>(this, MV_SEL("indexOfSelectedItem")); }
    // Where the arrow is drawn; at the centre by default. Kept for readers only.
    void setArrowPosition(NSPopUpArrowPosition position)
    {
        objc_msgSend<void>(this, MV_SEL("setArrowPosition:"), position);
    }
    NSPopUpArrowPosition arrowPosition()
    {
        return objc_msgSend<NSPopUpArrowPosition>(this, MV_SEL("arrowPosition"));
    }
    // Tracks the menu at the rectangle (the view's coordinates) as the header says; returns after
    // the chosen item's action was sent. With altersStateOfSelectedItem, a chosen top-level item
    // becomes the selected one and the only one on.
    void performClickWithFrame_inView(NSRect frame, NSView* view)
    {
        objc_msgSend<void>(this, MV_SEL("performClickWithFrame:inView:"), frame, view);
    }

private:
    NSPopUpButtonCell() = default;
    ~NSPopUpButtonCell() override;

    NSPopUpButtonCell* Imp_initTextCell_pullsDown(NSString* title, BOOL pullsDown);
    void Imp_setAltersStateOfSelectedItem(BOOL alters) { m_AltersState = alters ? YES : NO; }
    void Imp_setAutoenablesItems(BOOL autoenables);
    void Imp_setMenu(NSMenu* menu);
    NSMenu* Imp_menu() { return m_Menu; }
    void Imp_selectItemAtIndex(NSInteger index) { m_Selected = index; }
    NSInteger Imp_indexOfSelectedItem() { return m_Selected; }
    void Imp_setArrowPosition(NSPopUpArrowPosition position) { m_ArrowPosition = position; }
    NSPopUpArrowPosition Imp_arrowPosition() { return m_ArrowPosition; }
    void Imp_performClickWithFrame_inView(NSRect frame, NSView* view);

    NSMenu* m_Menu = nil;
    BOOL m_AltersState = YES;
    BOOL m_PullsDown = NO;
    NSInteger m_Selected = -1;
    NSPopUpArrowPosition m_ArrowPosition = NSPopUpArrowAtCenter;
};

namespace World
{
// Runs the menu tracking loop: shows the menu tree at the rectangle of the view, takes the answer
// and answers the chosen item (borrowed) with the menu that holds it, or nil for a dismissal. The
// pop-up cells use it; so may other controls that track menus.
MV_PLATFORM_API NSMenuItem* TrackMenu(NSMenu* menu, NSRect frame, NSView* view);

namespace Expect
{
// An answer for the next menu tracking: Choose({"A", "B"}), ChooseIndex({0, 2}) or Dismiss().
MV_PLATFORM_API Answer& Menu();
} // namespace Expect
} // namespace World

} // namespace MvPlatform
