/*
 * Keeps one parameter value in step between the plug-in and its host control. Changes from inside
 * go through Change, which stores, reports to the process and then notifies; changes from the host
 * enter through SetFromHost, which stores and notifies without reporting back. Both directions
 * share the position mapping, where a bound CC setting replaces the parameter's own mapper. Bind
 * comes first, since it supplies the information, process and control number the rest relies on.
 */
#include "MorvaneExt/RTASPlugin/CRTASParamAdapter.h"

#include "Morvane/Audio/Plugin/ControlPositionMapping.h"
#include "Platform/RTASKit/CEffectProcess.h"
#include "Platform/RTASKit/CPluginControl.h"

#include <cmath>

namespace MorvaneExt::RTASPlugin
{

void CRTASParamAdapter::Bind(const Morvane::DataModel::Objects::IConstParamInfo& info,
                             const Morvane::Audio::Plugin::IMIDICCSetting* setting,
                             MvPlatform::CProcess* process, std::int32_t controlNumber)
{
    m_Info = info;
    m_CCSetting = setting;
    m_Process = process;
    m_ControlNumber = controlNumber;
    // Stored directly rather than through Change, so binding neither reports to the host nor
    // notifies listeners.
    m_Value.store(m_Info.GetDefault(), std::memory_order_relaxed);
}

double CRTASParamAdapter::ValueToPosition(double value) const
{
    if (m_CCSetting != nullptr)
    {
        return Morvane::Audio::Plugin::ParamValueToNormalized(m_Info, *m_CCSetting, value);
    }
    const double position = m_Info.GetPositionMapper()->ValueToPosition(value);
    // NaN needs its own case: fmax would drop it in favour of 0.0, and the result would be the
    // bottom of the range instead of the top.
    return std::isnan(position) ? 1.0 : std::fmin(std::fmax(position, 0.0), 1.0);
}

double CRTASParamAdapter::PositionToValue(double position) const
{
    if (m_CCSetting != nullptr)
    {
        // The CC setting's min and max may lie beyond the parameter's range.
        return Morvane::Audio::Plugin::LimitToParamRange(
            m_Info, Morvane::Audio::Plugin::NormalizedToParamValue(m_Info, *m_CCSetting, position), GetValue());
    }
    return m_Info.GetPositionMapper()->PositionToValue(position);
}

std::int32_t CRTASParamAdapter::ValueToHost(double value) const
{
    return MvPlatform::NormalizedToHostValue(ValueToPosition(value));
}

double CRTASParamAdapter::HostToValue(std::int32_t hostValue) const
{
    return PositionToValue(MvPlatform::HostValueToNormalized(hostValue));
}

template <class Report>
void CRTASParamAdapter::Change(double value, Report report)
{
    if (value == m_Value.load(std::memory_order_relaxed))
    {
        return;
    }
    // Stored before the report, so that a GetValue call made while the host or a listener reacts
    // already returns the new value.
    m_Value.store(value, std::memory_order_relaxed);
    if (m_Process != nullptr)
    {
        report(*m_Process, m_ControlNumber, ValueToHost(value));
    }
    m_ValueChanged.Notify();
}

void CRTASParamAdapter::SetValue(double value)
{
    Change(value, [](MvPlatform::CProcess& process, std::int32_t control, std::int32_t hostValue)
           { process.SetControlValue(control, hostValue); });
}

void CRTASParamAdapter::UpdateDisplayValue(double value)
{
    Change(value, [](MvPlatform::CProcess& process, std::int32_t control, std::int32_t hostValue)
           { process.UpdateControlDisplayValue(control, hostValue); });
}

std::int32_t CRTASParamAdapter::GetHostValue() const
{
    const MvPlatform::CPluginControl* control =
        m_Process != nullptr ? m_Process->GetControl(m_ControlNumber) : nullptr;
    return control != nullptr ? control->GetValue() : ValueToHost(GetValue());
}

void CRTASParamAdapter::SetFromHost(std::int32_t hostValue)
{
    if (GetHostValue() == hostValue)
    {
        return;
    }
    m_Value.store(HostToValue(hostValue), std::memory_order_relaxed);
    m_ValueChanged.Notify();
}

void CRTASParamAdapter::BeginCapture()
{
    // The exchange returns the previous state, so of several overlapping begins only the one that
    // flips the flag opens a gesture.
    if (m_Captured.exchange(true))
    {
        return;
    }
    if (m_Process != nullptr)
    {
        m_Process->BeginControlGesture(m_ControlNumber);
    }
    m_BeginEdit.Notify();
}

void CRTASParamAdapter::EndCapture()
{
    // An end without an open capture stops here. The sequence begin, begin, end, end therefore
    // reaches the host as one begin and one end.
    if (!m_Captured.exchange(false))
    {
        return;
    }
    if (m_Process != nullptr)
    {
        m_Process->EndControlGesture(m_ControlNumber);
    }
    m_EndEdit.Notify();
}

} // namespace MorvaneExt::RTASPlugin
