#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Core/TArgCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Morvane::Core;

namespace
{

// A listener of an int event that logs "<name><argument> " and may act once while it runs.
struct CArgListener
{
    std::string* m_Log;
    char m_Name;
    std::function<void()> m_Action;
    TIArgCommand<int>* m_Command = nullptr;

    void Run(int value)
    {
        *m_Log += m_Name + std::to_string(value) + " ";
        if (m_Action)
        {
            auto action = std::move(m_Action);
            m_Action = nullptr;
            action();
        }
    }

    TIArgCommand<int>* MakeCommand()
    {
        m_Command = new TArgCommand<CArgListener, int>(this, &CArgListener::Run);
        return m_Command;
    }

    ~CArgListener() { delete m_Command; }
};

} // namespace

TEST(TArgEventProviderTest, PassesTheArgumentAndSkipsARunningEntry)
{
    TArgEventProvider<int> provider;
    std::string log;
    CArgListener first{&log, 'A', [&] { provider.Notify(2); }};
    CArgListener second{&log, 'B', nullptr};
    provider.Connect(first.MakeCommand());
    provider.ConnectListener(second.MakeCommand());

    provider.Notify(1);
    // The nested notification skips A, which is running; the outer one then goes on with B.
    EXPECT_EQ(log, "A1 B2 B1 ");
    provider.DisconnectAll(first.m_Command);
    provider.DisconnectAll(second.m_Command);
}

TEST(TArgEventProviderTest, DisconnectRemovesEveryEntryOfTheListener)
{
    TArgEventProvider<int> provider;
    std::string log;
    CArgListener listener{&log, 'A', nullptr};
    provider.Connect(listener.MakeCommand());
    provider.Connect(listener.m_Command);
    provider.Notify(1);
    EXPECT_EQ(log, "A1 A1 ");

    provider.Disconnect(listener.m_Command, true);
    EXPECT_EQ(listener.m_Command, nullptr);
    EXPECT_FALSE(provider.HasListeners());
}

TEST(TArgEventProviderTest, ListenerRemovingItselfOrTheNextDuringNotifyIsSafe)
{
    TArgEventProvider<int> provider;
    std::string log;
    CArgListener a{&log, 'A', nullptr};
    CArgListener b{&log, 'B', nullptr};
    CArgListener c{&log, 'C', nullptr};
    CArgListener d{&log, 'D', nullptr};
    a.m_Action = [&] { provider.Disconnect(a.m_Command, true); };
    b.m_Action = [&] { provider.DisconnectAll(c.m_Command); };
    for (CArgListener* listener : {&a, &b, &c, &d})
    {
        provider.Connect(listener->MakeCommand());
    }

    provider.Notify(5);
    EXPECT_EQ(log, "A5 B5 D5 ");
    log.clear();
    provider.Notify(6);
    EXPECT_EQ(log, "B6 D6 ");
    provider.DisconnectAll(b.m_Command);
    provider.DisconnectAll(d.m_Command);
}
