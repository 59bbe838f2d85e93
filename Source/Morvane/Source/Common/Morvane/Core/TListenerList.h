#pragma once

namespace Morvane::Core
{

// The doubly linked list of listener entries behind the event providers. Entries keep their address
// until they are erased, so a notification in progress can hold on to the entry it runs and the one it
// visits next while listeners connect and disconnect. The list never owns the listeners.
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
    }

    Entry* Find(const Listener* listener) const
    {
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
        delete entry;
    }

    void Clear()
    {
        while (m_First != nullptr)
        {
            Erase(m_First);
        }
    }

private:
    Entry* m_First = nullptr;
    Entry* m_Last = nullptr;
};

} // namespace Morvane::Core
