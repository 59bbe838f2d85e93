#pragma once

#include "Morvane/Containers/IIterator.h"

namespace Morvane::System
{
class IThreadInvoker;
} // namespace Morvane::System

namespace Morvane::Runtime
{

// A factory that creates objects by a name of its own rather than by class identifier: the metadata,
// proxy and loader factories of the data model. The operations are const because factories are handed
// out read-only (an information object's metadata); implementations that change state guard it
// themselves.
class INamedObjectsFactory
{
public:
    // A new object for the name, converted to the interface and owned by the caller; null when the name
    // is not one of the factory's or the interface is not offered. Proxy factories bind the object to the
    // client's thread invoker; the others ignore it.
    virtual void* Create(const char* name, const char* interfaceId,
                         System::IThreadInvoker* clientInvoker = nullptr) const = 0;
    // Deletes an object this factory created, seen through the interface; false when the factory does not
    // handle that interface.
    virtual bool Destroy(void* object, const char* interfaceId) const = 0;
    // A new iterator over the names the factory can create, owned by the caller; null when the factory
    // cannot enumerate them.
    virtual Containers::IConstValueIterator<const char*>* CreateNamesIterator() const = 0;
    virtual ~INamedObjectsFactory() = default;
};

} // namespace Morvane::Runtime
