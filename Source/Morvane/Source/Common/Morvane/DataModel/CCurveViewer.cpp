#include "Morvane/DataModel/CCurveViewer.h"

namespace Morvane::DataModel::Controls
{

CCurveViewer::CCurveViewer(Curve* curve)
{
    m_Events.AddConfig(m_XConfig);
    m_Events.AddConfig(m_YConfig);
    Connect(curve);
}

CCurveViewer::~CCurveViewer()
{
    Disconnect();
    m_Events.RemoveConfig(m_XConfig);
    m_Events.RemoveConfig(m_YConfig);
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_Vertical)
    {
        return;
    }
    m_Vertical = vertical;
    m_Events.NotifyConfigChanged();
}

double CCurveViewer::CurvePositionAt(double xPosition, bool clamp) const
{
    if (m_Curve == nullptr)
    {
        return 0.0;
    }
    const double x = m_XConfig.PositionToValue(xPosition);
    return m_YConfig.ValueToPosition(m_Curve->GetValue().GetValue(x), clamp);
}

void CCurveViewer::UpdatePositionsCounts()
{
    m_XConfig.UpdatePositionsCount();
    m_YConfig.UpdatePositionsCount();
}

void CCurveViewer::Connect(Curve* curve)
{
    m_Events.Detach();
    m_Curve = curve;
    if (m_Curve == nullptr)
    {
        m_XConfig.Disconnect();
        m_YConfig.Disconnect();
        return;
    }
    m_Events.Attach(*m_Curve, *m_Curve);
    const Objects::IConstCurveInfo& info = static_cast<const Curve*>(m_Curve)->GetInfo();
    m_XConfig.SetParamInfo(&info.GetXInfo());
    m_YConfig.SetParamInfo(&info.GetYInfo());
    m_Events.NotifyChanged();
}

} // namespace Morvane::DataModel::Controls
