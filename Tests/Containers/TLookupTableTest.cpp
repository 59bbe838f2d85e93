#include "Morvane/Containers/TLookupTable.h"
#include "Morvane/Containers/DecibelsToGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Morvane::Core;

namespace
{

struct CDecibelsCase
{
    double decibels;
    double gain;
};

TEST(DecibelsToGainTest, ReadsTheTableWithClampingAndExactPoints)
{
    const CDecibelsCase cases[] = {
        {-60.0, 0.001},
        {60.0, 1000.0},
        {61.0, 1000.0},
        {-61.0, 0.001},
        {std::numeric_limits<double>::quiet_NaN(), 0.001},
        {std::numeric_limits<double>::infinity(), 1000.0},
        {-20.0, 0.1},
        {20.0, 10.0},
        {0.0, 1.0000227978700555},
        {6.0, 1.9953036529445227},
    };
    for (const CDecibelsCase& c : cases)
    {
        EXPECT_EQ(DecibelsToGain(c.decibels), c.gain) << c.decibels << " dB";
    }
}

TEST(DecibelsToGainTest, TableHoldsItsPointsAndAGuardPoint)
{
    const CDecibelsTable& table = GetDecibelsTable();
    EXPECT_EQ(table.GetCount(), 1024);
    EXPECT_EQ(table.GetStorage().GetCount(), 1025);
    EXPECT_EQ(table.GetScale(), 8.525);
    EXPECT_EQ(table.GetValues()[1024], table.GetValues()[1023]);
}

using CTable = TLookupTable<double, TLinearInterpolator<double, double>>;

TEST(TLookupTableTest, SetCountKeepsTheGuardPointAndLeadingValuesAndRescales)
{
    CTable table(4, 0.0, 3.0);
    for (int i = 0; i < 5; ++i)
    {
        table.GetValues()[i] = 10.0 * i;
    }
    EXPECT_EQ(table.GetScale(), 1.0);
    EXPECT_EQ(table.Lookup(1.5), 15.0);

    // Growing past the capacity reallocates to max(N + 1, capacity + step) and copies the old values.
    const double* before = table.GetValues();
    table.SetCount(7);
    EXPECT_EQ(table.GetCount(), 7);
    EXPECT_EQ(table.GetStorage().GetCount(), 8);
    EXPECT_EQ(table.GetStorage().GetCapacity(), 8);
    EXPECT_NE(table.GetValues(), before);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(table.GetValues()[i], 10.0 * i);
    }
    EXPECT_EQ(table.GetScale(), 2.0);

    // Shrinking by one stays within the step: same storage, new count and scale.
    before = table.GetValues();
    table.SetCount(6);
    EXPECT_EQ(table.GetStorage().GetCapacity(), 8);
    EXPECT_EQ(table.GetValues(), before);
    EXPECT_EQ(table.GetScale(), 5.0 / 3.0);

    // Shrinking further reallocates to exactly N + 1, keeping the leading values unrefilled.
    table.SetCount(2);
    EXPECT_EQ(table.GetStorage().GetCapacity(), 3);
    EXPECT_EQ(table.GetValues()[0], 0.0);
    EXPECT_EQ(table.GetValues()[2], 20.0);
    EXPECT_EQ(table.GetScale(), 1.0 / 3.0);
}

TEST(TLookupTableTest, EqualBoundsKeepTheScale)
{
    CTable table(4, 1.0, 1.0);
    EXPECT_EQ(table.GetScale(), 0.0);
    table.SetCount(8);
    EXPECT_EQ(table.GetScale(), 0.0);
}

} // namespace
