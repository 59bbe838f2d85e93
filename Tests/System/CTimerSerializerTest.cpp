#include "Morvane/System/CTimerSerializer.h"

#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::System;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CManualTimerProvider;

namespace
{

class TimerSerializer : public ::testing::Test
{
protected:
    explicit TimerSerializer(bool enabled = true) : m_Serializer(&m_Provider, enabled)
    {
        m_Serializer.GetEnableChangedEvent().Connect(&m_Changed);
    }
    ~TimerSerializer() override
    {
        m_Serializer.GetEnableChangedEvent().DisconnectAll(&m_Changed);
        m_Serializer.SetEnabled(false);
    }

    int RegisteredPeriod() { return m_Provider.GetPeriod(&m_Serializer); }

    CManualTimerProvider m_Provider;
    CTimerSerializer m_Serializer;
    CFunctionCommand m_Changed{nullptr};
};

class DisabledTimerSerializer : public TimerSerializer
{
protected:
    DisabledTimerSerializer() : TimerSerializer(false) {}
};

} // namespace

TEST(TimerSerializerPeriods, RoundUpToTensWithAMinimumOfTen)
{
    const int cases[][2] = {{0, 10}, {5, 10}, {10, 10}, {11, 20}, {15, 20}, {50, 50}, {-3, 10}, {99, 100}};
    for (const auto& c : cases)
    {
        CManualTimerProvider provider;
        CTimerSerializer serializer(&provider, true);
        CFunctionCommand command(nullptr);
        serializer.AddTimer(c[0], &command);
        EXPECT_EQ(c[1], serializer.GetBasePeriod()) << c[0];
        EXPECT_EQ(c[1], provider.GetPeriod(&serializer)) << c[0];
        serializer.SetEnabled(false);
    }
}

TEST_F(TimerSerializer, ReRegistersAtTheGreatestCommonDivisor)
{
    CFunctionCommand fifty(nullptr);
    CFunctionCommand thirty(nullptr);
    m_Serializer.AddTimer(50, &fifty);
    EXPECT_EQ(50, RegisteredPeriod());
    EXPECT_EQ(2, m_Changed.GetRunCount());
    m_Serializer.AddTimer(30, &thirty);
    EXPECT_EQ(10, RegisteredPeriod());
    EXPECT_EQ(4, m_Changed.GetRunCount());
    m_Serializer.RemoveTimer(&thirty, false);
    EXPECT_EQ(50, RegisteredPeriod());
    EXPECT_EQ(6, m_Changed.GetRunCount());
    m_Serializer.RemoveTimer(&fifty, false);
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
    EXPECT_EQ(-1, m_Serializer.GetBasePeriod());
    EXPECT_EQ(6, m_Changed.GetRunCount());
    EXPECT_TRUE(m_Serializer.IsEnabled());
}

TEST_F(DisabledTimerSerializer, RegistersOnlyOnceEnabled)
{
    CFunctionCommand command(nullptr);
    m_Serializer.AddTimer(20, &command);
    EXPECT_EQ(0, m_Provider.GetAddCount());
    m_Serializer.SetEnabled(true);
    EXPECT_EQ(20, RegisteredPeriod());
    EXPECT_EQ(1, m_Changed.GetRunCount());
    m_Serializer.SetEnabled(true);
    EXPECT_EQ(1, m_Changed.GetRunCount());
}

TEST_F(TimerSerializer, CountsElapsedTimeInBasePeriods)
{
    std::vector<int> fiftyRuns, thirtyRuns;
    int tick = 0;
    CFunctionCommand fifty([&] { fiftyRuns.push_back(tick); });
    CFunctionCommand thirty([&] { thirtyRuns.push_back(tick); });
    m_Serializer.AddTimer(50, &fifty);
    m_Serializer.AddTimer(30, &thirty);
    for (tick = 1; tick <= 15; ++tick)
        m_Provider.Tick(&m_Serializer);
    EXPECT_EQ((std::vector<int>{5, 10, 15}), fiftyRuns);
    EXPECT_EQ((std::vector<int>{3, 6, 9, 12, 15}), thirtyRuns);

    // Reset: the next run comes a full period later.
    m_Provider.Tick(&m_Serializer);
    m_Serializer.ResetElapsedTimes();
    thirtyRuns.clear();
    for (tick = 1; tick <= 3; ++tick)
        m_Provider.Tick(&m_Serializer);
    EXPECT_EQ((std::vector<int>{3}), thirtyRuns);
}

TEST_F(TimerSerializer, CommandsMayRemoveThemselvesOrTheNextEntryDuringATick)
{
    std::vector<char> runs;
    CFunctionCommand a([&] { runs.push_back('a'); });
    CFunctionCommand c([&] { runs.push_back('c'); });
    CFunctionCommand d([&] { runs.push_back('d'); });
    CFunctionCommand b(
        [&]
        {
            runs.push_back('b');
            m_Serializer.RemoveTimer(&b, false);
            m_Serializer.RemoveTimer(&c, false);
        });
    for (CFunctionCommand* command : {&a, &b, &c, &d})
        m_Serializer.AddTimer(10, command);
    m_Provider.Tick(&m_Serializer);
    m_Provider.Tick(&m_Serializer);
    EXPECT_EQ((std::vector<char>{'a', 'b', 'd', 'a', 'd'}), runs);
}

TEST_F(TimerSerializer, RemoveTimerDeletesWhenAskedFoundOrNot)
{
    bool destroyed = false;
    m_Serializer.RemoveTimer(new CFunctionCommand(nullptr, &destroyed), true);
    EXPECT_TRUE(destroyed);
    m_Serializer.RemoveTimer(nullptr, true);
    destroyed = false;
    CFunctionCommand* registered = new CFunctionCommand(nullptr, &destroyed);
    m_Serializer.AddTimer(10, registered);
    m_Serializer.RemoveTimer(registered, true);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
}

TEST_F(TimerSerializer, SetTimerProviderMovesTheRegistrationAndKeepsTheState)
{
    CFunctionCommand command(nullptr);
    m_Serializer.AddTimer(40, &command);
    CManualTimerProvider other;
    m_Serializer.SetTimerProvider(&other);
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
    EXPECT_EQ(40, other.GetPeriod(&m_Serializer));
    EXPECT_TRUE(m_Serializer.IsEnabled());

    m_Serializer.SetEnabled(false);
    m_Serializer.SetTimerProvider(&m_Provider);
    EXPECT_FALSE(m_Provider.IsRegistered(&m_Serializer));
    EXPECT_FALSE(other.IsRegistered(&m_Serializer));
    EXPECT_FALSE(m_Serializer.IsEnabled());
}
