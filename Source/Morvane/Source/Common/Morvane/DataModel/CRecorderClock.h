#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/System/CPreciseCPUWatch.h"
#include "Morvane/System/ITimerProvider.h"

namespace Morvane::DataModel::Objects
{

// The timing shared by the recorders: the sampling period and its tick on the timer provider, the
// running switch, and the stopwatch that gives every sample its time. The stopwatch starts with the
// clock and never stops, so a pause leaves a gap in the history. Runs on the timer provider's thread.
class CRecorderClock
{
public:
    // The longest history kept, in points.
    static constexpr unsigned kMaxPointsCount = 1u << 20;

    // Runs onTick (not owned) on every tick once SetPeriod has registered it.
    CRecorderClock(System::ITimerProvider* timerProvider, Core::ICommand* onTick);
    CRecorderClock(const CRecorderClock&) = delete;
    CRecorderClock& operator=(const CRecorderClock&) = delete;
    // Removes and deletes the tick.
    ~CRecorderClock();

    // The period is ms, or 1 below 2; the provider gets at least 1 ms, since a period of 0 would
    // make its timer spin. Replaces the previous tick.
    void SetPeriod(int ms);
    double GetPeriod() const { return m_Period; }

    // The number of points that cover the duration at the period: truncated, at most kMaxPointsCount.
    unsigned GetPointsCount(double durationMs) const;

    // The seconds since the clock started, rounded to single precision.
    double GetSampleTime() const;

    void SetPaused(bool paused) { m_Running = !paused; }
    bool IsPaused() const { return !m_Running; }

    // A duration in seconds from milliseconds, through single precision; below 1 ms counts as 1 ms.
    static double ToSeconds(int ms);
    // Whole milliseconds of a duration, truncated; at most the largest int.
    static int ToMilliseconds(double seconds);
    // The time axis of a history of that many seconds: "time" in "s", from -seconds to 0.
    static CParamInfo CreateTimeAxisInfo(double seconds);

private:
    void OnTick();

    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_OnTick;
    Core::TCommand<CRecorderClock>* m_TickCommand = nullptr;
    double m_Period = 1.0;
    bool m_Running = true;
    System::CPreciseCPUWatch m_Watch;
};

} // namespace Morvane::DataModel::Objects
