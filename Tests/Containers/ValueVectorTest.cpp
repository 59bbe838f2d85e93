#include "Morvane/Containers/ValueVector.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/RefCountItem.h"
#include "Morvane/Core/RefCountItemPtr.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Tests::CCountingItem;

namespace
{

using Item = Core::RefCountItem<CCountingItem*, Core::OwnedPtr<CCountingItem>>;
using Items =
    Containers::ValueVector<Core::IRefCountItem<CCountingItem*>*, Core::RefCountItemPtr<CCountingItem*>>;

// A new item whose only reference is the one a vector entry takes.
Item* Publish(Items& items, int index, int value)
{
    auto* item = new Item(new CCountingItem(value));
    items.SetValue(index, item);
    item->Release();
    return item;
}

} // namespace

TEST(ValueVectorTest, EntriesHoldOneReferenceEach)
{
    CCountingItem::ResetCounts();
    {
        Items items;
        items.SetCount(4);
        Item* kept = Publish(items, 0, 10);
        Publish(items, 1, 11);
        Publish(items, 2, 12);
        Publish(items, 3, 13);

        items.SetValue(0, kept);
        EXPECT_EQ(kept->GetRefCount(), 1);
        EXPECT_EQ(items.GetValue(0)->Get()->m_Value, 10);

        // Shrinking by one keeps the storage: the removed entry must still let its item go.
        items.SetCount(3);
        EXPECT_EQ(CCountingItem::s_Destroyed, 1);
        items.SetCount(1);
        EXPECT_EQ(CCountingItem::s_Destroyed, 3);
        EXPECT_EQ(items.GetValue(0), kept);

        items.SetCount(3);
        EXPECT_EQ(items.GetValue(1), nullptr);
        EXPECT_EQ(items.GetValue(2), nullptr);
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 4);
}

TEST(ValueVectorTest, TextStorageReadsAndAssignsTexts)
{
    Containers::ValueVector<const char*, Core::CCharString> texts;
    texts.SetCount(2);
    texts.SetValue(0, "first");
    texts.SetValue(1, "second");
    EXPECT_STREQ(texts.GetValue(1), "second");
    texts.SetCount(1);
    texts.SetCount(2);
    EXPECT_STREQ(texts.GetValue(0), "first");
    EXPECT_STREQ(texts.GetValue(1), "");
}
