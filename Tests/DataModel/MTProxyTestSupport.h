#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CMessageLoop.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>

// The owner thread of the multi-thread proxy tests: a real message-loop thread behind an invoker that
// counts the synchronous invokes and fails the test (and stops the process rather than hang) when the
// loop does not run a command within the time-out.

namespace MTProxyTest
{

class CTimedOwner : public Morvane::System::IThreadInvoker
{
public:
    static constexpr int kTimeoutMs = 10000;

    bool Invoke(Morvane::Core::ICommand* command, bool owned) override
    {
        ++m_Invokes;
        if (m_Loop.IsCurrentThread())
        {
            Morvane::Core::TOwnership<Morvane::Core::ICommand> holder(command, owned);
            command->Execute();
            return true;
        }
        auto done = std::make_shared<Morvane::System::CEvent>();
        auto* run = new Morvane::Tests::CFunctionCommand(
            [command, owned, done]
            {
                Morvane::Core::TOwnership<Morvane::Core::ICommand> holder(command, owned);
                command->Execute();
                done->Set();
            });
        m_Loop.Post(run, true);
        if (!done->Wait(kTimeoutMs))
        {
            ADD_FAILURE() << "the owner thread did not run a command in time";
            std::abort();
        }
        return true;
    }

    bool Post(Morvane::Core::ICommand* command, bool owned) override { return m_Loop.Post(command, owned); }
    bool IsCurrentThread() const override { return m_Loop.IsCurrentThread(); }

    // Runs the function on the owner thread and waits for it; not counted.
    void Run(std::function<void()> function)
    {
        Invoke(new Morvane::Tests::CFunctionCommand(std::move(function)), true);
        --m_Invokes;
    }

    int TakeInvokes() { return m_Invokes.exchange(0); }

    // The loop itself, for objects that take its timers or post to it directly.
    Morvane::System::CMessageLoop& GetLoop() { return m_Loop; }

private:
    Morvane::System::CMessageLoopThread m_Loop;
    std::atomic<int> m_Invokes{0};
};

} // namespace MTProxyTest
