/*
 * Checks a proxy that stands between a MIDI controller message and listeners that want its events
 * on a timer's thread. A change in the source only marks an event as pending, and the next timer
 * tick fires the proxy's own events, received before changed. Getters skip that delay and read the
 * source directly. Most tests tick a manual timer by hand, while the last two use a real loop
 * thread and a competing writer thread. The source and the timer provider must outlive the proxy,
 * which holds pointers to both.
 */
#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/System/CEvent.h"
#include "Morvane/System/CMessageLoop.h"

#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Core::ICommand;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;

namespace
{

class MIDICCMessageTimerProxy : public ::testing::Test
{
protected:
    MIDICCMessageTimerProxy() : m_Proxy(std::make_unique<CConstMIDICCMessageTimerProxy>(&m_Source, &m_Timers))
    {
        m_Proxy->GetValueChangedEvent().Connect(&m_Changed);
        m_Proxy->GetReceivedEvent().Connect(&m_Received);
    }

    // Looks the command up on each call, because SetRefreshTime registers a new one and a stored
    // pointer would go stale. at(0) throws if no timer is registered.
    ICommand* TimerCommand() const { return m_Timers.GetTimers().at(0).m_Command; }

    CMIDICCMessage m_Source;
    CManualTimerProvider m_Timers;
    std::vector<std::string> m_Log;
    CFunctionCommand m_Changed{[this] { m_Log.push_back("changed"); }};
    CFunctionCommand m_Received{[this] { m_Log.push_back("received"); }};
    // Declared last so that it is destroyed first, while the source, the timers and the connected
    // commands still exist. The constructor likewise relies on m_Source and m_Timers being built
    // before it.
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_Proxy;
};

} // namespace

TEST_F(MIDICCMessageTimerProxy, RegistersOneTimerAtFiftyMilliseconds)
{
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(50, m_Timers.GetTimers()[0].m_Period);
    EXPECT_EQ(50, m_Proxy->GetRefreshTime());
}

TEST_F(MIDICCMessageTimerProxy, GettersReadTheSourceLiveBeforeAnyTick)
{
    m_Source.SetChannel(3);
    m_Source.SetControllerNumber(74);
    m_Source.SetValue(100);
    EXPECT_EQ(3, m_Proxy->GetChannel());
    EXPECT_EQ(74, m_Proxy->GetControllerNumber());
    EXPECT_EQ(100, m_Proxy->GetValue());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(MIDICCMessageTimerProxy, ATickFiresEachPendingEventOnceReceivedFirst)
{
    // Ten changes between two ticks collapse into one received and one changed event. The second
    // tick finds nothing pending, since the first one used the marks up.
    for (int i = 1; i <= 10; ++i)
        m_Source.SetValue(i);
    EXPECT_TRUE(m_Log.empty()) << "the proxy's events must not fire on the source's thread";

    m_Timers.TickAll();
    EXPECT_EQ((std::vector<std::string>{"received", "changed"}), m_Log);

    m_Log.clear();
    m_Timers.TickAll();
    EXPECT_TRUE(m_Log.empty());

    // Only the received event is pending after a repeated value.
    m_Source.SetValue(10);
    m_Timers.TickAll();
    EXPECT_EQ((std::vector<std::string>{"received"}), m_Log);
}

TEST_F(MIDICCMessageTimerProxy, HandlersReadTheValuesOfTheMomentTheyRead)
{
    std::int32_t seen = -1;
    CFunctionCommand reader([&] { seen = m_Proxy->GetValue(); });
    m_Proxy->GetValueChangedEvent().Connect(&reader);
    // Both values are set before the tick, so the handler runs once and reads 2. The 1 is never
    // seen, as the proxy queues no values.
    m_Source.SetValue(1);
    m_Source.SetValue(2);
    m_Timers.TickAll();
    EXPECT_EQ(2, seen);
    // The reader is a local that dies before the fixture's proxy, so it must be disconnected here.
    m_Proxy->GetValueChangedEvent().DisconnectAll(&reader);
}

TEST_F(MIDICCMessageTimerProxy, HasEventsOfItsOwn)
{
    EXPECT_NE(&m_Source.GetValueChangedEvent(), &m_Proxy->GetValueChangedEvent());
    EXPECT_NE(&m_Source.GetReceivedEvent(), &m_Proxy->GetReceivedEvent());
}

TEST_F(MIDICCMessageTimerProxy, SetRefreshTimeReplacesTheTimerCommand)
{
    // Taken as a baseline, so the checks count only the removals that SetRefreshTime causes.
    const int removed = m_Timers.GetRemoveCount();
    m_Proxy->SetRefreshTime(100);

    EXPECT_EQ(100, m_Proxy->GetRefreshTime());
    EXPECT_EQ(removed + 1, m_Timers.GetRemoveCount());
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(100, m_Timers.GetTimers()[0].m_Period);

    // The new command still drives the proxy.
    m_Source.SetValue(5);
    EXPECT_TRUE(m_Timers.Tick(TimerCommand()));
    EXPECT_EQ((std::vector<std::string>{"received", "changed"}), m_Log);

    // An unchanged period is re-registered too.
    m_Proxy->SetRefreshTime(100);
    EXPECT_EQ(removed + 2, m_Timers.GetRemoveCount());
    EXPECT_EQ(100, m_Timers.GetTimers().at(0).m_Period);
}

TEST_F(MIDICCMessageTimerProxy, DestructionDisconnectsAndRemovesTheTimer)
{
    // A cast of a reference throws std::bad_cast on a mismatch instead of giving null. The
    // concrete type is needed for HasListeners.
    auto& changed = dynamic_cast<Morvane::Core::CEventProvider&>(m_Source.GetValueChangedEvent());
    auto& received = dynamic_cast<Morvane::Core::CEventProvider&>(m_Source.GetReceivedEvent());
    ASSERT_TRUE(changed.HasListeners());
    ASSERT_TRUE(received.HasListeners());

    m_Proxy.reset();
    EXPECT_TRUE(m_Timers.GetTimers().empty());
    EXPECT_FALSE(changed.HasListeners());
    EXPECT_FALSE(received.HasListeners());
    // With the proxy gone, this fires the source's events once more. A connection left behind
    // would call into a destroyed object.
    m_Source.SetValue(9);
}

TEST(MIDICCMessageTimerProxyOnMessageLoop, FiresItsEventsOnTheLoopThread)
{
    Morvane::System::CMessageLoopThread loop;
    CMIDICCMessage source;
    std::atomic<bool> onLoopThread{false};
    Morvane::System::CEvent fired;
    CFunctionCommand listener(
        [&]
        {
            // Stored before the event is set, so the waiting test thread reads the finished
            // result.
            onLoopThread = loop.IsCurrentThread();
            fired.Set();
        });

    // Nothing is pending before the source fires, so connecting here cannot meet a tick.
    auto proxy = std::make_unique<CConstMIDICCMessageTimerProxy>(&source, &loop);
    proxy->GetValueChangedEvent().Connect(&listener);
    source.SetValue(64);
    // The wait is bounded, so a tick that never comes fails the test instead of hanging it.
    ASSERT_TRUE(fired.Wait(10000));
    EXPECT_TRUE(onLoopThread);

    // The proxy belongs to the loop thread; it goes there.
    CFunctionCommand destroy([&] { proxy.reset(); });
    // The command captures proxy by reference, so both locals must stay alive until the loop has
    // run it; the loop is stopped before they leave scope.
    ASSERT_TRUE(loop.Invoke(&destroy, false));
    loop.Stop();
}

// An audio thread sets the message while a timer thread ticks the proxy and reads through it; the
// values are atomics, so this runs free of data races.
TEST(MIDICCMessageTimerProxyThreads, AudioWriterAgainstTimerReader)
{
    CMIDICCMessage source;
    CManualTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(&source, &timers);
    std::int64_t sum = 0;
    CFunctionCommand reader([&]
                            { sum += proxy.GetChannel() + proxy.GetControllerNumber() + proxy.GetValue(); });
    proxy.GetValueChangedEvent().Connect(&reader);

    std::atomic<bool> done{false};
    std::thread audio(
        [&]
        {
            // The writer fills a message of its own and hands it over with a single forced Set, so
            // the source reports a change in each round. Channels run from 1 to 16, controllers
            // and values from 0 to 127.
            CMIDICCMessage block;
            for (int i = 0; i < 20000; ++i)
            {
                block.SetChannel(1 + i % 16);
                block.SetControllerNumber(i % 128);
                block.SetValue((i * 7) % 128);
                source.Set(block, true);
            }
            done = true;
        });
    while (!done)
        timers.TickAll();
    audio.join();
    // Delivers whatever became pending after the loop's last tick. Without it a writer that
    // finishes early could leave the reader without a single run.
    timers.TickAll();

    EXPECT_GT(reader.GetRunCount(), 0);
    // 19999 % 16 is 15, so the last channel written is 16. After the join no write can follow.
    EXPECT_EQ(1 + 19999 % 16, proxy.GetChannel());
    proxy.GetValueChangedEvent().DisconnectAll(&reader);
}
