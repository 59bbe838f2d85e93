#pragma once

#include "Support/FunctionCommand.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Morvane::Tests
{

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
    CFunctionCommand m_ValueListener{[this] { OnValue(); }};
    CFunctionCommand m_BeginListener{[this] { m_Events.push_back("begin"); }};
    CFunctionCommand m_EndListener{[this] { m_Events.push_back("end"); }};
};

} // namespace Morvane::Tests
