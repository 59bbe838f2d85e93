#pragma once

#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/ITypeSerializable.h"

namespace Morvane::DataModel::Objects
{

// The value of a custom property: any model value that is neither a number, a text nor a function (a
// routing table, a hosted plug-in's state, the DSP filter's internal state). It is created by class
// identifier through the objects factory, compared and cloned by its own operations, and saved as a
// type-tagged member under its class identifier (GetClassId).
class IDynamicPropertyValue : public virtual Runtime::IDynamicObject,
                              public virtual Serialization::ITypeSerializable
{
public:
    ~IDynamicPropertyValue() override = default;
    // A new, equal value owned by the caller.
    virtual IDynamicPropertyValue* Clone() const = 0;
    virtual bool IsEqual(const IDynamicPropertyValue& other) const = 0;
};

} // namespace Morvane::DataModel::Objects

MV_RUNTIME_TYPE_INFO(DataModel::Objects::IDynamicPropertyValue,
                     Morvane::DataModel::Objects::IDynamicPropertyValue);
