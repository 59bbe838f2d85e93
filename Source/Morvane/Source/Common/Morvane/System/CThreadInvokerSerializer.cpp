#include "Morvane/System/CThreadInvokerSerializer.h"

#include "Morvane/Core/CAutoLock.h"

namespace Morvane::System
{

using Core::CAutoLock;
using Core::ICommand;
using Core::TOwnership;

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* targetInvoker,
                                                   ITimerProvider* timerProvider, int refreshTime)
    : m_TimerProvider(timerProvider), m_TargetInvoker(targetInvoker), m_RefreshTime(refreshTime),
      m_Active(false), m_Accepting(true)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    ClearPendingCommands();
}

bool CThreadInvokerSerializer::Invoke(ICommand* command, bool owned)
{
    if (m_TargetInvoker == nullptr)
    {
        TOwnership<ICommand> refused(command, owned);
        return false;
    }
    return m_TargetInvoker->Invoke(command, owned);
}

bool CThreadInvokerSerializer::Post(ICommand* command, bool owned)
{
    TOwnership<ICommand> holder(command, owned);
    CAutoLock lock(m_QueueLock);
    if (!m_Accepting)
        return false;
    m_Queue.push_back(std::move(holder));
    return true;
}

bool CThreadInvokerSerializer::IsCurrentThread() const
{
    return m_TargetInvoker != nullptr && m_TargetInvoker->IsCurrentThread();
}

void CThreadInvokerSerializer::Execute()
{
    CAutoLock run(m_RunLock);
    for (;;)
    {
        TOwnership<ICommand> holder;
        {
            CAutoLock lock(m_QueueLock);
            if (m_Queue.empty() || !m_Active)
                break;
            holder = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        // Outside the queue lock, so that the command can post into this same batch.
        if (holder.Get() != nullptr)
            holder->Execute();
    }
}

void CThreadInvokerSerializer::SetRefreshTime(int ms)
{
    if (ms == m_RefreshTime)
        return;
    m_RefreshTime = ms;
    CAutoLock run(m_RunLock);
    if (!m_Active)
        return;
    m_Active = false;
    if (m_TimerProvider != nullptr)
    {
        m_TimerProvider->RemoveTimer(this, false);
        m_TimerProvider->AddTimer(m_RefreshTime, this);
    }
    m_Active = true;
}

void CThreadInvokerSerializer::Start()
{
    {
        CAutoLock run(m_RunLock);
        m_Active = true;
    }
    if (m_TimerProvider != nullptr)
        m_TimerProvider->AddTimer(m_RefreshTime, this);
}

void CThreadInvokerSerializer::Stop()
{
    {
        CAutoLock run(m_RunLock);
        m_Active = false;
    }
    if (m_TimerProvider != nullptr)
        m_TimerProvider->RemoveTimer(this, false);
}

void CThreadInvokerSerializer::Flush()
{
    {
        CAutoLock lock(m_QueueLock);
        m_Accepting = false;
    }
    Execute();
    ClearPendingCommands();
    CAutoLock lock(m_QueueLock);
    m_Accepting = true;
}

void CThreadInvokerSerializer::ClearPendingCommands()
{
    std::deque<TOwnership<ICommand>> discarded;
    {
        CAutoLock run(m_RunLock);
        CAutoLock lock(m_QueueLock);
        discarded.swap(m_Queue);
    }
}

} // namespace Morvane::System
