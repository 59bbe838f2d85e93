#pragma once

#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::DataModel::Objects
{

// The read side of a custom property's information: the common object information plus the default
// value, from which the property's capture object takes its first value. There is no writable
// interface: writers use CCustomPropertyInfo.
class IConstCustomPropertyInfo : public virtual IConstObjectInfo
{
public:
    // Stays owned by the information object; a caller that keeps it longer clones it.
    virtual const IDynamicPropertyValue& GetDefaultValue() const = 0;
    ~IConstCustomPropertyInfo() override = default;
};

} // namespace Morvane::DataModel::Objects
