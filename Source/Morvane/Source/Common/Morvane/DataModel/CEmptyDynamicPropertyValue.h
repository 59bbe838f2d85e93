#pragma once

#include "Morvane/DataModel/IDynamicPropertyValue.h"

namespace Morvane::DataModel::Objects
{

// The value a custom property holds before anything is set: no content, saves and loads nothing, and
// equals every other empty value. Registered with the objects factory under its class identifier and
// the IDynamicPropertyValue identifier, so that a stored empty value is re-created by its type.
class CEmptyDynamicPropertyValue : public virtual IDynamicPropertyValue
{
public:
    CEmptyDynamicPropertyValue() = default;
    ~CEmptyDynamicPropertyValue() override = default;

    // Itself for its own class identifier; null for any other identifier (the interface's included).
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;

    IDynamicPropertyValue* Clone() const override { return new CEmptyDynamicPropertyValue(); }
    // True when the other value is an empty value too.
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    const char* GetClassId() const override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
};

} // namespace Morvane::DataModel::Objects

MV_RUNTIME_TYPE_INFO(DataModel::Objects::CEmptyDynamicPropertyValue,
                     Morvane::DataModel::Objects::CEmptyDynamicPropertyValue);
