#pragma once

// Runs commands on one thread's run loop (the GUI thread's, for the widget and window that own
// the invoker): each call is queued through a callback object of a run-time class, performed on the
// thread. A main-thread Post to itself runs in the default and modal-panel modes only, so not inside
// an event-tracking loop; every other call uses the common modes.
//
// Threads: Post and Invoke from any thread; Detach and the destructor on the invoker's thread. The
// pending lock guards the set of pending calls; the run lock is held while a call is taken out of
// the set, and by Detach and the destructor while they empty it, so a dropped call never starts.
// Always the run lock first, then the pending lock. No command runs under either lock: a command
// takes locks of its own (an editor's, which other threads hold while they post here), so running
// it under the invoker's locks would put them in the program's lock order and let a poster on
// another thread and this thread wait for each other.

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/IThreadInvoker.h"

#include <atomic>
#include <set>

namespace Morvane::GUI
{

class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
    // One posted call: the command, the native callback object that performs it, and the invoker.
    struct CallbackStruct
    {
        Core::TOwnership<Core::ICommand> m_Command;
        void* m_CallbackObject;
        COSXThreadInvoker* m_Invoker;
    };

    // The thread is an NSThread, or null.
    explicit COSXThreadInvoker(void* thread = nullptr);
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;
    // Drops every pending call without running it (owned commands are deleted).
    ~COSXThreadInvoker() override;

    // Waits until the thread ran the command; runs it at once on the invoker's own thread. False,
    // and an owned command deleted, without a thread.
    bool Invoke(Core::ICommand* command, bool owned) override;
    // Queues the command and returns at once; false, and an owned command deleted, without a thread.
    bool Post(Core::ICommand* command, bool owned) override;
    bool IsCurrentThread() const override;

    void SetThread(void* thread);
    void* GetThread() const;
    // Forgets the thread, takes every pending call out and runs it at once, in the pending set's
    // order (by address); the callbacks the run loop performs later do nothing.
    void Detach();
    // Drops every pending call without running it (owned commands are deleted); the thread stays.
    void DropPending();

private:
    bool Queue(Core::ICommand* command, bool owned, bool wait);
    // The "OnCallback" method of the callback objects.
    static void OnCallback(void* callbackObject);
    friend struct COSXThreadInvokerCallback;

    std::set<CallbackStruct*> m_Pending;
    System::CCriticalSection m_PendingLock;
    System::CCriticalSection m_RunLock;
    std::atomic<void*> m_Thread;
};

} // namespace Morvane::GUI
