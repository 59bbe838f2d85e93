#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/System/IThreadInvoker.h"

#include <deque>

namespace Morvane::Tests
{

// A thread invoker driven by hand: Post queues, and the test runs the queue when it likes, standing
// for the target thread. Invoke runs at once. IsCurrentThread answers what the test set (false at
// first). Commands still queued when it is destroyed are deleted when owned, without running.
class CQueueInvoker : public Morvane::System::IThreadInvoker
{
public:
    bool Invoke(Morvane::Core::ICommand* command, bool owned) override
    {
        ++m_InvokeCount;
        Morvane::Core::TOwnership<Morvane::Core::ICommand> holder(command, owned);
        if (command != nullptr)
            command->Execute();
        return true;
    }

    bool Post(Morvane::Core::ICommand* command, bool owned) override
    {
        ++m_PostCount;
        m_Queue.emplace_back(command, owned);
        return true;
    }

    bool IsCurrentThread() const override { return m_IsCurrentThread; }
    void SetCurrentThread(bool current) { m_IsCurrentThread = current; }

    // Runs the first queued command; false when the queue is empty.
    bool RunOne()
    {
        if (m_Queue.empty())
            return false;
        Morvane::Core::TOwnership<Morvane::Core::ICommand> holder(std::move(m_Queue.front()));
        m_Queue.pop_front();
        if (holder.Get() != nullptr)
            holder->Execute();
        return true;
    }

    // Runs queued commands, also those they post, until the queue is empty; returns how many ran.
    int RunAll()
    {
        int count = 0;
        while (RunOne())
            ++count;
        return count;
    }

    int GetPendingCount() const { return static_cast<int>(m_Queue.size()); }
    int GetPostCount() const { return m_PostCount; }
    int GetInvokeCount() const { return m_InvokeCount; }

private:
    std::deque<Morvane::Core::TOwnership<Morvane::Core::ICommand>> m_Queue;
    bool m_IsCurrentThread = false;
    int m_PostCount = 0;
    int m_InvokeCount = 0;
};

} // namespace Morvane::Tests
