/*
 * Checks the objects that tie a listener to event providers for a limited time. A mux listens to
 * two sources and passes each notification, with its argument if there is one, to its own
 * listeners. Destroying a mux or a callback helper must remove it from the providers, which live
 * on.
 */
#include "Morvane/CoreUtilities/CEventProviderMux.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"
#include "Morvane/CoreUtilities/TArgEventProviderMux.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Morvane::Core;
using namespace Morvane::CoreUtilities;

namespace
{

struct CCounter
{
    void Run() { ++m_Runs; }
    void Take(int value) { m_Values.push_back(value); }
    int m_Runs = 0;
    std::vector<int> m_Values;
};

} // namespace

TEST(CEventProviderMuxTest, RelaysBothSourcesAndLeavesThemWhenDestroyed)
{
    CEventProvider first;
    CEventProvider second;
    CCounter counter;
    TCommand<CCounter> listener(&counter, &CCounter::Run);
    // Held by pointer so that it can be destroyed while both sources still exist and can be asked
    // for leftover listeners.
    auto mux = std::make_unique<CEventProviderMux>(&first, &second);
    mux->Connect(&listener);

    first.Notify();
    second.Notify();
    EXPECT_EQ(counter.m_Runs, 2);

    mux.reset();
    EXPECT_FALSE(first.HasListeners());
    EXPECT_FALSE(second.HasListeners());
}

TEST(CEventProviderMuxTest, ArgumentMuxRelaysTheArgumentOfBothSources)
{
    TArgEventProvider<int> first;
    TArgEventProvider<int> second;
    CCounter counter;
    TArgCommand<CCounter, int> listener(&counter, &CCounter::Take);
    auto mux = std::make_unique<TArgEventProviderMux<int>>(&first, &second);
    mux->Connect(&listener);

    first.Notify(4);
    second.Notify(7);
    // The values arrive in firing order, one for each source.
    EXPECT_EQ(counter.m_Values, (std::vector<int>{4, 7}));

    mux.reset();
    EXPECT_FALSE(first.HasListeners());
    EXPECT_FALSE(second.HasListeners());
}

TEST(CCallbackHelperTest, ConnectsForItsLifetime)
{
    CEventProvider provider;
    CCounter counter;
    TCommand<CCounter> listener(&counter, &CCounter::Run);
    {
        // The inner scope ends the connection, so of the two notifications only the first is
        // counted.
        CCallbackHelper connection(&provider, &listener);
        provider.Notify();
    }
    provider.Notify();
    EXPECT_EQ(counter.m_Runs, 1);
    EXPECT_FALSE(provider.HasListeners());
}
