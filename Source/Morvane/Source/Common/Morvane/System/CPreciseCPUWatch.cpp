#include "Morvane/System/CPreciseCPUWatch.h"

#include "Platform/libSystem/libSystem.h"

#include <atomic>

using namespace MvPlatform;

namespace Morvane::System
{

namespace
{

std::atomic<CPreciseCPUWatch::Clock> s_TestClock{nullptr};

} // namespace

CPreciseCPUWatch::CPreciseCPUWatch() : m_Running(false), m_Numerator(1), m_Denominator(1)
{
    mach_timebase_info_data_t timeBase{1, 1};
    if (mach_timebase_info(&timeBase) == KERN_SUCCESS && timeBase.numer != 0 && timeBase.denom != 0)
    {
        m_Numerator = timeBase.numer;
        m_Denominator = timeBase.denom;
    }
    m_Start = m_Stop = GetCurrentTicks();
}

void CPreciseCPUWatch::Start()
{
    m_Running = true;
    m_Start = GetCurrentTicks();
}

void CPreciseCPUWatch::Reset()
{
    m_Running = false;
    m_Start = m_Stop = GetCurrentTicks();
}

uint64_t CPreciseCPUWatch::GetElapsedTicks() const
{
    uint64_t end = m_Running ? GetCurrentTicks() : m_Stop;
    return end - m_Start;
}

double CPreciseCPUWatch::TicksToMilliseconds(uint64_t ticks) const
{
    return static_cast<double>(ticks) * m_Numerator / m_Denominator / 1000000.0;
}

uint64_t CPreciseCPUWatch::MillisecondsToTicks(int64_t ms) const
{
    if (ms <= 0)
        return 0;
    return static_cast<uint64_t>(ms) * 1000000u * m_Denominator / m_Numerator;
}

double CPreciseCPUWatch::GetCurrentTimeMilliseconds() const
{
    return TicksToMilliseconds(GetCurrentTicks());
}

uint64_t CPreciseCPUWatch::GetCurrentTicks()
{
    const Clock clock = s_TestClock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : mach_absolute_time();
}

void CPreciseCPUWatch::SetClockForTesting(Clock clock)
{
    s_TestClock.store(clock, std::memory_order_relaxed);
}

} // namespace Morvane::System
