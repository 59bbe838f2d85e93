#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/System/ITimerProvider.h"

#include <algorithm>
#include <atomic>

namespace Morvane::DataModel
{

// The wiring that every timer proxy has to its source and to its timer: three listeners that record
// the source's begin-capture, end-capture and value-changed events in one-byte flags, and the periodic
// command that runs Proxy::OnTimer. The proxy decides what a tick does with the flags.
//
// Threads: the listeners run on whatever thread changes the source, the audio thread included; each is
// one relaxed store into a lock-free byte, nothing else. Everything else runs on the timer's thread (or
// when no tick can run). Building connects and registers; destruction disconnects and deletes the
// listeners, then removes and deletes the timer command. The source and the timer provider must outlive
// the link.
template <class Proxy>
class TTimerProxyLink
{
public:
    static constexpr int kDefaultRefreshTime = 50;
    // A shorter period would let a skin make its timer spin.
    static constexpr int kMinimumRefreshTime = 1;

    TTimerProxyLink(Proxy& proxy, const Core::IValueChangedEventProvider& values,
                    const Core::IConstCapture& capture, System::ITimerProvider& timerProvider)
        : m_Proxy(proxy), m_BeginCaptureEvent(capture.GetBeginCaptureEvent()),
          m_EndCaptureEvent(capture.GetEndCaptureEvent()), m_ValueChangedEvent(values.GetValueChangedEvent()),
          m_TimerProvider(timerProvider)
    {
        m_BeginCaptureListener = new Core::TCommand<TTimerProxyLink>(this, &TTimerProxyLink::OnBeginCapture);
        m_EndCaptureListener = new Core::TCommand<TTimerProxyLink>(this, &TTimerProxyLink::OnEndCapture);
        m_ValueListener = new Core::TCommand<TTimerProxyLink>(this, &TTimerProxyLink::OnValueChanged);
        m_BeginCaptureEvent.Connect(m_BeginCaptureListener);
        m_EndCaptureEvent.Connect(m_EndCaptureListener);
        m_ValueChangedEvent.Connect(m_ValueListener);
        Register(kDefaultRefreshTime);
    }

    TTimerProxyLink(const TTimerProxyLink&) = delete;
    TTimerProxyLink& operator=(const TTimerProxyLink&) = delete;

    ~TTimerProxyLink()
    {
        m_BeginCaptureEvent.Disconnect(m_BeginCaptureListener, true);
        m_EndCaptureEvent.Disconnect(m_EndCaptureListener, true);
        m_ValueChangedEvent.Disconnect(m_ValueListener, true);
        m_TimerProvider.RemoveTimer(m_TimerCommand, true);
    }

    // Replaces the timer command by a new one at the given period, also when the period stays the same.
    // The old command is deleted by the provider: nothing else holds it.
    void SetRefreshTime(int milliseconds)
    {
        m_TimerProvider.RemoveTimer(m_TimerCommand, true);
        m_TimerCommand = nullptr;
        Register(milliseconds);
    }

    int GetRefreshTime() const { return m_RefreshTime; }

    bool IsValuePending() const { return m_ValuePending.load(std::memory_order_relaxed); }
    void SetValuePending(bool pending) { m_ValuePending.store(pending, std::memory_order_relaxed); }
    bool IsPendingCaptured() const { return m_PendingCaptured.load(std::memory_order_relaxed); }
    void SetPendingCaptured(bool captured) { m_PendingCaptured.store(captured, std::memory_order_relaxed); }

    // The gestures of a writable proxy: the proxy's own state changes at once and the call goes on to the
    // source; the proxy's event fires only on a change of its state. The pending flag is left alone: the
    // source's own events set it to the same state, so the next tick finds nothing to report.
    static void BeginCapture(bool& captured, Core::ICapture& source, const Core::INotify& beginCaptureEvent)
    {
        const bool previous = captured;
        captured = true;
        source.BeginCapture();
        if (!previous)
        {
            beginCaptureEvent.Notify();
        }
    }

    static void EndCapture(bool& captured, Core::ICapture& source, const Core::INotify& endCaptureEvent)
    {
        const bool previous = captured;
        captured = false;
        source.EndCapture();
        if (previous)
        {
            endCaptureEvent.Notify();
        }
    }

private:
    static_assert(sizeof(std::atomic<bool>) == 1 && std::atomic<bool>::is_always_lock_free);

    void Register(int milliseconds)
    {
        m_RefreshTime = std::max(milliseconds, kMinimumRefreshTime);
        m_TimerCommand = new Core::TCommand<Proxy>(&m_Proxy, &Proxy::OnTimer);
        m_TimerProvider.AddTimer(m_RefreshTime, m_TimerCommand);
    }

    void OnBeginCapture() { m_PendingCaptured.store(true, std::memory_order_relaxed); }
    void OnEndCapture() { m_PendingCaptured.store(false, std::memory_order_relaxed); }
    void OnValueChanged() { m_ValuePending.store(true, std::memory_order_relaxed); }

    Proxy& m_Proxy;
    Core::IEventProvider& m_BeginCaptureEvent;
    Core::IEventProvider& m_EndCaptureEvent;
    Core::IEventProvider& m_ValueChangedEvent;
    System::ITimerProvider& m_TimerProvider;
    Core::ICommand* m_BeginCaptureListener = nullptr;
    Core::ICommand* m_EndCaptureListener = nullptr;
    Core::ICommand* m_ValueListener = nullptr;
    Core::ICommand* m_TimerCommand = nullptr;
    int m_RefreshTime = kDefaultRefreshTime;
    std::atomic<bool> m_ValuePending{false};
    std::atomic<bool> m_PendingCaptured{false};
};

} // namespace Morvane::DataModel
