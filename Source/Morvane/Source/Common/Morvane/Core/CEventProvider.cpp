#include "Morvane/Core/CEventProvider.h"

namespace Morvane::Core
{

CEventProvider::CEventProvider(const CEventProvider& other) : IEventProvider(other), INotify(other) {}

CEventProvider& CEventProvider::operator=(const CEventProvider&)
{
    return *this;
}

void CEventProvider::Connect(ICommand* listener)
{
    if (listener != nullptr)
    {
        m_Listeners.Append(listener);
    }
}

void CEventProvider::ConnectListener(ICommand* listener)
{
    Connect(listener);
}

void CEventProvider::Disconnect(ICommand*& listener, bool destroy)
{
    if (listener == nullptr)
    {
        return;
    }
    if (Entry* entry = m_Listeners.Find(listener))
    {
        Remove(entry);
    }
    if (destroy)
    {
        delete listener;
        listener = nullptr;
    }
}

void CEventProvider::DisconnectAll(ICommand* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    m_Listeners.RemoveAll(listener, [this](Entry* entry) { Remove(entry); });
}

void CEventProvider::Notify() const
{
    if (!m_Enabled)
    {
        return;
    }
    Frame frame{m_CurrentEntry, m_Frames};
    m_Frames = &frame;
    m_NextEntry = m_Listeners.GetFirst();
    while (m_NextEntry != nullptr)
    {
        Entry* entry = m_NextEntry;
        m_CurrentEntry = entry;
        m_NextEntry = entry->m_Next;
        if (!entry->m_Running)
        {
            entry->m_Running = true;
            entry->m_Listener->Execute();
            // The listener may have removed its own entry; the fix-up then cleared the current entry.
            if (m_CurrentEntry != nullptr)
            {
                m_CurrentEntry->m_Running = false;
            }
        }
    }
    m_CurrentEntry = frame.m_SavedEntry;
    m_Frames = frame.m_Outer;
}

void CEventProvider::Remove(Entry* entry)
{
    if (entry == m_CurrentEntry)
    {
        m_CurrentEntry = nullptr;
    }
    if (entry == m_NextEntry)
    {
        m_NextEntry = entry->m_Next;
    }
    // An outer notification whose listener is still running may hold this entry as the one to restore
    // when a nested notification ends; it must not come back to a freed entry.
    for (Frame* frame = m_Frames; frame != nullptr; frame = frame->m_Outer)
    {
        if (frame->m_SavedEntry == entry)
        {
            frame->m_SavedEntry = nullptr;
        }
    }
    m_Listeners.Erase(entry);
}

} // namespace Morvane::Core
