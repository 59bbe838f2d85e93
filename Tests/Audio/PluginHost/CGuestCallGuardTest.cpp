#include "Morvane/Audio/PluginHost/CGuestCallGuard.h"

#include "Support/CHangGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Morvane::Tests
{
namespace
{

using Audio::PluginHost::CGuestCallGuard;
using Audio::PluginHost::CGuestCallLink;

// Waits, without a clock, until another thread has made the condition true.
template <class Condition>
void AwaitHandOff(Condition condition)
{
    while (!condition())
    {
        std::this_thread::yield();
    }
}

TEST(CGuestCallGuardTest, CloseWaitsForTheCallInsideAndRefusesEveryLaterOne)
{
    CHangGuard hang("a guard closed while a call is inside");
    CGuestCallGuard guard;
    std::atomic<bool> leave{false};
    std::atomic<bool> closed{false};
    std::thread call(
        [&]
        {
            CGuestCallGuard::CScope scope(guard);
            ASSERT_TRUE(scope.IsInside());
            AwaitHandOff([&] { return leave.load(); });
        });
    AwaitHandOff([&] { return guard.GetCallsInside() == 1; });
    std::thread closer(
        [&]
        {
            guard.Close();
            closed = true;
        });
    // Closed while the call is still inside: the closer cannot have returned.
    AwaitHandOff([&] { return guard.IsClosed(); });
    EXPECT_FALSE(closed.load());
    EXPECT_FALSE(CGuestCallGuard::CScope(guard).IsInside()) << "no call gets in once closing began";
    leave = true;
    call.join();
    closer.join();
    EXPECT_TRUE(closed.load());
    EXPECT_EQ(guard.GetCallsInside(), 0u);
    guard.Close();
    EXPECT_FALSE(guard.Enter());
    guard.Reopen();
    EXPECT_TRUE(CGuestCallGuard::CScope(guard).IsInside());
}

struct CHost
{
    int value = 0;
};

TEST(CGuestCallGuardTest, ALinkServesItsHostUntilClosedAndIsReusedByTheNextOne)
{
    CHost first;
    CHost second;
    CGuestCallLink* link = CGuestCallLink::Open(nullptr);
    EXPECT_EQ(CGuestCallLink::CCall(link).Host<CHost>(), nullptr) << "no host until one is set";
    link->SetHost(&first);
    EXPECT_EQ(CGuestCallLink::CCall(link).Host<CHost>(), &first);
    EXPECT_EQ(CGuestCallLink::CCall(nullptr).Host<CHost>(), nullptr);
    link->Close();
    // A late call with the old address finds no host.
    EXPECT_EQ(CGuestCallLink::CCall(link).Host<CHost>(), nullptr);

    // Opening and closing one at a time takes no more records: the pool grows only by the links open
    // at once.
    const std::size_t pool = CGuestCallLink::GetPoolSize();
    for (int round = 0; round < 100; ++round)
    {
        CGuestCallLink* next = CGuestCallLink::Open(round % 2 == 0 ? &first : &second);
        EXPECT_NE(CGuestCallLink::CCall(next).Host<CHost>(), nullptr);
        next->Close();
    }
    EXPECT_EQ(CGuestCallLink::GetPoolSize(), pool);
}

TEST(CGuestCallGuardTest, ALinkClosedWhileCallsRaceGivesNoHostToAnyLaterCall)
{
    CHangGuard hang("calls racing a closing link");
    for (int round = 0; round < 400; ++round)
    {
        CHost host{round};
        CGuestCallLink* link = CGuestCallLink::Open(&host);
        std::atomic<bool> closed{false};
        std::atomic<int> calls{0};
        std::atomic<int> servedAfterClose{0};
        std::thread caller(
            [&]
            {
                while (!closed.load())
                {
                    const CGuestCallLink::CCall call(link);
                    // The host lives until Close has returned: inside, it is always whole.
                    if (CHost* served = call.Host<CHost>())
                    {
                        EXPECT_EQ(served->value, round);
                    }
                    calls.fetch_add(1);
                }
                servedAfterClose = CGuestCallLink::CCall(link).Host<CHost>() != nullptr ? 1 : 0;
            });
        AwaitHandOff([&] { return calls.load() > 0; });
        link->Close();
        host.value = -1;
        closed = true;
        caller.join();
        EXPECT_EQ(servedAfterClose.load(), 0);
    }
}

} // namespace
} // namespace Morvane::Tests
