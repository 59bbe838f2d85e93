#include "Morvane/DataModel/CStringInfo.h"

namespace Morvane::DataModel::Objects
{

CStringInfo::CStringInfo(const char* name, const char* comment, const char* defaultText)
    : CObjectInfo(name, comment), m_Default(defaultText)
{
}

CStringInfo::CStringInfo(const CStringInfo& other)
    : IConstObjectInfo(other), IObjectInfo(other), IConstStringInfo(other), IStringInfo(other),
      CObjectInfo(other), m_Default(other.m_Default)
{
}

CStringInfo::CStringInfo(const IConstStringInfo& other) : CObjectInfo(other), m_Default(other.GetDefault()) {}

void CStringInfo::SetDefault(const char* text)
{
    m_Default = text;
    NotifyChanged();
}

void CStringInfo::CopyFrom(const IConstStringInfo& other)
{
    // Keep the text before the object part is copied: copying an object onto itself must stay safe.
    Core::CCharString defaultText(other.GetDefault());
    CopyFromSilently(other);
    m_Default = defaultText;
    NotifyChanged();
}

CStringInfo& CStringInfo::operator=(const CStringInfo& other)
{
    CopyFrom(static_cast<const IConstStringInfo&>(other));
    return *this;
}

CStringInfo& CStringInfo::operator=(const IConstStringInfo& other)
{
    CopyFrom(other);
    return *this;
}

} // namespace Morvane::DataModel::Objects
