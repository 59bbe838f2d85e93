/*
 * Builds the menu objects and plays a user's choice from them. Public calls in the header send
 * messages, which the AddMethods tables route to the Imp_ methods here. Menus retain their items
 * and items retain their sub-menus, while the links back up (an item's menu, a menu's supermenu)
 * are unretained and are cleared on removal. A click on the pop-up cell goes to TrackMenu, which
 * lists the tree, takes a scripted answer in an event-tracking turn and lets Follow turn its path
 * into an item; the cell then updates its selection and sends the action.
 */
#include "Platform/AppKit/NSMenu.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/CoreFoundation/CFRunLoop.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace MvPlatform
{
namespace
{
// Initialising these constants calls class_() for the three classes without waiting for other code
// to use them.
const Class registeredItem = NSMenuItem::class_();
const Class registeredMenu = NSMenu::class_();
const Class registeredPopUpCell = NSPopUpButtonCell::class_();

// Takes the new string before it lets go of the old one, so passing the string the field already
// holds works. The field owns one reference afterwards, also for nil text, which leaves a new
// string object and not nil.
void Replace(NSString*& field, NSString* text)
{
    NSString* kept =
        text != nil ? static_cast<NSString*>(text->copy()) : NSString::alloc()->initWithUTF8String("");
    if (field != nil)
    {
        field->release();
    }
    field = kept;
}

// Answers a copy, so the result does not depend on how long the NSString or its UTF-8 buffer
// lives. A nil string or a null buffer never reaches the std::string constructor.
std::string Text(NSString* text)
{
    const char* bytes = text != nil ? text->UTF8String() : nullptr;
    return bytes != nullptr ? bytes : "";
}

// %g drops trailing zeros and keeps six significant digits: 10.0 gives "10" and 0.5 gives "0.5".
// The longest such text fits well within the 32 bytes.
std::string Number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Walks depth first, so the lines of a sub-menu follow directly after the item that opens it. A
// "File" item holding "Open" gives "File", then "  Open".
void DescribeTree(NSMenu* menu, const std::string& indent, std::vector<std::string>& lines)
{
    for (NSInteger index = 0; index < menu->numberOfItems(); ++index)
    {
        NSMenuItem* item = menu->itemAtIndex(index);
        if (item->isSeparatorItem())
        {
            lines.push_back(indent + "-");
            continue;
        }
        std::string line = indent + Text(item->title());
        if (item->state() == NSOnState)
        {
            line += " [on]";
        }
        else if (item->state() == NSMixedState)
        {
            line += " [mixed]";
        }
        // This may send validateMenuItem: to the item's target, so listing a menu can run client
        // code, once for each item whose target has that method.
        if (!menu->ShownEnabled(item))
        {
            line += " [disabled]";
        }
        lines.push_back(line);
        if (NSMenu* submenu = item->submenu(); submenu != nil)
        {
            DescribeTree(submenu, indent + "  ", lines);
        }
    }
}

// What a script could have chosen in the menu: its items' titles in quotes, separators left out.
std::string DescribeItems(NSMenu* menu)
{
    std::string items;
    for (NSInteger index = 0; index < menu->numberOfItems(); ++index)
    {
        NSMenuItem* item = menu->itemAtIndex(index);
        if (!item->isSeparatorItem())
        {
            // The separator goes in only from the second title on: Cut and Copy give "Cut",
            // "Copy", each in its quotes.
            items += (items.empty() ? "" : ", ") + ("\"" + Text(item->title()) + "\"");
        }
    }
    return items.empty() ? "it has no items" : "it has " + items;
}

// The item the answer's path leads to, or nil with the failure recorded.
NSMenuItem* Follow(NSMenu* top, const World::Answer& answer)
{
    // A title path wins when it is not empty; otherwise the index path is used. The same test
    // picks the branch inside the loop, so the step count always belongs to the path being read.
    const std::size_t steps =
        !answer.TitlePath().empty() ? answer.TitlePath().size() : answer.IndexPath().size();
    NSMenu* menu = top;
    NSMenuItem* item = nil;
    std::string walked;
    for (std::size_t step = 0; step < steps; ++step)
    {
        // Checked at the start of a step, so the last item of a path may lack a sub-menu. For
        // "File/Open", step 0 finds File and moves to its sub-menu, and step 1 looks for Open
        // there.
        if (menu == nil)
        {
            World::RecordFailure("the menu path " + walked + " leads to an item without sub-menu");
            return nil;
        }
        item = nil;
        if (!answer.TitlePath().empty())
        {
            const std::string& title = answer.TitlePath()[step];
            walked += (walked.empty() ? "" : "/") + title;
            // The first item with an equal title wins; a later duplicate can be reached only by
            // index. Separators are passed over here but do count as positions in an index path.
            for (NSInteger index = 0; index < menu->numberOfItems() && item == nil; ++index)
            {
                NSMenuItem* candidate = menu->itemAtIndex(index);
                if (!candidate->isSeparatorItem() && Text(candidate->title()) == title)
                {
                    item = candidate;
                }
            }
        }
        else
        {
            const int index = answer.IndexPath()[step];
            // Appended in two steps: GCC 12 reports a false -Wrestrict inside libstdc++ for a literal
            // prepended to a temporary string.
            walked += walked.empty() ? "" : "/";
            walked += std::to_string(index);
            // A negative or too large index gives nil here and is reported below as a missing
            // item.
            item = menu->itemAtIndex(index);
        }
        if (item == nil)
        {
            World::RecordFailure("the menu has no item " + walked + "; " + DescribeItems(menu));
            return nil;
        }
        // Only an index path gets here with a separator, as the title search skips them.
        if (item->isSeparatorItem())
        {
            World::RecordFailure("the menu item " + walked + " is a separator");
            return nil;
        }
        // Applies to the items on the way as well as the last one, so nothing below a disabled
        // parent can be chosen.
        if (!menu->ShownEnabled(item))
        {
            World::RecordFailure("the menu item " + walked + " is disabled");
            return nil;
        }
        menu = item->submenu();
    }
    // The loop has accepted every step by now, but a path that stops at a parent item names no
    // final choice.
    if (item != nil && item->hasSubmenu())
    {
        World::RecordFailure("the menu item " + walked + " opens a sub-menu; it cannot be chosen");
        return nil;
    }
    return item;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSMenuItem, "NSMenuItem", NSObject::class_())

void NSMenuItem::AddMethods(Class cls)
{
    // The header's wrappers reach these methods by selector text alone, so each string has to
    // match the MV_SEL text there, with one colon per argument. A different spelling would leave
    // the wrapper's message without this implementation.
    AddBuiltinMethod<&NSMenuItem::Imp_init>(cls, "init");
    AddBuiltinMethod<&NSMenuItem::Imp_initWithTitle_action_keyEquivalent>(
        cls, "initWithTitle:action:keyEquivalent:");
    AddBuiltinMethod<&NSMenuItem::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSMenuItem::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSMenuItem::Imp_action>(cls, "action");
    AddBuiltinMethod<&NSMenuItem::Imp_setAction>(cls, "setAction:");
    AddBuiltinMethod<&NSMenuItem::Imp_target>(cls, "target");
    AddBuiltinMethod<&NSMenuItem::Imp_setTarget>(cls, "setTarget:");
    AddBuiltinMethod<&NSMenuItem::Imp_keyEquivalent>(cls, "keyEquivalent");
    AddBuiltinMethod<&NSMenuItem::Imp_setKeyEquivalent>(cls, "setKeyEquivalent:");
    AddBuiltinMethod<&NSMenuItem::Imp_state>(cls, "state");
    AddBuiltinMethod<&NSMenuItem::Imp_setState>(cls, "setState:");
    AddBuiltinMethod<&NSMenuItem::Imp_isEnabled>(cls, "isEnabled");
    AddBuiltinMethod<&NSMenuItem::Imp_setEnabled>(cls, "setEnabled:");
    AddBuiltinMethod<&NSMenuItem::Imp_tag>(cls, "tag");
    AddBuiltinMethod<&NSMenuItem::Imp_setTag>(cls, "setTag:");
    AddBuiltinMethod<&NSMenuItem::Imp_submenu>(cls, "submenu");
    AddBuiltinMethod<&NSMenuItem::Imp_setSubmenu>(cls, "setSubmenu:");
    AddBuiltinMethod<&NSMenuItem::Imp_hasSubmenu>(cls, "hasSubmenu");
    AddBuiltinMethod<&NSMenuItem::Imp_isSeparatorItem>(cls, "isSeparatorItem");
    AddBuiltinMethod<&NSMenuItem::Imp_menu>(cls, "menu");
}

NSMenuItem* NSMenuItem::separatorItem()
{
    NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(nil, nullptr, nil);
    item->m_Separator = YES;
    // ShownEnabled refuses separators by itself; this makes isEnabled answer NO as well.
    item->m_Enabled = NO;
    return static_cast<NSMenuItem*>(item->autorelease());
}

NSMenuItem::~NSMenuItem()
{
    // Releases the sub-menu and clears its link to the supermenu, which matters when someone else
    // still retains that menu.
    setSubmenu(nil);
    for (NSString* text : {m_Title, m_KeyEquivalent})
    {
        if (text != nil)
        {
            text->release();
        }
    }
}

NSMenuItem* NSMenuItem::Imp_init()
{
    return initWithTitle_action_keyEquivalent(nil, nullptr, nil);
}

NSMenuItem* NSMenuItem::Imp_initWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key)
{
    Replace(m_Title, title);
    Replace(m_KeyEquivalent, key);
    m_Action = action;
    return this;
}

void NSMenuItem::Imp_setTitle(NSString* title)
{
    Replace(m_Title, title);
}

void NSMenuItem::Imp_setKeyEquivalent(NSString* key)
{
    Replace(m_KeyEquivalent, key);
}

void NSMenuItem::Imp_setSubmenu(NSMenu* menu)
{
    if (menu != nil)
    {
        menu->retain();
        // The supermenu is the menu holding this item, which is nil while the item is in none.
        // Inserting the item into a menu later fills the link in.
        menu->SetSupermenu(m_Menu);
    }
    if (m_Submenu != nil)
    {
        // Cleared before the release, because the old sub-menu may live on with another owner and
        // the release may also destroy it.
        m_Submenu->SetSupermenu(nil);
        m_Submenu->release();
    }
    m_Submenu = menu;
}

MV_DEFINE_BUILTIN_CLASS(NSMenu, "NSMenu", NSObject::class_())

void NSMenu::AddMethods(Class cls)
{
    // ShownEnabled and SetSupermenu are absent from this table, as they are plain C++ calls and
    // not messages.
    AddBuiltinMethod<&NSMenu::Imp_init>(cls, "init");
    AddBuiltinMethod<&NSMenu::Imp_initWithTitle>(cls, "initWithTitle:");
    AddBuiltinMethod<&NSMenu::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSMenu::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSMenu::Imp_addItem>(cls, "addItem:");
    AddBuiltinMethod<&NSMenu::Imp_insertItem_atIndex>(cls, "insertItem:atIndex:");
    AddBuiltinMethod<&NSMenu::Imp_addItemWithTitle_action_keyEquivalent>(
        cls, "addItemWithTitle:action:keyEquivalent:");
    AddBuiltinMethod<&NSMenu::Imp_removeItemAtIndex>(cls, "removeItemAtIndex:");
    AddBuiltinMethod<&NSMenu::Imp_removeAllItems>(cls, "removeAllItems");
    AddBuiltinMethod<&NSMenu::Imp_itemAtIndex>(cls, "itemAtIndex:");
    AddBuiltinMethod<&NSMenu::Imp_indexOfItem>(cls, "indexOfItem:");
    AddBuiltinMethod<&NSMenu::Imp_numberOfItems>(cls, "numberOfItems");
    AddBuiltinMethod<&NSMenu::Imp_itemArray>(cls, "itemArray");
    AddBuiltinMethod<&NSMenu::Imp_setSubmenu_forItem>(cls, "setSubmenu:forItem:");
    AddBuiltinMethod<&NSMenu::Imp_setAutoenablesItems>(cls, "setAutoenablesItems:");
    AddBuiltinMethod<&NSMenu::Imp_autoenablesItems>(cls, "autoenablesItems");
    AddBuiltinMethod<&NSMenu::Imp_supermenu>(cls, "supermenu");
    AddBuiltinMethod<&NSMenu::Imp_performActionForItemAtIndex>(cls, "performActionForItemAtIndex:");
}

NSMenu::~NSMenu()
{
    // Detaches the items as well as releasing them, so an item that is retained elsewhere does not
    // keep a pointer to this dead menu and can be added to another one.
    Imp_removeAllItems();
    if (m_Title != nil)
    {
        m_Title->release();
    }
}

NSMenu* NSMenu::Imp_init()
{
    return initWithTitle(nil);
}

NSMenu* NSMenu::Imp_initWithTitle(NSString* title)
{
    Replace(m_Title, title);
    return this;
}

void NSMenu::Imp_setTitle(NSString* title)
{
    Replace(m_Title, title);
}

void NSMenu::Imp_addItem(NSMenuItem* item)
{
    insertItem_atIndex(item, static_cast<NSInteger>(m_Items.size()));
}

void NSMenu::Imp_insertItem_atIndex(NSMenuItem* item, NSInteger index)
{
    if (item == nil || item->menu() != nil)
    {
        // An item lives in one menu at a time, as on the platform.
        return;
    }
    item->retain();
    // Clamps the position: with three items, 7 becomes 3 and -2 becomes 0. The negative case is
    // handled before the cast, which would turn it into a huge unsigned number and append.
    const std::size_t at =
        index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), m_Items.size());
    m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(at), item);
    item->SetMenu(this);
    // A sub-menu given to the item before it was in a menu has no supermenu yet.
    if (NSMenu* submenu = item->submenu(); submenu != nil)
    {
        submenu->SetSupermenu(this);
    }
}

NSMenuItem* NSMenu::Imp_addItemWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key)
{
    NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(title, action, key);
    addItem(item);
    // Gives up the reference from alloc; the one taken by the insertion keeps the item alive, so
    // the caller gets a borrowed pointer.
    item->release();
    return item;
}

void NSMenu::Imp_removeItemAtIndex(NSInteger index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size())
    {
        return;
    }
    // Held in a local, as the array entry is gone before the links are cleared. The release comes
    // last because it may destroy the item.
    NSMenuItem* item = m_Items[static_cast<std::size_t>(index)];
    m_Items.erase(m_Items.begin() + index);
    item->SetMenu(nil);
    if (NSMenu* submenu = item->submenu(); submenu != nil)
    {
        submenu->SetSupermenu(nil);
    }
    item->release();
}

void NSMenu::Imp_removeAllItems()
{
    while (!m_Items.empty())
    {
        // Removing from the end moves no other entries, and each pass shortens the array, so the
        // loop ends.
        Imp_removeItemAtIndex(static_cast<NSInteger>(m_Items.size()) - 1);
    }
}

NSMenuItem* NSMenu::Imp_itemAtIndex(NSInteger index)
{
    return index >= 0 && static_cast<std::size_t>(index) < m_Items.size()
               ? m_Items[static_cast<std::size_t>(index)]
               : nil;
}

NSInteger NSMenu::Imp_indexOfItem(id item)
{
    // Compared as objects: the argument may be of any class.
    const auto at = std::find_if(m_Items.begin(), m_Items.end(),
                                 [item](NSMenuItem* entry) { return static_cast<id>(entry) == item; });
    return at != m_Items.end() ? static_cast<NSInteger>(at - m_Items.begin()) : -1;
}

NSArray* NSMenu::Imp_itemArray()
{
    // Copied into a vector of id because the array constructor reads a plain run of objects. The
    // result is a snapshot that later insertions and removals do not change.
    std::vector<id> objects(m_Items.begin(), m_Items.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

void NSMenu::Imp_setSubmenu_forItem(NSMenu* menu, NSMenuItem* item)
{
    if (item != nil)
    {
        item->setSubmenu(menu);
    }
}

void NSMenu::Imp_performActionForItemAtIndex(NSInteger index)
{
    NSMenuItem* item = itemAtIndex(index);
    // Covers an index outside the menu and an item without action; the enabled state is not
    // consulted.
    if (item == nil || item->action() == nullptr)
    {
        return;
    }
    // Kept alive through the action, which may empty the menu.
    item->retain();
    NSApp->sendAction_to_from(item->action(), item->target(), item);
    item->release();
}

// Separators are never enabled. With auto-enabling off the item's own flag decides; with it on
// that flag is ignored and the answer comes from the sub-menu or the target. It is worked out anew
// on each call, so the listing and the later choice can differ if a target changes its mind.
bool NSMenu::ShownEnabled(NSMenuItem* item)
{
    if (item == nil || item->isSeparatorItem())
    {
        return false;
    }
    if (!autoenablesItems())
    {
        return item->isEnabled() != NO;
    }
    if (item->action() == nullptr)
    {
        return item->hasSubmenu() != NO;
    }
    // An item without a target asks the application who would take the action. A target set on the
    // item must implement the action itself; there is no fallback to another object.
    id target = item->target() != nil ? item->target() : NSApp->targetForAction(item->action());
    if (target == nil || !target->respondsToSelector(item->action()))
    {
        return false;
    }
    const SEL validate = MV_SEL("validateMenuItem:");
    // A target without the validation method counts as agreeing, since it is already known to take
    // the action.
    return !target->respondsToSelector(validate) ||
           objc_msgSend<BOOL>(target, validate, static_cast<id>(item)) != NO;
}

MV_DEFINE_BUILTIN_CLASS(NSPopUpButtonCell, "NSPopUpButtonCell", NSButtonCell::class_())

void NSPopUpButtonCell::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_initTextCell_pullsDown>(cls, "initTextCell:pullsDown:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_setAltersStateOfSelectedItem>(cls,
                                                                           "setAltersStateOfSelectedItem:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_setAutoenablesItems>(cls, "setAutoenablesItems:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_setMenu>(cls, "setMenu:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_menu>(cls, "menu");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_selectItemAtIndex>(cls, "selectItemAtIndex:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_indexOfSelectedItem>(cls, "indexOfSelectedItem");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_setArrowPosition>(cls, "setArrowPosition:");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_arrowPosition>(cls, "arrowPosition");
    AddBuiltinMethod<&NSPopUpButtonCell::Imp_performClickWithFrame_inView>(cls,
                                                                           "performClickWithFrame:inView:");
}

NSPopUpButtonCell::~NSPopUpButtonCell()
{
    if (m_Menu != nil)
    {
        m_Menu->release();
    }
}

NSPopUpButtonCell* NSPopUpButtonCell::Imp_initTextCell_pullsDown(NSString* /*title*/, BOOL pullsDown)
{
    m_PullsDown = pullsDown ? YES : NO;
    // A menu already set on the cell is kept; otherwise the cell starts with an empty one that it
    // owns.
    if (m_Menu == nil)
    {
        m_Menu = NSMenu::alloc()->init();
    }
    return this;
}

void NSPopUpButtonCell::Imp_setAutoenablesItems(BOOL autoenables)
{
    if (m_Menu != nil)
    {
        m_Menu->setAutoenablesItems(autoenables);
    }
}

void NSPopUpButtonCell::Imp_setMenu(NSMenu* menu)
{
    if (menu != nil)
    {
        // Retained before the old menu is released, so setting the same menu again cannot destroy
        // it.
        menu->retain();
    }
    if (m_Menu != nil)
    {
        m_Menu->release();
    }
    m_Menu = menu;
}

void NSPopUpButtonCell::Imp_performClickWithFrame_inView(NSRect frame, NSView* view)
{
    if (m_Menu == nil)
    {
        return;
    }
    // The menu and the chosen item stay alive through the action, which may change them.
    NSMenu* menu = static_cast<NSMenu*>(m_Menu->retain());
    NSMenuItem* item = World::TrackMenu(menu, frame, view);
    if (item != nil)
    {
        item->retain();
        NSMenu* holder = item->menu();
        // A choice from a sub-menu has another holder and leaves the selected index and the states
        // untouched, though its action is still sent.
        if (holder == menu)
        {
            m_Selected = menu->indexOfItem(item);
            if (m_AltersState)
            {
                // With four items and index 2 chosen, item 2 goes on and 0, 1 and 3 go off. This
                // happens before the action is sent, so the action already sees the new selection.
                for (NSInteger index = 0; index < menu->numberOfItems(); ++index)
                {
                    menu->itemAtIndex(index)->setState(index == m_Selected ? NSOnState : NSOffState);
                }
            }
        }
        if (item->action() != nullptr)
        {
            NSApp->sendAction_to_from(item->action(), item->target(), item);
        }
        item->release();
    }
    menu->release();
}

namespace World
{
NSMenuItem* TrackMenu(NSMenu* menu, NSRect frame, NSView* view)
{
    if (menu == nil)
    {
        return nil;
    }
    (void)view;
    // The detail text comes out as, for example, "{{10, 20}, {100, 22}}" for a 100 by 22 rectangle
    // at (10, 20).
    LoopInfo loop{"menu",
                  Text(menu->title()),
                  "{{" + Number(frame.origin.x) + ", " + Number(frame.origin.y) + "}, {" +
                      Number(frame.size.width) + ", " + Number(frame.size.height) + "}}",
                  0,
                  {}};
    // Listed before the answer is taken, whereas Follow walks the menu as it stands afterwards,
    // including changes made meanwhile.
    DescribeTree(menu, "", loop.items);
    // Stays empty until the block has run. The block writes to it and reads loop by reference, so
    // both must live through the turn below.
    std::optional<Answer> answer;
    // The answer is taken inside a turn of the event-tracking mode, so that what its Then does meets
    // the timers and performs of that mode only.
    CFRunLoopPerformBlock(CFRunLoopGetMain(), NSEventTrackingRunLoopMode, [&] { answer = TakeAnswer(loop); });
    // Zero seconds asks for a single pass of the mode and not for a wait.
    CFRunLoopRunInMode(NSEventTrackingRunLoopMode, 0, true);
    // No answer, a dismissal and a choice with neither path all end as a dismissal, without a
    // recorded failure from here.
    if (!answer || !answer->HasChoice() || (answer->TitlePath().empty() && answer->IndexPath().empty()))
    {
        return nil;
    }
    return Follow(menu, *answer);
}

namespace Expect
{
Answer& Menu()
{
    // The kind has to equal the "menu" that TrackMenu puts in its LoopInfo, as that text is what
    // ties an answer to this sort of loop.
    return Loop("menu");
}
} // namespace Expect
} // namespace World

} // namespace MvPlatform
