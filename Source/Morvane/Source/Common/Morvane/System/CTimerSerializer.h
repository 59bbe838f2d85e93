#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/System/ITimerProvider.h"

#include <list>

namespace Morvane::System
{

// Runs many timers off one timer of an underlying provider, registered at the greatest common
// divisor of their periods (rounded up to multiples of 10 ms). Elapsed time is counted in base
// periods, one per underlying tick. Registered on the provider exactly while enabled with at least
// one entry; it re-registers itself, also from inside its own tick, when the base changes.
// A single-thread object, used on the provider's thread. Its destructor leaves its registration
// alone: disable it before destroying it while the provider lives.
class CTimerSerializer : public virtual Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Core::IEnable
{
public:
    CTimerSerializer(ITimerProvider* timerProvider, bool enabled);
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    // The tick.
    void Execute() override;
    ~CTimerSerializer() override;
    // No duplicate check: a command added twice has two entries.
    void AddTimer(int ms, Core::ICommand* command) override;
    // Removes the first entry of the command; deletes it when destroy is true, found or not.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }

    void ResetElapsedTimes();
    // Moves the registration to another provider, keeping the enabled state.
    void SetTimerProvider(ITimerProvider* timerProvider);
    // -1 while there is no entry.
    int GetBasePeriod() const { return m_BasePeriod; }

    // The period an entry of ms milliseconds runs at.
    static int RoundPeriod(int ms);

private:
    struct CEntry
    {
        Core::ICommand* m_Command;
        int m_Elapsed;
        int m_Period;
    };

    void SetBasePeriod(int basePeriod);

    std::list<CEntry> m_Entries;
    std::list<CEntry>::iterator m_NextEntry;
    int m_BasePeriod;
    ITimerProvider* m_TimerProvider;
    bool m_Enabled;
    mutable Core::CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::System
