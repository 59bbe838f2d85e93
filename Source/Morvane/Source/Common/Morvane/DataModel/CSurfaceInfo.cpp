#include "Morvane/DataModel/CSurfaceInfo.h"

namespace Morvane::DataModel::Objects
{

namespace
{
CParamInfo CreateDefaultAxis()
{
    return CParamInfo(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
}
} // namespace

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : CObjectInfo(name, comment), m_XInfo(CreateDefaultAxis()), m_YInfo(CreateDefaultAxis()),
      m_ZInfo(CreateDefaultAxis()), m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged)
{
    ConnectAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                           const IConstParamInfo& yInfo, const IConstParamInfo& zInfo)
    : CObjectInfo(name, comment), m_XInfo(xInfo), m_YInfo(yInfo), m_ZInfo(zInfo),
      m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged)
{
    ConnectAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const CSurfaceInfo& other)
    : IConstObjectInfo(other), IObjectInfo(other), IConstSurfaceInfo(other), ISurfaceInfo(other),
      CObjectInfo(other), m_XInfo(other.m_XInfo), m_YInfo(other.m_YInfo), m_ZInfo(other.m_ZInfo),
      m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged), m_DefaultSurface(other.m_DefaultSurface)
{
    ConnectAxisListener();
}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& other)
    : CObjectInfo(other), m_XInfo(other.GetXInfo()), m_YInfo(other.GetYInfo()), m_ZInfo(other.GetZInfo()),
      m_AxisListener(this, &CSurfaceInfo::OnAxisInfoChanged), m_DefaultSurface(&other.GetDefaultSurface())
{
    ConnectAxisListener();
}

CSurfaceInfo::~CSurfaceInfo()
{
    DisconnectAxisListener();
}

void CSurfaceInfo::SetDefaultSurface(const Math::IBinaryFunction& surface)
{
    m_DefaultSurface.SetExplicit(surface);
    NotifyChanged();
}

void CSurfaceInfo::CopyFrom(const IConstSurfaceInfo& other)
{
    DisconnectAxisListener();
    CopyFromSilently(other);
    SetXInfo(other.GetXInfo());
    SetYInfo(other.GetYInfo());
    SetZInfo(other.GetZInfo());
    // Like a curve information: the other's default, computed or not, replaces ours and the cached
    // constant goes, so a copy never keeps a constant built from its former Z axis.
    m_DefaultSurface.SetExplicit(other.GetDefaultSurface());
    ConnectAxisListener();
    NotifyChanged();
}

CSurfaceInfo& CSurfaceInfo::operator=(const CSurfaceInfo& other)
{
    CopyFrom(static_cast<const IConstSurfaceInfo&>(other));
    return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(const IConstSurfaceInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CSurfaceInfo::ConnectAxisListener()
{
    // Never connected twice, whatever the state before.
    for (CParamInfo* axis : {&m_XInfo, &m_YInfo, &m_ZInfo})
    {
        axis->GetChangedEvent().DisconnectAll(&m_AxisListener);
        axis->GetChangedEvent().Connect(&m_AxisListener);
    }
}

void CSurfaceInfo::DisconnectAxisListener()
{
    for (CParamInfo* axis : {&m_XInfo, &m_YInfo, &m_ZInfo})
    {
        axis->GetChangedEvent().DisconnectAll(&m_AxisListener);
    }
}

void CSurfaceInfo::OnAxisInfoChanged()
{
    m_DefaultSurface.DropConstant();
    NotifyChanged();
}

} // namespace Morvane::DataModel::Objects
