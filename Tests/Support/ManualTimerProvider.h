#pragma once

#include "Morvane/System/ITimerProvider.h"

#include <algorithm>
#include <vector>

namespace Morvane::Tests
{

// A timer provider driven by hand: the test decides when each registered command ticks. It
// records every registration so that tests can read periods and call counts. Registered commands
// are not owned; RemoveTimer with destroy true deletes the command, registered or not.
class CManualTimerProvider : public Morvane::System::ITimerProvider
{
public:
    struct Registration
    {
        Morvane::Core::ICommand* m_Command;
        int m_Period;
    };

    void AddTimer(int ms, Morvane::Core::ICommand* command) override
    {
        ++m_AddCount;
        for (Registration& registration : m_Timers)
        {
            if (registration.m_Command == command)
            {
                registration.m_Period = ms;
                return;
            }
        }
        m_Timers.push_back(Registration{command, ms});
    }

    void RemoveTimer(Morvane::Core::ICommand* command, bool destroy) override
    {
        ++m_RemoveCount;
        m_Timers.erase(std::remove_if(m_Timers.begin(), m_Timers.end(),
                                      [command](const Registration& r) { return r.m_Command == command; }),
                       m_Timers.end());
        if (destroy)
            delete command;
    }

    // Ticks one registered command; false when it is not registered.
    bool Tick(Morvane::Core::ICommand* command)
    {
        if (!IsRegistered(command))
            return false;
        command->Execute();
        return true;
    }

    // Ticks every command registered when it starts, in registration order, skipping those removed
    // meanwhile.
    void TickAll()
    {
        std::vector<Registration> timers = m_Timers;
        for (const Registration& registration : timers)
            Tick(registration.m_Command);
    }

    bool IsRegistered(Morvane::Core::ICommand* command) const { return GetPeriod(command) >= 0; }

    // -1 when the command is not registered.
    int GetPeriod(Morvane::Core::ICommand* command) const
    {
        for (const Registration& registration : m_Timers)
        {
            if (registration.m_Command == command)
                return registration.m_Period;
        }
        return -1;
    }

    const std::vector<Registration>& GetTimers() const { return m_Timers; }
    int GetAddCount() const { return m_AddCount; }
    int GetRemoveCount() const { return m_RemoveCount; }

private:
    std::vector<Registration> m_Timers;
    int m_AddCount = 0;
    int m_RemoveCount = 0;
};

} // namespace Morvane::Tests
