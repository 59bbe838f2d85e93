#pragma once

// The framework's menu: items addressed by index (actions, plain titles, separators and sub-menus,
// counted alike), check marks, enabled states, and one event that fires after the user chose an
// item. The settings dialogs, the editor's preset, skin and MIDI-learn menus, the directory menus
// and the skin's menu elements are built on it. Main thread.

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::DataModel::Objects
{
class IConstAction;
}

namespace Morvane::GUI
{

class IMenu
{
public:
    // UTF-8, owned by the native menu.
    virtual const char* GetTitle() const = 0;
    // Every add appends one item and answers its index; the action's name is the title, and with
    // owned true the menu deletes the action with the item. A null key equivalent is none.
    virtual int AddActionItem(DataModel::Objects::IConstAction* action, bool owned,
                              const char* keyEquivalent) = 0;
    virtual int AddItem(const char* title, const char* keyEquivalent) = 0;
    virtual int AddSeparator() = 0;
    // The sub-menu's choices are relayed to this menu's event; one added without ownership must
    // outlive this menu's items.
    virtual int AddSubMenu(IMenu* menu, bool owned) = 0;
    // Removes every item (recursive: empties the sub-menus first), deleting what the items own.
    virtual void Clear(bool recursive) = 0;
    // Stops following the actions' enabled states and the sub-menus' choices; owners call it before
    // the actions go away.
    virtual void DisconnectItems(bool recursive) = 0;
    virtual int GetItemCount() const = 0;
    // Negative and missing indices are ignored.
    virtual void SetItemChecked(int index, bool checked) = 0;
    virtual void SetItemEnabled(int index, bool enabled) = 0;
    // Notified after a choice, without the index: listeners ask the menu or the pop-up's result.
    virtual Core::IEventProvider& GetItemSelectedEvent() const = 0;
    // The NSMenu.
    virtual void* GetNativeMenu() const = 0;
    virtual ~IMenu() = default;
};

} // namespace Morvane::GUI
