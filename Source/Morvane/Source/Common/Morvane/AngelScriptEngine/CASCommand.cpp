/*
 * Runs a command's script on request; its destructor clears the owner pointer before notifying the
 * owner, so the callback finds none set.
 */
#include "Morvane/AngelScriptEngine/CASCommand.h"

namespace Morvane::AngelScriptEngine
{

CASCommand::~CASCommand()
{
    if (m_Owner != nullptr)
    {
        IASCommandOwner* owner = m_Owner;
        m_Owner = nullptr;
        owner->OnCommandDestroyed(*this);
    }
}

void CASCommand::Execute()
{
    if (IASScript* script = m_Script.Get())
    {
        script->Execute(m_Log);
    }
}

} // namespace Morvane::AngelScriptEngine
