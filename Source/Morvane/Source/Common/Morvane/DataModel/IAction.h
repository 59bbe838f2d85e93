#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/DataModel/IActionInfo.h"
#include "Morvane/Runtime/TTypeInfo.h"

// Actions: named commands that a button, a menu item or a script triggers. Execute (the ICommand
// operation) runs the action when it is enabled; the running state tells when a run is in progress.

namespace Morvane::DataModel::Objects
{

class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    virtual bool IsRunning() const = 0;
    // Fires when the outermost run starts and when it ends.
    virtual Core::IEventProvider& GetRunningChangedEvent() const = 0;
    virtual const IConstActionInfo& GetInfo() const = 0;
    ~IConstAction() override = default;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable
{
public:
    ~IAction() override = default;
};

// An action that can release what it runs.
class IConstActionWrapper : public virtual IAction, public virtual Core::IDisconnect
{
public:
    ~IConstActionWrapper() override = default;
};

} // namespace Morvane::DataModel::Objects

MV_RUNTIME_TYPE_INFO(DataModel::Objects::IConstAction, Morvane::DataModel::Objects::IConstAction);
