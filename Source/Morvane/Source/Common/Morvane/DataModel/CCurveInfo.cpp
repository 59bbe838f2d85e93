#include "Morvane/DataModel/CCurveInfo.h"

namespace Morvane::DataModel::Objects
{

namespace
{
CParamInfo CreateDefaultAxis()
{
    return CParamInfo(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
}
} // namespace

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : CObjectInfo(name, comment), m_XInfo(CreateDefaultAxis()), m_YInfo(CreateDefaultAxis()),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged)
{
    ConnectAxisListener();
}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                       const IConstParamInfo& yInfo, const Math::IFunction* defaultCurve)
    : CObjectInfo(name, comment), m_XInfo(xInfo), m_YInfo(yInfo),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged), m_DefaultCurve(defaultCurve)
{
    ConnectAxisListener();
}

CCurveInfo::CCurveInfo(const CCurveInfo& other)
    : IConstObjectInfo(other), IObjectInfo(other), IConstCurveInfo(other), ICurveInfo(other),
      CObjectInfo(other), m_XInfo(other.m_XInfo), m_YInfo(other.m_YInfo),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged), m_DefaultCurve(other.m_DefaultCurve)
{
    ConnectAxisListener();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : CObjectInfo(other), m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()),
      m_AxisListener(this, &CCurveInfo::OnAxisInfoChanged), m_DefaultCurve(&other.GetDefaultCurve())
{
    ConnectAxisListener();
}

CCurveInfo::~CCurveInfo()
{
    DisconnectAxisListener();
}

void CCurveInfo::SetDefaultCurve(const Math::IFunction& curve)
{
    m_DefaultCurve.SetExplicit(curve);
    NotifyChanged();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
    DisconnectAxisListener();
    CopyFromSilently(other);
    SetXInfo(other.GetXInfo());
    SetYInfo(other.GetYInfo());
    m_DefaultCurve.SetExplicit(other.GetDefaultCurve());
    ConnectAxisListener();
    NotifyChanged();
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    CopyFrom(static_cast<const IConstCurveInfo&>(other));
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CCurveInfo::ConnectAxisListener()
{
    // Never connected twice, whatever the state before.
    for (CParamInfo* axis : {&m_XInfo, &m_YInfo})
    {
        axis->GetChangedEvent().DisconnectAll(&m_AxisListener);
        axis->GetChangedEvent().Connect(&m_AxisListener);
    }
}

void CCurveInfo::DisconnectAxisListener()
{
    for (CParamInfo* axis : {&m_XInfo, &m_YInfo})
    {
        axis->GetChangedEvent().DisconnectAll(&m_AxisListener);
    }
}

void CCurveInfo::OnAxisInfoChanged()
{
    m_DefaultCurve.DropConstant();
    NotifyChanged();
}

} // namespace Morvane::DataModel::Objects
