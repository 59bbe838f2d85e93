/*
 * Makes a parameter glide by standing in as the source of an embedded time link whose target is
 * that parameter. A new goal raises the value event, and the link follows it. Changes come back
 * through two listeners on the parameter, filtered by m_Setting and the link's stepping state so
 * that the animator's own writes do not become goals. The link's target pointer also serves as the
 * record of what is connected.
 */
#include "Morvane/DataModel/CCaptureParamAnimation.h"

#include "Morvane/DataModel/EqualityPolicies.h"

namespace Morvane::DataModel::Objects
{

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider, IParam* param)
    : m_TimeLink(timerProvider), m_ParamValueListener(this, &CCaptureParamAnimation::OnParamValueChanged),
      m_ParamInfoListener(this, &CCaptureParamAnimation::OnParamInfoChanged)
{
    m_TimeLink.SetEnabled(true);
    if (param != nullptr)
    {
        Connect(param);
    }
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    // The two listeners are members, so they must leave the parameter's events before they are
    // destroyed.
    Disconnect();
}

void CCaptureParamAnimation::Connect(IParam* param)
{
    Disconnect();
    if (param == nullptr)
    {
        return;
    }
    m_Info.CopyFromKeepingMetadata(param->GetInfo());
    // The link has no source yet, so attaching the target writes nothing.
    m_TimeLink.SetTarget(param);
    // The goal takes the parameter's value before the animator becomes the source, so connecting
    // leaves no distance to glide.
    SetValue(param->GetValue());
    m_TimeLink.SetSource(this);
    param->GetValueChangedEvent().Connect(&m_ParamValueListener);
    param->GetInfo().GetChangedEvent().Connect(&m_ParamInfoListener);
}

void CCaptureParamAnimation::Disconnect()
{
    IParam* param = m_TimeLink.GetTarget();
    if (param == nullptr)
    {
        return;
    }
    param->GetValueChangedEvent().DisconnectAll(&m_ParamValueListener);
    param->GetInfo().GetChangedEvent().DisconnectAll(&m_ParamInfoListener);
    m_TimeLink.Disconnect();
}

void CCaptureParamAnimation::SetValue(double value)
{
    // Restored rather than cleared, because a listener may call SetValue again inside the
    // notification. While the flag is set, a parameter that clamps a goal of 5 to 1 does not pull
    // the goal down to 1.
    const bool wasSetting = m_Setting;
    m_Setting = true;
    if (!ParamFloatEquals::IsEqual(m_Goal, value))
    {
        m_Goal = value;
        m_ValueChangedEvent.Notify();
    }
    m_Setting = wasSetting;
}

void CCaptureParamAnimation::BeginCapture()
{
    if (!m_Captured)
    {
        // Set before the event, so listeners already see the capture. Begins are not counted: one
        // end closes several.
        m_Captured = true;
        m_BeginCaptureEvent.Notify();
    }
}

void CCaptureParamAnimation::EndCapture()
{
    if (m_Captured)
    {
        m_Captured = false;
        m_EndCaptureEvent.Notify();
    }
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    // m_Duration keeps the configured time while the link runs with 0, ready for enabling again.
    m_TimeLink.SetDuration(enabled ? m_Duration : 0);
    m_EnableChangedEvent.Notify();
}

void CCaptureParamAnimation::SetDuration(int milliseconds)
{
    m_Duration = milliseconds;
    if (m_Enabled)
    {
        m_TimeLink.SetDuration(milliseconds);
    }
}

// Changes made by others become the goal; the glide's own steps and the animator's own sets do not.
void CCaptureParamAnimation::OnParamValueChanged()
{
    IParam* param = m_TimeLink.GetTarget();
    if (param != nullptr && !m_Setting && !m_TimeLink.IsStepping())
    {
        SetValue(param->GetValue());
    }
}

void CCaptureParamAnimation::OnParamInfoChanged()
{
    if (IParam* param = m_TimeLink.GetTarget())
    {
        m_Info.CopyFromKeepingMetadata(param->GetInfo());
    }
}

} // namespace Morvane::DataModel::Objects
