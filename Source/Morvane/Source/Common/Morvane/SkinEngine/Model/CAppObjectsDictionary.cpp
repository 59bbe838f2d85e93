#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"

#include "Morvane/Containers/TIteratorMux.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Morvane::AppEngine
{

CAppObjectsDictionary::CAppObjectsDictionary(Core::IMessageLog* log)
    : m_EntryAddedListener(this, &CAppObjectsDictionary::OnEntryAdded),
      m_EntryRemovedListener(this, &CAppObjectsDictionary::OnEntryRemoved), m_MessageLog(log)
{
    m_Entries.GetEntryAddedEventProvider().Connect(&m_EntryAddedListener);
    m_Entries.GetEntryRemovedEventProvider().Connect(&m_EntryRemovedListener);
}

CAppObjectsDictionary::~CAppObjectsDictionary()
{
    m_Entries.Clear();
    for (auto& [id, binding] : m_Bindings)
    {
        binding->ForgetDictionary();
    }
}

void CAppObjectsDictionary::RemoveEntriesOf(const Runtime::IDynamicObject* object)
{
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
    if (names.empty())
    {
        m_Names.erase(found);
    }
}

Core::IMessageLog* CAppObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_MessageLog, log);
}

void CAppObjectsDictionary::AddBinding(const char* id, IAppObjectBinding* binding)
{
    if (binding != nullptr && id != nullptr)
    {
        m_Bindings.emplace(id, binding);
    }
}

void CAppObjectsDictionary::RemoveBinding(const char* id, IAppObjectBinding* binding)
{
    if (binding == nullptr || id == nullptr)
    {
        return;
    }
    auto [first, last] = m_Bindings.equal_range(id);
    for (auto it = first; it != last; ++it)
    {
        if (it->second == binding)
        {
            m_Bindings.erase(it);
            return;
        }
    }
}

namespace
{
using Bindings = std::unordered_multimap<std::string, IAppObjectBinding*>;

// The bindings of one identifier as they stand.
std::vector<IAppObjectBinding*> BindingsOf(const Bindings& bindings, const char* name)
{
    std::vector<IAppObjectBinding*> found;
    auto [first, last] = bindings.equal_range(name);
    for (auto it = first; it != last; ++it)
    {
        found.push_back(it->second);
    }
    return found;
}

// A binding that a call of another one dropped is skipped, as its holder may be gone.
bool StillRegistered(const Bindings& bindings, const char* name, const IAppObjectBinding* binding)
{
    auto [first, last] = bindings.equal_range(name);
    return std::any_of(first, last, [binding](const auto& entry) { return entry.second == binding; });
}
} // namespace

std::vector<IAppObjectBinding*> CAppObjectsDictionary::UnbindAll(const char* name)
{
    std::vector<IAppObjectBinding*> unbound;
    if (name == nullptr || m_Bindings.empty())
    {
        return unbound;
    }
    for (IAppObjectBinding* binding : BindingsOf(m_Bindings, name))
    {
        if (StillRegistered(m_Bindings, name, binding) && binding->IsBound(name))
        {
            binding->Unbind();
            unbound.push_back(binding);
        }
    }
    return unbound;
}

void CAppObjectsDictionary::Reconnect(const std::string& name, const std::vector<IAppObjectBinding*>& unbound)
{
    for (IAppObjectBinding* binding : unbound)
    {
        if (StillRegistered(m_Bindings, name.c_str(), binding))
        {
            binding->Rebind();
        }
    }
}

void CAppObjectsDictionary::Remove(const char* name)
{
    // Every holder lets go while the object is still alive, then connects to what is left.
    const std::vector<IAppObjectBinding*> unbound = UnbindAll(name);
    if (unbound.empty())
    {
        m_Entries.Remove(name);
        return;
    }
    const std::string key(name);
    m_Entries.Remove(name);
    Reconnect(key, unbound);
}

Runtime::IDynamicObject* CAppObjectsDictionary::Detach(const char* name, bool* owned)
{
    const std::vector<IAppObjectBinding*> unbound = UnbindAll(name);
    if (unbound.empty())
    {
        return m_Entries.Detach(name, owned);
    }
    const std::string key(name);
    Runtime::IDynamicObject* object = m_Entries.Detach(name, owned);
    Reconnect(key, unbound);
    return object;
}

void CAppObjectsDictionary::RebindAll(const char* name)
{
    if (name == nullptr || m_Bindings.empty())
    {
        return;
    }
    for (IAppObjectBinding* binding : BindingsOf(m_Bindings, name))
    {
        if (StillRegistered(m_Bindings, name, binding) && !binding->IsBound(name))
        {
            // A holder of several identifiers connects to all of them afresh.
            binding->Unbind();
            binding->Rebind();
        }
    }
}

bool CAppObjectsDictionary::Add(const char* name, Runtime::IDynamicObject* object, bool owned)
{
    const bool added = m_Entries.Add(name, object, owned);
    if (added)
    {
        RebindAll(name);
        return true;
    }
    if (m_MessageLog == nullptr)
    {
        return false;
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
    return object != nullptr ? object : m_Second.Find(name);
}

namespace
{
// Either iterator alone when the other is null, otherwise a mux that owns both.
template <class Mux, class It>
It* Combine(It* first, It* second)
{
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
