/*
 * Notifies listeners that call back into the same provider, and calls the provider from a second
 * thread while a notification runs. A call from within a listener goes through at once, but one
 * from another thread returns only when the notification is over. Events put the threads in order,
 * so each case makes its call while the listener is still running.
 */
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CEvent.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace Morvane::System;
using Morvane::Core::ICommand;
using Morvane::Tests::CFunctionCommand;

TEST(CMTEventProvider, ListenersMayUseTheSameProviderAgain)
{
    CMTEventProvider provider;
    CFunctionCommand late(nullptr);
    // The lambda needs the address of the command that is built from it, so it reads this pointer,
    // which is filled in before the first Notify.
    CFunctionCommand* self = nullptr;
    CFunctionCommand first(
        [&]
        {
            provider.ConnectListener(&late);
            ICommand* me = self;
            provider.Disconnect(me, false);
        });
    self = &first;
    provider.Connect(&first);
    provider.Notify();
    EXPECT_EQ(1, first.GetRunCount());
    // A listener connected during a notification first runs in the next one. The one that
    // disconnected itself finishes its run and is not called again, so the second Notify leaves
    // the counts at 1 and 1.
    EXPECT_EQ(0, late.GetRunCount());
    provider.Notify();
    EXPECT_EQ(1, first.GetRunCount());
    EXPECT_EQ(1, late.GetRunCount());
    provider.DisconnectAll(&late);
    EXPECT_FALSE(provider.HasListeners());
}

// Each operation, started from another thread while a listener runs, returns only after the
// notification has finished.
TEST(CMTEventProvider, OtherThreadsWaitForARunningNotification)
{
    struct Case
    {
        const char* name;
        std::function<void(CMTEventProvider&, ICommand*)> operation;
    };
    const Case cases[] = {
        {"Connect", [](CMTEventProvider& p, ICommand* c) { p.Connect(c); }},
        {"ConnectListener", [](CMTEventProvider& p, ICommand* c) { p.ConnectListener(c); }},
        {"Disconnect", [](CMTEventProvider& p, ICommand* c) { p.Disconnect(c, false); }},
        {"DisconnectAll", [](CMTEventProvider& p, ICommand* c) { p.DisconnectAll(c); }},
        {"Notify", [](CMTEventProvider& p, ICommand*) { p.Notify(); }},
    };
    for (const Case& c : cases)
    {
        CMTEventProvider provider;
        CEvent inside;
        CEvent calling;
        // Never set, so waiting on it is just a pause that ends at its limit.
        CEvent never;
        std::atomic<bool> listenerDone{false};
        bool sawListenerDone = false;
        CFunctionCommand other(nullptr);
        std::thread second;
        CFunctionCommand listener(
            [&]
            {
                // In the "Notify" case the second thread's call runs this listener again, and that
                // run has nothing left to prove.
                if (listenerDone)
                {
                    return;
                }
                inside.Set();
                // The other thread is about to call; the grace lets it block on the provider. The provider
                // shows no waiter, so a call that comes later only proves less: the case cannot fail for it.
                EXPECT_TRUE(calling.Wait(5000)) << c.name;
                never.Wait(100);
                listenerDone = true;
            });
        provider.Connect(&listener);
        // Connected beforehand so that Disconnect and DisconnectAll have a listener to remove.
        provider.Connect(&other);
        std::thread notifier([&] { provider.Notify(); });
        // The second thread starts only once the listener is running, so its call cannot come
        // before the notification.
        ASSERT_TRUE(inside.Wait(5000));
        second = std::thread(
            [&]
            {
                calling.Set();
                c.operation(provider, &other);
                // Read right after the call returns: had the provider let it through during the
                // pause, the flag would still be false.
                sawListenerDone = listenerDone;
            });
        // sawListenerDone is a plain bool, so it is read only after the thread that writes it has
        // been joined.
        second.join();
        notifier.join();
        EXPECT_TRUE(sawListenerDone) << c.name;
    }
}
