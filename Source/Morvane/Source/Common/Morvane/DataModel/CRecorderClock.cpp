#include "Morvane/DataModel/CRecorderClock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Morvane::DataModel::Objects
{

CRecorderClock::CRecorderClock(System::ITimerProvider* timerProvider, Core::ICommand* onTick)
    : m_TimerProvider(timerProvider), m_OnTick(onTick)
{
    m_Watch.Start();
}

CRecorderClock::~CRecorderClock()
{
    if (m_TickCommand != nullptr && m_TimerProvider != nullptr)
    {
        m_TimerProvider->RemoveTimer(m_TickCommand, true);
        return;
    }
    delete m_TickCommand;
}

void CRecorderClock::SetPeriod(int ms)
{
    m_Period = ms < 2 ? 1.0 : ms;
    if (m_TimerProvider == nullptr)
    {
        return;
    }
    if (m_TickCommand != nullptr)
    {
        m_TimerProvider->RemoveTimer(m_TickCommand, true);
    }
    m_TickCommand = new Core::TCommand<CRecorderClock>(this, &CRecorderClock::OnTick);
    m_TimerProvider->AddTimer(std::max(ms, 1), m_TickCommand);
}

unsigned CRecorderClock::GetPointsCount(double durationMs) const
{
    const double count = std::trunc(durationMs / m_Period);
    if (!(count > 0.0))
    {
        return 0;
    }
    return count >= kMaxPointsCount ? kMaxPointsCount : static_cast<unsigned>(count);
}

double CRecorderClock::GetSampleTime() const
{
    return static_cast<float>(m_Watch.GetElapsedMilliseconds() * 0.001);
}

double CRecorderClock::ToSeconds(int ms)
{
    return static_cast<float>(std::max(ms, 1) * 0.001);
}

int CRecorderClock::ToMilliseconds(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0);
    return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

CParamInfo CRecorderClock::CreateTimeAxisInfo(double seconds)
{
    return CParamInfo(Real, -seconds, 0.0, 0.0, "time", "s", nullptr);
}

void CRecorderClock::OnTick()
{
    if (m_Running && m_OnTick != nullptr)
    {
        m_OnTick->Execute();
    }
}

} // namespace Morvane::DataModel::Objects
