/*
 * Drives a proxy that sits between an event source and its listeners, and checks where and how
 * often the listeners run. The fixture's queue invokers take the place of threads: work posted to
 * the client stays queued until RunAll, so a test can disable or destroy the proxy between the
 * source's notification and its delivery. The last test uses a real message loop to see which
 * thread touches the source.
 */
#include "Morvane/DataModel/CEventProviderMTProxy.h"
#include "Morvane/System/CMessageLoop.h"
#include "Morvane/System/CThread.h"

#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::DataModel::CEventProviderMTProxy;
using Morvane::System::CMTEventProvider;
using Morvane::System::ThreadId;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CQueueInvoker;

namespace
{

// Records the thread on which the proxy connects to it and disconnects from it.
class CThreadRecordingSource : public CMTEventProvider
{
public:
    // Notes the thread, then forwards to the real provider so that HasListeners keeps giving true
    // answers.
    void ConnectListener(Morvane::Core::ICommand* listener) override
    {
        m_ConnectThread = Morvane::System::GetCurrentThread();
        CMTEventProvider::ConnectListener(listener);
    }
    void DisconnectAll(Morvane::Core::ICommand* listener) override
    {
        m_DisconnectThread = Morvane::System::GetCurrentThread();
        CMTEventProvider::DisconnectAll(listener);
    }

    ThreadId m_ConnectThread{};
    ThreadId m_DisconnectThread{};
};

struct ProxyFixture : ::testing::Test
{
    // The proxies are created in the test bodies and end there, before the source and the invokers
    // they point to.
    CMTEventProvider source;
    CQueueInvoker owner;
    CQueueInvoker client;
    CFunctionCommand listener{nullptr};
};

} // namespace

TEST_F(ProxyFixture, ListenersRunInsideTheSourceNotificationWhenNoOtherThreadIsInvolved)
{
    struct Case
    {
        const char* name;
        bool withClient;
    };
    for (const Case& c : {Case{"null client", false}, Case{"client is the current thread", true}})
    {
        // Makes the client count as the running thread, which leaves the proxy no reason to post.
        client.SetCurrentThread(true);
        CFunctionCommand probe(nullptr);
        CEventProviderMTProxy proxy(&source, c.withClient ? &client : nullptr, &owner);
        proxy.Connect(&probe);
        source.Notify();
        // One run right after Notify, with nothing posted, shows that the listener ran inside the
        // call.
        EXPECT_EQ(1, probe.GetRunCount()) << c.name;
        EXPECT_EQ(0, client.GetPostCount()) << c.name;
    }
}

TEST_F(ProxyFixture, ClientOnAnotherThreadRunsOneNotificationPerSourceNotification)
{
    CEventProviderMTProxy proxy(&source, &client, &owner);
    proxy.Connect(&listener);
    source.Notify();
    source.Notify();
    source.Notify();
    // Nothing runs until the client's queue is processed, and the three notifications are not
    // merged into one.
    EXPECT_EQ(0, listener.GetRunCount());
    EXPECT_EQ(3, client.RunAll());
    EXPECT_EQ(3, listener.GetRunCount());
}

TEST_F(ProxyFixture, ADisabledProxyDropsPostedNotifications)
{
    CEventProviderMTProxy proxy(&source, &client, &owner);
    proxy.Connect(&listener);
    proxy.SetEnabled(false);
    source.Notify();
    source.Notify();
    client.RunAll();
    proxy.SetEnabled(true);
    // Enabling the proxy again does not bring the two dropped notifications back; the next one
    // counts as the first.
    EXPECT_EQ(0, listener.GetRunCount());
    source.Notify();
    client.RunAll();
    EXPECT_EQ(1, listener.GetRunCount());
}

TEST_F(ProxyFixture, NotificationsQueuedPastTheProxysLifeRunAsNoOps)
{
    auto proxy = std::make_unique<CEventProviderMTProxy>(&source, &client, &owner);
    proxy->Connect(&listener);
    source.Notify();
    source.Notify();
    // Destruction disconnects from the source, but two commands remain in the client's queue. They
    // must still be able to run without reaching the proxy or its listener.
    proxy.reset();
    EXPECT_FALSE(source.HasListeners());
    EXPECT_EQ(2, client.RunAll());
    EXPECT_EQ(0, listener.GetRunCount());
}

TEST(CEventProviderMTProxy, ConnectsAndDisconnectsOnTheOwnerThread)
{
    Morvane::System::CMessageLoopThread loop;
    ThreadId loopThread{};
    // The loop's thread identity can be read from inside the loop, so a command fetches it.
    CFunctionCommand findLoopThread([&] { loopThread = Morvane::System::GetCurrentThread(); });
    ASSERT_TRUE(loop.Invoke(&findLoopThread, false));

    CThreadRecordingSource source;
    {
        // The inner scope ends the proxy while the loop still runs, because the disconnection is
        // carried out on the loop's thread as well. Stopping the loop has to come last.
        CEventProviderMTProxy proxy(&source, nullptr, &loop);
        EXPECT_TRUE(source.HasListeners());
        EXPECT_TRUE(Morvane::System::IsSameThread(loopThread, source.m_ConnectThread));
    }
    EXPECT_FALSE(source.HasListeners());
    EXPECT_TRUE(Morvane::System::IsSameThread(loopThread, source.m_DisconnectThread));
    loop.Stop();
}
