#include "Morvane/DataModel/CProductInfo.h"

namespace Morvane::DataModel::Objects
{

namespace
{

std::unique_ptr<char[]> CopyOrNull(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<char[]>(Core::CCharString(text).CreateCopy());
}

} // namespace

CProductInfo::CProductInfo(const char* maker, const char* name, const char* version, const char* copyright,
                           const char* description)
    : CObjectInfo(name, description), m_Maker(maker), m_Version(CopyOrNull(version)),
      m_Copyright(CopyOrNull(copyright))
{
}

CProductInfo::CProductInfo(const IConstProductInfo& other)
    : CObjectInfo(static_cast<const IConstObjectInfo&>(other)), m_Maker(other.GetMaker()),
      m_Version(CopyOrNull(other.GetVersion())), m_Copyright(CopyOrNull(other.GetCopyright())),
      m_ShortName(other.GetShortName())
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
    // Copied before the old text is freed: the argument may be this object's own version.
    m_Version = CopyOrNull(version);
    NotifyChanged();
}

void CProductInfo::SetCopyright(const char* copyright)
{
    m_Copyright = CopyOrNull(copyright);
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
