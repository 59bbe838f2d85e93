#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Core/TListenerList.h"

namespace Morvane::Core
{

// The event whose listeners receive an argument. Notify runs, in connection order, every entry that is
// not already running, then moves on to the entry that follows it once the listener has returned; a
// listener may disconnect itself or any other listener meanwhile. Disconnect removes every entry of the
// listener. Single-thread, like CEventProvider; a copy starts without listeners.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
    using Listener = TIArgCommand<A>;

    TArgEventProvider() = default;
    TArgEventProvider(const TArgEventProvider& other) : TIArgEventProvider<A>(other), TIArgNotify<A>(other) {}
    TArgEventProvider& operator=(const TArgEventProvider&) { return *this; }
    ~TArgEventProvider() override = default;

    void Connect(Listener* listener) override
    {
        if (listener != nullptr)
        {
            m_Listeners.Append(listener);
        }
    }

    void ConnectListener(Listener* listener) override { Connect(listener); }

    void Disconnect(Listener*& listener, bool destroy) override
    {
        if (listener == nullptr)
        {
            return;
        }
        DisconnectAll(listener);
        if (destroy)
        {
            delete listener;
            listener = nullptr;
        }
    }

    void DisconnectAll(Listener* listener) override
    {
        m_Listeners.RemoveAll(listener, [this](Entry* entry) { Remove(entry); });
    }

    void Notify(A argument) const override
    {
        Frame frame{nullptr, nullptr, m_Frames};
        m_Frames = &frame;
        Entry* entry = m_Listeners.GetFirst();
        while (entry != nullptr)
        {
            if (entry->m_Running)
            {
                entry = entry->m_Next;
                continue;
            }
            entry->m_Running = true;
            frame.m_Current = entry;
            frame.m_Next = entry->m_Next;
            entry->m_Listener->Execute(static_cast<A>(argument));
            if (frame.m_Current != nullptr)
            {
                frame.m_Current->m_Running = false;
                entry = frame.m_Current->m_Next;
            }
            else
            {
                // The running entry was removed: continue with what followed it at that time.
                entry = frame.m_Next;
            }
            frame.m_Current = nullptr;
        }
        m_Frames = frame.m_Outer;
    }

    bool HasListeners() const { return !m_Listeners.IsEmpty(); }

private:
    using Entry = typename TListenerList<Listener>::Entry;

    // One per notification in progress, on its stack: the entry whose listener runs and the entry that
    // follows it, both kept valid by Remove.
    struct Frame
    {
        Entry* m_Current;
        Entry* m_Next;
        Frame* m_Outer;
    };

    void Remove(Entry* entry)
    {
        for (Frame* frame = m_Frames; frame != nullptr; frame = frame->m_Outer)
        {
            if (frame->m_Current == entry)
            {
                frame->m_Current = nullptr;
                frame->m_Next = entry->m_Next;
            }
            else if (frame->m_Next == entry)
            {
                frame->m_Next = entry->m_Next;
            }
        }
        m_Listeners.Erase(entry);
    }

    TListenerList<Listener> m_Listeners;
    mutable Frame* m_Frames = nullptr;
};

} // namespace Morvane::Core
