#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CRecorderClock.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

namespace Morvane::DataModel::Objects
{

// The common part of the recorders: a read-only capture object of the next dimension whose value is
// the recent history of a source capture object, sampled on a timer. TSource is the source's read-only
// capture interface, THistory the swept history, TInfo the information (its X axis is the time axis).
// A subclass takes the source's information into its own, resets the history's default and adds a
// sample; its constructor sets the source, then the period, then the duration, and its destructor calls
// Disconnect. The source is not owned and must outlive the connection. Ticks and readers run on the
// timer provider's thread; no lock.
template <class T, class IConstInfo, class TInfo, class THistory, class TSource>
class TCaptureObjectRecorder : public virtual TIConstCaptureObjectWrapper<T, IConstInfo>,
                               public virtual Core::IRefreshTime
{
public:
    using Source = TSource;

    TCaptureObjectRecorder(const TCaptureObjectRecorder&) = delete;
    TCaptureObjectRecorder& operator=(const TCaptureObjectRecorder&) = delete;
    ~TCaptureObjectRecorder() override = default;

    void Disconnect() override
    {
        if (m_Source != nullptr)
        {
            m_Source->GetInfo().GetChangedEvent().DisconnectAll(&m_InfoListener);
            m_Source = nullptr;
        }
        ResetHistoryDefault();
        if (m_NotifiesOnReset)
        {
            m_ValueChangedEvent.Notify();
        }
    }

    // Restarts the history: the points count follows the period.
    void SetRefreshTime(int ms) override
    {
        m_Clock.SetPeriod(ms);
        m_History.SetPointsCount(m_Clock.GetPointsCount(GetDuration()));
    }

    int GetRefreshTime() const override { return static_cast<int>(m_Clock.GetPeriod()); }

    const TInfo& GetInfo() const override { return m_Info; }
    // Name and comment are set here.
    TInfo& GetInfo() override { return m_Info; }
    T GetValue() const override { return m_History; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return false; }

    // Detaches the previous source as Disconnect does; null is the same as Disconnect.
    void SetSource(TSource* source)
    {
        Disconnect();
        if (source == nullptr)
        {
            return;
        }
        m_Source = source;
        OnSourceInfoChanged();
        m_Source->GetInfo().GetChangedEvent().Connect(&m_InfoListener);
    }

    // Restarts the history over the duration and sets the time axis.
    void SetDuration(int ms)
    {
        const double seconds = CRecorderClock::ToSeconds(ms);
        m_History.SetDuration(seconds);
        m_History.SetPointsCount(m_Clock.GetPointsCount(seconds * 1000.0));
        m_Info.SetXInfo(CRecorderClock::CreateTimeAxisInfo(seconds));
        if (m_NotifiesOnReset)
        {
            m_ValueChangedEvent.Notify();
        }
    }

    // Truncated; a duration beyond the int range reads as the largest int.
    int GetDuration() const { return CRecorderClock::ToMilliseconds(m_History.GetDuration()); }
    void SetPaused(bool paused) { m_Clock.SetPaused(paused); }
    bool IsPaused() const { return m_Clock.IsPaused(); }

protected:
    // notifiesOnReset: value-changed also fires when Disconnect or SetDuration resets the history.
    TCaptureObjectRecorder(System::ITimerProvider* timerProvider, bool notifiesOnReset)
        : m_NotifiesOnReset(notifiesOnReset), m_TickListener(this, &TCaptureObjectRecorder::OnTimer),
          m_InfoListener(this, &TCaptureObjectRecorder::OnSourceInfoChanged),
          m_Clock(timerProvider, &m_TickListener)
    {
    }

    virtual void TakeSourceInfo(const TSource& source) = 0;
    virtual void ResetHistoryDefault() = 0;
    virtual void AddSample(double time, const TSource& source) = 0;

    THistory m_History;
    TInfo m_Info;

private:
    void OnTimer()
    {
        if (m_Source == nullptr)
        {
            return;
        }
        AddSample(m_Clock.GetSampleTime(), *m_Source);
        m_ValueChangedEvent.Notify();
    }

    void OnSourceInfoChanged() { TakeSourceInfo(*m_Source); }

    TSource* m_Source = nullptr;
    bool m_NotifiesOnReset;
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    Core::TCommand<TCaptureObjectRecorder> m_TickListener;
    Core::TCommand<TCaptureObjectRecorder> m_InfoListener;
    CRecorderClock m_Clock;
};

} // namespace Morvane::DataModel::Objects
