#pragma once

#include <cstdint>

namespace Morvane::System
{

// A stopwatch on the machine's absolute (monotonic) clock, in clock ticks; the time base converts
// ticks to nanoseconds (ticks x numerator / denominator). Built not running with zero elapsed
// time. Not locked: one thread at a time uses a watch.
class CPreciseCPUWatch
{
public:
    CPreciseCPUWatch();
    virtual ~CPreciseCPUWatch() = default;

    // Runs from now.
    void Start();
    // Stops with zero elapsed time until the next Start.
    void Reset();
    bool IsRunning() const { return m_Running; }
    uint64_t GetElapsedTicks() const;
    double GetElapsedMilliseconds() const { return TicksToMilliseconds(GetElapsedTicks()); }

    double TicksToMilliseconds(uint64_t ticks) const;
    // Truncated to whole ticks; a negative count gives 0.
    uint64_t MillisecondsToTicks(int64_t ms) const;
    // The clock reading, in milliseconds.
    double GetCurrentTimeMilliseconds() const;

    static uint64_t GetCurrentTicks();

    // A clock function that replaces the machine's clock for every watch until it is set back to null,
    // so that tests of timed behaviour can set the time themselves.
    using Clock = uint64_t (*)();
    static void SetClockForTesting(Clock clock);

private:
    uint64_t m_Start;
    uint64_t m_Stop;
    bool m_Running;
    uint32_t m_Numerator;
    uint32_t m_Denominator;
};

} // namespace Morvane::System
