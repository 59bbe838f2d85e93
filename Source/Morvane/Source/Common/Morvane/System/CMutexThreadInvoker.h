#pragma once

#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/IThreadInvoker.h"

namespace Morvane::System
{

// An invoker without a thread of its own: Invoke and Post both run the command at once in the
// calling thread while holding one lock, so every command it runs, from any thread, is serialised
// on that lock. Objects that share state with those commands take the same lock (GetLock).
class CMutexThreadInvoker : public virtual IThreadInvoker
{
public:
    bool Invoke(Core::ICommand* command, bool owned) override;
    bool Post(Core::ICommand* command, bool owned) override;
    bool IsCurrentThread() const override { return true; }

    Core::ILock& GetLock() { return m_Lock; }

private:
    CCriticalSection m_Lock;
};

} // namespace Morvane::System
