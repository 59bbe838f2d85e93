#pragma once

#include "Morvane/System/CPreciseCPUWatch.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Tests
{

// Replaces the stopwatch clock while it lives, so that tests of timed behaviour set the time by hand.
// The stand-in clock counts nanoseconds and starts at the same time in every test, whatever ran before.
// One clock at a time; Advance and GetMilliseconds may be called from any thread (a message loop's
// timers read it on the loop thread).
class CTestClock
{
public:
    CTestClock()
    {
        s_Now = kStart;
        Morvane::System::CPreciseCPUWatch::SetClockForTesting(&Now);
    }
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;
    ~CTestClock() { Morvane::System::CPreciseCPUWatch::SetClockForTesting(nullptr); }

    void Advance(int milliseconds) { s_Now += static_cast<std::uint64_t>(milliseconds) * 1000000u; }
    // The time now, in milliseconds since the clock was made.
    double GetMilliseconds() const { return static_cast<double>(s_Now - kStart) / 1000000.0; }

private:
    static constexpr std::uint64_t kStart = 1000000000u;
    static std::uint64_t Now() { return s_Now; }
    static inline std::atomic<std::uint64_t> s_Now{kStart};
};

} // namespace Morvane::Tests
