#include "Morvane/DataModel/CCustomPropertyInfo.h"

#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"

namespace Morvane::DataModel::Objects
{

CCustomPropertyInfo::CCustomPropertyInfo(const char* name, const char* comment, const Metadata* metadata)
    : CObjectInfo(name, comment, metadata), m_DefaultValue(new CEmptyDynamicPropertyValue(), true)
{
}

CCustomPropertyInfo::CCustomPropertyInfo(const CCustomPropertyInfo& other)
    : IConstObjectInfo(other), IObjectInfo(other), IConstCustomPropertyInfo(other), CObjectInfo(other),
      m_DefaultValue(other.GetDefaultValue().Clone(), true)
{
}

CCustomPropertyInfo::CCustomPropertyInfo(const IConstCustomPropertyInfo& other)
    : CObjectInfo(other), m_DefaultValue(other.GetDefaultValue().Clone(), true)
{
}

void CCustomPropertyInfo::SetDefaultValue(const IDynamicPropertyValue& value)
{
    SetDefaultValueSilently(value);
    NotifyChanged();
}

void CCustomPropertyInfo::SetDefaultValueSilently(const IDynamicPropertyValue& value)
{
    // Clone before the previous value goes: the given value may be the current default.
    m_DefaultValue.Set(value.Clone(), true);
}

void CCustomPropertyInfo::CopyFrom(const IConstCustomPropertyInfo& other)
{
    IDynamicPropertyValue* defaultValue = other.GetDefaultValue().Clone();
    CopyFromSilently(other);
    m_DefaultValue.Set(defaultValue, true);
    NotifyChanged();
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(const CCustomPropertyInfo& other)
{
    CopyFrom(static_cast<const IConstCustomPropertyInfo&>(other));
    return *this;
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(const IConstCustomPropertyInfo& other)
{
    CopyFrom(other);
    return *this;
}

} // namespace Morvane::DataModel::Objects
