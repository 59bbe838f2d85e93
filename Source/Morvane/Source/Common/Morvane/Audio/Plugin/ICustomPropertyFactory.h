#pragma once

#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{
class IDynamicPropertyValue;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Audio::Plugin
{

// Creates the custom property that carries the filter's internal state, so that the editor and skins
// read, copy and set that state like any other custom property. The plug-in core offers it only when
// its filter has an internal state.
class ICustomPropertyFactory
{
public:
    using ICustomProperty = DataModel::TICaptureObject<const DataModel::Objects::IDynamicPropertyValue&,
                                                       DataModel::Objects::IConstCustomPropertyInfo>;

    // A new property owned by the caller.
    virtual ICustomProperty* CreateCustomProperty() = 0;
    virtual ~ICustomPropertyFactory() = default;
};

} // namespace Morvane::Audio::Plugin
