#pragma once

namespace Morvane::Audio::DSP
{

// Pacing of output-value refreshes: counts processed samples and says when the output values of a
// filter are due to be copied out again, at a rate given in refreshes per second. The plug-in core
// owns one; a filter may offer its own through IFilter::GetOutputDataSync.
class IOutputDataSync
{
public:
    // A refresh of the output values is due.
    virtual bool IsDue() = 0;
    // Starts a new period.
    virtual void Reset() = 0;
    // Refreshes per second (Hz).
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() = default;
};

} // namespace Morvane::Audio::DSP
