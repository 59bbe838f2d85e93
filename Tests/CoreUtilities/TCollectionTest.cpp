/*
 * Covers two collections: one that takes over an array of item pointers and deletes the items, and
 * one that holds its elements in a resizable vector and can be filled from another list.
 */
#include "Morvane/CoreUtilities/TCollection.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

using namespace Morvane;
using namespace Morvane::CoreUtilities;
using Morvane::Tests::CCountingItem;

namespace
{

class CDerivedItem : public CCountingItem
{
public:
    explicit CDerivedItem(int value, int* destroyed) : CCountingItem(value), m_Destroyed(destroyed) {}
    // Counts separately from the base class, so a delete that skipped the derived destructor would
    // be noticed.
    ~CDerivedItem() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};

} // namespace

TEST(TCollectionTest, DeletesItsItemsThroughTheirVirtualDestructors)
{
    CCountingItem::ResetCounts();
    int derivedDestroyed = 0;
    {
        // The collection takes over both the array and its items. The null entry counts towards
        // the 3 but has nothing to delete, which leaves 2 destructions.
        auto** items = new CCountingItem* [3]
        { new CDerivedItem(1, &derivedDestroyed), nullptr, new CDerivedItem(3, &derivedDestroyed) };
        TCollection<CCountingItem, CCountingItem> collection(3, items);
        EXPECT_EQ(collection.GetCount(), 3);
        EXPECT_EQ(collection.GetItem(2).m_Value, 3);
    }
    EXPECT_EQ(derivedDestroyed, 2);
    EXPECT_EQ(CCountingItem::s_Destroyed, 2);

    const TCollection<CCountingItem, CCountingItem, Containers::IConstVector<CCountingItem>> none;
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(TDynamicCollectionTest, BuildsFromAnotherListByAssignment)
{
    TDynamicCollection<int, int> source;
    source.GetVector().Resize(2, true);
    source.GetItem(0) = 5;
    source.GetItem(1) = 6;
    // The cast passes the source as a plain constant list, so the elements are copied through that
    // interface.
    const TDynamicCollection<int, int, Containers::IConstVector<int>> copy(
        static_cast<const Containers::IConstVector<int>&>(source));
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetItem(1), 6);
}
