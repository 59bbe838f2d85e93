/*
 * Evaluates the curve at the position's current value on each read, with no cached result. Both
 * sources are attached as inputs of the base, and a separate listener keeps the information in
 * step with the curve's Y axis.
 */
#include "Morvane/DataModel/CCaptureCurveValueParam.h"

namespace Morvane::DataModel::Objects
{

CCaptureCurveValueParam::CCaptureCurveValueParam(Curve* curve, Position* position)
    : m_CurveInfoListener(this, &CCaptureCurveValueParam::OnCurveInfoChanged)
{
    AddInput(m_CurveInput);
    AddInput(m_PositionInput);
    SetCurve(curve);
    SetPosition(position);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    Disconnect();
}

double CCaptureCurveValueParam::GetValue() const
{
    if (m_Curve == nullptr || m_Position == nullptr)
    {
        return GetInfo().GetDefault();
    }
    return m_Curve->GetValue().GetValue(m_Position->GetValue());
}

void CCaptureCurveValueParam::Disconnect()
{
    SetCurve(nullptr);
    SetPosition(nullptr);
}

void CCaptureCurveValueParam::SetCurve(Curve* curve)
{
    if (m_Curve != nullptr)
    {
        // Must go through the old pointer, before it is overwritten below.
        m_Curve->GetInfo().GetChangedEvent().DisconnectAll(&m_CurveInfoListener);
    }
    m_CurveInput.Attach(curve);
    m_Curve = curve;
    if (m_Curve != nullptr)
    {
        // Needs m_Curve already set, as it reads the Y axis through it; later changes arrive by
        // the listener.
        OnCurveInfoChanged();
        m_Curve->GetInfo().GetChangedEvent().Connect(&m_CurveInfoListener);
    }
}

void CCaptureCurveValueParam::SetPosition(Position* position)
{
    m_PositionInput.Attach(position);
    m_Position = position;
}

} // namespace Morvane::DataModel::Objects
