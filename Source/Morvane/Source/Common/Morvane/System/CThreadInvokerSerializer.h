#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/IThreadInvoker.h"
#include "Morvane/System/ITimerProvider.h"

#include <deque>

namespace Morvane::System
{

// A thread invoker that queues posted commands and runs them in batches from a timer on the target
// thread (every 50 ms for the skin's GUI thread); Invoke bypasses the queue. Commands posted while a
// batch runs, also by its own commands, run in the same batch.
//
// Threads: Post from any thread; batches, Start, Stop and Flush on the timer's thread. m_QueueLock
// guards the queue and the accepting flag, m_RunLock is held for a whole batch and guards the
// active flag; the order is m_RunLock then m_QueueLock. The owner calls Stop before destroying it.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    CThreadInvokerSerializer(IThreadInvoker* targetInvoker, ITimerProvider* timerProvider, int refreshTime);
    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

    bool Invoke(Core::ICommand* command, bool owned) override;
    // False while flushing; an owned command that is refused is deleted.
    bool Post(Core::ICommand* command, bool owned) override;
    bool IsCurrentThread() const override;
    ~CThreadInvokerSerializer() override;
    // One batch.
    void Execute() override;
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return m_RefreshTime; }

    void Start();
    // Queued commands stay queued.
    void Stop();
    // Runs one batch with posting refused, then discards what is left.
    void Flush();
    // Deletes every queued command that is owned, without running it.
    void ClearPendingCommands();

private:
    std::deque<Core::TOwnership<Core::ICommand>> m_Queue;
    ITimerProvider* m_TimerProvider;
    IThreadInvoker* m_TargetInvoker;
    CCriticalSection m_QueueLock;
    CCriticalSection m_RunLock;
    int m_RefreshTime;
    bool m_Active;
    bool m_Accepting;
};

} // namespace Morvane::System
