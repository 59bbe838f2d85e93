#include "Morvane/DataModel/CConstCaptureParamTimerProxy.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/DataModel/CCaptureParam.h"

#include <cmath>

namespace Morvane::DataModel::Objects
{

namespace
{

// Exact, except that two NaNs are the same value: a source stuck at NaN must not fire at every poll.
bool Differs(double a, double b)
{
    return a != b && !(std::isnan(a) && std::isnan(b));
}

} // namespace

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(ISource* source,
                                                           System::ITimerProvider* timerProvider)
    : m_Value(source->GetValue()), m_Source(source), m_Link(*this, *source, *source, *timerProvider)
{
    m_Captured = source->IsCaptured();
    m_Link.SetPendingCaptured(m_Captured);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy() = default;

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() const
{
    return static_cast<const ISource&>(*m_Source).GetInfo();
}

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo()
{
    return m_Source->GetInfo();
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
    m_Link.SetRefreshTime(milliseconds);
}

int CConstCaptureParamTimerProxy::GetRefreshTime() const
{
    return m_Link.GetRefreshTime();
}

void CConstCaptureParamTimerProxy::Update()
{
    Core::CAutoLock lock(m_Lock);
    if (!m_UpdateEnabled)
    {
        return;
    }
    const bool previous = m_Captured;
    m_Captured = m_Link.IsPendingCaptured();
    // Begin before the value and end after it, so that a gesture's last value arrives inside it.
    if (m_Captured && !previous)
    {
        m_BeginCaptureEvent.Notify();
    }
    if (m_Link.IsValuePending() || m_Polling)
    {
        // Cleared before reading: a change whose event comes after the read is seen at the next step.
        m_Link.SetValuePending(false);
        const double value = m_Source->GetValue();
        const bool changed = Differs(value, m_Value);
        // Stored before the event, so that listeners read the new value.
        m_Value = value;
        if (changed || !m_Polling)
        {
            m_ValueChangedEvent.Notify();
        }
    }
    if (!m_Captured && previous)
    {
        m_EndCaptureEvent.Notify();
    }
}

void CConstCaptureParamTimerProxy::EnableUpdate(bool enable)
{
    Core::CAutoLock lock(m_Lock);
    m_UpdateEnabled = enable;
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (m_Active)
    {
        Update();
    }
}

void CConstCaptureParamTimerProxy::WriteThrough(Core::TIValue<double>& source, double value)
{
    const double previous = m_Value;
    const bool pendingBefore = m_Link.IsValuePending();
    m_Value = value;
    // A source that fires its value-changed event meanwhile only sets the pending flag.
    source.SetValue(value);
    m_Link.SetValuePending(false);
    // The source may have clamped the value: report what it holds, not what was written.
    m_Value = m_Source->GetValue();
    if (Differs(m_Value, previous) || pendingBefore)
    {
        m_ValueChangedEvent.Notify();
    }
}

void CConstCaptureParamTimerProxy::BeginCaptureOf(Core::ICapture& source)
{
    TTimerProxyLink<CConstCaptureParamTimerProxy>::BeginCapture(m_Captured, source, m_BeginCaptureEvent);
}

void CConstCaptureParamTimerProxy::EndCaptureOf(Core::ICapture& source)
{
    TTimerProxyLink<CConstCaptureParamTimerProxy>::EndCapture(m_Captured, source, m_EndCaptureEvent);
}

CCaptureParamTimerProxy::CCaptureParamTimerProxy(IWritableSource* source,
                                                 System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(source, timerProvider), m_WritableSource(source)
{
}

void CCaptureParamTimerProxy::BeginCapture()
{
    BeginCaptureOf(*m_WritableSource);
}

void CCaptureParamTimerProxy::EndCapture()
{
    EndCaptureOf(*m_WritableSource);
}

void CCaptureParamTimerProxy::SetValue(double value)
{
    // A skin computes what it writes (formulas, links, scripts): 0/0 or 1/0 there must not become the
    // plug-in's value, which the core would render and the host would record; nor may 1e308, which
    // the host would store in its project. Not every plug-in's parameter clamps what it is given.
    if (!std::isfinite(value))
    {
        return;
    }
    WriteThrough(*m_WritableSource, CCaptureParam::ClampToRange(value, GetInfo()));
}

} // namespace Morvane::DataModel::Objects
