#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/System/ITimerProvider.h"

#include <atomic>

namespace Morvane::System
{

// A rate-limited command: executing it only marks it pending, and its timer runs the wrapped command
// at most once per period (50 ms at first). A paused adapter keeps its pending mark and runs at the
// first tick after it resumes. Executing may happen on any thread, since it only sets an atomic mark
// (the preset-state updater is executed by events fired on other threads); the rest is used on the
// timer provider's thread.
class CTimerCommandAdapter : public virtual Core::ICommand, public virtual Core::IRefreshTime
{
public:
    CTimerCommandAdapter(ITimerProvider* timerProvider, Core::ICommand* command, bool owned);
    CTimerCommandAdapter(const CTimerCommandAdapter&) = delete;
    CTimerCommandAdapter& operator=(const CTimerCommandAdapter&) = delete;

    void Execute() override { m_Pending = true; }
    ~CTimerCommandAdapter() override;
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return m_RefreshTime; }
    // The tick.
    virtual void OnTimer();

    void SetPaused(bool paused) { m_Enabled = !paused; }
    bool IsPaused() const { return !m_Enabled; }

private:
    typedef Core::TCommand<CTimerCommandAdapter> TimerCommand;

    void DropTimerCommand();

    std::atomic<bool> m_Pending;
    ITimerProvider* m_TimerProvider;
    Core::TOwnership<Core::ICommand> m_Command;
    // Owned; registered on the provider, which deletes it when it is removed.
    TimerCommand* m_TimerCommand;
    bool m_Enabled;
    int m_RefreshTime;
};

} // namespace Morvane::System
