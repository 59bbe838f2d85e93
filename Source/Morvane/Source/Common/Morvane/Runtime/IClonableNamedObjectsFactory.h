#pragma once

#include "Morvane/Runtime/INamedObjectsFactory.h"

namespace Morvane::Runtime
{

// A named-objects factory that can be copied: information objects keep their own clone of the metadata
// they are given.
class IClonableNamedObjectsFactory : public virtual INamedObjectsFactory
{
public:
    // A new, independent copy, owned by the caller, who deletes it through the virtual destructor.
    virtual IClonableNamedObjectsFactory* Clone() const = 0;
};

} // namespace Morvane::Runtime
