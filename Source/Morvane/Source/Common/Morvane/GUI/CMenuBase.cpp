/*
 * Keeps an NSMenu and a parallel vector of entries at matching indices, so the index of a native
 * choice finds its action. Adding appends to both sides and Clear empties both. A choice arrives
 * through the item target in OnNativeItemSelected, which calls the subclass hook and then notifies
 * the event. A sub-menu's event arrives through the relay command instead, so a choice climbs from
 * menu to parent menu.
 */
#include "Morvane/GUI/CMenuBase.h"

#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
const SEL kMenuItemSelected = sel_registerName("menuItemSelected:");
} // namespace

// The owned flag covers both pointers, but the add methods pass at most one that is not null.
CMenuBase::CItemData::CItemData(CMenuBase& menu, int index, DataModel::Objects::IConstAction* action,
                                IMenu* subMenu, bool owned)
    : m_Action(action, owned), m_SubMenu(subMenu, owned), m_ItemIndex(index), m_Menu(menu)
{
    if (action != nullptr)
    {
        action->GetEnableChangedEvent().Connect(&m_EnabledCommand);
    }
    if (subMenu != nullptr)
    {
        subMenu->GetItemSelectedEvent().Connect(&m_Menu.m_RelayCommand);
    }
    m_Connected = true;
}

CMenuBase::CItemData::~CItemData()
{
    Disconnect();
}

// Runs at most once per entry: after DisconnectItems, the destructor's call finds the flag cleared
// and leaves the action and the sub-menu untouched.
void CMenuBase::CItemData::Disconnect()
{
    if (!m_Connected)
    {
        return;
    }
    if (m_Action.Get() != nullptr)
    {
        Core::ICommand* command = &m_EnabledCommand;
        m_Action->GetEnableChangedEvent().Disconnect(command, false);
    }
    if (m_SubMenu.Get() != nullptr)
    {
        Core::ICommand* command = &m_Menu.m_RelayCommand;
        m_SubMenu->GetItemSelectedEvent().Disconnect(command, false);
    }
    m_Connected = false;
}

void CMenuBase::CItemData::OnActionEnabledChanged()
{
    m_Menu.SetItemEnabled(m_ItemIndex, m_Action->IsEnabled());
}

CMenuBase::CMenuBase(const char* title)
{
    NSMenu* menu = NSMenu::alloc()->init();
    // With auto-enabling on, AppKit would decide the enabled state itself and override
    // SetItemEnabled.
    menu->setAutoenablesItems(NO);
    NSString* text = OSXGUIUtils::CreateNSString(title);
    menu->setTitle(text);
    text->release();
    m_NativeMenu = menu;
    m_ItemTarget = OSXGUIUtils::CreateMenuItemTarget(&m_ItemCommand, m_NativeMenu);
}

CMenuBase::~CMenuBase()
{
    // Must happen here, not in member destruction: m_RelayCommand is declared after m_Items and so
    // dies first, yet the entries still need it to disconnect from their sub-menus.
    Clear(false);
    m_NativeMenu->release();
    m_ItemTarget->release();
}

const char* CMenuBase::GetTitle() const
{
    return m_NativeMenu->title()->UTF8String();
}

int CMenuBase::AddNativeItem(const char* title, bool withAction, const char* keyEquivalent)
{
    NSString* text = OSXGUIUtils::CreateNSString(title);
    NSString* key = OSXGUIUtils::CreateNSString(keyEquivalent);
    NSMenuItem* item = m_NativeMenu->addItemWithTitle_action_keyEquivalent(
        text, withAction ? kMenuItemSelected : nullptr, key);
    if (withAction)
    {
        // A menu item does not retain its target, so the menu holds it until the items are
        // removed.
        item->setTarget(m_ItemTarget);
    }
    key->release();
    text->release();
    // The entry is not stored yet, so the size is the new item's index: with two entries present
    // it gives 2. The caller must then push exactly one entry, null or not, to keep both sides
    // aligned.
    return static_cast<int>(m_Items.size());
}

int CMenuBase::AddActionItem(DataModel::Objects::IConstAction* action, bool owned, const char* keyEquivalent)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    const char* title = action != nullptr ? action->GetInfo().GetName() : "";
    const int index = AddNativeItem(title, true, keyEquivalent);
    m_Items.push_back(std::make_unique<CItemData>(*this, index, action, nullptr, owned));
    if (action != nullptr)
    {
        // Sets the starting state; the subscription made by the entry only reports later changes.
        SetItemEnabled(index, action->IsEnabled());
    }
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return index;
}

int CMenuBase::AddItem(const char* title, const char* keyEquivalent)
{
    const int index = AddNativeItem(title, true, keyEquivalent);
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddSeparator()
{
    m_NativeMenu->addItem(NSMenuItem::separatorItem());
    const int index = static_cast<int>(m_Items.size());
    // A separator takes up a native index too, so it needs a null entry to keep later indices
    // right.
    m_Items.push_back(nullptr);
    return index;
}

int CMenuBase::AddSubMenu(IMenu* menu, bool owned)
{
    const int index = AddNativeItem(menu != nullptr ? menu->GetTitle() : "", false, nullptr);
    if (menu != nullptr)
    {
        m_NativeMenu->setSubmenu_forItem(static_cast<NSMenu*>(menu->GetNativeMenu()),
                                         m_NativeMenu->itemAtIndex(index));
    }
    m_Items.push_back(std::make_unique<CItemData>(*this, index, nullptr, menu, owned));
    return index;
}

void CMenuBase::Clear(bool recursive)
{
    for (std::unique_ptr<CItemData>& entry : m_Items)
    {
        if (entry != nullptr && recursive && entry->GetSubMenu() != nullptr)
        {
            // Comes before the reset, which deletes an owned sub-menu. Recursion also empties
            // sub-menus that are not owned.
            entry->GetSubMenu()->Clear(true);
        }
        entry.reset();
    }
    m_Items.clear();
    while (m_NativeMenu->numberOfItems() > 0)
    {
        // The remaining items move down after each removal, so index 0 is always the next one.
        m_NativeMenu->removeItemAtIndex(0);
    }
}

void CMenuBase::DisconnectItems(bool recursive)
{
    for (const std::unique_ptr<CItemData>& entry : m_Items)
    {
        if (entry == nullptr)
        {
            continue;
        }
        if (recursive && entry->GetSubMenu() != nullptr)
        {
            entry->GetSubMenu()->DisconnectItems(true);
        }
        entry->Disconnect();
    }
}

int CMenuBase::GetItemCount() const
{
    return static_cast<int>(m_NativeMenu->numberOfItems());
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    if (index < 0)
    {
        return;
    }
    if (NSMenuItem* item = m_NativeMenu->itemAtIndex(index); item != nil)
    {
        item->setState(checked ? NSOnState : NSOffState);
    }
}

void CMenuBase::SetItemEnabled(int index, bool enabled)
{
    if (index < 0)
    {
        return;
    }
    if (NSMenuItem* item = m_NativeMenu->itemAtIndex(index); item != nil)
    {
        item->setEnabled(enabled ? YES : NO);
    }
}

void* CMenuBase::GetNativeMenu() const
{
    return m_NativeMenu;
}

Core::ICommand* CMenuBase::GetItemAction(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size() || m_Items[index] == nullptr)
    {
        return nullptr;
    }
    return m_Items[index]->GetAction();
}

void CMenuBase::OnNativeItemSelected(int index)
{
    // The hook runs first, so listeners are notified after the item's action has executed.
    OnItemSelected(index);
    m_ItemSelectedEvent.Notify();
}

// OnItemSelected is not called, since the chosen index belongs to the sub-menu, which has already
// handled it.
void CMenuBase::OnSubMenuItemSelected()
{
    m_ItemSelectedEvent.Notify();
}

} // namespace Morvane::GUI
