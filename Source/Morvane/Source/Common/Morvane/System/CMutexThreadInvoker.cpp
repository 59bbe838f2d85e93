#include "Morvane/System/CMutexThreadInvoker.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/TOwnership.h"

namespace Morvane::System
{

bool CMutexThreadInvoker::Invoke(Core::ICommand* command, bool owned)
{
    Core::TOwnership<Core::ICommand> holder(command, owned);
    Core::CAutoLock lock(m_Lock);
    if (command != nullptr)
        command->Execute();
    return true;
}

bool CMutexThreadInvoker::Post(Core::ICommand* command, bool owned)
{
    return Invoke(command, owned);
}

} // namespace Morvane::System
