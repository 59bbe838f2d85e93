/*
 * Keeps objects by identifier along with a reverse index from each object to its identifiers, and
 * joins two dictionaries into one read-only view. The index is written only by the listeners on
 * the entries' added and removed events, so code that adds or removes entries never updates it
 * directly. Taking out one object starts from the index and goes back through ordinary removal,
 * which in turn shrinks the index.
 */
#include "Morvane/SkinEngine/CAppObjectsDictionary.h"

#include "Morvane/Containers/TIteratorMux.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"

#include <algorithm>
#include <utility>

namespace Morvane::AppEngine
{

CAppObjectsDictionary::CAppObjectsDictionary(Core::IMessageLog* log)
    : m_EntryAddedListener(this, &CAppObjectsDictionary::OnEntryAdded),
      m_EntryRemovedListener(this, &CAppObjectsDictionary::OnEntryRemoved), m_MessageLog(log)
{
    // Connected while the entries are still empty, so the index misses none of them.
    m_Entries.GetEntryAddedEventProvider().Connect(&m_EntryAddedListener);
    m_Entries.GetEntryRemovedEventProvider().Connect(&m_EntryRemovedListener);
}

CAppObjectsDictionary::~CAppObjectsDictionary()
{
    // Emptied while every member is still alive, so that a removal event raised here still finds
    // its listener and the index.
    m_Entries.Clear();
}

void CAppObjectsDictionary::RemoveEntriesOf(const Runtime::IDynamicObject* object)
{
    // The pointer serves only as a key and in the comparison below; the object itself is not read,
    // as an earlier removal in the loop may have ended its life.
    const auto found = m_Names.find(object);
    if (found == m_Names.end())
    {
        return;
    }
    // A copy: each removal changes the list, and its listeners may change the dictionary, so every
    // name is checked again before it goes.
    const std::vector<Core::CCharString> names = found->second;
    for (const Core::CCharString& name : names)
    {
        if (m_Entries.Find(name.GetString()) == object)
        {
            // Through Remove, so that whatever an entry's removal involves happens for these too.
            Remove(name.GetString());
        }
    }
}

void CAppObjectsDictionary::OnEntryAdded(Entry& entry)
{
    // The first entry of an object creates its list here; an object added as "a" and then "b" ends
    // with both names under one key.
    std::vector<Core::CCharString>& names = m_Names[entry.object];
    if (std::find(names.begin(), names.end(), entry.name) == names.end())
    {
        names.emplace_back(entry.name);
    }
}

void CAppObjectsDictionary::OnEntryRemoved(Entry& entry)
{
    const auto found = m_Names.find(entry.object);
    if (found == m_Names.end())
    {
        return;
    }
    std::vector<Core::CCharString>& names = found->second;
    names.erase(std::remove(names.begin(), names.end(), entry.name), names.end());
    // Dropping the empty list keeps the index to objects that still have entries. The names
    // reference dies with it and must not be used afterwards.
    if (names.empty())
    {
        m_Names.erase(found);
    }
}

Core::IMessageLog* CAppObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_MessageLog, log);
}

bool CAppObjectsDictionary::Add(const char* name, Runtime::IDynamicObject* object, bool owned)
{
    // A refused object that was to be owned is already deleted when this returns, so the message
    // is built from the name alone.
    const bool added = m_Entries.Add(name, object, owned);
    if (added || m_MessageLog == nullptr)
    {
        return added;
    }
    Core::CCharString message("'");
    message.Append(name != nullptr ? name : "");
    message.Append("' : this object identifier already exists, use another identifier.");
    m_MessageLog->AddMessage(Core::IMessageLog::kError, message, 0);
    return false;
}

CConstObjectsDictionaryMux::CConstObjectsDictionaryMux(const IConstAppObjectsDictionary& first,
                                                       const IConstAppObjectsDictionary& second)
    : m_First(first), m_Second(second),
      m_Added(&first.GetEntryAddedEventProvider(), &second.GetEntryAddedEventProvider()),
      m_Removed(&first.GetEntryRemovedEventProvider(), &second.GetEntryRemovedEventProvider())
{
}

Runtime::IDynamicObject* CConstObjectsDictionaryMux::Find(const char* name) const
{
    Runtime::IDynamicObject* object = m_First.Find(name);
    // An identifier present in both dictionaries hides the second one's object here, although
    // iteration still passes through both.
    return object != nullptr ? object : m_Second.Find(name);
}

namespace
{
// Either iterator alone when the other is null, otherwise a mux that owns both.
template <class Mux, class It>
It* Combine(It* first, It* second)
{
    // When both are null this returns null too, so callers must be ready for no iterator at all.
    if (first == nullptr)
    {
        return second;
    }
    if (second == nullptr)
    {
        return first;
    }
    return new Mux(first, second);
}
} // namespace

Containers::IIterator<Runtime::IDynamicObject>* CConstObjectsDictionaryMux::CreateIterator() const
{
    return Combine<Containers::TIteratorMux<Runtime::IDynamicObject>>(m_First.CreateIterator(),
                                                                      m_Second.CreateIterator());
}

Containers::IConstIterator<Runtime::IDynamicObject>* CConstObjectsDictionaryMux::CreateConstIterator() const
{
    return Combine<Containers::TConstIteratorMux<Runtime::IDynamicObject>>(m_First.CreateConstIterator(),
                                                                           m_Second.CreateConstIterator());
}

Containers::IConstValueIterator<const char*>* CConstObjectsDictionaryMux::CreateNamesIterator() const
{
    return Combine<Containers::TConstValueIteratorMux<const char*>>(m_First.CreateNamesIterator(),
                                                                    m_Second.CreateNamesIterator());
}

Core::IMessageLog* CConstObjectsDictionaryMux::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_MessageLog, log);
}

} // namespace Morvane::AppEngine
