#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CCaptureParamTimeLink.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

namespace Morvane::DataModel::Objects
{

// A parameter value in front of another, writable parameter that makes it glide: every value set here
// becomes the goal, and an embedded time link moves the connected parameter linearly to it over the
// duration (250 ms unless set), one step per timer tick. It mirrors the connected parameter's
// information and takes the parameter's own changes (host, preset, another widget) as its goal without
// a glide. Disabled, it sets the parameter at once. Skins declare animators as model objects.
//
// Threads: everything, the timer included, runs on the skin model's thread. The connected parameter is
// not owned and must outlive the connection.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<double, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<double, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    using IParam = TICaptureObject<double, IConstParamInfo>;

    static constexpr int kDefaultDuration = 250;

    // The timer provider drives the glides; with a parameter the animator connects to it at once.
    explicit CCaptureParamAnimation(System::ITimerProvider* timerProvider, IParam* param = nullptr);
    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
    ~CCaptureParamAnimation() override;

    // Takes the parameter's information (keeping its own metadata) and its value as the goal; null only
    // disconnects.
    void Connect(IParam* param) override;
    void Disconnect() override;
    IParam* GetParam() const { return m_TimeLink.GetTarget(); }

    const IConstParamInfo& GetInfo() const override { return m_Info; }
    // The animator's own information object, for its metadata.
    CParamInfo& GetInfo() override { return m_Info; }

    // The goal.
    double GetValue() const override { return m_Goal; }
    // No clamping here: the connected parameter clamps what the glide writes.
    void SetValue(double value) override;

    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured; }

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }

    // Stored, and given to the glide while the animator is enabled.
    void SetDuration(int milliseconds);
    int GetDuration() const { return m_Duration; }

    void SetRefreshTime(int milliseconds) override { m_TimeLink.SetRefreshTime(milliseconds); }
    int GetRefreshTime() const override { return m_TimeLink.GetRefreshTime(); }
    void Pause(bool paused) override { m_TimeLink.Pause(paused); }

private:
    void OnParamValueChanged();
    void OnParamInfoChanged();

    CParamInfo m_Info;
    double m_Goal = 0.0;
    bool m_Captured = false;
    bool m_Enabled = true;
    int m_Duration = kDefaultDuration;
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    mutable Core::CEventProvider m_EnableChangedEvent;
    CCaptureParamTimeLink m_TimeLink;
    Core::TCommand<CCaptureParamAnimation> m_ParamValueListener;
    Core::TCommand<CCaptureParamAnimation> m_ParamInfoListener;
    bool m_Setting = false;
};

} // namespace Morvane::DataModel::Objects
