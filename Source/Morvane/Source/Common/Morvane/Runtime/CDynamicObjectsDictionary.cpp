#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

namespace Morvane::Runtime
{

namespace
{

using Map = CDynamicObjectsDictionary::Map;

// Walks the entries from the map's beginning and hands out their objects. One class serves both the
// mutable and the read-only objects iterator.
class CObjectsIterator : public Containers::IIterator<IDynamicObject>
{
public:
    explicit CObjectsIterator(const Map& entries) : m_Entries(entries), m_Position(entries.end()) {}

    bool IsEnd() const override { return m_Position == m_Entries.end(); }
    CObjectsIterator& Finish() override
    {
        m_Position = m_Entries.end();
        return *this;
    }
    CObjectsIterator& Start() override
    {
        m_Position = m_Entries.begin();
        return *this;
    }
    CObjectsIterator& Next() override
    {
        if (m_Position != m_Entries.end())
        {
            ++m_Position;
        }
        return *this;
    }
    const IDynamicObject& GetCurrent() const override { return *m_Position->second->Get(); }
    IDynamicObject& GetCurrent() override { return *m_Position->second->Get(); }

private:
    const Map& m_Entries;
    Map::const_iterator m_Position;
};

// The names of the entries, in the same order as CObjectsIterator.
class CNamesIterator : public Containers::IConstValueIterator<const char*>
{
public:
    explicit CNamesIterator(const Map& entries) : m_Entries(entries), m_Position(entries.end()) {}

    bool IsEnd() const override { return m_Position == m_Entries.end(); }
    CNamesIterator& Finish() override
    {
        m_Position = m_Entries.end();
        return *this;
    }
    CNamesIterator& Start() override
    {
        m_Position = m_Entries.begin();
        return *this;
    }
    CNamesIterator& Next() override
    {
        if (m_Position != m_Entries.end())
        {
            ++m_Position;
        }
        return *this;
    }
    const char* GetCurrent() const override { return m_Position->first.GetString(); }

private:
    const Map& m_Entries;
    Map::const_iterator m_Position;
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
    return new CObjectsIterator(m_entries);
}

Containers::IConstIterator<IDynamicObject>* CDynamicObjectsDictionary::CreateConstIterator() const
{
    return new CObjectsIterator(m_entries);
}

Containers::IConstValueIterator<const char*>* CDynamicObjectsDictionary::CreateNamesIterator() const
{
    return new CNamesIterator(m_entries);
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
