#include "Morvane/Audio/DSP/COutputDataSync.h"

#include "Morvane/Audio/DSP/IFilter.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Audio::DSP
{

std::int32_t COutputDataSync::ComputePeriod(double sampleRate, double refreshRate)
{
    if (refreshRate == 0.0 || std::isnan(refreshRate))
    {
        return 0;
    }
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
    m_SamplesCount.store(period, std::memory_order_relaxed);
}

void COutputDataSync::AddSamples(std::int32_t count)
{
    m_SamplesCount.fetch_add(count, std::memory_order_relaxed);
}

bool COutputDataSyncMux::IsDue()
{
    bool due = false;
    if (IOutputDataSync* left = m_Left->GetOutputDataSync())
    {
        due = left->IsDue();
    }
    // The right half is asked even when the left one is due.
    if (IOutputDataSync* right = m_Right->GetOutputDataSync())
    {
        due = right->IsDue() || due;
    }
    return due;
}

void COutputDataSyncMux::Reset()
{
    if (IOutputDataSync* left = m_Left->GetOutputDataSync())
    {
        left->Reset();
    }
    if (IOutputDataSync* right = m_Right->GetOutputDataSync())
    {
        right->Reset();
    }
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    if (IOutputDataSync* left = m_Left->GetOutputDataSync())
    {
        left->SetRefreshRate(rate);
    }
    if (IOutputDataSync* right = m_Right->GetOutputDataSync())
    {
        right->SetRefreshRate(rate);
    }
}

double COutputDataSyncMux::GetRefreshRate() const
{
    double rate = 0.0;
    if (const IOutputDataSync* left = m_Left->GetOutputDataSync())
    {
        rate = std::max(rate, left->GetRefreshRate());
    }
    if (const IOutputDataSync* right = m_Right->GetOutputDataSync())
    {
        rate = std::max(rate, right->GetRefreshRate());
    }
    return rate;
}

IOutputDataSync* COutputDataSyncMux::GetOutputDataSync()
{
    if (m_Left->GetOutputDataSync() == nullptr && m_Right->GetOutputDataSync() == nullptr)
    {
        return nullptr;
    }
    return this;
}

} // namespace Morvane::Audio::DSP
