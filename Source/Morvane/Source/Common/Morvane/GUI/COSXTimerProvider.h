#pragma once

// Periodic commands on a run loop (the GUI thread's): one run-loop timer per registered command,
// scheduled in the default, modal-panel and event-tracking modes, so timers also fire inside modal
// panels and mouse tracking. Without a run loop the provider keeps registrations and schedules
// nothing until SetRunLoop. It holds one reference per timer and owns no command: only RemoveTimer
// with destroy true deletes one. GUI thread only; no lock.

#include "Morvane/Core/ICommand.h"
#include "Morvane/System/ITimerProvider.h"

#include <unordered_map>

namespace Morvane::GUI
{

class COSXTimerProvider : public virtual System::ITimerProvider
{
public:
    // The run loop is a CFRunLoopRef, or null.
    explicit COSXTimerProvider(void* runLoop = nullptr);
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;
    // Unschedules and releases every timer; deletes no command.
    ~COSXTimerProvider() override;

    // Replaces a timer already registered for the command. First fire after the period, then every
    // period; a period of 0 fires once. A null command is ignored.
    void AddTimer(int ms, Core::ICommand* command) override;
    // Deletes the command when destroy is true, whether it had a timer or not.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;

    // Moves every timer to the run loop; nothing when it is the one in use.
    void SetRunLoop(void* runLoop);
    // Unschedule and schedule again every timer, keeping the registrations.
    void DetachTimers();
    void AttachTimers();

private:
    void Schedule(void* timer);
    void Unschedule(void* timer);

    void* m_RunLoop;
    std::unordered_map<Core::ICommand*, void*> m_Timers;
};

} // namespace Morvane::GUI
