#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/IThreadInvoker.h"
#include "Morvane/System/ITimerProvider.h"

#include <memory>
#include <unordered_map>

namespace Morvane::System
{

// A timer provider that times its commands on one thread (the timing provider's) and runs each
// tick on another through an invoker. At most one tick per timer is in flight: while the target
// thread has not started the last posted tick, up to 16 further ticks are skipped and the 17th is
// posted anyway.
//
// Threads: AddTimer, RemoveTimer, the destructor and the posted ticks on the target thread; the
// adapters' ticks on the timing thread, sharing their ready flag under the adapter's lock. Ticks
// still waiting in the target's queue when the timer is destroyed do nothing: they share a small
// liveness state, cleared by the destructor under its lock.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    CTimerWithThreadSynchronization(ITimerProvider* timerThreadProvider, IThreadInvoker* targetInvoker);
    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

    void AddTimer(int ms, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    ~CTimerWithThreadSynchronization() override;

    // Runs on the target thread for each posted tick.
    void RunOnTargetThread(Core::ICommand* command);

    // The tick registered on the timing provider for one user command.
    class CThreadSyncCommandAdapter : public virtual Core::ICommand
    {
    public:
        static constexpr int MaxSkippedTicks = 16;

        CThreadSyncCommandAdapter(Core::ICommand* command, CTimerWithThreadSynchronization* owner);
        void Execute() override;
        void SetReady(bool ready);

    private:
        Core::ICommand* m_Command;
        CTimerWithThreadSynchronization* m_Owner;
        bool m_Ready;
        CCriticalSection m_Lock;
        int m_SkipCount;
    };

private:
    struct CLiveness
    {
        CCriticalSection m_Lock;
        CTimerWithThreadSynchronization* m_Owner;
    };
    class CPostedTick;

    void PostTick(Core::ICommand* command);
    // Unregisters the adapter from the timing provider, which deletes it.
    void DropAdapter(CThreadSyncCommandAdapter* adapter);

    ITimerProvider* m_TimerThreadProvider;
    IThreadInvoker* m_TargetInvoker;
    std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_Adapters;
    std::shared_ptr<CLiveness> m_Liveness;
};

} // namespace Morvane::System
