/*
 * Drives a serializer by hand: ticks come from a manual timer provider, and commands append to a
 * string, so the order in which they ran can be compared exactly. The fixture starts the
 * serializer before each test and stops it afterwards. Posted commands wait for a tick or a flush,
 * while invoked ones go straight to the target invoker.
 */
#include "Morvane/System/CThreadInvokerSerializer.h"

#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;
using Morvane::Tests::CQueueInvoker;

namespace
{

class ThreadInvokerSerializer : public ::testing::Test
{
protected:
    ThreadInvokerSerializer() { m_Serializer.Start(); }
    ~ThreadInvokerSerializer() override { m_Serializer.Stop(); }

    CFunctionCommand* Logging(const std::string& name)
    {
        return new CFunctionCommand([this, name] { m_Log += name; });
    }

    CQueueInvoker m_Target;
    CManualTimerProvider m_Provider;
    // Declared after the target and the provider it points to, so it is destroyed while both still
    // exist.
    CThreadInvokerSerializer m_Serializer{&m_Target, &m_Provider, 50};
    std::string m_Log;
};

} // namespace

TEST_F(ThreadInvokerSerializer, OneTickRunsTheWholeQueueAndWhatItPosts)
{
    EXPECT_EQ(50, m_Provider.GetPeriod(&m_Serializer));
    m_Serializer.Post(Logging("A"), true);
    // D is posted while the tick is running B, and lands behind C, which is already queued. The
    // tick goes on until the queue is empty, which gives A, B, C, D.
    m_Serializer.Post(new CFunctionCommand(
                          [this]
                          {
                              m_Log += "B";
                              m_Serializer.Post(Logging("D"), true);
                          }),
                      true);
    m_Serializer.Post(Logging("C"), true);
    EXPECT_EQ("", m_Log);
    m_Provider.Tick(&m_Serializer);
    EXPECT_EQ("ABCD", m_Log);
}

TEST_F(ThreadInvokerSerializer, PostDuringFlushIsRefusedAndDeletesAnOwnedCommand)
{
    bool destroyed = false;
    bool accepted = true;
    // The inner Post happens while Flush is running the outer command. Being refused, it must
    // still delete the command it was given to own, or nobody would.
    m_Serializer.Post(new CFunctionCommand(
                          [&]
                          { accepted = m_Serializer.Post(new CFunctionCommand(nullptr, &destroyed), true); }),
                      true);
    m_Serializer.Flush();
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(destroyed);
    // The refusal lasts only as long as the flush.
    EXPECT_TRUE(m_Serializer.Post(Logging("after"), true));
}

TEST_F(ThreadInvokerSerializer, InvokeBypassesTheQueue)
{
    m_Serializer.Post(Logging("queued"), true);
    EXPECT_TRUE(m_Serializer.Invoke(Logging("invoked"), true));
    EXPECT_EQ("invoked", m_Log);
    EXPECT_EQ(1, m_Target.GetInvokeCount());
    // The answer follows the target invoker, so it changes as soon as the target claims the
    // current thread.
    EXPECT_FALSE(m_Serializer.IsCurrentThread());
    m_Target.SetCurrentThread(true);
    EXPECT_TRUE(m_Serializer.IsCurrentThread());
}

TEST_F(ThreadInvokerSerializer, StopKeepsTheQueueForALaterStart)
{
    m_Serializer.Post(Logging("A"), true);
    m_Serializer.Stop();
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
    // Even a direct Execute leaves the queue alone while stopped; A runs only after the restart.
    m_Serializer.Execute();
    EXPECT_EQ("", m_Log);
    m_Serializer.Start();
    m_Provider.Tick(&m_Serializer);
    EXPECT_EQ("A", m_Log);
}

TEST_F(ThreadInvokerSerializer, SetRefreshTimeReRegistersWhileActive)
{
    m_Serializer.SetRefreshTime(20);
    EXPECT_EQ(20, m_Provider.GetPeriod(&m_Serializer));
    EXPECT_EQ(20, m_Serializer.GetRefreshTime());
    m_Serializer.Stop();
    // While stopped, a new period must not register the tick again.
    m_Serializer.SetRefreshTime(30);
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
}

TEST(ThreadInvokerSerializerLifetime, DestructionDeletesPendingOwnedCommandsWithoutRunning)
{
    CQueueInvoker target;
    CManualTimerProvider provider;
    bool destroyed = false;
    CFunctionCommand* command = new CFunctionCommand(nullptr, &destroyed);
    {
        CThreadInvokerSerializer serializer(&target, &provider, 50);
        // Nothing ticks the provider, so the command is still pending when the scope ends.
        serializer.Post(command, true);
    }
    EXPECT_TRUE(destroyed);
}
