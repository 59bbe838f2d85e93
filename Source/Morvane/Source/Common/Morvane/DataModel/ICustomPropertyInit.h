#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"

// Preparation of custom property values for their environment (audio settings, the plug-in's model):
// the creator of a custom property capture object hands it a factory of initializers; the capture
// object connects its initializer to its information once and runs it on every new value.

namespace Morvane::DataModel::Objects
{

class ICustomPropertyInit : public virtual Core::TIConnect<const IConstCustomPropertyInfo>,
                            public virtual Core::TIArgCommand<IDynamicPropertyValue*>
{
public:
    ~ICustomPropertyInit() override = default;
};

class ICustomPropertyInitFactory
{
public:
    // A new initializer owned by the caller, or null.
    virtual ICustomPropertyInit* Create() = 0;
    virtual ~ICustomPropertyInitFactory() = default;
};

} // namespace Morvane::DataModel::Objects
