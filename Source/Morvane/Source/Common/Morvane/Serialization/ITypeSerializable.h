#pragma once

#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Serialization
{

// A serializable object whose class is known only at run time (function objects, custom property
// values). It tells the class identifier under which its factory is registered in the objects
// factory, so that a reader can create an object of the right class before reading it.
class ITypeSerializable : public virtual ISerializable
{
public:
    ~ITypeSerializable() override = default;
    // The class GUID text ("{8-4-4-4-12}"), compared byte for byte.
    virtual const char* GetClassId() const = 0;
};

} // namespace Morvane::Serialization
