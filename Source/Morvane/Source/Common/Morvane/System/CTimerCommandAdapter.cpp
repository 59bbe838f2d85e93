#include "Morvane/System/CTimerCommandAdapter.h"

namespace Morvane::System
{

CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* timerProvider, Core::ICommand* command, bool owned)
    : m_Pending(false), m_TimerProvider(timerProvider), m_Command(command, owned),
      m_TimerCommand(new TimerCommand(this, &CTimerCommandAdapter::OnTimer)), m_Enabled(true),
      m_RefreshTime(50)
{
    if (m_TimerProvider != nullptr)
        m_TimerProvider->AddTimer(m_RefreshTime, m_TimerCommand);
}

CTimerCommandAdapter::~CTimerCommandAdapter()
{
    DropTimerCommand();
}

void CTimerCommandAdapter::SetRefreshTime(int ms)
{
    DropTimerCommand();
    m_TimerCommand = new TimerCommand(this, &CTimerCommandAdapter::OnTimer);
    if (m_TimerProvider != nullptr)
        m_TimerProvider->AddTimer(ms, m_TimerCommand);
    m_RefreshTime = ms;
}

void CTimerCommandAdapter::DropTimerCommand()
{
    if (m_TimerProvider != nullptr)
        m_TimerProvider->RemoveTimer(m_TimerCommand, true);
    else
        delete m_TimerCommand;
    m_TimerCommand = nullptr;
}

void CTimerCommandAdapter::OnTimer()
{
    // Taking the mark in one step keeps one set by another thread meanwhile for the next tick.
    if (!m_Enabled || !m_Pending.exchange(false))
        return;
    if (m_Command.Get() != nullptr)
        m_Command->Execute();
}

} // namespace Morvane::System
