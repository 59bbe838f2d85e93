#pragma once

// The menu over an NSMenu with auto-enabling off: one native item and one entry per add, in the same
// order. Choosing an item reaches OnItemSelected with its index (the native item's place, asked of
// the real menu), then the item-selected event; a sub-menu handles its own choices and its event
// notifies this menu's event in turn. Action items follow their action's enabled state; check marks
// are never set automatically. Main thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/IMenu.h"

#include <memory>
#include <vector>

namespace MvPlatform
{
class NSObject;
class NSMenu;
} // namespace MvPlatform

namespace Morvane::GUI
{

class CMenuBase : public virtual IMenu
{
public:
    // A null title is "".
    explicit CMenuBase(const char* title);
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;
    // Clears the menu without recursion (owned sub-menus and actions go with their items).
    ~CMenuBase() override;

    const char* GetTitle() const override;
    int AddActionItem(DataModel::Objects::IConstAction* action, bool owned,
                      const char* keyEquivalent) override;
    int AddItem(const char* title, const char* keyEquivalent) override;
    int AddSeparator() override;
    int AddSubMenu(IMenu* menu, bool owned) override;
    void Clear(bool recursive) override;
    void DisconnectItems(bool recursive) override;
    int GetItemCount() const override;
    void SetItemChecked(int index, bool checked) override;
    void SetItemEnabled(int index, bool enabled) override;
    Core::IEventProvider& GetItemSelectedEvent() const override { return m_ItemSelectedEvent; }
    void* GetNativeMenu() const override;

    // The action of an action item as a command; null for plain items, separators, sub-menu items
    // and indices outside the entries.
    Core::ICommand* GetItemAction(int index) const;

    // One entry per action item or sub-menu item: holds (and may own) the action or the sub-menu
    // and keeps the item's enabled state following the action, or the sub-menu's choices relayed.
    class CItemData
    {
    public:
        CItemData(CMenuBase& menu, int index, DataModel::Objects::IConstAction* action, IMenu* subMenu,
                  bool owned);
        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;
        // Disconnects, then deletes what it owns.
        ~CItemData();

        void Disconnect();
        DataModel::Objects::IConstAction* GetAction() const { return m_Action.Get(); }
        IMenu* GetSubMenu() const { return m_SubMenu.Get(); }

    private:
        void OnActionEnabledChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> m_Action;
        Core::TOwnership<IMenu> m_SubMenu;
        Core::TCommand<CItemData> m_EnabledCommand{this, &CItemData::OnActionEnabledChanged};
        int m_ItemIndex;
        CMenuBase& m_Menu;
        bool m_Connected = false;
    };

protected:
    // The choice of the item at the index, before the event is notified.
    virtual void OnItemSelected(int index) = 0;

private:
    void OnNativeItemSelected(int index);
    void OnSubMenuItemSelected();
    // Appends a native item with the item target and answers its index.
    int AddNativeItem(const char* title, bool withAction, const char* keyEquivalent);

    mutable Core::CEventProvider m_ItemSelectedEvent;
    MvPlatform::NSMenu* m_NativeMenu;
    Core::TArgCommand<CMenuBase, int> m_ItemCommand{this, &CMenuBase::OnNativeItemSelected};
    // The "CPopupMenu_CMenuItemTarget" object of the items; owned.
    MvPlatform::NSObject* m_ItemTarget;
    std::vector<std::unique_ptr<CItemData>> m_Items;
    Core::TCommand<CMenuBase> m_RelayCommand{this, &CMenuBase::OnSubMenuItemSelected};
};

} // namespace Morvane::GUI
