#include "Morvane/Core/RefCountItem.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/MTRefCountItem.h"
#include "Morvane/Core/RefCountItemPtr.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstring>
#include <thread>

using namespace Morvane::Core;
using Morvane::Tests::CCountingItem;

namespace
{

template <class Item>
class RefCountItemTest : public testing::Test
{
protected:
    void SetUp() override { CCountingItem::ResetCounts(); }
};

using ItemKinds = testing::Types<RefCountItem<CCountingItem&, OwnedPtr<CCountingItem>>,
                                 MTRefCountItem<CCountingItem&, OwnedPtr<CCountingItem>>>;
TYPED_TEST_SUITE(RefCountItemTest, ItemKinds);

} // namespace

TYPED_TEST(RefCountItemTest, LastReleaseDeletesTheItemOnce)
{
    auto* single = new TypeParam(new CCountingItem(3));
    EXPECT_EQ(single->GetRefCount(), 1);
    EXPECT_EQ(single->Get().m_Value, 3);
    EXPECT_EQ(single->Release(), 0);
    EXPECT_EQ(CCountingItem::s_Destroyed, 1);

    auto* shared = new TypeParam(new CCountingItem(4));
    EXPECT_EQ(shared->AddRef(), 2);
    EXPECT_EQ(shared->Release(), 1);
    EXPECT_EQ(CCountingItem::s_Destroyed, 1);
    shared->Release();
    EXPECT_EQ(CCountingItem::s_Destroyed, 2);
}

TEST(MTRefCountItemTest, ConcurrentLastReleasesDeleteExactlyOnce)
{
    std::atomic<int> deletions{0};
    struct CWatched
    {
        explicit CWatched(std::atomic<int>* deletions) : m_Deletions(deletions) {}
        std::atomic<int>* m_Deletions;
        virtual ~CWatched() { m_Deletions->fetch_add(1); }
    };
    using Item = MTRefCountItem<CWatched&, OwnedPtr<CWatched>>;

    constexpr int rounds = 2000;
    Item* current = nullptr;
    std::barrier sync(2);
    auto releaser = [&]
    {
        for (int round = 0; round < rounds; ++round)
        {
            sync.arrive_and_wait();
            current->Release();
            sync.arrive_and_wait();
        }
    };
    std::thread other(releaser);
    int wrongCounts = 0;
    for (int round = 0; round < rounds; ++round)
    {
        current = new Item(new CWatched(&deletions));
        current->AddRef();
        sync.arrive_and_wait();
        current->Release();
        sync.arrive_and_wait();
        wrongCounts += deletions.load() != round + 1 ? 1 : 0;
    }
    other.join();
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(deletions.load(), rounds);
}

TEST(RefCountItemTest, StringItemCopiesOrAdoptsItsText)
{
    char* buffer = new char[4]{'a', 'b', 'c', 0};
    auto* adopted = new RefCountItem<const char*, CCharString>(buffer, true);
    EXPECT_EQ(adopted->Get(), buffer);
    adopted->Release();

    const char text[] = "xyz";
    auto* copied = new MTRefCountItem<const char*, CCharString>(text);
    EXPECT_NE(copied->Get(), text);
    EXPECT_STREQ(copied->Get(), "xyz");
    copied->Release();
}

TEST(RefCountItemPtrTest, StoringKeepsOneReferenceEach)
{
    CCountingItem::ResetCounts();
    using Item = RefCountItem<CCountingItem*, OwnedPtr<CCountingItem>>;
    auto* first = new Item(new CCountingItem(1));
    auto* second = new Item(new CCountingItem(2));
    {
        RefCountItemPtr<CCountingItem*> handle;
        handle = first;
        first->Release();
        EXPECT_EQ(first->GetRefCount(), 1);

        handle = first;
        EXPECT_EQ(first->GetRefCount(), 1);
        // Assigned to itself through another name, as aliasing callers do.
        RefCountItemPtr<CCountingItem*>& same = handle;
        handle = same;
        EXPECT_EQ(first->GetRefCount(), 1);

        RefCountItemPtr<CCountingItem*> copy(handle);
        EXPECT_EQ(first->GetRefCount(), 2);
        copy = second;
        EXPECT_EQ(first->GetRefCount(), 1);

        handle = second;
        EXPECT_EQ(CCountingItem::s_Destroyed, 1);
        EXPECT_EQ(handle->Get()->m_Value, 2);
        second->Release();
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 2);
}
