#pragma once

#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/System/CPreciseCPUWatch.h"

#include "Support/FunctionCommand.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Fixtures for the link tests: parameters with a range, a recorder of everything a value goes through,
// and a clock that the tests of timed links set by hand.

namespace LinkTest
{

using Morvane::DataModel::Objects::CCaptureParam;

// Sets the range first, so that the value is clamped into the new range.
inline void Configure(CCaptureParam& param, double min, double max, double value)
{
    param.GetInfo().SetMin(min);
    param.GetInfo().SetMax(max);
    param.SetValue(value);
}

// Records, in one sequence, every value change ("=<value>"), begin ("begin") and end ("end") of a
// capture object, and keeps the values apart as numbers. Construct it before the links under test, so
// that it runs first in every notification.
template <class Object>
class TRecorder
{
public:
    explicit TRecorder(Object& object) : m_Object(object)
    {
        m_Object.GetValueChangedEvent().Connect(&m_ValueListener);
        m_Object.GetBeginCaptureEvent().Connect(&m_BeginListener);
        m_Object.GetEndCaptureEvent().Connect(&m_EndListener);
    }
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;
    ~TRecorder()
    {
        m_Object.GetValueChangedEvent().DisconnectAll(&m_ValueListener);
        m_Object.GetBeginCaptureEvent().DisconnectAll(&m_BeginListener);
        m_Object.GetEndCaptureEvent().DisconnectAll(&m_EndListener);
    }

    void Clear()
    {
        m_Events.clear();
        m_Values.clear();
    }
    int CountOf(const std::string& event) const
    {
        int count = 0;
        for (const std::string& recorded : m_Events)
            count += recorded == event ? 1 : 0;
        return count;
    }

    std::vector<std::string> m_Events;
    std::vector<double> m_Values;

private:
    void OnValue()
    {
        if constexpr (std::is_same_v<decltype(m_Object.GetValue()), double>)
        {
            m_Values.push_back(m_Object.GetValue());
            m_Events.push_back("=" + std::to_string(m_Object.GetValue()));
        }
        else
        {
            m_Events.push_back("=");
        }
    }

    Object& m_Object;
    Morvane::Tests::CFunctionCommand m_ValueListener{[this] { OnValue(); }};
    Morvane::Tests::CFunctionCommand m_BeginListener{[this] { m_Events.push_back("begin"); }};
    Morvane::Tests::CFunctionCommand m_EndListener{[this] { m_Events.push_back("end"); }};
};

using CParamRecorder = TRecorder<CCaptureParam>;

// Replaces the stopwatch clock while it lives. The stand-in clock counts nanoseconds.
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

} // namespace LinkTest
