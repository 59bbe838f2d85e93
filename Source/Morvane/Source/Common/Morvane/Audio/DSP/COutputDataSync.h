#pragma once

#include "Morvane/Audio/DSP/IOutputDataSync.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Audio::DSP
{

// The plain pacing object: a refresh is due once a period of samples (sample rate / refresh rate) has
// been counted since the last Reset. The plug-in core owns one.
//
// Threads: the host's audio thread calls AddSamples, IsDue and Reset after each block, the instance's
// message-loop thread does the same from the idle refresh timer, and initialisation calls
// SetSampleRate and SetRefreshRate. The counter and the period are relaxed atomics so that these
// calls never race; the two rates change only at initialisation. No lock is taken.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    COutputDataSync() = default;
    COutputDataSync(const COutputDataSync&) = delete;
    COutputDataSync& operator=(const COutputDataSync&) = delete;

    // True when the counter has reached the period (so always, for a period of 0).
    bool IsDue() override;
    // Clears the counter: samples counted beyond the period are dropped, not carried over.
    void Reset() override;
    // Recomputes the period; the counter is left alone.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

    // Recomputes the period and sets the counter to it, so that the first check after an
    // initialisation is due.
    void SetSampleRate(double sampleRate);
    // Adds the count to the counter, with no limit.
    void AddSamples(std::int32_t count);

    // Samples per refresh: the sample rate divided by the refresh rate, truncated toward zero; 0 for a
    // refresh rate of 0 or NaN.
    static std::int32_t ComputePeriod(double sampleRate, double refreshRate);

    std::int32_t GetPeriod() const { return m_Period.load(std::memory_order_relaxed); }
    std::int32_t GetSamplesCount() const { return m_SamplesCount.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> m_SamplesCount{0};
    std::atomic<std::int32_t> m_Period{0};
    double m_RefreshRate = 0.0;
    double m_SampleRate = 0.0;
};

} // namespace Morvane::Audio::DSP
