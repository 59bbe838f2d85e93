#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObjectFactory.h"
#include "Support/FunctionCommand.h"

#include <string>
#include <type_traits>
#include <vector>

// Doubles for the proxy and value-wrapper tests: a capture-object factory that counts its copies, and a
// recorder of the begin-capture, value-changed and end-capture events of any capture object.

namespace ProxyTest
{

// A capture-object factory of any object kind: fires value-changed on every set, counts CreateValue.
// An object kind holds no value until the first set.
template <class IConstInfo, class Info>
class TCountingFactory : public virtual Morvane::DataModel::TICaptureObjectFactory<
                             typename Morvane::DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo>,
                         public Morvane::Core::CCapture
{
public:
    using Value = typename Morvane::DataModel::TCaptureKind<IConstInfo>::Value;
    using Values =
        Morvane::Core::TValueFactory<Value, Morvane::Core::CEventProvider,
                                     typename Morvane::DataModel::TCaptureKind<IConstInfo>::Equality>;
    using Created = typename Values::Created;

    Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

    Created CreateValue() const override
    {
        ++m_Creates;
        if constexpr (std::is_reference_v<Value>)
        {
            if (!m_Values.GetHolder().IsHeld())
                return nullptr;
        }
        return m_Values.CreateValue();
    }

    const IConstInfo& GetInfo() const override { return m_Info; }
    const IConstInfo& GetInfo() override { return m_Info; }

    void SetValue(Value value) override
    {
        m_Values.SetValue(value);
        m_ValueChangedEvent.Notify();
    }

    Info m_Info;
    mutable int m_Creates = 0;

private:
    Values m_Values;
    mutable Morvane::Core::CEventProvider m_ValueChangedEvent;
};

// Records the events of a capture object as "begin", "value" and "end", in firing order.
class CEventRecorder
{
public:
    template <class Capture>
    explicit CEventRecorder(const Capture& capture)
        : m_Begin(capture.GetBeginCaptureEvent()), m_End(capture.GetEndCaptureEvent()),
          m_Value(capture.GetValueChangedEvent())
    {
        m_Begin.Connect(&m_BeginListener);
        m_End.Connect(&m_EndListener);
        m_Value.Connect(&m_ValueListener);
    }

    CEventRecorder(const CEventRecorder&) = delete;
    CEventRecorder& operator=(const CEventRecorder&) = delete;

    ~CEventRecorder()
    {
        m_Begin.DisconnectAll(&m_BeginListener);
        m_End.DisconnectAll(&m_EndListener);
        m_Value.DisconnectAll(&m_ValueListener);
    }

    // The events since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

    int Count(const std::string& event) const
    {
        int count = 0;
        for (const std::string& recorded : m_Events)
            count += recorded == event ? 1 : 0;
        return count;
    }

private:
    Morvane::Core::IEventProvider& m_Begin;
    Morvane::Core::IEventProvider& m_End;
    Morvane::Core::IEventProvider& m_Value;
    std::vector<std::string> m_Events;
    Morvane::Tests::CFunctionCommand m_BeginListener{[this] { m_Events.push_back("begin"); }};
    Morvane::Tests::CFunctionCommand m_EndListener{[this] { m_Events.push_back("end"); }};
    Morvane::Tests::CFunctionCommand m_ValueListener{[this] { m_Events.push_back("value"); }};
};

} // namespace ProxyTest
