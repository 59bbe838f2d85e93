#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/System/IThreadInvoker.h"

namespace Morvane::System
{

// A deferred call: executing it only posts its inner command to the invoker, without handing over
// ownership, so the bound member runs later on the invoker's thread. Every execution posts once. The
// async command must outlive every run it has posted; the invoker is not owned.
template <class T>
class TAsyncCommand : public virtual Core::ICommand
{
public:
    TAsyncCommand(T* object, typename Core::TCommand<T>::Method method, IThreadInvoker* invoker)
        : m_Command(object, method), m_Invoker(invoker)
    {
    }

    void Execute() override
    {
        if (m_Invoker != nullptr)
        {
            m_Invoker->Post(&m_Command, false);
        }
    }

private:
    Core::TCommand<T> m_Command;
    IThreadInvoker* m_Invoker;
};

} // namespace Morvane::System
