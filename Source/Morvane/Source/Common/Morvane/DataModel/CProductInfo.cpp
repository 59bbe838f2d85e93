#include "Morvane/DataModel/CProductInfo.h"

namespace Morvane::DataModel::Objects
{

CProductInfo::CProductInfo(const char* maker, const char* name, const char* version, const char* copyright,
                           const char* description)
    : CObjectInfo(name, description), m_Maker(maker), m_Version(version), m_Copyright(copyright)
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CObjectInfo(static_cast<const IConstObjectInfo&>(other)), m_Maker(other.GetMaker()),
      m_Version(other.GetVersion()), m_Copyright(other.GetCopyright()), m_ShortName(other.GetShortName())
{
}

CProductInfo::CProductInfo(const CProductInfo& other)
    : IConstObjectInfo(), IObjectInfo(), IConstProductInfo(), CObjectInfo()
{
    CopyFrom(static_cast<const IConstProductInfo&>(other));
}

CProductInfo& CProductInfo::operator=(const CProductInfo& other)
{
    CopyFrom(static_cast<const IConstProductInfo&>(other));
    return *this;
}

const char* CProductInfo::GetShortName() const
{
    return m_ShortName.GetLength() > 0 ? m_ShortName.GetString() : GetName();
}

void CProductInfo::SetMaker(const char* maker)
{
    if (m_Maker != (maker != nullptr ? maker : ""))
    {
        m_Maker = maker;
        NotifyChanged();
    }
}

void CProductInfo::SetShortName(const char* shortName)
{
    if (m_ShortName != (shortName != nullptr ? shortName : ""))
    {
        m_ShortName = shortName;
        NotifyChanged();
    }
}

void CProductInfo::SetVersion(const char* version)
{
    m_Version.Set(version);
    NotifyChanged();
}

void CProductInfo::SetCopyright(const char* copyright)
{
    m_Copyright.Set(copyright);
    NotifyChanged();
}

void CProductInfo::CopyFrom(const IConstProductInfo& other)
{
    CopyFromSilently(other);
    SetComment(other.GetComment());
    SetCopyright(other.GetCopyright());
    SetName(other.GetName());
    SetShortName(other.GetShortName());
    SetVersion(other.GetVersion());
    SetMaker(other.GetMaker());
    NotifyChanged();
}

} // namespace Morvane::DataModel::Objects
