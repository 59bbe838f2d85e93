#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IRefreshTime.h"

namespace Morvane::System
{
class ITimerProvider;
}

namespace Morvane::AppEngine
{

// The periodic event of a TIMER element. While enabled, the timer registers itself as a command on the
// model's timer provider and notifies its elapsed event on every tick; a period change while enabled
// re-registers it. Disabled timers keep their period for the next enable.
//
// Threads: Execute (and every elapsed listener) runs on the provider's thread; SetEnabled and
// SetRefreshTime on the caller's. No lock of its own: the provider guards AddTimer and RemoveTimer.
class CAppEngineTimer : public virtual Core::IRefreshTime,
                        public virtual Core::IEnable,
                        public virtual Core::ICommand
{
public:
    // The provider is not owned and must outlive the timer; null gives a timer that never ticks.
    explicit CAppEngineTimer(System::ITimerProvider* provider);
    CAppEngineTimer(const CAppEngineTimer&) = delete;
    CAppEngineTimer& operator=(const CAppEngineTimer&) = delete;
    ~CAppEngineTimer() override;

    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_Period; }
    Core::IEventProvider& GetElapsedEvent() { return m_Elapsed; }
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChanged; }
    void Execute() override;

private:
    mutable Core::CEventProvider m_EnableChanged;
    Core::CEventProvider m_Elapsed;
    System::ITimerProvider* m_Provider;
    int m_Period = 0;
    bool m_Enabled = false;
};

} // namespace Morvane::AppEngine
