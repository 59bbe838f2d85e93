/*
 * Checks a fixed-length array of parameter values and a read-only view that joins two such
 * vectors. Reads outside the range give 0 and writes there are dropped, so callers need no bounds
 * check of their own. Operations on two arrays first compare the counts and do nothing, or report
 * a difference, when these disagree. The view stores no values: it works out at each call which
 * vector an index belongs to.
 */
#include "Morvane/Audio/DSP/CParamsValues.h"
#include "Morvane/Audio/DSP/CConstParamsValuesMux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Morvane::Audio::DSP;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(CParamsValuesTest, IndexesOutsideTheArray)
{
    // A null source leaves all five values at 0.
    CParamsValues values(5, nullptr);

    EXPECT_EQ(values.GetCount(), 5);
    // Covers the first and last valid index and the nearest invalid one on either side.
    for (int index : {0, 4, 5, -1})
    {
        EXPECT_EQ(values.GetValue(index), 0.0) << index;
    }
    values.SetValue(5, 1.0);
    values.SetValue(-1, 1.0);
    values.SetValue(4, 2.0);
    EXPECT_EQ(values.GetValue(4), 2.0);
    EXPECT_EQ(values.GetValue(5), 0.0);

    CParamsValues negative(-2, nullptr);
    EXPECT_EQ(negative.GetCount(), -2) << "a negative count is kept as given";
    // No index is both at least 0 and below -2, so every read of this array falls outside the
    // range.
    EXPECT_EQ(negative.GetValue(0), 0.0);
}

TEST(CParamsValuesTest, Construction)
{
    const double initial[] = {1.5, -2.0, 3.0};
    CParamsValues values(3, initial);
    EXPECT_EQ(values.GetValue(1), -2.0);

    CParamsValues copy(values);
    values.SetValue(0, 9.0);
    EXPECT_EQ(copy.GetCount(), 3);
    // The copy has its own storage, so the 9.0 written to the original afterwards does not reach
    // it.
    EXPECT_EQ(copy.GetValue(0), 1.5);

    // Going through the interface selects the converting constructor, which reads the current
    // values and so sees 9.0.
    const Morvane::Containers::IConstValueVector<double>& asInterface = values;
    CParamsValues fromInterface(asInterface);
    EXPECT_EQ(fromInterface.GetCount(), 3);
    EXPECT_EQ(fromInterface.GetValue(0), 9.0);
    EXPECT_EQ(fromInterface.GetValue(2), 3.0);
}

TEST(CParamsValuesTest, HasSameValues)
{
    const double a[] = {1.0, 2.0};
    const double withNaN[] = {kNaN, 2.0};
    const double differing[] = {1.0, 3.0};
    const double longer[] = {1.0, 2.0, 3.0};

    EXPECT_TRUE(CParamsValues(2, a).HasSameValues(CParamsValues(2, a)));
    // Since NaN matches anything, equality does not carry over: {NaN, 2} equals both {1, 2} and
    // {5, 2}, which differ from each other.
    EXPECT_TRUE(CParamsValues(2, a).HasSameValues(CParamsValues(2, withNaN))) << "NaN matches anything";
    EXPECT_TRUE(CParamsValues(2, withNaN).HasSameValues(CParamsValues(2, a)));
    EXPECT_FALSE(CParamsValues(2, a).HasSameValues(CParamsValues(2, differing)));
    // The shared part is equal, but a different count is enough to make the arrays differ.
    EXPECT_FALSE(CParamsValues(2, a).HasSameValues(CParamsValues(3, longer)));
    EXPECT_TRUE(CParamsValues(0, nullptr).HasSameValues(CParamsValues(0, nullptr)));
}

TEST(CParamsValuesTest, ComputeIncrement)
{
    const double end[] = {10.0, 20.0};
    const double start[] = {0.0, 4.0};

    CParamsValues steps(2, end);
    // The object holds the end values on entry and the step per sample on return: (10 - 0) / 4 is
    // 2.5 and (20 - 4) / 4 is 4.
    steps.ComputeIncrement(CParamsValues(2, start), 4);
    EXPECT_EQ(steps.GetValue(0), 2.5);
    EXPECT_EQ(steps.GetValue(1), 4.0);

    const double odd[] = {1.0, kInfinity, kNaN};
    const double zeros[] = {0.0, 0.0, 0.0};
    CParamsValues noSamples(3, odd);
    // With zero samples the difference is multiplied by 0 rather than divided. Finite values
    // become 0, but infinity and NaN both end as NaN, so a caller cannot count on a clean zero.
    noSamples.ComputeIncrement(CParamsValues(3, zeros), 0);
    EXPECT_EQ(noSamples.GetValue(0), 0.0);
    EXPECT_TRUE(std::isnan(noSamples.GetValue(1))) << "an infinite difference times 0";
    EXPECT_TRUE(std::isnan(noSamples.GetValue(2)));

    CParamsValues unchanged(2, end);
    // Two values against three: the call is skipped, and the object still holds its end values
    // instead of steps.
    unchanged.ComputeIncrement(CParamsValues(3, odd), 4);
    EXPECT_EQ(unchanged.GetValue(0), 10.0);
}

TEST(CParamsValuesTest, CopyValuesOnlyForEqualCounts)
{
    const double source[] = {7.0, 8.0};
    const double other[] = {1.0, 2.0, 3.0};
    CParamsValues values(2, nullptr);

    // The first two of the three values would fit, but no partial copy is made.
    values.CopyValues(CParamsValues(3, other));
    EXPECT_EQ(values.GetValue(0), 0.0);

    values.CopyValues(CParamsValues(2, source));
    EXPECT_EQ(values.GetValue(0), 7.0);
    EXPECT_EQ(values.GetValue(1), 8.0);
}

TEST(CConstParamsValuesMuxTest, LeftThenRight)
{
    const double leftValues[] = {1.0, 2.0};
    const double rightValues[] = {10.0, 20.0, 30.0};
    CParamsValues empty(0, nullptr);
    CParamsValues left(2, leftValues);
    CParamsValues right(3, rightValues);

    // An empty left vector takes up no indexes, so index 0 already belongs to the right one.
    CConstParamsValuesMux mux(&empty, &right);
    EXPECT_EQ(mux.GetCount(), 3);
    EXPECT_EQ(mux.GetValue(0), 10.0);

    mux.SetVectors(&left, &right);
    EXPECT_EQ(mux.GetCount(), 5);
    EXPECT_EQ(mux.GetValue(1), 2.0);
    // Index 2 minus the left count of 2 is index 0 of the right vector; index 4 becomes its last,
    // 30.
    EXPECT_EQ(mux.GetValue(2), 10.0);
    EXPECT_EQ(mux.GetValue(4), 30.0);
    EXPECT_EQ(mux.GetValue(5), 0.0);
    EXPECT_EQ(mux.GetValue(-1), 0.0);

    EXPECT_EQ(CConstParamsValuesMux(&empty, &empty).GetCount(), 0);
    // A mux without vectors reads as 0 instead of following a null pointer.
    EXPECT_EQ(CConstParamsValuesMux().GetValue(0), 0.0);
}

TEST(CConstParamsValuesMuxTest, AsksTheCountsAtEachCall)
{
    // A vector whose count the test changes behind the mux's back.
    class CGrowing : public Morvane::Containers::IConstValueVector<double>
    {
    public:
        int GetCount() const override { return m_Count; }
        // Reveals the index the vector itself was asked for, after the mux has subtracted any
        // offset.
        double GetValue(int index) const override { return 100.0 + index; }
        int m_Count = 1;
    };
    CGrowing left;
    CGrowing right;
    CConstParamsValuesMux mux(&left, &right);
    // The left vector has one value, so index 1 is index 0 of the right one.
    EXPECT_EQ(mux.GetValue(1), 100.0);

    left.m_Count = 2;
    EXPECT_EQ(mux.GetCount(), 3);
    // The same index now belongs to the left vector, and the right one starts at 2. Counts cached
    // in the mux would still give 100 here.
    EXPECT_EQ(mux.GetValue(1), 101.0);
    EXPECT_EQ(mux.GetValue(2), 100.0);
}
