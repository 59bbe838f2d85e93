#include "Morvane/System/CTimerWithThreadSynchronization.h"

#include "Morvane/Core/CAutoLock.h"

namespace Morvane::System
{

using Core::CAutoLock;
using Core::ICommand;

// One posted tick: runs the owner's RunOnTargetThread while the owner lives.
class CTimerWithThreadSynchronization::CPostedTick : public virtual ICommand
{
public:
    CPostedTick(std::shared_ptr<CLiveness> liveness, ICommand* command)
        : m_Liveness(std::move(liveness)), m_Command(command)
    {
    }

    void Execute() override
    {
        // Held while the tick runs, so that a destructor on another thread waits for it to end.
        CAutoLock lock(m_Liveness->m_Lock);
        if (m_Liveness->m_Owner != nullptr)
            m_Liveness->m_Owner->RunOnTargetThread(m_Command);
    }

private:
    std::shared_ptr<CLiveness> m_Liveness;
    ICommand* m_Command;
};

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* timerThreadProvider,
                                                                 IThreadInvoker* targetInvoker)
    : m_TimerThreadProvider(timerThreadProvider), m_TargetInvoker(targetInvoker),
      m_Liveness(std::make_shared<CLiveness>())
{
    m_Liveness->m_Owner = this;
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    {
        CAutoLock lock(m_Liveness->m_Lock);
        m_Liveness->m_Owner = nullptr;
    }
    // Unregistered before deletion, so that a timing provider that outlives us never ticks a freed
    // adapter (the provider waits for a tick in progress and deletes the adapter).
    for (auto& [command, adapter] : m_Adapters)
        DropAdapter(adapter);
}

void CTimerWithThreadSynchronization::AddTimer(int ms, ICommand* command)
{
    if (command == nullptr)
        return;
    CThreadSyncCommandAdapter*& adapter = m_Adapters[command];
    if (adapter == nullptr)
        adapter = new CThreadSyncCommandAdapter(command, this);
    if (m_TimerThreadProvider != nullptr)
        m_TimerThreadProvider->AddTimer(ms, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(ICommand* command, bool destroy)
{
    auto position = m_Adapters.find(command);
    if (position != m_Adapters.end())
    {
        CThreadSyncCommandAdapter* adapter = position->second;
        m_Adapters.erase(position);
        DropAdapter(adapter);
    }
    if (destroy && command != nullptr)
        delete command;
}

void CTimerWithThreadSynchronization::RunOnTargetThread(ICommand* command)
{
    if (command == nullptr || m_Adapters.empty())
        return;
    auto position = m_Adapters.find(command);
    if (position == m_Adapters.end())
        return;
    position->second->SetReady(true);
    command->Execute();
}

void CTimerWithThreadSynchronization::DropAdapter(CThreadSyncCommandAdapter* adapter)
{
    if (m_TimerThreadProvider != nullptr)
        m_TimerThreadProvider->RemoveTimer(adapter, true);
    else
        delete adapter;
}

void CTimerWithThreadSynchronization::PostTick(ICommand* command)
{
    if (m_TargetInvoker != nullptr)
        m_TargetInvoker->Post(new CPostedTick(m_Liveness, command), true);
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    ICommand* command, CTimerWithThreadSynchronization* owner)
    : m_Command(command), m_Owner(owner), m_Ready(true), m_SkipCount(0)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        CAutoLock lock(m_Lock);
        if (!m_Ready && m_SkipCount < MaxSkippedTicks)
        {
            ++m_SkipCount;
            return;
        }
        m_Ready = false;
    }
    m_SkipCount = 0;
    m_Owner->PostTick(m_Command);
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::SetReady(bool ready)
{
    CAutoLock lock(m_Lock);
    m_Ready = ready;
}

} // namespace Morvane::System
