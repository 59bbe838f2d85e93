#pragma once

#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CPreciseCPUWatch.h"
#include "Morvane/System/CThread.h"
#include "Morvane/System/CTimerSerializer.h"
#include "Morvane/System/CWaitableEvent.h"
#include "Morvane/System/IThreadInvoker.h"
#include "Morvane/System/ITimerProvider.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>

namespace Morvane::System
{

// The framework's worker thread: one thread that runs posted and invoked commands in order and the
// ticks of its timers, alternating one queued command and one due tick, and sleeping on its wake
// event until the next timer is due. A tick comes one period after the previous tick started;
// late ticks are not made up.
//
// Threads: the owner calls Start, Stop and the destructor (Stop also from a command on the loop);
// any thread may Invoke, Post, AddTimer and RemoveTimer. m_QueueLock guards the queue,
// m_TimerLock the timers and the due list; no loop lock is held while a command or tick runs, so
// they may post, invoke, add and remove timers (also their own). A record's lock is held while
// its tick runs, and nobody waits for it while holding m_TimerLock.
//
// A synchronous Invoke from another thread is refused (false) when the loop is not running, and
// released with false when the loop stops or is destroyed before running it; posted commands still
// queued at Stop run after a later Start.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;
    ~CMessageLoop() override;

    bool Invoke(Core::ICommand* command, bool owned) override;
    bool Post(Core::ICommand* command, bool owned) override;
    bool IsCurrentThread() const override;

    void AddTimer(int ms, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    // How many timers are registered now; for an owner checking that it registered (or removed) its own.
    std::size_t GetTimersCount();

    // Returns once the loop runs on its thread.
    void Start();
    // Ends the loop and joins its thread, except when called on the loop thread: the loop then
    // ends after the running command.
    void Stop();
    // Ends the loop without joining.
    void RequestStop();
    // Runs the loop in the calling thread until it is stopped.
    void RunInCallingThread();

    CTimerSerializer& GetTimerSerializer() { return m_TimerSerializer; }

private:
    struct CQueueEntry
    {
        Core::TOwnership<Core::ICommand> m_Command;
        // The waiting invoker's event and result; null for posted commands.
        CEvent* m_DoneEvent;
        bool* m_Ran;
    };

    struct CTimerRecord
    {
        CPreciseCPUWatch m_Watch;
        uint64_t m_Period = 0;
        Core::ICommand* m_Command = nullptr;
        CCriticalSection m_Lock;
        // Guarded by m_TimerLock: unregistered (no further tick runs), its tick is running, and
        // the command is to be deleted once that tick returns.
        bool m_Removed = false;
        bool m_Ticking = false;
        bool m_DeleteCommand = false;
    };
    typedef std::shared_ptr<CTimerRecord> TimerRecordPtr;

    void Run();
    bool RunNextQueued();
    bool RunNextDueTimer();
    int ScanTimers();
    void RemoveDue(const TimerRecordPtr& record);
    // Takes every synchronous entry out of the queue and releases its waiting invoker with false.
    void ReleaseWaitingInvokes();
    static void Discard(CQueueEntry& entry);

    CCriticalSection m_QueueLock;
    std::deque<CQueueEntry> m_Queue;
    std::unordered_map<Core::ICommand*, TimerRecordPtr> m_Timers;
    std::deque<TimerRecordPtr> m_DueTimers;
    CCriticalSection m_TimerLock;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_Started;
    CWaitableEvent m_WakeEvent;
    CEvent m_StartedEvent;
    CCommandThread m_Thread;
    int m_WaitTime;
    CTimerSerializer m_TimerSerializer;
    std::atomic<ThreadId> m_LoopThread;
};

// A message loop that runs from construction to destruction.
class CMessageLoopThread : public CMessageLoop
{
public:
    CMessageLoopThread() { Start(); }
};

} // namespace Morvane::System
