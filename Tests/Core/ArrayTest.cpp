#include "Morvane/Core/Array.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

using Morvane::Core::Array;
using Morvane::Tests::CCountingItem;

class ArrayItems : public ::testing::Test
{
protected:
    void SetUp() override { CCountingItem::ResetCounts(); }
};

TEST_F(ArrayItems, GrowingPastTheCapacityReallocatesToExactlyTheCount)
{
    Array<CCountingItem> array;
    array.SetCount(2);
    array[0].m_Value = 1;
    array[1].m_Value = 2;
    CCountingItem::ResetCounts();
    array.SetCount(5);
    EXPECT_EQ(array.GetCapacity(), 5);
    EXPECT_EQ(array.GetCount(), 5);
    EXPECT_EQ(CCountingItem::s_CopyBuilt, 2);
    EXPECT_EQ(CCountingItem::s_DefaultBuilt, 3);
    EXPECT_EQ(CCountingItem::s_Destroyed, 2);
    EXPECT_EQ(array[1].m_Value, 2);
    EXPECT_EQ(array[4].m_Value, 0);
}

TEST_F(ArrayItems, WithinTheCapacityTheFlagDecidesWhetherItemsAreBuilt)
{
    Array<CCountingItem> building(true);
    building.SetCount(4);
    CCountingItem::ResetCounts();
    building.SetCount(1);
    EXPECT_EQ(CCountingItem::s_Destroyed, 3);
    building.SetCount(3);
    EXPECT_EQ(CCountingItem::s_DefaultBuilt, 2);
    EXPECT_EQ(building.GetCapacity(), 4);

    Array<CCountingItem> countOnly(false);
    countOnly.SetCapacity(4);
    EXPECT_EQ(countOnly.GetCount(), 0);
    EXPECT_EQ(CCountingItem::s_DefaultBuilt, 2 + 4); // all capacity items built at once
    CCountingItem::ResetCounts();
    countOnly.SetCount(4);
    countOnly[3].m_Value = 9;
    countOnly.SetCount(1);
    countOnly.SetCount(4);
    EXPECT_EQ(CCountingItem::Built(), 0);
    EXPECT_EQ(CCountingItem::s_Destroyed, 0);
    EXPECT_EQ(countOnly[3].m_Value, 9);
}

TEST_F(ArrayItems, DestructionDestroysEveryBuiltItem)
{
    {
        Array<CCountingItem> building;
        building.SetCount(5);
        building.SetCount(2);
        Array<CCountingItem> countOnly(false);
        countOnly.SetCapacity(3);
        countOnly.SetCount(5);
    }
    EXPECT_EQ(CCountingItem::Alive(), 0);
}

TEST_F(ArrayItems, SetCapacityKeepsTheItemsAndCutsTheCount)
{
    Array<CCountingItem> array(false);
    array.SetCount(3);
    array[2].m_Value = 3;
    array.SetCapacity(6);
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array[2].m_Value, 3);
    array.SetCapacity(2);
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_EQ(CCountingItem::Alive(), 2);
}

TEST(Array, NewIntEntriesAreZeroOrTheFillValue)
{
    Array<int> array;
    array.SetCount(3);
    EXPECT_EQ(array[0], 0);
    EXPECT_EQ(array[2], 0);
    array.SetCountFilled(5, -1);
    EXPECT_EQ(array[2], 0);
    EXPECT_EQ(array[3], -1);
    EXPECT_EQ(array[4], -1);
    array.SetCount(0);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 5);

    Array<int> countOnly(false);
    countOnly.SetCapacity(4);
    countOnly.SetCountFilled(4, 7);
    EXPECT_EQ(countOnly[0], 7);
    EXPECT_EQ(countOnly[3], 7);
}

TEST(Array, AssignmentCopiesCountAndItemsAndKeepsTheTargetFlag)
{
    Array<int> source;
    source.SetCountFilled(3, 4);
    Array<int> target(false);
    target.SetCapacity(8);
    target = source;
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target[2], 4);
    EXPECT_FALSE(target.GetBuildOnCountChange());
    EXPECT_NE(target.GetData(), source.GetData());

    Array<int> copy(target);
    EXPECT_EQ(copy.GetCount(), 3);
    Array<int> empty;
    copy = empty;
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.GetData(), nullptr);
}
