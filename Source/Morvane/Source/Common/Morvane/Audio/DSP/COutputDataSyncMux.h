#pragma once

#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/DSP/IOutputDataSync.h"

#include <algorithm>

namespace Morvane::Audio::DSP
{

// The pacing of a filter made of two filters, presented as one. It holds the two filters, not their
// pacing objects, and asks each for its current one at every call; it has no AddSamples, since each
// half's pacing object is fed by that half. Used by the stereo adapter, on the threads of the filter;
// header-only, so that only the builds that use it carry it.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    // Neither filter is owned.
    COutputDataSyncMux(IFilter* left, IFilter* right) : m_Left(left), m_Right(right) {}
    COutputDataSyncMux(const COutputDataSyncMux&) = delete;
    COutputDataSyncMux& operator=(const COutputDataSyncMux&) = delete;

    // Asks both halves, the right one even when the left is due; false when neither has pacing.
    bool IsDue() override;
    void Reset() override;
    void SetRefreshRate(double rate) override;
    // The larger of the two rates; 0 when neither half has pacing.
    double GetRefreshRate() const override;

    // This object when at least one half has pacing, else null.
    IOutputDataSync* GetOutputDataSync();

private:
    IFilter* m_Left;
    IFilter* m_Right;
};

inline bool COutputDataSyncMux::IsDue()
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

inline void COutputDataSyncMux::Reset()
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

inline void COutputDataSyncMux::SetRefreshRate(double rate)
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

inline double COutputDataSyncMux::GetRefreshRate() const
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

inline IOutputDataSync* COutputDataSyncMux::GetOutputDataSync()
{
    if (m_Left->GetOutputDataSync() == nullptr && m_Right->GetOutputDataSync() == nullptr)
    {
        return nullptr;
    }
    return this;
}

} // namespace Morvane::Audio::DSP
