#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

#include "Morvane/Containers/TStdIterator.h"

namespace Morvane::Runtime
{

namespace
{

using Map = CDynamicObjectsDictionary::Map;

// An entry to its object, for the objects iterators.
struct CEntryToObject
{
    template <class Entry>
    static IDynamicObject& Convert(const Entry& entry)
    {
        return *entry.second->Get();
    }
};

// An entry to the dictionary's copy of its name, for the names iterator.
struct CEntryToName
{
    template <class Entry>
    static const char* Convert(const Entry& entry)
    {
        return entry.first.GetString();
    }
};

} // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary()
{
    m_entries.max_load_factor(1.0f);
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    Clear();
}

IDynamicObject* CDynamicObjectsDictionary::Find(const char* name) const
{
    if (name == nullptr || m_entries.empty())
    {
        return nullptr;
    }
    auto found = m_entries.find(Core::CCharString(name));
    return found != m_entries.end() ? found->second->Get() : nullptr;
}

Containers::IIterator<IDynamicObject>* CDynamicObjectsDictionary::CreateIterator() const
{
    // The iterator changes no entry; it only hands out the objects, which are never const here.
    return new Containers::TStdIterator<IDynamicObject, Map, CEntryToObject>(const_cast<Map&>(m_entries));
}

Containers::IConstIterator<IDynamicObject>* CDynamicObjectsDictionary::CreateConstIterator() const
{
    return new Containers::TStdConstIterator<IDynamicObject, Map, CEntryToObject>(m_entries);
}

Containers::IConstValueIterator<const char*>* CDynamicObjectsDictionary::CreateNamesIterator() const
{
    return new Containers::TStdConstValueIterator<const char*, Map, CEntryToName>(m_entries);
}

CDynamicObjectsDictionary::EntryEventProvider& CDynamicObjectsDictionary::GetEntryAddedEventProvider() const
{
    return m_entryAdded;
}

CDynamicObjectsDictionary::EntryEventProvider& CDynamicObjectsDictionary::GetEntryRemovedEventProvider() const
{
    return m_entryRemoved;
}

bool CDynamicObjectsDictionary::Add(const char* name, IDynamicObject* object, bool owned)
{
    if (object == nullptr)
    {
        return false;
    }
    auto* holder = new Holder(object, owned);
    auto [position, inserted] = m_entries.try_emplace(Core::CCharString(name), holder);
    if (!inserted)
    {
        delete holder;
        return false;
    }
    // Listeners may look the dictionary up, so the entry is in place before they hear of it.
    Entry entry{position->first.GetString(), object};
    m_entryAdded.Notify(entry);
    return true;
}

CDynamicObjectsDictionary::Holder* CDynamicObjectsDictionary::TakeOut(const Core::CCharString& key,
                                                                      const char* eventName)
{
    auto found = m_entries.find(key);
    if (found == m_entries.end())
    {
        return nullptr;
    }
    Holder* holder = found->second;
    Entry entry{eventName, holder->Get()};
    m_entryRemoved.Notify(entry);
    // A listener may have changed the map meanwhile, so the position is looked up again; an entry that a
    // listener already removed, or replaced, is left as it is now.
    found = m_entries.find(key);
    if (found == m_entries.end() || found->second != holder)
    {
        return nullptr;
    }
    m_entries.erase(found);
    return holder;
}

void CDynamicObjectsDictionary::Remove(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    delete TakeOut(Core::CCharString(name), name);
}

IDynamicObject* CDynamicObjectsDictionary::Detach(const char* name, bool* owned)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const Core::CCharString key(name);
    auto found = m_entries.find(key);
    if (found == m_entries.end())
    {
        return nullptr;
    }
    if (owned != nullptr)
    {
        *owned = found->second->IsOwned();
    }
    Holder* holder = TakeOut(key, name);
    if (holder == nullptr)
    {
        return nullptr;
    }
    IDynamicObject* object = holder->Get();
    holder->Set(object, false);
    delete holder;
    return object;
}

void CDynamicObjectsDictionary::Clear()
{
    // One entry at a time from the current beginning, never keeping a position across a notification,
    // so that listeners looking the dictionary up see a consistent map.
    while (!m_entries.empty())
    {
        auto first = m_entries.begin();
        const Core::CCharString key = first->first;
        delete TakeOut(key, first->first.GetString());
    }
}

} // namespace Morvane::Runtime
