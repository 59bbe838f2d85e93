#pragma once

#include "Morvane/Core/IEnable.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CMessageLoop.h"
#include "Morvane/System/CTimerWithThreadSynchronization.h"

namespace Morvane::System
{

// A timer provider with a timing thread of its own (a message loop) whose ticks run on the target
// thread through its invoker, so its timing does not depend on the target thread's run loop. The
// loop runs exactly while it is enabled; disabling keeps the timers registered. AddTimer,
// RemoveTimer, SetEnabled and the destructor are called on the target thread; the enable-changed
// event is thread-safe.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    CThreadedTimer(IThreadInvoker* targetInvoker, bool enabled);
    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;

    void AddTimer(int ms, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    ~CThreadedTimer() override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }

private:
    CMessageLoop m_Loop;
    CTimerWithThreadSynchronization m_SyncTimer;
    bool m_Enabled;
    mutable CMTEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::System
