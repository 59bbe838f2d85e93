#pragma once

#include "Morvane/System/CPreciseCPUWatch.h"

#include <cstdint>

namespace Morvane::Tests
{

// Replaces the stopwatch clock while it lives, so that tests of timed behaviour set the time by hand.
// The stand-in clock counts nanoseconds.
class CTestClock
{
public:
    CTestClock() { Morvane::System::CPreciseCPUWatch::SetClockForTesting(&Now); }
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;
    ~CTestClock() { Morvane::System::CPreciseCPUWatch::SetClockForTesting(nullptr); }

    void Advance(int milliseconds) { s_Now += static_cast<std::uint64_t>(milliseconds) * 1000000u; }

private:
    static std::uint64_t Now() { return s_Now; }
    static inline std::uint64_t s_Now = 1000000000u;
};

} // namespace Morvane::Tests
