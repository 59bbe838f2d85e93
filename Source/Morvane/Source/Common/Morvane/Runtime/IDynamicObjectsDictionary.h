#pragma once

#include "Morvane/Runtime/IConstDynamicObjectsDictionary.h"

namespace Morvane::Runtime
{

// The writable side of a dictionary of dynamic objects, each entry owned (deleted when it goes away) or
// borrowed (it must outlive its entry).
class IDynamicObjectsDictionary : public virtual IConstDynamicObjectsDictionary
{
public:
    // Removes every entry as Remove does.
    virtual void Clear() = 0;
    // False when the name is taken: the existing entry stays, an owned object passed in is deleted at once
    // and nothing fires. A null name counts as the empty name.
    virtual bool Add(const char* name, IDynamicObject* object, bool owned) = 0;
    // Fires entry-removed, then deletes an owned object; a null or absent name does nothing.
    virtual void Remove(const char* name) = 0;
};

} // namespace Morvane::Runtime
