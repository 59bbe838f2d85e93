#pragma once

// A command that runs one compiled script snippet. The engine that creates it may keep a record of it
// until the snippet is compiled; the command tells that owner when it goes, and the owner tells the
// command when it goes first, so neither keeps a pointer to the other past its life.
//
// Used on the thread that runs the owning engine's scripts.

#include "Morvane/AngelScriptEngine/IASScript.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TOwnership.h"

namespace Morvane::AngelScriptEngine
{

class CASCommand;

// The party that keeps a record of a command.
class IASCommandOwner
{
public:
    virtual void OnCommandDestroyed(CASCommand& command) = 0;

protected:
    ~IASCommandOwner() = default;
};

class CASCommand : public Core::ICommand
{
public:
    CASCommand(IASScript* script, bool owned, Core::IMessageLog* log) : m_Script(script, owned), m_Log(log) {}
    ~CASCommand() override;
    CASCommand(const CASCommand&) = delete;
    CASCommand& operator=(const CASCommand&) = delete;

    // Runs the script with the command's log; without a script it does nothing.
    void Execute() override;
    // Deletes the held script when it was owned and differs from the new one.
    void SetScript(IASScript* script, bool owned) { m_Script.Set(script, owned); }
    bool HasScript() const { return m_Script.Get() != nullptr; }

    void SetOwner(IASCommandOwner* owner) { m_Owner = owner; }
    IASCommandOwner* GetOwner() const { return m_Owner; }

private:
    Core::TOwnership<IASScript> m_Script;
    Core::IMessageLog* m_Log;
    IASCommandOwner* m_Owner = nullptr;
};

} // namespace Morvane::AngelScriptEngine
