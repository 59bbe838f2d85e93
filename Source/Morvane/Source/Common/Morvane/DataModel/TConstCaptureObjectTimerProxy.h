#pragma once

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObjectFactory.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/DataModel/TTimerProxyLink.h"
#include "Morvane/System/CCriticalSection.h"

#include <type_traits>

namespace Morvane::DataModel
{

// A string, curve, surface or custom property held in a capture-object factory on another thread, seen
// as a capture object on the timer's thread. The source's events only set flags; a periodic timer
// delivers them as the proxy's own events, at most once per period. Values are objects, so they are not
// copied at every tick: a cache holds the copy that the factory's CreateValue returned, emptied when a
// change arrives and filled again when the value is next read. The reference GetValue hands out is valid
// until the next emptying step, the next write or destruction.
//
// Threads: listeners on any thread store single flags without a lock. Ticks, GetValue, writes, gestures,
// SetPaused, SetRefreshTime and destruction belong to the timer's thread; GetValue reads the source on it
// when the cache is empty. Update and EnableUpdate take the proxy's recursive lock. The capture part of
// a tick runs outside the lock and ignores the update switch. Destruction takes no lock and must run
// while the source is alive and no tick can run.
template <class T, class IConstInfo>
class TConstCaptureObjectTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<T, IConstInfo>>
{
public:
    using ISource = TIConstCaptureObjectFactory<T, IConstInfo>;
    using Kind = TCaptureKind<IConstInfo>;
    using Cache = Core::TValue<T, Core::CEventProvider, typename Kind::Equality>;

    // Connects to the source's events and ticks every 50 ms; the cache starts empty. A source captured
    // now is reported captured without a begin-capture event.
    TConstCaptureObjectTimerProxy(ISource* source, System::ITimerProvider* timerProvider)
        : m_Source(source), m_Link(*this, *source, *source, *timerProvider)
    {
        m_Captured = source->IsCaptured();
        m_Link.SetPendingCaptured(m_Captured);
    }

    TConstCaptureObjectTimerProxy(const TConstCaptureObjectTimerProxy&) = delete;
    TConstCaptureObjectTimerProxy& operator=(const TConstCaptureObjectTimerProxy&) = delete;
    ~TConstCaptureObjectTimerProxy() override = default;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

    // The cached copy; when the cache is empty, a new copy from the source, kept without copying again.
    // A null text leaves the cache empty, so it is asked for again at every read. A factory that holds no
    // object reads as its information's default, also uncached.
    T GetValue() const override
    {
        if (!m_Cache.IsHeld())
        {
            auto* created = m_Source->CreateValue();
            if (created == nullptr)
            {
                if constexpr (std::is_reference_v<T>)
                {
                    return Kind::GetDefault(GetInfo());
                }
                else
                {
                    return nullptr;
                }
            }
            m_Cache.Attach(created, true);
        }
        return m_Cache.GetValue();
    }

    const IConstInfo& GetInfo() const override { return static_cast<const ISource&>(*m_Source).GetInfo(); }
    const IConstInfo& GetInfo() override { return m_Source->GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

    // At least 1 ms; the stored and reported period is the one given to the timer provider.
    void SetRefreshTime(int milliseconds) override { m_Link.SetRefreshTime(milliseconds); }
    int GetRefreshTime() const override { return m_Link.GetRefreshTime(); }

    bool IsCaptured() const override { return m_Captured; }

    // The value part only: a recorded change, however many changes it stands for, empties the cache and
    // fires value-changed once, without comparing.
    void Update() override
    {
        Core::CAutoLock lock(m_Lock);
        if (m_UpdateEnabled && m_Link.IsValuePending())
        {
            m_Link.SetValuePending(false);
            // Emptied before the event, so that a listener reading the value gets the current one.
            m_Cache.Clear();
            m_ValueChangedEvent.Notify();
        }
    }

    void EnableUpdate(bool enable) override
    {
        Core::CAutoLock lock(m_Lock);
        m_UpdateEnabled = enable;
    }

    // The timer's command: the capture changes, whatever the update switch says, around the value part.
    virtual void OnTimer()
    {
        if (!m_Active)
        {
            return;
        }
        const bool previous = m_Captured;
        m_Captured = m_Link.IsPendingCaptured();
        if (m_Captured && !previous)
        {
            m_BeginCaptureEvent.Notify();
        }
        Update();
        if (!m_Captured && previous)
        {
            m_EndCaptureEvent.Notify();
        }
    }

    // The getter and setter of the "paused" switch published beside the proxy.
    void SetPaused(bool paused) { m_Active = !paused; }
    bool IsPaused() const { return !m_Active; }

protected:
    // The writable proxy's operations, on the writable side of the same source.
    void WriteThrough(Core::TIValueFactory<T>& source, T value)
    {
        source.SetValue(value);
        // The value as the source stored it, owned by the cache.
        m_Cache.Clear();
        auto* created = m_Source->CreateValue();
        if (created != nullptr)
        {
            m_Cache.Attach(created, true);
        }
        m_Link.SetValuePending(false);
        m_ValueChangedEvent.Notify();
    }

    void BeginCaptureOf(Core::ICapture& source)
    {
        Link::BeginCapture(m_Captured, source, m_BeginCaptureEvent);
    }

    void EndCaptureOf(Core::ICapture& source) { Link::EndCapture(m_Captured, source, m_EndCaptureEvent); }

private:
    using Link = TTimerProxyLink<TConstCaptureObjectTimerProxy>;

    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    bool m_Captured = false;
    mutable Cache m_Cache;
    ISource* m_Source;
    bool m_Active = true;
    System::CCriticalSection m_Lock;
    bool m_UpdateEnabled = true;
    // Last, so that it disconnects and removes the timer before the cache, the lock and the events go.
    Link m_Link;
};

// The writable object proxy: writes and gestures go straight to the factory on the caller's (the
// timer's) thread. A write always fires value-changed, even when the value did not change, and leaves
// in the cache the value as the factory stored it.
template <class T, class IConstInfo>
class TCaptureObjectTimerProxy : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<T, IConstInfo>,
                                                                          TICaptureObject<T, IConstInfo>>,
                                 public TConstCaptureObjectTimerProxy<T, IConstInfo>
{
public:
    using IWritableSource = TICaptureObjectFactory<T, IConstInfo>;

    TCaptureObjectTimerProxy(IWritableSource* source, System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy<T, IConstInfo>(source, timerProvider), m_WritableSource(source)
    {
    }

    ~TCaptureObjectTimerProxy() override = default;

    void BeginCapture() override { this->BeginCaptureOf(*m_WritableSource); }
    void EndCapture() override { this->EndCaptureOf(*m_WritableSource); }
    void SetValue(T value) override { this->WriteThrough(*m_WritableSource, value); }

private:
    IWritableSource* m_WritableSource;
};

} // namespace Morvane::DataModel
