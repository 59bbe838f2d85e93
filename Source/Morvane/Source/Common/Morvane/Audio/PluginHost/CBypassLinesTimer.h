#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TSingletonInstance.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMessageLoop.h"

namespace Morvane::System
{
class ITimerProvider;
}

namespace Morvane::Audio::PluginHost
{

class CBypassDelay;

// The timer that serves a hosted processor's bypass delay lines when a plug-in's latency outgrows them
// while it runs: each tick makes the longer rings a block asked for, off the audio thread, and frees the
// ones a block gave back (CBypassDelay::MakeRequestedLines). A processor without a timer of its own
// embeds one after its delay lines.
//
// Threads: constructed and destroyed on the main thread; the ticks run on the timer provider's thread.
// Once the destructor returns no tick runs, so the lines may go after it.
class CBypassLinesTimer
{
public:
    // A latency that grows is served within this many milliseconds.
    static constexpr int kPeriod = 50;

    // timers, when given, carries the ticks in place of the process-wide message-loop thread (tests tick
    // it by hand). The lines outlive the timer.
    CBypassLinesTimer(CBypassDelay& lines, System::ITimerProvider* timers);
    CBypassLinesTimer(const CBypassLinesTimer&) = delete;
    CBypassLinesTimer& operator=(const CBypassLinesTimer&) = delete;
    ~CBypassLinesTimer();

private:
    void OnTick();

    CBypassDelay& m_Lines;
    Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> m_MessageLoop;
    System::ITimerProvider* m_Timers;
    Core::TCommand<CBypassLinesTimer>* m_Command;
};

} // namespace Morvane::Audio::PluginHost
