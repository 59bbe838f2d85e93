#pragma once

#include "Morvane/Core/ICommand.h"

namespace Morvane::AppEngine
{

// The commands that create the native objects of a skin (windows, native widgets, menus, tooltips) once
// there is somewhere to create them, and the lists of nested skins. Executing the list is its check.
// GUI thread only.
class ISkinWidgetOpenList : public virtual Core::TIReturnCommand<bool>
{
public:
    // Runs every entry not opened yet; true when every entry is open now. False at once, running
    // nothing, while the list is closed.
    bool Execute() override = 0;
    bool CheckAllOpen() { return Execute(); }
    ~ISkinWidgetOpenList() override = default;
    // Takes the command over.
    virtual void AddOpenCommand(Core::TIReturnCommand<bool>* command) = 0;
    // Not owned; checked at once when this list is open.
    virtual void AddNestedList(ISkinWidgetOpenList* list) = 0;
    virtual void RemoveNestedList(ISkinWidgetOpenList* list) = 0;
    virtual void ResetOpenStates() = 0;
    virtual bool IsOpen() const = 0;
    // Passed on to every nested list.
    virtual void SetOpen(bool open) = 0;
};

} // namespace Morvane::AppEngine
