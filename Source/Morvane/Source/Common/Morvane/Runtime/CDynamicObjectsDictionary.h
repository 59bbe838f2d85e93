#pragma once

#include <unordered_map>

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"

namespace Morvane::Runtime
{

// The dictionary of named dynamic objects behind the application objects of skins, the object groups and
// the shared metadata. Names are compared byte for byte. Entry-added passes the dictionary's copy of the
// name; Remove and Detach pass the caller's text. Single-thread; owners that share one guard it.
class CDynamicObjectsDictionary : public virtual IDynamicObjectsDictionary
{
public:
    CDynamicObjectsDictionary();

    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;

    IDynamicObject* Find(const char* name) const override;
    Containers::IIterator<IDynamicObject>* CreateIterator() const override;
    Containers::IConstIterator<IDynamicObject>* CreateConstIterator() const override;
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override;
    EntryEventProvider& GetEntryAddedEventProvider() const override;
    EntryEventProvider& GetEntryRemovedEventProvider() const override;

    // Clears (every listener hears entry-removed for each remaining entry), then drops the listeners.
    ~CDynamicObjectsDictionary() override;

    void Clear() override;
    // A null object is refused (false) as it could not be handed out by the iterators.
    bool Add(const char* name, IDynamicObject* object, bool owned) override;
    void Remove(const char* name) override;

    // Takes the entry out without deleting its object and returns it; *owned receives whether the entry
    // owned it, so the caller owns it now when it is true. Null (and *owned untouched) when absent.
    virtual IDynamicObject* Detach(const char* name, bool* owned);

    using Holder = Core::TOwnership<IDynamicObject>;
    using Map = std::unordered_map<Core::CCharString, Holder*, CoreUtilities::CCharStringHash,
                                   CoreUtilities::CCharStringEquals>;

private:
    // Fires entry-removed for the entry under key, then takes out and returns the holder that is still
    // stored under key afterwards (null when a listener removed it meanwhile).
    Holder* TakeOut(const Core::CCharString& key, const char* eventName);

    Map m_entries;
    mutable EntryEventProvider m_entryAdded;
    mutable EntryEventProvider m_entryRemoved;
};

} // namespace Morvane::Runtime
