#include "Morvane/Core/CEventProviderWrapper.h"
#include "Morvane/Core/CDirty.h"
#include "Morvane/Core/CEnable.h"
#include "Morvane/Core/TCommand.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::Core;

namespace
{

struct CCounter
{
    void Run() { ++m_Runs; }
    int m_Runs = 0;
};

} // namespace

TEST(CEventProviderWrapperTest, SettingTheSameSourceTwiceRelaysOnce)
{
    CEventProvider source;
    CCounter counter;
    TCommand<CCounter> listener(&counter, &CCounter::Run);
    CEventProviderWrapper wrapper;
    wrapper.Connect(&listener);

    wrapper.SetSource(&source);
    wrapper.SetSource(&source);
    source.Notify();
    EXPECT_EQ(counter.m_Runs, 1);

    wrapper.SetSource(nullptr);
    source.Notify();
    EXPECT_EQ(counter.m_Runs, 1);
    EXPECT_FALSE(source.HasListeners());

    wrapper.Notify();
    EXPECT_EQ(counter.m_Runs, 2);
    wrapper.DisconnectAll(&listener);
}

TEST(CEventProviderWrapperTest, DestructionRemovesTheRelayFromTheSource)
{
    CEventProvider first;
    CEventProvider second;
    auto wrapper = std::make_unique<CEventProviderWrapper>(&first);
    wrapper->SetSource(&second);
    EXPECT_FALSE(first.HasListeners());
    EXPECT_TRUE(second.HasListeners());
    wrapper.reset();
    EXPECT_FALSE(second.HasListeners());
    second.Notify();
}

TEST(CEnableTest, FiresOnlyWhenTheStateChanges)
{
    CEnable enable;
    CCounter counter;
    TCommand<CCounter> listener(&counter, &CCounter::Run);
    enable.GetEnableChangedEvent().Connect(&listener);

    EXPECT_TRUE(enable.IsEnabled());
    enable.SetEnabled(true);
    EXPECT_EQ(counter.m_Runs, 0);
    enable.SetEnabled(false);
    EXPECT_EQ(counter.m_Runs, 1);
    EXPECT_FALSE(enable.IsEnabled());
    enable.SetEnabled(false);
    EXPECT_EQ(counter.m_Runs, 1);
    enable.GetEnableChangedEvent().DisconnectAll(&listener);
}

TEST(CDirtyTest, StartsCleanAndFollowsTheSetters)
{
    CDirty dirty;
    EXPECT_FALSE(dirty.IsDirty());
    dirty.SetDirty();
    EXPECT_TRUE(dirty.IsDirty());
    dirty.SetClean();
    EXPECT_FALSE(dirty.IsDirty());
}
