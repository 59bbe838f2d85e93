/*
 * Paces refreshes by counting samples up to a period, which each rate setter recomputes from both
 * stored rates.
 */
#include "Morvane/Audio/DSP/COutputDataSync.h"

#include <cmath>

namespace Morvane::Audio::DSP
{

std::int32_t COutputDataSync::ComputePeriod(double sampleRate, double refreshRate)
{
    if (refreshRate == 0.0 || std::isnan(refreshRate))
    {
        return 0;
    }
    // 48000 Hz at a refresh rate of 30 gives 1600; 44100 at 24 gives 1837.5, stored as 1837.
    return static_cast<std::int32_t>(sampleRate / refreshRate);
}

bool COutputDataSync::IsDue()
{
    return m_SamplesCount.load(std::memory_order_relaxed) >= m_Period.load(std::memory_order_relaxed);
}

void COutputDataSync::Reset()
{
    m_SamplesCount.store(0, std::memory_order_relaxed);
}

void COutputDataSync::SetRefreshRate(double rate)
{
    m_RefreshRate = rate;
    m_Period.store(ComputePeriod(m_SampleRate, m_RefreshRate), std::memory_order_relaxed);
}

double COutputDataSync::GetRefreshRate() const
{
    return m_RefreshRate;
}

void COutputDataSync::SetSampleRate(double sampleRate)
{
    m_SampleRate = sampleRate;
    const std::int32_t period = ComputePeriod(m_SampleRate, m_RefreshRate);
    m_Period.store(period, std::memory_order_relaxed);
    // Set the refresh rate first: while it is still 0, this stores 0, and a rate set later makes
    // the first check wait a whole period.
    m_SamplesCount.store(period, std::memory_order_relaxed);
}

void COutputDataSync::AddSamples(std::int32_t count)
{
    m_SamplesCount.fetch_add(count, std::memory_order_relaxed);
}

} // namespace Morvane::Audio::DSP
