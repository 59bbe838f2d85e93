#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Morvane::Core
{

// The doubly linked list of listener entries behind the event providers. Entries keep their address
// until they are erased, so a notification in progress can hold on to the entry it runs and the one it
// visits next while listeners connect and disconnect. The list never owns the listeners.
//
// A long list also knows where each listener's entries are: an event that every item of a large
// collection listens to (its skin's, its host widget's) loses them one by one when the items go, and
// each of those removals would otherwise walk the whole list.
template <class Listener>
class TListenerList
{
public:
    struct Entry
    {
        Listener* m_Listener;
        bool m_Running;
        Entry* m_Previous;
        Entry* m_Next;
    };

    // From this many entries on, the list keeps its index of entries by listener.
    static constexpr std::size_t kIndexedLength = 32;

    TListenerList() = default;
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;
    ~TListenerList() { Clear(); }

    Entry* GetFirst() const { return m_First; }
    bool IsEmpty() const { return m_First == nullptr; }

    void Append(Listener* listener)
    {
        Entry* entry = new Entry{listener, false, m_Last, nullptr};
        if (m_Last != nullptr)
        {
            m_Last->m_Next = entry;
        }
        else
        {
            m_First = entry;
        }
        m_Last = entry;
        ++m_Length;
        if (m_Index != nullptr)
        {
            (*m_Index)[listener].push_back(entry);
        }
        else if (m_Length >= kIndexedLength)
        {
            BuildIndex();
        }
    }

    // The listener's first entry in list order.
    Entry* Find(const Listener* listener) const
    {
        if (m_Index != nullptr)
        {
            const auto found = m_Index->find(listener);
            return found != m_Index->end() ? found->second.front() : nullptr;
        }
        for (Entry* entry = m_First; entry != nullptr; entry = entry->m_Next)
        {
            if (entry->m_Listener == listener)
            {
                return entry;
            }
        }
        return nullptr;
    }

    // Calls remove (which must erase the entry) for every entry of the listener, in list order.
    template <class Remove>
    void RemoveAll(const Listener* listener, Remove remove)
    {
        if (m_Index != nullptr)
        {
            const auto found = m_Index->find(listener);
            if (found == m_Index->end())
            {
                return;
            }
            // Copied: each removal erases its entry from the index.
            const std::vector<Entry*> entries = found->second;
            for (Entry* entry : entries)
            {
                remove(entry);
            }
            return;
        }
        Entry* entry = m_First;
        while (entry != nullptr)
        {
            Entry* next = entry->m_Next;
            if (entry->m_Listener == listener)
            {
                remove(entry);
            }
            entry = next;
        }
    }

    void Erase(Entry* entry)
    {
        (entry->m_Previous != nullptr ? entry->m_Previous->m_Next : m_First) = entry->m_Next;
        (entry->m_Next != nullptr ? entry->m_Next->m_Previous : m_Last) = entry->m_Previous;
        --m_Length;
        if (m_Index != nullptr)
        {
            const auto found = m_Index->find(entry->m_Listener);
            std::vector<Entry*>& entries = found->second;
            entries.erase(std::find(entries.begin(), entries.end(), entry));
            if (entries.empty())
            {
                m_Index->erase(found);
            }
            if (m_Length == 0)
            {
                m_Index.reset();
            }
        }
        delete entry;
    }

    void Clear()
    {
        // Every entry goes: the index is not kept up to date entry by entry.
        m_Index.reset();
        while (m_First != nullptr)
        {
            Erase(m_First);
        }
    }

private:
    // Each listener's entries in list order: entries only ever join at the end.
    using Index = std::unordered_map<const Listener*, std::vector<Entry*>>;

    void BuildIndex()
    {
        m_Index = std::make_unique<Index>();
        for (Entry* entry = m_First; entry != nullptr; entry = entry->m_Next)
        {
            (*m_Index)[entry->m_Listener].push_back(entry);
        }
    }

    Entry* m_First = nullptr;
    Entry* m_Last = nullptr;
    std::size_t m_Length = 0;
    std::unique_ptr<Index> m_Index;
};

} // namespace Morvane::Core
