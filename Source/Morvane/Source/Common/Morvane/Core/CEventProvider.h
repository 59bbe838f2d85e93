#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Core/TListenerList.h"

namespace Morvane::Core
{

// The standard single-thread event: a list of listener commands run in connection order on Notify.
// A listener may connect, disconnect (and delete through Disconnect with destroy true) any listener,
// itself included, while it runs; an entry removed during a notification never runs again, an entry
// already running is skipped, and a nested Notify from a listener runs every entry not running and
// ends the outer notification. All operations on one provider come from one thread at a time.
// Copying a provider never copies its listeners: a copy starts empty and enabled.
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    CEventProvider() = default;
    CEventProvider(const CEventProvider& other);
    CEventProvider& operator=(const CEventProvider& other);
    ~CEventProvider() override = default;

    void Connect(ICommand* listener) override;
    void ConnectListener(ICommand* listener) override;
    void Disconnect(ICommand*& listener, bool destroy) override;
    void DisconnectAll(ICommand* listener) override;

    void Notify() const override;

    // Disabling silences the provider; the notifications suppressed meanwhile are not replayed.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    bool HasListeners() const { return !m_Listeners.IsEmpty(); }

private:
    using Entry = TListenerList<ICommand>::Entry;

    // One per notification in progress, on that notification's stack: the entry that was current when
    // it began, restored when it ends.
    struct Frame
    {
        Entry* m_SavedEntry;
        Frame* m_Outer;
    };

    void Remove(Entry* entry);

    TListenerList<ICommand> m_Listeners;
    mutable Entry* m_NextEntry = nullptr;
    mutable Entry* m_CurrentEntry = nullptr;
    mutable Frame* m_Frames = nullptr;
    bool m_Enabled = true;
};

} // namespace Morvane::Core
