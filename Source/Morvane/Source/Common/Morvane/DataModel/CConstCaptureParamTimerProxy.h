#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/DataModel/TTimerProxyLink.h"
#include "Morvane/System/CCriticalSection.h"

namespace Morvane::DataModel::Objects
{

// A parameter seen from another thread: the source's events only set flags, and a periodic timer of the
// observers' timer provider delivers begin-capture, value-changed and end-capture as the proxy's own
// events, at most once per period however often the source changed. The skin exposure wraps every
// parameter it publishes to a skin model in one.
//
// Threads: the source fires on any thread (the audio thread included); the listeners only store flags.
// Ticks, GetValue, the event getters, SetPaused, SetPolling, SetRefreshTime and destruction belong to the
// timer's thread. Update and EnableUpdate take the proxy's recursive lock, and the update step runs under
// it with its events, so once EnableUpdate(false) has returned no step is delivering events. Destruction
// takes no lock: it runs on the timer's thread or when no tick can run, while the source is alive.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<double, IConstParamInfo>>
{
public:
    using ISource = TIConstCaptureObject<double, IConstParamInfo>;

    // Copies the source's value and capture state, connects to its events and ticks every 50 ms.
    // A source captured now is reported captured without a begin-capture event.
    CConstCaptureParamTimerProxy(ISource* source, System::ITimerProvider* timerProvider);
    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;
    ~CConstCaptureParamTimerProxy() override;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    // The proxy's copy; never calls the source.
    double GetValue() const override { return m_Value; }
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured; }

    // At least 1 ms; the stored and reported period is the one given to the timer provider.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    void Update() override;
    void EnableUpdate(bool enable) override;

    // The timer's command: the update step, unless the proxy is paused.
    virtual void OnTimer();

    // The getter and setter of the "paused" switch published beside the proxy.
    void SetPaused(bool paused) { m_Active = !paused; }
    bool IsPaused() const { return !m_Active; }

    // With polling the source is read at every step and value-changed fires only on a difference, so a
    // source that changes without its event is still followed.
    void SetPolling(bool polling) { m_Polling = polling; }

protected:
    // The writable proxy's operations, on the writable side of the same source.
    void WriteThrough(Core::TIValue<double>& source, double value);
    void BeginCaptureOf(Core::ICapture& source);
    void EndCaptureOf(Core::ICapture& source);

private:
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    bool m_Captured = false;
    double m_Value;
    ISource* m_Source;
    bool m_Active = true;
    System::CCriticalSection m_Lock;
    bool m_UpdateEnabled = true;
    bool m_Polling = false;
    // Last, so that it disconnects and removes the timer before the lock and the events go.
    TTimerProxyLink<CConstCaptureParamTimerProxy> m_Link;
};

// The writable parameter proxy: writes and gestures go straight to the source on the caller's (the
// timer's) thread, and the proxy fires its own events at once. It is the door through which skins,
// model files and their scripts write the plug-in's parameters, so it lets only numbers of the
// parameter's range through: a NaN or an infinity is refused, and the source keeps its value; a value
// outside the range is clamped into it, as the framework's own parameters clamp what is set.
class CCaptureParamTimerProxy
    : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<double, IConstParamInfo>,
                                               TICaptureObject<double, IConstParamInfo>>,
      public CConstCaptureParamTimerProxy
{
public:
    using IWritableSource = TICaptureObject<double, IConstParamInfo>;

    CCaptureParamTimerProxy(IWritableSource* source, System::ITimerProvider* timerProvider);
    ~CCaptureParamTimerProxy() override = default;

    void BeginCapture() override;
    void EndCapture() override;
    // Without the lock. Fires value-changed on the writer's thread when the value the source then holds
    // differs from the previous copy, or when a change of the source was pending. A value that is not
    // finite is ignored: nothing is written and nothing fires. Others are clamped into the range the
    // source's information gives now (CCaptureParam::ClampToRange).
    void SetValue(double value) override;

private:
    IWritableSource* m_WritableSource;
};

} // namespace Morvane::DataModel::Objects
