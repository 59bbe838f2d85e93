#pragma once

// Write access to a table of texts keyed by name.

#include "Morvane/Containers/IConstNamedAttributes.h"

namespace Morvane::Containers
{

class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    ~INamedAttributes() override = default;
    // A null name does nothing; a null value stores the empty text; a new empty name is ignored.
    virtual void SetValue(const char* name, const char* value) = 0;
    // A null or absent name changes nothing.
    virtual void Remove(const char* name) = 0;
    virtual void Clear() = 0;
};

} // namespace Morvane::Containers
