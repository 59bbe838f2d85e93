#include "Morvane/DataModel/CParamControl.h"

#include "Morvane/DataModel/IParamInfo.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Morvane::DataModel::Controls
{

CParamControl::CParamControl(IParamCapture* param) : CBaseParamViewer(param), m_WritableParam(param) {}

CParamControl::~CParamControl()
{
    m_WritableParam = nullptr;
}

void CParamControl::Connect(IParamCapture* param)
{
    m_WritableParam = param;
    CBaseParamViewer::Connect(param);
}

void CParamControl::Disconnect()
{
    m_WritableParam = nullptr;
    CBaseParamViewer::Disconnect();
}

void CParamControl::BeginCapture()
{
    // The control's listeners hear of the gesture before the parameter's.
    if (SetCaptured(true) && m_WritableParam != nullptr)
    {
        m_WritableParam->BeginCapture();
    }
}

void CParamControl::EndCapture()
{
    if (SetCaptured(false) && m_WritableParam != nullptr)
    {
        m_WritableParam->EndCapture();
    }
}

void CParamControl::SetPosition(double position)
{
    // A position that is not a number would reach the parameter, and the DSP, as one.
    if (!IsEnabled() || m_WritableParam == nullptr || !std::isfinite(position))
    {
        return;
    }
    const double clamped = position > 1.0 ? 1.0 : (position < 0.0 ? 0.0 : position);
    const double value = PositionToValue(clamped);
    // A logarithmic scale over a range through zero maps to no number at all.
    if (std::isnan(value))
    {
        return;
    }
    m_WritableParam->SetValue(value);
}

void CParamControl::ResetToDefault()
{
    if (!IsEnabled() || m_WritableParam == nullptr)
    {
        return;
    }
    m_WritableParam->SetValue(m_WritableParam->GetInfo().GetDefault());
}

void CParamControl::SetFineMode(bool fineMode)
{
    if (fineMode == m_FineMode)
    {
        return;
    }
    m_FineMode = fineMode;
    const int count = GetPositionsCount();
    if (count == -1)
    {
        // Continuous: the mouse and keyboard handlers divide their steps by the ratio themselves.
        return;
    }
    if (fineMode)
    {
        // Computed wide: an integer parameter may already have nearly INT_MAX positions.
        const std::int64_t wide = static_cast<std::int64_t>(count - 1) * m_FineRatio + 1;
        const int fine = wide > INT_MAX ? INT_MAX : static_cast<int>(wide);
        SetPositionsCount(fine);
        if (GetPositionsCount() != fine)
        {
            // A discrete parameter has fewer values than the fine steps.
            SetPositionsCount(count);
            m_FineMode = false;
        }
    }
    else
    {
        // Silently: the displayed position stays where the fine steps left it until the value changes.
        ApplyPositionsCount((count - 1) / m_FineRatio + 1);
    }
}

void CParamControl::SetFineRatio(int ratio)
{
    if (ratio < 1)
    {
        ratio = 1;
    }
    if (ratio == m_FineRatio)
    {
        return;
    }
    if (m_FineMode)
    {
        // Back to the plain count with the old ratio, then fine again with the new one.
        SetFineMode(false);
        m_FineRatio = ratio;
        SetFineMode(true);
    }
    else
    {
        m_FineRatio = ratio;
    }
}

} // namespace Morvane::DataModel::Controls
