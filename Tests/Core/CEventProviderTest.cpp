/*
 * Checks which listeners an event provider runs, and in what order, when the list changes during a
 * notification. A recorder owns a provider and named listeners; each run appends the listener's
 * name to a log, then performs an optional action that may connect, disconnect, destroy or notify
 * again. Each scenario sets up the listeners, notifies, optionally changes something and notifies
 * a second time, comparing the log after both rounds. All scenarios run twice, alone and in a long
 * list, and must behave the same.
 */
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Core;

namespace
{

// A provider with named listeners that append their name to a log and may act on the provider while
// they run. Each listener's command is on the heap; it is deleted at the end unless a listener
// destroyed it through Disconnect, which nulls the listener's pointer.
class CRecorder
{
public:
    struct Listener
    {
        CRecorder* m_Recorder;
        char m_Name;
        std::function<void()> m_Action;
        ICommand* m_Command;

        void Run()
        {
            // The name is logged before the action, so the output of a nested notification follows
            // the listener that caused it.
            m_Recorder->m_Log += m_Name;
            if (m_Action)
            {
                // Actions fire once, so that a second notification shows the settled list.
                auto action = std::move(m_Action);
                // Cleared before the call because the action may notify again and reach this
                // listener; a moved-from std::function is not guaranteed to be empty.
                m_Action = nullptr;
                action();
            }
        }
    };

    ~CRecorder()
    {
        for (Listener& listener : m_Listeners)
        {
            // Entries are removed before the command is deleted, so the provider keeps no pointer
            // to it. After a destroying Disconnect the pointer is null and the delete does
            // nothing.
            m_Provider.DisconnectAll(listener.m_Command);
            delete listener.m_Command;
        }
    }

    Listener& Make(char name, std::function<void()> action = nullptr)
    {
        // The command stores the address of the listener, so it can only be created once the
        // listener is in place. A deque keeps existing elements where they are when it grows at
        // the end, even if an action adds a listener while another one runs.
        Listener& listener = m_Listeners.emplace_back(Listener{this, name, std::move(action), nullptr});
        listener.m_Command = new TCommand<Listener>(&listener, &Listener::Run);
        return listener;
    }

    Listener& Add(char name, std::function<void()> action = nullptr)
    {
        Listener& listener = Make(name, std::move(action));
        m_Provider.Connect(listener.m_Command);
        return listener;
    }

    // An unknown name yields the first listener, so the list must not be empty.
    Listener& operator[](char name)
    {
        for (Listener& listener : m_Listeners)
        {
            if (listener.m_Name == name)
            {
                return listener;
            }
        }
        return m_Listeners.front();
    }

    std::string Notify()
    {
        // Each round starts with an empty log. Nested notifications call the provider directly,
        // because this method would erase what the outer round has written.
        m_Log.clear();
        m_Provider.Notify();
        return m_Log;
    }

    CEventProvider m_Provider;
    std::deque<Listener> m_Listeners;
    std::string m_Log;
};

// Expected logs of two rounds with an optional step between them; a null step is skipped.
struct Scenario
{
    const char* m_Name;
    std::function<void(CRecorder&)> m_Setup;
    const char* m_First;
    std::function<void(CRecorder&)> m_Between;
    const char* m_Second;
};

// Names the scenario in test listings, in place of the parameter's raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* os)
{
    *os << scenario.m_Name;
}

class CEventProviderScenarioTest : public testing::TestWithParam<Scenario>
{
};

// A listener connected during a round runs in that round only if the running one was not the last.
// In the nested scenarios the outer round logs A and B, the inner one logs A and C but passes over
// B, which is still running, and the outer round then ends without calling C again: "ABAC".
const Scenario s_Scenarios[] = {
    {"Empty", [](CRecorder&) {}, "", nullptr, ""},
    {"Disabled",
     [](CRecorder& r)
     {
         r.Add('A');
         r.m_Provider.SetEnabled(false);
     },
     "", [](CRecorder& r) { r.m_Provider.SetEnabled(true); }, "A"},
    {"ConnectedTwiceRunsTwice",
     [](CRecorder& r)
     {
         r.Add('A');
         r.m_Provider.ConnectListener(r['A'].m_Command);
     },
     "AA", [](CRecorder& r) { r.m_Provider.Disconnect(r['A'].m_Command, false); }, "A"},
    {"DisconnectAllRemovesEveryEntry",
     [](CRecorder& r)
     {
         r.Add('A');
         r.Add('B');
         r.m_Provider.Connect(r['A'].m_Command);
     },
     "ABA", [](CRecorder& r) { r.m_Provider.DisconnectAll(r['A'].m_Command); }, "B"},
    {"SelfDisconnectWithDestroy",
     [](CRecorder& r)
     {
         r.Add('A');
         r.Add('B', [&r] { r.m_Provider.Disconnect(r['B'].m_Command, true); });
         r.Add('C');
     },
     "ABC", nullptr, "AC"},
    {"DisconnectingTheNextListenerSkipsIt",
     [](CRecorder& r)
     {
         r.Add('A', [&r] { r.m_Provider.DisconnectAll(r['B'].m_Command); });
         r.Add('B');
         r.Add('C');
     },
     "AC", nullptr, "AC"},
    {"ConnectedByTheLastRunsNextTime",
     [](CRecorder& r)
     {
         r.Add('A');
         r.Add('B', [&r] { r.m_Provider.Connect(r.Make('D').m_Command); });
     },
     "AB", nullptr, "ABD"},
    {"ConnectedByAnEarlierRunsNow",
     [](CRecorder& r)
     {
         r.Add('A', [&r] { r.m_Provider.Connect(r.Make('D').m_Command); });
         r.Add('B');
     },
     "ABD", nullptr, "ABD"},
    {"NestedNotifyRunsTheOthersAndEndsTheOuter",
     [](CRecorder& r)
     {
         r.Add('A');
         r.Add('B', [&r] { r.m_Provider.Notify(); });
         r.Add('C');
     },
     "ABAC", nullptr, "ABC"},
    {"NestedListenerRemovesTheOuterRunningListener",
     [](CRecorder& r)
     {
         r.Add('A');
         r.Add('B', [&r] { r.m_Provider.Notify(); });
         r.Add('C', [&r] { r.m_Provider.Disconnect(r['B'].m_Command, true); });
     },
     "ABAC", nullptr, "AC"},
};

// The names become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Notification, CEventProviderScenarioTest, testing::ValuesIn(s_Scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.m_Name; });

} // namespace

namespace
{
struct CSilent
{
    void Run() {}
};

// Each scenario on its own and behind enough silent listeners that the list finds entries through
// its index by listener.
void RunScenario(const Scenario& scenario, std::size_t silentListeners)
{
    // Declared before the recorder and so destroyed after it: the provider is gone before the
    // silent commands are freed.
    CSilent silent;
    std::vector<std::unique_ptr<ICommand>> silentCommands;
    CRecorder recorder;
    for (std::size_t i = 0; i < silentListeners; ++i)
    {
        silentCommands.push_back(std::make_unique<TCommand<CSilent>>(&silent, &CSilent::Run));
        // Connected before the setup, so the scenario's own listeners stand at the end of the
        // list.
        recorder.m_Provider.Connect(silentCommands.back().get());
    }
    scenario.m_Setup(recorder);
    EXPECT_EQ(recorder.Notify(), scenario.m_First);
    if (scenario.m_Between)
    {
        scenario.m_Between(recorder);
    }
    EXPECT_EQ(recorder.Notify(), scenario.m_Second);
    // The silent commands are taken out while both they and the provider still exist.
    for (const auto& command : silentCommands)
    {
        recorder.m_Provider.DisconnectAll(command.get());
    }
}
} // namespace

TEST_P(CEventProviderScenarioTest, RunsListenersAsExpected)
{
    RunScenario(GetParam(), 0);
}

TEST_P(CEventProviderScenarioTest, RunsListenersAsExpectedInALongList)
{
    // The silent listeners alone reach the indexed length, so even scenarios that remove their own
    // entries stay in the long form.
    RunScenario(GetParam(), TListenerList<ICommand>::kIndexedLength);
}

TEST(CEventProviderTest, EnablingAgainReplaysNothing)
{
    CRecorder recorder;
    recorder.Add('A');
    recorder.m_Provider.SetEnabled(false);
    // Called on the provider and not through the recorder's helper, which would clear the log; an
    // event raised while disabled is dropped, not queued.
    recorder.m_Provider.Notify();
    recorder.m_Provider.SetEnabled(true);
    EXPECT_EQ(recorder.m_Log, "");
}

TEST(CEventProviderTest, DisconnectWithDestroyDeletesEvenUnconnectedCommandsButIgnoresNull)
{
    CEventProvider provider;
    // Disconnect sets the caller's pointer to null, so it needs a variable rather than a literal.
    ICommand* none = nullptr;
    provider.Disconnect(none, true);
    EXPECT_EQ(none, nullptr);

    int runs = 0;
    struct CCounter
    {
        int* m_Runs;
        void Run() { ++*m_Runs; }
    } counter{&runs};
    // The command is never connected, yet Disconnect with true deletes it, so the test has nothing
    // left to free.
    ICommand* unconnected = new TCommand<CCounter>(&counter, &CCounter::Run);
    provider.Disconnect(unconnected, true);
    EXPECT_EQ(unconnected, nullptr);
    EXPECT_FALSE(provider.HasListeners());
}

TEST(CEventProviderTest, CopyStartsWithoutListeners)
{
    CRecorder recorder;
    recorder.Add('A');
    // Listeners stay with the original; the copy would otherwise hold pointers to commands it was
    // never given.
    CEventProvider copy(recorder.m_Provider);
    EXPECT_FALSE(copy.HasListeners());
    EXPECT_TRUE(recorder.m_Provider.HasListeners());
}
