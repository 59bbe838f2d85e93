#include "Morvane/System/CThreadedTimer.h"

namespace Morvane::System
{

CThreadedTimer::CThreadedTimer(IThreadInvoker* targetInvoker, bool enabled)
    : m_SyncTimer(&m_Loop, targetInvoker), m_Enabled(enabled)
{
    if (m_Enabled)
        m_Loop.Start();
}

CThreadedTimer::~CThreadedTimer()
{
    // No tick may reach an adapter that the synchronised timer frees.
    m_Loop.Stop();
}

void CThreadedTimer::AddTimer(int ms, Core::ICommand* command)
{
    m_SyncTimer.AddTimer(ms, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand* command, bool destroy)
{
    m_SyncTimer.RemoveTimer(command, destroy);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (m_Enabled)
        m_Loop.Start();
    else
        m_Loop.Stop();
    m_EnableChangedEvent.Notify();
}

} // namespace Morvane::System
