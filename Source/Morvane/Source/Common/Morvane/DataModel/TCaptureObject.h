#pragma once

#include "Morvane/Core/ILock.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <atomic>

namespace Morvane::DataModel
{

// The capture object of any value kind: the information object (Info, held by value), the value holder,
// the two capture events and the captured flag, with events of class EventProvider (CEventProvider, or
// the thread-safe System::CMTEventProvider). Value-changed fires only when the kind's equality policy
// finds a real change.
//
// SetValue goes through WriteValue, the hook that subclasses override to clamp, copy or prepare the
// value; StoreValue hands the value to the holder unchanged; GetValue goes through ReadValue.
//
// Threads: not thread-safe by itself. With a lock, SetValue, StoreValue, BeginCapture and EndCapture
// run entirely under it, the listeners they fire included (so a listener may take the lock again only
// when it is recursive); GetValue, IsCaptured and GetInfo never take it, and the captured flag is atomic
// so that IsCaptured may be read on any thread. The information object is not
// guarded: configure it before other threads see the object. A copy has no lock and no listeners.
template <class IConstInfo, class Info, class EventProvider>
class TCaptureObject : public virtual TICaptureObject<typename TCaptureKind<IConstInfo>::Value, IConstInfo>
{
public:
    using Kind = TCaptureKind<IConstInfo>;
    using Value = typename Kind::Value;
    using Holder = Core::TValue<Value, EventProvider, typename Kind::Equality>;

    // The default information object of the kind, and its default value.
    explicit TCaptureObject(Core::ILock* lock = nullptr)
        : m_Info(Kind::template CreateInfo<Info>()), m_Lock(lock)
    {
        m_Value.SetValue(Kind::GetDefault(m_Info));
    }

    TCaptureObject(const TCaptureObject& other)
        : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other),
          m_Info(other.m_Info), m_Captured(other.m_Captured.load())
    {
        m_Value.SetValue(other.GetValue());
    }

    TCaptureObject& operator=(const TCaptureObject&) = delete;
    ~TCaptureObject() override = default;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_Value.GetValueChangedEvent(); }
    Value GetValue() const override { return ReadValue(); }

    // Code that holds the concrete object also gets the writable information object.
    const Info& GetInfo() const override { return m_Info; }
    Info& GetInfo() override { return m_Info; }

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured.load(); }

    void BeginCapture() override
    {
        LockGuard guard(m_Lock);
        if (!m_Captured)
        {
            m_Captured = true;
            m_BeginCaptureEvent.Notify();
        }
    }

    void EndCapture() override
    {
        LockGuard guard(m_Lock);
        if (m_Captured)
        {
            m_Captured = false;
            m_EndCaptureEvent.Notify();
        }
    }

    void SetValue(Value value) override
    {
        LockGuard guard(m_Lock);
        WriteValue(value);
    }

    virtual Value ReadValue() const { return m_Value.GetValue(); }
    virtual void WriteValue(Value value) { m_Value.SetValue(value); }

    virtual void StoreValue(Value value)
    {
        LockGuard guard(m_Lock);
        m_Value.SetValue(value);
    }

protected:
    Holder& GetHolder() { return m_Value; }
    const Holder& GetHolder() const { return m_Value; }
    Core::ILock* GetLock() const { return m_Lock; }

    // Takes a lock that may be null for the scope of a change.
    class LockGuard
    {
    public:
        explicit LockGuard(Core::ILock* lock) : m_Lock(lock)
        {
            if (m_Lock != nullptr)
            {
                m_Lock->Lock();
            }
        }
        LockGuard(const LockGuard&) = delete;
        LockGuard& operator=(const LockGuard&) = delete;
        ~LockGuard()
        {
            if (m_Lock != nullptr)
            {
                m_Lock->Unlock();
            }
        }

    private:
        Core::ILock* m_Lock;
    };

private:
    Info m_Info;
    Holder m_Value;
    mutable EventProvider m_BeginCaptureEvent;
    mutable EventProvider m_EndCaptureEvent;
    // Written under the lock, read without it from any thread.
    std::atomic<bool> m_Captured{false};
    Core::ILock* m_Lock = nullptr;
};

} // namespace Morvane::DataModel
