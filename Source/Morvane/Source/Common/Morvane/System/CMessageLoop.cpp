#include "Morvane/System/CMessageLoop.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/TCommand.h"

#include <algorithm>
#include <vector>

namespace Morvane::System
{

using Core::CAutoLock;
using Core::ICommand;

CMessageLoop::CMessageLoop()
    : m_Running(false), m_Started(false), m_WakeEvent(false), m_StartedEvent(false),
      m_Thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false), m_WaitTime(-1),
      m_TimerSerializer(this, true), m_LoopThread(ThreadId())
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    std::deque<CQueueEntry> queue;
    {
        CAutoLock lock(m_QueueLock);
        queue.swap(m_Queue);
    }
    for (CQueueEntry& entry : queue)
        Discard(entry);
    CAutoLock lock(m_TimerLock);
    m_DueTimers.clear();
    m_Timers.clear();
}

bool CMessageLoop::Invoke(ICommand* command, bool owned)
{
    if (IsCurrentThread())
    {
        Core::TOwnership<ICommand> holder(command, owned);
        if (command != nullptr)
            command->Execute();
        return true;
    }
    CEvent done(false);
    bool ran = false;
    {
        // The running check and the enqueue are one step under the queue lock, which the loop also
        // takes when it releases waiting invokers on its way out: an accepted entry is either run
        // or released.
        CAutoLock lock(m_QueueLock);
        if (!m_Running)
        {
            Core::TOwnership<ICommand> refused(command, owned);
            return false;
        }
        m_Queue.push_back(CQueueEntry{Core::TOwnership<ICommand>(command, owned), &done, &ran});
    }
    m_WakeEvent.Set();
    done.Wait(-1);
    return ran;
}

bool CMessageLoop::Post(ICommand* command, bool owned)
{
    {
        CAutoLock lock(m_QueueLock);
        m_Queue.push_back(CQueueEntry{Core::TOwnership<ICommand>(command, owned), nullptr, nullptr});
    }
    m_WakeEvent.Set();
    return true;
}

bool CMessageLoop::IsCurrentThread() const
{
    ThreadId loopThread = m_LoopThread;
    return loopThread != ThreadId() && IsSameThread(loopThread, GetCurrentThread());
}

std::size_t CMessageLoop::GetTimersCount()
{
    CAutoLock lock(m_TimerLock);
    return m_Timers.size();
}

void CMessageLoop::AddTimer(int ms, ICommand* command)
{
    if (command == nullptr)
        return;
    TimerRecordPtr record = std::make_shared<CTimerRecord>();
    record->m_Period = record->m_Watch.MillisecondsToTicks(ms);
    record->m_Command = command;
    record->m_Watch.Start();
    {
        CAutoLock lock(m_TimerLock);
        auto [position, inserted] = m_Timers.emplace(command, record);
        if (!inserted)
        {
            const TimerRecordPtr& existing = position->second;
            existing->m_Period = record->m_Period;
            existing->m_Watch.Start();
            RemoveDue(existing);
        }
    }
    m_WakeEvent.Set();
}

void CMessageLoop::RemoveTimer(ICommand* command, bool destroy)
{
    if (command == nullptr)
        return;
    TimerRecordPtr record;
    bool insideOwnTick = false;
    {
        CAutoLock lock(m_TimerLock);
        auto position = m_Timers.find(command);
        if (position != m_Timers.end())
        {
            record = position->second;
            m_Timers.erase(position);
            RemoveDue(record);
            record->m_Removed = true;
            // Only the loop thread ticks, so a ticking record seen from the loop thread is the tick
            // that called us: it still runs on this stack, and the command goes once it returns.
            insideOwnTick = record->m_Ticking && IsCurrentThread();
            if (insideOwnTick)
                record->m_DeleteCommand = destroy;
        }
    }
    if (insideOwnTick)
        return;
    if (record)
    {
        // Waits for a tick in progress on the loop thread, holding no loop lock.
        record->m_Lock.Lock();
        record->m_Lock.Unlock();
    }
    if (destroy)
        delete command;
}

void CMessageLoop::Start()
{
    if (IsCurrentThread())
    {
        // Restarted from a command of the loop after a Stop: the loop simply goes on.
        m_Running = true;
        return;
    }
    if (m_Started && m_Running)
        return;
    // A loop that stopped itself from one of its commands left its thread to be joined.
    m_Thread.Join(-1);
    // Cleared here rather than by the loop on its way out: a loop whose first command stops it again
    // may end before this thread waits, and the event must still tell that it started.
    m_StartedEvent.Reset();
    m_Running = true;
    if (m_Thread.Start(-1) != 0)
    {
        m_Running = false;
        return;
    }
    m_StartedEvent.Wait(-1);
}

void CMessageLoop::Stop()
{
    if (m_Started)
    {
        m_Running = false;
        m_WakeEvent.Set();
    }
    if (!IsCurrentThread())
        m_Thread.Join(-1);
}

void CMessageLoop::RequestStop()
{
    if (m_Started)
    {
        m_Running = false;
        m_WakeEvent.Set();
    }
}

void CMessageLoop::RunInCallingThread()
{
    m_Running = true;
    Run();
}

void CMessageLoop::Run()
{
    m_LoopThread = GetCurrentThread();
    m_Started = true;
    m_StartedEvent.Set();
    int wait = m_WaitTime;
    while (m_Running)
    {
        m_WakeEvent.Wait(wait);
        while (m_Running)
        {
            bool ranCommand = RunNextQueued();
            if (!m_Running)
                break;
            if (RunNextDueTimer() || ranCommand)
                continue;
            wait = ScanTimers();
            m_WaitTime = wait;
            break;
        }
    }
    ReleaseWaitingInvokes();
    m_LoopThread = ThreadId();
    m_Started = false;
}

bool CMessageLoop::RunNextQueued()
{
    CQueueEntry entry{};
    {
        CAutoLock lock(m_QueueLock);
        if (m_Queue.empty())
            return false;
        entry = std::move(m_Queue.front());
        m_Queue.pop_front();
    }
    if (entry.m_Command.Get() != nullptr)
        entry.m_Command->Execute();
    if (entry.m_DoneEvent != nullptr)
    {
        *entry.m_Ran = true;
        // The command goes before the waiting invoker returns, as it expects of an owned command.
        entry.m_Command.Set(nullptr, true);
        entry.m_DoneEvent->Set();
    }
    return true;
}

bool CMessageLoop::RunNextDueTimer()
{
    TimerRecordPtr record;
    {
        CAutoLock lock(m_TimerLock);
        if (m_DueTimers.empty())
            return false;
        record = m_DueTimers.front();
        m_DueTimers.pop_front();
        record->m_Watch.Start();
        record->m_Ticking = true;
    }
    record->m_Lock.Lock();
    bool removed = false;
    {
        // A remover on another thread may have taken the record away before the tick began.
        CAutoLock lock(m_TimerLock);
        removed = record->m_Removed;
    }
    if (!removed)
        record->m_Command->Execute();
    bool deleteCommand = false;
    {
        CAutoLock lock(m_TimerLock);
        record->m_Ticking = false;
        deleteCommand = record->m_DeleteCommand;
    }
    record->m_Lock.Unlock();
    if (deleteCommand)
        delete record->m_Command;
    return true;
}

int CMessageLoop::ScanTimers()
{
    CPreciseCPUWatch scan;
    scan.Start();
    bool found = false;
    uint64_t nearest = 0;
    {
        CAutoLock lock(m_TimerLock);
        for (auto& [command, record] : m_Timers)
        {
            uint64_t elapsed = record->m_Watch.GetElapsedTicks();
            uint64_t remaining = 0;
            if (elapsed < record->m_Period)
            {
                remaining = record->m_Period - elapsed;
            }
            else
            {
                // Frozen at zero while it waits, so the record is never queued twice.
                record->m_Watch.Reset();
                m_DueTimers.push_back(record);
            }
            uint64_t candidate = remaining + scan.GetElapsedTicks();
            nearest = found ? std::min(nearest, candidate) : candidate;
            found = true;
        }
        if (!m_DueTimers.empty())
        {
            nearest = 0;
            found = true;
        }
    }
    if (!found)
        return -1;
    uint64_t spent = scan.GetElapsedTicks();
    uint64_t left = nearest > spent ? nearest - spent : 0;
    // Truncated: a wait below one millisecond becomes 0 and the loop polls until the tick is due.
    int wait = static_cast<int>(scan.TicksToMilliseconds(left));
    return wait < 0 ? 0 : wait;
}

void CMessageLoop::RemoveDue(const TimerRecordPtr& record)
{
    m_DueTimers.erase(std::remove(m_DueTimers.begin(), m_DueTimers.end(), record), m_DueTimers.end());
}

void CMessageLoop::ReleaseWaitingInvokes()
{
    std::vector<CQueueEntry> waiting;
    {
        CAutoLock lock(m_QueueLock);
        for (auto position = m_Queue.begin(); position != m_Queue.end();)
        {
            if (position->m_DoneEvent != nullptr)
            {
                waiting.push_back(std::move(*position));
                position = m_Queue.erase(position);
            }
            else
            {
                ++position;
            }
        }
    }
    for (CQueueEntry& entry : waiting)
        Discard(entry);
}

void CMessageLoop::Discard(CQueueEntry& entry)
{
    entry.m_Command.Set(nullptr, true);
    if (entry.m_DoneEvent != nullptr)
        entry.m_DoneEvent->Set();
}

} // namespace Morvane::System
