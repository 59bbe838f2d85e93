/*
 * Checks how a thread-safe event provider treats connections from another thread, repeated
 * connections of one listener, and notifications raised from inside a notification. In the first
 * test, events pass control between the threads so that the order is fixed; in all three, run
 * counts on the commands show who was called.
 */
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CEvent.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <thread>

using Morvane::Core::ICommand;
using Morvane::System::CEvent;
using Morvane::System::CMTEventProvider;
using Morvane::Tests::CFunctionCommand;

// The multi-thread provider as the thread-safe values and proxies rely on it.

TEST(CMTEventProviderForValues, AListenerConnectedFromAnotherThreadDuringANotificationWaitsAndIsNotRun)
{
    CMTEventProvider provider;
    CFunctionCommand late(nullptr);
    CEvent inside;
    CEvent connecting;
    CEvent connected;
    // Starts as true so that the test fails if the listener never gets as far as the timed wait.
    bool connectReturnedEarly = true;
    CFunctionCommand listener(
        [&]
        {
            // The second notification runs this listener too and must pass straight through,
            // without waiting on the events again.
            if (listener.GetRunCount() > 1)
                return;
            inside.Set();
            ASSERT_TRUE(connecting.Wait(5000));
            // The other thread is about to connect; it must not get through while this runs.
            connectReturnedEarly = connected.Wait(100);
        });
    provider.Connect(&listener);
    std::thread notifier([&] { provider.Notify(); });
    // The second thread starts once the notification is known to be running.
    ASSERT_TRUE(inside.Wait(5000));
    std::thread second(
        [&]
        {
            // Set before the call, because ConnectListener itself blocks until the notification
            // has ended.
            connecting.Set();
            provider.ConnectListener(&late);
            connected.Set();
        });
    // The late connection has to be complete before the provider notifies again below.
    second.join();
    notifier.join();
    EXPECT_FALSE(connectReturnedEarly);
    EXPECT_EQ(0, late.GetRunCount());
    provider.Notify();
    EXPECT_EQ(1, late.GetRunCount());
}

TEST(CMTEventProviderForValues, EachConnectionRunsAndDisconnectRemovesOne)
{
    CMTEventProvider provider;
    CFunctionCommand listener(nullptr);
    provider.Connect(&listener);
    // Connecting the same command again makes a second entry, so one Notify runs it twice.
    provider.ConnectListener(&listener);
    provider.Notify();
    EXPECT_EQ(2, listener.GetRunCount());

    ICommand* pointer = &listener;
    // Takes away one of the two entries, and the next Notify raises the count from 2 to 3.
    provider.Disconnect(pointer, false);
    provider.Notify();
    EXPECT_EQ(3, listener.GetRunCount());

    provider.Connect(&listener);
    // Two entries exist again and one call removes both, so the count stays at 3.
    provider.DisconnectAll(&listener);
    provider.Notify();
    EXPECT_EQ(3, listener.GetRunCount());
    EXPECT_FALSE(provider.HasListeners());
}

// A nested notification from a listener skips the running one, runs the rest, and ends the outer one.
TEST(CMTEventProviderForValues, NestedNotificationOnTheSameThreadKeepsTheCoreRules)
{
    CMTEventProvider provider;
    CFunctionCommand second(nullptr);
    CFunctionCommand first(
        [&]
        {
            if (first.GetRunCount() == 1)
                provider.Notify();
        });
    provider.Connect(&first);
    provider.Connect(&second);
    provider.Notify();
    EXPECT_EQ(1, first.GetRunCount());
    // This single run came from the nested call; the outer notification did not reach the second
    // listener again.
    EXPECT_EQ(1, second.GetRunCount());
}
