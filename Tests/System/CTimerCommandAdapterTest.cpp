/*
 * Checks that an adapter folds any number of Execute calls into one run of its command at the next
 * timer tick. Execute only sets a mark, and a tick that finds the mark clears it and runs the
 * command. Ticks are made by hand through a manual provider, so run counts are exact except where
 * a second thread sets marks.
 */
#include "Morvane/System/CTimerCommandAdapter.h"

#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;

namespace
{

class TimerCommandAdapter : public ::testing::Test
{
protected:
    void Tick()
    {
        // Exactly one registration means one tick per call; a stale one left by a period change
        // would fail here.
        ASSERT_EQ(1u, m_Provider.GetTimers().size());
        m_Provider.TickAll();
    }

    CManualTimerProvider m_Provider;
    bool m_Destroyed = false;
    // Deleted by the adapter, which owns it. The flag is declared earlier so that it still exists
    // at that moment.
    CFunctionCommand* m_Command = new CFunctionCommand(nullptr, &m_Destroyed);
    CTimerCommandAdapter m_Adapter{&m_Provider, m_Command, true};
};

} // namespace

TEST_F(TimerCommandAdapter, RunsItsCommandOnceAtTheNextTickHoweverOftenExecuted)
{
    // No period was passed, so this is the default.
    EXPECT_EQ(50, m_Provider.GetTimers()[0].m_Period);
    Tick();
    EXPECT_EQ(0, m_Command->GetRunCount());
    for (int i = 0; i < 5; ++i)
        m_Adapter.Execute();
    EXPECT_EQ(0, m_Command->GetRunCount());
    Tick();
    EXPECT_EQ(1, m_Command->GetRunCount());
    Tick();
    EXPECT_EQ(1, m_Command->GetRunCount());
}

// The events that execute the adapter may fire on another thread while the timer ticks; every mark
// set before the thread is joined is run by a tick (the race itself is what ThreadSanitizer checks).
TEST_F(TimerCommandAdapter, MarksFromAnotherThreadRunAtATick)
{
    std::thread marker([this] {
        for (int i = 0; i < 1000; ++i)
            m_Adapter.Execute();
    });
    for (int i = 0; i < 100; ++i)
        Tick();
    marker.join();
    // Takes a mark set after the last of the 100 ticks above. With the marker joined, the
    // following tick finds nothing and the count stays put.
    Tick();
    const int runs = m_Command->GetRunCount();
    EXPECT_GE(runs, 1);
    Tick();
    EXPECT_EQ(runs, m_Command->GetRunCount());
}

TEST_F(TimerCommandAdapter, PausedKeepsItsPendingMark)
{
    m_Adapter.Execute();
    m_Adapter.SetPaused(true);
    EXPECT_TRUE(m_Adapter.IsPaused());
    // A tick during the pause must leave the mark set, or the command would not run after
    // resuming.
    Tick();
    EXPECT_EQ(0, m_Command->GetRunCount());
    m_Adapter.SetPaused(false);
    Tick();
    EXPECT_EQ(1, m_Command->GetRunCount());
}

TEST_F(TimerCommandAdapter, SetRefreshTimeReplacesItsTick)
{
    m_Adapter.SetRefreshTime(100);
    EXPECT_EQ(100, m_Adapter.GetRefreshTime());
    ASSERT_EQ(1u, m_Provider.GetTimers().size());
    EXPECT_EQ(100, m_Provider.GetTimers()[0].m_Period);
    // Shows that the new registration still leads to the same command.
    m_Adapter.Execute();
    Tick();
    EXPECT_EQ(1, m_Command->GetRunCount());
}

TEST(TimerCommandAdapterLifetime, DestructionRemovesTheTickAndDeletesAnOwnedCommand)
{
    CManualTimerProvider provider;
    for (bool owned : {false, true})
    {
        bool destroyed = false;
        CFunctionCommand* command = new CFunctionCommand(nullptr, &destroyed);
        {
            CTimerCommandAdapter adapter(&provider, command, owned);
        }
        EXPECT_TRUE(provider.GetTimers().empty());
        EXPECT_EQ(owned, destroyed);
        if (!owned)
            delete command;
    }
}
