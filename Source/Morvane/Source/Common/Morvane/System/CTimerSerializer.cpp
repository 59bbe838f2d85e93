#include "Morvane/System/CTimerSerializer.h"

#include <climits>
#include <numeric>

namespace Morvane::System
{

CTimerSerializer::CTimerSerializer(ITimerProvider* timerProvider, bool enabled)
    : m_NextEntry(m_Entries.end()), m_BasePeriod(-1), m_TimerProvider(timerProvider), m_Enabled(enabled)
{
}

CTimerSerializer::~CTimerSerializer() = default;

int CTimerSerializer::RoundPeriod(int ms)
{
    if (ms < 10)
        return 10;
    if (ms > INT_MAX - 9)
        return INT_MAX / 10 * 10;
    return (ms + 9) / 10 * 10;
}

void CTimerSerializer::Execute()
{
    m_NextEntry = m_Entries.begin();
    while (m_NextEntry != m_Entries.end())
    {
        // The cursor moves on before the command runs, so that the command may remove its own entry
        // or the next one (RemoveTimer moves the cursor past a removed entry).
        CEntry& entry = *m_NextEntry;
        ++m_NextEntry;
        entry.m_Elapsed += m_BasePeriod;
        if (entry.m_Elapsed >= entry.m_Period)
        {
            entry.m_Elapsed = 0;
            entry.m_Command->Execute();
        }
    }
}

void CTimerSerializer::AddTimer(int ms, Core::ICommand* command)
{
    if (command == nullptr)
        return;
    int period = RoundPeriod(ms);
    m_Entries.push_back(CEntry{command, 0, period});
    SetBasePeriod(m_BasePeriod < 0 ? period : std::gcd(m_BasePeriod, period));
}

void CTimerSerializer::RemoveTimer(Core::ICommand* command, bool destroy)
{
    if (command == nullptr)
        return;
    for (auto position = m_Entries.begin(); position != m_Entries.end(); ++position)
    {
        if (position->m_Command != command)
            continue;
        if (position == m_NextEntry)
            ++m_NextEntry;
        m_Entries.erase(position);
        break;
    }
    if (m_Entries.empty())
    {
        if (m_TimerProvider != nullptr)
            m_TimerProvider->RemoveTimer(this, false);
        m_BasePeriod = -1;
    }
    else
    {
        int basePeriod = 0;
        for (const CEntry& entry : m_Entries)
            basePeriod = std::gcd(basePeriod, entry.m_Period);
        SetBasePeriod(basePeriod < 10 ? 10 : basePeriod);
    }
    if (destroy)
        delete command;
}

void CTimerSerializer::SetBasePeriod(int basePeriod)
{
    if (basePeriod == m_BasePeriod)
        return;
    m_BasePeriod = basePeriod;
    if (m_Enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (m_TimerProvider != nullptr)
    {
        if (m_Enabled && m_BasePeriod > 0)
            m_TimerProvider->AddTimer(m_BasePeriod, this);
        else
            m_TimerProvider->RemoveTimer(this, false);
    }
    m_EnableChangedEvent.Notify();
}

void CTimerSerializer::ResetElapsedTimes()
{
    for (CEntry& entry : m_Entries)
        entry.m_Elapsed = 0;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* timerProvider)
{
    bool enabled = m_Enabled;
    SetEnabled(false);
    m_TimerProvider = timerProvider;
    SetEnabled(enabled);
}

} // namespace Morvane::System
