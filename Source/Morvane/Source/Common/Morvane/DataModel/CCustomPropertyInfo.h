#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"

namespace Morvane::DataModel::Objects
{

// The information of a custom property: name, comment, metadata and an owned default value, never null
// (an empty value until one is set). Capture objects clone the default and never share it. Not
// thread-safe.
class CCustomPropertyInfo : public CObjectInfo, public virtual IConstCustomPropertyInfo
{
public:
    explicit CCustomPropertyInfo(const char* name = nullptr, const char* comment = nullptr,
                                 const Metadata* metadata = nullptr);
    CCustomPropertyInfo(const CCustomPropertyInfo& other);
    explicit CCustomPropertyInfo(const IConstCustomPropertyInfo& other);
    ~CCustomPropertyInfo() override = default;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::operator=;

    const IDynamicPropertyValue& GetDefaultValue() const override { return *m_DefaultValue.Get(); }

    // Stores a clone of the value (the caller keeps its own) and fires the changed event. Passing the
    // current default is safe.
    void SetDefaultValue(const IDynamicPropertyValue& value);
    void SetDefaultValueSilently(const IDynamicPropertyValue& value);
    // Texts, a clone of the metadata and a clone of the default value; fires once.
    void CopyFrom(const IConstCustomPropertyInfo& other);

    CCustomPropertyInfo& operator=(const CCustomPropertyInfo& other);
    CCustomPropertyInfo& operator=(const IConstCustomPropertyInfo& other);

private:
    Core::TOwnership<IDynamicPropertyValue> m_DefaultValue;
};

} // namespace Morvane::DataModel::Objects
