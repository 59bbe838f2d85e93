#include "Morvane/Audio/PluginHost/CBypassLinesTimer.h"

#include "Morvane/Audio/PluginHost/CBypassDelay.h"
#include "Morvane/System/ITimerProvider.h"

namespace Morvane::Audio::PluginHost
{

CBypassLinesTimer::CBypassLinesTimer(CBypassDelay& lines, System::ITimerProvider* timers)
    : m_Lines(lines), m_Timers(timers != nullptr ? timers : m_MessageLoop.Get()),
      m_Command(new Core::TCommand<CBypassLinesTimer>(this, &CBypassLinesTimer::OnTick))
{
    m_Timers->AddTimer(kPeriod, m_Command);
}

CBypassLinesTimer::~CBypassLinesTimer()
{
    // The holder keeps the message-loop thread until the timer is gone, so the thread outlives the
    // removal, which waits for a running tick.
    m_Timers->RemoveTimer(m_Command, true);
}

void CBypassLinesTimer::OnTick()
{
    m_Lines.MakeRequestedLines();
}

} // namespace Morvane::Audio::PluginHost
