/*
 * Checks how a resizable vector of parameter values sets its count and capacity when it is built,
 * resized or assigned to. Assignment has two overloads with different capacity rules, one for the
 * class itself and one for the value vector interface, and the tests pick between them by the
 * static type of the right-hand side.
 */
#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/CParamsValues.h"

#include <gtest/gtest.h>

using namespace Morvane::Audio::DSP;

namespace
{

CDynamicParamsValues Ramp(int32_t count, double start)
{
    CDynamicParamsValues values(count);
    for (int i = 0; i < count; ++i)
    {
        values.SetValue(i, start + i);
    }
    return values;
}

// The count is asserted first because a mismatch would let the loop read past the end.
void ExpectValues(const CDynamicParamsValues& values, int32_t count, double start)
{
    ASSERT_EQ(count, values.GetCount());
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(start + i, values.GetValue(i)) << "index " << i;
    }
}

} // namespace

TEST(CDynamicParamsValuesTest, AssignmentFromItsOwnClassFollowsTheStepRule)
{
    const struct
    {
        int32_t before;
        int32_t source;
        int32_t capacity;
    } cases[] = {
        {5, 4, 5}, // within one of the capacity: kept
        {5, 3, 3}, // further below: replaced by the exact size
        {5, 6, 6}, // growth by at least one
        {5, 9, 9},
    };
    for (const auto& c : cases)
    {
        // The old values start at 100 and the new ones at 1, so a value left over from before the
        // assignment shows up.
        CDynamicParamsValues values = Ramp(c.before, 100.0);
        values = Ramp(c.source, 1.0);
        ExpectValues(values, c.source, 1.0);
        EXPECT_EQ(c.capacity, values.GetCapacity()) << c.before << " <- " << c.source;
    }
}

TEST(CDynamicParamsValuesTest, AssignmentFromAnyValueVectorOnlyGrows)
{
    CDynamicParamsValues values = Ramp(5, 100.0);
    const double small[] = {1.0, 2.0};
    // The cast selects the interface overload. The count drops from 5 to 2 and the capacity stays
    // 5, where the overload for the own class would cut it to the exact size.
    values = static_cast<const Morvane::Containers::IConstValueVector<double>&>(CParamsValues(2, small));
    ExpectValues(values, 2, 1.0);
    EXPECT_EQ(5, values.GetCapacity());

    const CDynamicParamsValues large = Ramp(7, 10.0);
    // The object is of the own class here, but the overload follows the static type, so the cast
    // is still needed.
    values = static_cast<const Morvane::Containers::IConstValueVector<double>&>(large);
    ExpectValues(values, 7, 10.0);
    EXPECT_EQ(7, values.GetCapacity());
}

TEST(CDynamicParamsValuesTest, ConstructionAndCountChanges)
{
    const double source[] = {4.0, 5.0, 6.0};
    ExpectValues(CDynamicParamsValues(3, source), 3, 4.0);
    ExpectValues(CDynamicParamsValues(CParamsValues(3, source)), 3, 4.0);
    const CDynamicParamsValues zeros(2);
    EXPECT_EQ(0.0, zeros.GetValue(0));
    EXPECT_EQ(0.0, zeros.GetValue(1));

    // Values that come back into the count after a drop within the capacity read 0.0, not the old ones.
    CDynamicParamsValues values = Ramp(4, 1.0);
    values.SetCount(3);
    values.SetCount(4);
    EXPECT_EQ(4, values.GetCapacity());
    EXPECT_EQ(3.0, values.GetValue(2));
    EXPECT_EQ(0.0, values.GetValue(3));

    // A count of 1 is well below the capacity of 4, so it is the false argument that keeps the
    // memory.
    values.SetCount(1, false);
    EXPECT_EQ(4, values.GetCapacity());
}
