#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Runtime/IDynamicObject.h"

namespace Morvane::Runtime
{

// The read side of a name-keyed dictionary of dynamic objects. The iteration order carries no meaning
// (it may change with any addition), but the objects iterators and the names iterator of one dictionary
// walk the entries in the same order. Iterators belong to the caller and must not be used across a change
// of the dictionary. Single-thread; events are delivered on the thread that changes the dictionary.
class IConstDynamicObjectsDictionary
{
public:
    // The argument of the entry-added and entry-removed events.
    struct Entry
    {
        const char* name;
        IDynamicObject* object;
    };

    using EntryEventProvider = Core::TArgEventProvider<Entry&>;

    // Null for a null or absent name.
    virtual IDynamicObject* Find(const char* name) const = 0;
    virtual Containers::IIterator<IDynamicObject>* CreateIterator() const = 0;
    virtual Containers::IConstIterator<IDynamicObject>* CreateConstIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* CreateNamesIterator() const = 0;
    // Fired after an entry is in place.
    virtual EntryEventProvider& GetEntryAddedEventProvider() const = 0;
    // Fired before an entry goes away, while Find still answers it.
    virtual EntryEventProvider& GetEntryRemovedEventProvider() const = 0;
    virtual ~IConstDynamicObjectsDictionary() = default;
};

} // namespace Morvane::Runtime
