/*
 * Converts parameter values to display positions and back, from a range cached out of the
 * parameter information. Recompute refreshes that range, its inverses and the positions count
 * whenever the information changes, and the setters keep the zoom terms ready, so the two mapping
 * methods mostly multiply and add. ValueToPosition scales, applies the curve, reverses, snaps to a
 * discrete position, zooms and clamps; PositionToValue undoes the zoom, snaps, and then runs the
 * other steps backwards. Changes to the settings end in the changed event, on which dependents
 * re-read their positions.
 */
#include "Morvane/DataModel/CParamViewerConfig.h"

#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/Math/IFunction.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Morvane::DataModel::Controls
{

namespace
{

// The linear response: the identity both ways.
constexpr int kLinearResponseCurve = 6;

bool IsTwoStateType(Objects::ParamType type)
{
    return type == Objects::Boolean || type == Objects::TwoState;
}

// Truncated toward zero; a range too wide for an int gives the largest int, and no number none.
int ToCount(double count)
{
    if (std::isnan(count))
    {
        return -1;
    }
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(count, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo* info)
    : m_InfoListener(this, &CParamViewerConfig::Recompute)
{
    // Both pointers are filled before anything else, because the mapping methods call them without
    // a null check.
    Objects::GetResponseCurveFunctions(kLinearResponseCurve, m_PositionToValue, m_ValueToPosition);
    SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig()
{
    Disconnect();
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (reverse == m_Reversed)
    {
        return;
    }
    m_Reversed = reverse;
    m_ReverseChangedEvent.Notify();
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseCurve(int code)
{
    // Fires even when the code is the one already in use, as the code itself is not stored.
    Objects::GetResponseCurveFunctions(code, m_PositionToValue, m_ValueToPosition);
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseFunctions(const Math::IFunction* positionToValue,
                                              const Math::IFunction* valueToPosition)
{
    // Only the pointers are kept, so both functions must be non-null and stay alive while this
    // object maps values.
    m_PositionToValue = positionToValue;
    m_ValueToPosition = valueToPosition;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_LogScale)
    {
        return;
    }
    m_LogScale = logScale;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetUseParamCurve(bool useParamCurve)
{
    if (useParamCurve == m_UseParamCurve)
    {
        return;
    }
    m_UseParamCurve = useParamCurve;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetZoom(double zoom)
{
    if (zoom == m_Zoom)
    {
        return;
    }
    // Written so that a NaN zoom also gives 1.
    m_Zoom = zoom > 1.0 ? zoom : 1.0;
    // The part of the zoomed axis that lies left of the view. Zoom 4 with offset 0.5 gives 1.5, so
    // the view shows the unzoomed positions 0.375 to 0.625; offset 0 shows the start and offset 1
    // the end.
    m_ZoomOffsetTerm = (m_Zoom - 1.0) * m_Offset;
    m_InverseZoom = 1.0 / m_Zoom;
    m_ZoomChangedEvent.Notify();
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetOffset(double offset)
{
    if (offset == m_Offset)
    {
        return;
    }
    m_Offset = offset;
    m_ZoomOffsetTerm = (m_Zoom - 1.0) * m_Offset;
    m_OffsetChangedEvent.Notify();
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::EnablePositionsZoom(bool enabled)
{
    if (enabled == m_PositionsZoomEnabled)
    {
        return;
    }
    m_PositionsZoomEnabled = enabled;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetPositionsZoomBaseFactor(int factor)
{
    if (static_cast<double>(factor) == m_PositionsZoomBaseFactor)
    {
        return;
    }
    m_PositionsZoomBaseFactor = factor;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetMaxPositionsZoom(int maximum)
{
    if (static_cast<double>(maximum) == m_MaxPositionsZoom)
    {
        return;
    }
    // -1 means no upper limit for the zoom factor.
    m_MaxPositionsZoom = maximum;
    m_ChangedEvent.Notify();
}

void CParamViewerConfig::SetPositionsCount(int count)
{
    // Compared after clamping, so a request that ends at the same count fires nothing: asking for
    // 200 on an integer range of 0 to 10 that already has 11 positions stays silent.
    const int previous = m_PositionsCount;
    ApplyPositionsCount(count);
    if (m_PositionsCount != previous)
    {
        m_ChangedEvent.Notify();
    }
}

void CParamViewerConfig::ApplyPositionsCount(int count)
{
    if (m_ParamInfo != nullptr && m_ParamInfo->GetType() != Objects::Real)
    {
        // A discrete parameter never gets more positions than it has values; other types stay
        // continuous.
        const int natural = GetNaturalPositionsCount();
        count = count < 0 ? natural : std::min(count, natural);
    }
    if (count == m_PositionsCount)
    {
        return;
    }
    // Keeps the stored count at -1 (continuous) or at least 1, which the mapping methods rely on.
    m_PositionsCount = count == 0 ? 1 : (count < -1 ? -1 : count);
}

int CParamViewerConfig::GetZoomedPositionsCount() const
{
    if (m_PositionsCount <= 0)
    {
        return m_PositionsCount;
    }
    const double factor = GetPositionsZoomFactor();
    const int subdivisions = factor >= 1.0 ? static_cast<int>(factor) : 1;
    // Splits the gaps between positions, not the positions themselves, so the original ones stay
    // on the grid: 11 positions with 4 subdivisions give 10 * 4 + 1 = 41.
    return (m_PositionsCount - 1) * subdivisions + 1;
}

double CParamViewerConfig::GetVisiblePositionsCount() const
{
    if (m_PositionsCount <= 0)
    {
        return m_PositionsCount;
    }
    // How many positions fit in the view, which may be a fraction: 11 positions at zoom 4 without
    // positions zoom give 0.25 * 10 + 1 = 3.5.
    return std::max(GetPositionsZoomFactor(), 1.0) * m_InverseZoom * (m_PositionsCount - 1) + 1.0;
}

void CParamViewerConfig::UpdatePositionsCount()
{
    SetPositionsCount(GetNaturalPositionsCount());
}

double CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
    return m_ParamInfo != nullptr ? ValueToPosition(m_ParamInfo->GetDefault(), clamp) : 0.0;
}

double CParamViewerConfig::GetRangeStartPosition(bool clamp) const
{
    // Reversing flips the axis, so the ends are swapped to keep the start at the low position:
    // with the linear curve and no zoom, the maximum then maps to 0.
    return m_ParamInfo != nullptr ? ValueToPosition(m_Reversed ? m_Max : m_Min, clamp) : 0.0;
}

double CParamViewerConfig::GetRangeEndPosition(bool clamp) const
{
    return m_ParamInfo != nullptr ? ValueToPosition(m_Reversed ? m_Min : m_Max, clamp) : 0.0;
}

double CParamViewerConfig::ValueToPosition(double value, bool clamp) const
{
    const Objects::IParamPositionMapper* mapper =
        m_ParamInfo != nullptr ? m_ParamInfo->GetPositionMapper() : nullptr;
    double t = 0.0;
    if (m_LogScale)
    {
        // Equal ratios take equal distances: in a range of 20 to 20000, the value 200 gives
        // log(10) / log(1000), a third of the way.
        t = m_Min == 0.0 ? 0.0 : std::log(value / m_Min) * m_InverseLogRatio;
    }
    else if (m_UseParamCurve && mapper != nullptr)
    {
        t = mapper->ValueToPosition(value);
    }
    else
    {
        t = (value - m_Min) * m_InverseRange;
    }

    double p = m_ValueToPosition->GetValue(t);
    if (m_Reversed)
    {
        p = 1.0 - p;
    }
    if (m_PositionsCount != -1)
    {
        const int count = GetZoomedPositionsCount();
        // Rounds to the nearest step before the zoom, so the grid is fixed to the range and not to
        // the view. With 5 positions, 0.3 gives trunc(1.7) = 1 and so 0.25; a single position
        // gives 0.
        const double step = std::trunc(p * (count - 1) + 0.5);
        p = count >= 2 ? step / (count - 1) : step;
    }
    p = p * m_Zoom - m_ZoomOffsetTerm;
    if (clamp)
    {
        // Written so that a NaN (a logarithmic scale over zero, a NaN value) lands on 0: widgets turn
        // clamped positions into frame indices and steps.
        p = p > 1.0 ? 1.0 : (p > 0.0 ? p : 0.0);
    }
    return p;
}

double CParamViewerConfig::PositionToValue(double position) const
{
    if (m_ParamInfo == nullptr)
    {
        return 0.0;
    }
    // Takes the zoom off first, as ValueToPosition applies it last. With zoom 4 and offset 0.5,
    // position 0 gives (0 + 1.5) / 4 = 0.375.
    double p = (position + m_ZoomOffsetTerm) * m_InverseZoom;
    const int count = GetZoomedPositionsCount();
    if (count >= 2)
    {
        p = std::trunc(p * (count - 1) + 0.5) / (count - 1);
    }
    else if (count == 1)
    {
        p = 0.0;
    }

    // The reverse is undone before the curve, because ValueToPosition applies it after the curve.
    const double curve = m_PositionToValue->GetValue(m_Reversed ? 1.0 - p : p);
    const Objects::IParamPositionMapper* mapper = m_ParamInfo->GetPositionMapper();
    double value = 0.0;
    if (m_LogScale)
    {
        value = std::pow(m_LogRatio, curve) * m_Min;
    }
    else if (m_UseParamCurve && mapper != nullptr)
    {
        value = mapper->PositionToValue(curve);
    }
    else
    {
        value = m_Min + (m_Max - m_Min) * curve;
    }

    const Objects::ParamType type = m_ParamInfo->GetType();
    if (IsTwoStateType(type))
    {
        // The exact middle goes to the minimum, so the result is one of the two ends.
        return value > (m_Min + m_Max) * 0.5 ? m_Max : m_Min;
    }
    if (type == Objects::Real)
    {
        return value;
    }
    // Half away from zero; adding 0 turns the -0 that rounds a value near or at zero from below into
    // 0, which texts would otherwise show as "-0".
    return (value > 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5)) + 0.0;
}

void CParamViewerConfig::Disconnect()
{
    if (m_ParamInfo != nullptr)
    {
        m_ParamInfo->GetChangedEvent().DisconnectAll(&m_InfoListener);
        m_ParamInfo = nullptr;
    }
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo* info)
{
    // Not the virtual Disconnect: a viewer's override disconnects through this function.
    CParamViewerConfig::Disconnect();
    if (info == nullptr)
    {
        return;
    }
    m_ParamInfo = info;
    m_ParamInfo->GetChangedEvent().Connect(&m_InfoListener);
    // Fires the changed event itself, so listeners of the information event below find the new
    // range in place.
    Recompute();
    m_ParamInfoChangedEvent.Notify();
}

int CParamViewerConfig::GetNaturalPositionsCount() const
{
    if (m_ParamInfo == nullptr)
    {
        return -1;
    }
    const Objects::ParamType type = m_ParamInfo->GetType();
    if (type == Objects::Integer)
    {
        // Both ends count, so 0 to 10 gives 11 positions.
        return ToCount(m_ParamInfo->GetMax() + 1.0 - m_ParamInfo->GetMin());
    }
    return IsTwoStateType(type) ? 2 : -1;
}

double CParamViewerConfig::GetPositionsZoomFactor() const
{
    if (!m_PositionsZoomEnabled || m_Zoom < 1.0)
    {
        return 1.0;
    }
    const double base = m_PositionsZoomBaseFactor;
    // A base of 1 or less follows the whole part of the zoom, which also avoids dividing by log(1)
    // = 0. Larger bases use the highest power that fits: zoom 10 with base 2 gives 8, which a
    // maximum of 4 then lowers to 4.
    double factor =
        base <= 1.0 ? std::floor(m_Zoom) : std::pow(base, std::floor(std::log(m_Zoom) / std::log(base)));
    if (m_MaxPositionsZoom != -1.0)
    {
        factor = std::min(factor, m_MaxPositionsZoom);
    }
    return factor;
}

void CParamViewerConfig::Recompute()
{
    int natural = GetNaturalPositionsCount();
    // An explicit count set for a real parameter survives a range change.
    if (m_PositionsCount != -1 && natural == -1)
    {
        natural = m_PositionsCount;
    }
    ApplyPositionsCount(natural);
    if (m_ParamInfo != nullptr)
    {
        m_Min = m_ParamInfo->GetMin();
        m_Max = m_ParamInfo->GetMax();
    }
    // Zero stands for a range that cannot be divided by. When minimum and maximum are equal,
    // finite values then map to 0 before the curve instead of to infinity or NaN.
    m_InverseRange = 0.0;
    m_InverseLogRatio = 0.0;
    if (m_Max - m_Min != 0.0)
    {
        m_InverseRange = 1.0 / (m_Max - m_Min);
    }
    if (m_Min != 0.0)
    {
        m_LogRatio = m_Max / m_Min;
        if (m_LogRatio != 1.0)
        {
            m_InverseLogRatio = 1.0 / std::log(m_LogRatio);
        }
    }
    m_ChangedEvent.Notify();
}

} // namespace Morvane::DataModel::Controls
