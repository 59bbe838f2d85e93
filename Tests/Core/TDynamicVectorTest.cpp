#include "Morvane/Core/TDynamicVector.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

#include <climits>

using Morvane::Core::CExpGrowthStrategy;
using Morvane::Core::CStepGrowthStrategy;
using Morvane::Core::TDynamicVector;
using Morvane::Core::TEqualOperatorCopier;
using Morvane::Core::TMemoryCopier;
using Morvane::Core::TNCDynamicVector;
using Morvane::Tests::CCountingItem;

using ExpVector = TDynamicVector<int, CExpGrowthStrategy, TMemoryCopier>;
using StepVector = TDynamicVector<int, CStepGrowthStrategy, TMemoryCopier>;

TEST(ExpGrowth, GrowingOneItemAtATimeFollowsTheThreeHalvesSequence)
{
    const struct
    {
        int count;
        int capacity;
    } steps[] = {{1, 4},   {4, 4},   {5, 8},    {9, 12},    {13, 20},   {21, 32},
                 {33, 48}, {49, 72}, {73, 108}, {109, 164}, {165, 248}, {248, 248}};
    ExpVector vector;
    int next = 0;
    for (int count = 1; count <= 248; ++count)
    {
        vector.Resize(count, false);
        EXPECT_EQ(vector.GetCount(), count);
        if (count == steps[next].count)
        {
            EXPECT_EQ(vector.GetCapacity(), steps[next].capacity) << "at count " << count;
            ++next;
        }
    }
    EXPECT_EQ(next, 12);
}

TEST(ExpGrowth, ShrinkAndKeepRules)
{
    const struct
    {
        int startCapacity;
        int count;
        bool shrink;
        int capacity;
    } cases[] = {
        {48, 32, true, 48}, {48, 31, true, 32}, {48, 20, true, 20}, {48, 1, false, 48}, {48, 31, false, 48},
        {48, 0, false, 48}, {4, 0, true, 0},    {4, 0, false, 4},   {4, 5, false, 8},   {4, 5, true, 8},
    };
    for (const auto& c : cases)
    {
        ExpVector vector;
        vector.Resize(c.startCapacity, true);
        ASSERT_EQ(vector.GetCapacity(), c.startCapacity);
        vector.Resize(c.count, c.shrink);
        EXPECT_EQ(vector.GetCapacity(), c.capacity) << c.startCapacity << " -> " << c.count;
        EXPECT_EQ(vector.GetCount(), c.count);
        EXPECT_EQ(vector.GetItems() == nullptr, c.capacity == 0);
    }
}

TEST(ExpGrowth, AdoptedOddCapacityIsKeptWhileTheCountIsAboveTwoThirds)
{
    CExpGrowthStrategy strategy;
    EXPECT_EQ(strategy.ComputeCapacity(3, 2), 3);
    EXPECT_EQ(strategy.ComputeCapacity(3, 1), 4); // below 2/3: target 1, rounded to 4
}

TEST(StepGrowth, EveryOneItemGrowthReallocatesToTheCount)
{
    StepVector vector;
    for (int count = 1; count <= 12; ++count)
    {
        vector.Resize(count, true);
        EXPECT_EQ(vector.GetCapacity(), count);
    }
}

TEST(StepGrowth, ShrinksOnlyBelowCapacityMinusStep)
{
    StepVector vector(10);
    vector.Resize(9, true);
    EXPECT_EQ(vector.GetCapacity(), 10);
    EXPECT_EQ(vector.GetCount(), 9);
    vector.Resize(8, true);
    EXPECT_EQ(vector.GetCapacity(), 8);
    vector.Resize(3, false);
    EXPECT_EQ(vector.GetCapacity(), 8);
    EXPECT_EQ(vector.GetCount(), 3);
}

// The name lists of the element handlers. Emptying keeps one step of capacity even when shrinking
// is allowed (0 is not below capacity minus step); only a larger capacity is given back.
TEST(StepGrowth, AnEmptiedNameListKeepsOneStepOfCapacity)
{
    TNCDynamicVector<const char*, CStepGrowthStrategy> names;
    names.GetStrategy().SetStep(4);
    names.Resize(2, true);
    EXPECT_EQ(names.GetCapacity(), 4);
    names.Resize(0, true);
    EXPECT_EQ(names.GetCapacity(), 4);
    EXPECT_EQ(names.GetCount(), 0);
    names.Resize(8, true);
    EXPECT_EQ(names.GetCapacity(), 8);
    names.Resize(0, false);
    EXPECT_EQ(names.GetCapacity(), 8);
    names.Resize(0, true);
    EXPECT_EQ(names.GetCapacity(), 0);
    EXPECT_EQ(names.GetItems(), nullptr);
}

class VectorItems : public ::testing::Test
{
protected:
    void SetUp() override { CCountingItem::ResetCounts(); }
};

TEST_F(VectorItems, NonCopyingVectorHoldsFreshItemsAfterGrowing)
{
    {
        TNCDynamicVector<CCountingItem> vector(2);
        vector[0].m_Value = 7;
        vector[1].m_Value = 8;
        vector.Resize(3, false);
        EXPECT_EQ(vector[0].m_Value, 0);
        EXPECT_EQ(vector[1].m_Value, 0);
        EXPECT_EQ(CCountingItem::s_Assigned, 0);
        EXPECT_EQ(CCountingItem::Alive(), 3);
    }
    EXPECT_EQ(CCountingItem::Alive(), 0);
}

TEST_F(VectorItems, CopyingVectorKeepsItemsUpToTheNewCapacity)
{
    TDynamicVector<CCountingItem> vector(3);
    for (int i = 0; i < 3; ++i)
    {
        vector[i].m_Value = i + 1;
    }
    vector.Resize(5, false);
    EXPECT_EQ(vector.GetCapacity(), 5);
    EXPECT_EQ(vector[0].m_Value, 1);
    EXPECT_EQ(vector[2].m_Value, 3);
    EXPECT_EQ(vector[3].m_Value, 0);
    EXPECT_EQ(CCountingItem::s_Assigned, 3);

    // Shrinking to 1 reallocates to 1 item: only the first survives.
    vector.Resize(1, true);
    EXPECT_EQ(vector.GetCapacity(), 1);
    EXPECT_EQ(vector[0].m_Value, 1);
    EXPECT_EQ(CCountingItem::Alive(), 1);
}

TEST_F(VectorItems, DestructionDestroysTheWholeCapacity)
{
    {
        TDynamicVector<CCountingItem> vector(6);
        vector.Resize(2, false);
        EXPECT_EQ(vector.GetCapacity(), 6);
        EXPECT_EQ(CCountingItem::Alive(), 6);
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 6);
}

TEST_F(VectorItems, AssignIsANonKeepingResizeFollowedByACopy)
{
    TDynamicVector<CCountingItem> source(4);
    for (int i = 0; i < 4; ++i)
    {
        source[i].m_Value = 10 + i;
    }
    TDynamicVector<CCountingItem> target(2);
    CCountingItem::ResetCounts();
    target.Assign(source, true);
    EXPECT_EQ(target.GetCount(), 4);
    EXPECT_EQ(target.GetCapacity(), 4);
    // Two old items destroyed without being copied over, four fresh ones assigned.
    EXPECT_EQ(CCountingItem::s_Destroyed, 2);
    EXPECT_EQ(CCountingItem::s_DefaultBuilt, 4);
    EXPECT_EQ(CCountingItem::s_Assigned, 4);
    EXPECT_EQ(target[3].m_Value, 13);
}

TEST(DynamicVector, SizedConstructorAssignsTheGivenItems)
{
    const int items[] = {5, 6, 7};
    StepVector vector(3, items);
    EXPECT_EQ(vector.GetCount(), 3);
    EXPECT_EQ(vector[2], 7);
    StepVector copy(vector);
    EXPECT_EQ(copy[1], 6);
    EXPECT_NE(copy.GetItems(), vector.GetItems());
}

// Near the top of the int range the policies stop at INT_MAX instead of wrapping, and never answer
// less than the count asked for.
TEST(ExpGrowth, CapacitiesNearTheTopOfTheIntRangeDoNotWrap)
{
    const struct
    {
        int capacity;
        int count;
        int expected;
    } cases[] = {
        {1500000000, 1500000001, INT_MAX},
        {0, INT_MAX, INT_MAX},
        {0, INT_MAX - 2, INT_MAX},
        {2000000000, 2000000004, INT_MAX},
        {1000000000, 1000000001, 1500000000},
    };
    const CExpGrowthStrategy strategy;
    for (const auto& c : cases)
    {
        EXPECT_EQ(strategy.ComputeCapacity(c.capacity, c.count), c.expected)
            << c.capacity << " -> " << c.count;
    }
}

// A vector appended to one item at a time reallocates a logarithmic number of times: n appends copy
// O(n) items in all.
TEST(GeometricGrowth, AppendingReallocatesLogarithmically)
{
    TDynamicVector<int, Morvane::Core::CGeometricGrowthStrategy, TMemoryCopier> vector;
    int reallocations = 0;
    const int* items = nullptr;
    for (int count = 1; count <= 100000; ++count)
    {
        vector.Resize(count, false);
        vector[count - 1] = count;
        if (vector.GetItems() != items)
        {
            ++reallocations;
            items = vector.GetItems();
        }
    }
    EXPECT_LE(reallocations, 18);
    for (int i = 0; i < 100000; ++i)
    {
        ASSERT_EQ(vector[i], i + 1);
    }
    EXPECT_EQ(Morvane::Core::CGeometricGrowthStrategy().ComputeCapacity(1 << 30, (1 << 30) + 1), INT_MAX);
}
