/*
 * Checks a table oscillator whose phase is measured in table points rather than in cycles or
 * radians. The parameters and the sample rate give an increment per sample and a phase offset, the
 * fill methods write one cycle into the table, and a read interpolates between two neighbouring
 * entries before moving the phase on. Many comparisons are exact, because the inputs were picked
 * to be representable in binary or because the rounding itself is being pinned.
 */
#include "Morvane/Audio/DSP/CLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Morvane::Audio::DSP::Algorithm::CLFO;

namespace
{

TEST(CLFOTest, FreshOscillatorIsAtRestWithAZeroTable)
{
    CLFO lfo(4096);
    EXPECT_EQ(lfo.GetTableSize(), 4096);
    // The mask is the size minus one, which wraps an index correctly only because sizes are powers
    // of two. Other requests are rounded up, 4097 to 8192, and a request for 1 still gives two
    // points.
    EXPECT_EQ(lfo.GetMask(), 4095);
    EXPECT_EQ(lfo.GetIncrement(), 0.0);
    EXPECT_EQ(lfo.GetPhaseOffset(), 0.0);
    EXPECT_EQ(lfo.GetPhase(), 0.0);
    for (int i = 0; i < 4096; ++i)
    {
        ASSERT_EQ(lfo.GetTable()[i], 0.0f) << i;
    }
    EXPECT_EQ(CLFO(4097).GetTableSize(), 8192);
    EXPECT_EQ(CLFO(1).GetTableSize(), 2);
}

TEST(CLFOTest, SetParamsIgnoresAMissingSampleRate)
{
    CLFO lfo(4096);
    lfo.SetParams({1.0, 0.25}, 48000.0);
    // The increment is 1.0 * 4096 / 48000 points per sample, and the offset is 0.25 of a cycle, or
    // 1024 points.
    EXPECT_EQ(lfo.GetIncrement(), 0.08533333333333333);
    EXPECT_EQ(lfo.GetPhaseOffset(), 1024.0);
    // A rate of zero or NaN discards the whole call, so the offset keeps its old value too,
    // although it does not depend on the rate.
    for (double rate : {0.0, std::numeric_limits<double>::quiet_NaN()})
    {
        lfo.SetParams({5.0, 0.5}, rate);
        EXPECT_EQ(lfo.GetIncrement(), 0.08533333333333333);
        EXPECT_EQ(lfo.GetPhaseOffset(), 1024.0);
    }
}

TEST(CLFOTest, PositionIsAdvancedFoldedAndReadBackInSamples)
{
    CLFO lfo(4096);
    // With a zero increment, dividing phase by increment would be 0 / 0; the position is reported
    // as 0.
    EXPECT_EQ(lfo.GetPosition(), 0.0);
    lfo.SetParams({1.0, 0.0}, 48000.0);
    // One second of samples covers 4096 points, exactly one cycle, and folds back to 0.
    lfo.Advance(48000);
    EXPECT_EQ(lfo.GetPhase(), 0.0);
    lfo.SetPosition(10);
    EXPECT_EQ(lfo.GetPhase(), 0.08533333333333333 * 10.0);

    // Gives an increment of exactly 0.5, so phase 100.25 reads back as sample 200.5 without
    // rounding.
    lfo.SetParams({0.5 * 48000.0 / 4096.0, 0.0}, 48000.0);
    ASSERT_EQ(lfo.GetIncrement(), 0.5);
    lfo.SetPhase(100.25);
    EXPECT_EQ(lfo.GetPosition(), 200.5);
    lfo.SetPhase(4096.0 + 100.25);
    // Reading the position folds a phase that is one table too far; Wrap below then stores the
    // folded phase.
    EXPECT_EQ(lfo.GetPosition(), 200.5);
    lfo.Wrap();
    EXPECT_EQ(lfo.GetPhase(), 100.25);
}

TEST(CLFOTest, SineCarriesTheRoundingOfItsOffset)
{
    CLFO lfo(4096);
    lfo.FillSine(-1.0f, 1.0f);
    const float* table = lfo.GetTable();
    // This is a multiple of 2^-23, the float spacing just above 1: the sine was added to an offset
    // and lost its lower bits there. A directly rounded sine would be about 0.00153398.
    EXPECT_EQ(table[1], 0.0015339851379394531f);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[1024], 1.0f);
    EXPECT_EQ(table[2048], 0.0f);
    EXPECT_EQ(table[3072], -1.0f);
}

TEST(CLFOTest, TriangleCoversTheTableAndNeedsFourPoints)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    const float* table = lfo.GetTable();
    EXPECT_EQ(table[1024], 1.0f);
    EXPECT_EQ(table[2048], 0.0f);
    EXPECT_EQ(table[3072], -1.0f);
    // The slope is 1/1024 per point, so the last entry sits one step below zero and the next cycle
    // continues smoothly at entry 0.
    EXPECT_EQ(table[4095], -0.0009765625f);

    CLFO small(4);
    small.FillTriangle();
    EXPECT_EQ(small.GetTable()[0], 0.0f);
    EXPECT_EQ(small.GetTable()[1], 1.0f);
    EXPECT_EQ(small.GetTable()[2], 0.0f);
    EXPECT_EQ(small.GetTable()[3], -1.0f);

    CLFO tiny(2);
    tiny.FillTriangle();
    EXPECT_EQ(tiny.GetTable()[0], 0.0f);
    EXPECT_EQ(tiny.GetTable()[1], 0.0f);
}

TEST(CLFOTest, SquareOnARoundedUpTable)
{
    // The halves are split over the rounded size 8, four and four, not over the requested 6.
    CLFO lfo(6);
    ASSERT_EQ(lfo.GetTableSize(), 8);
    lfo.FillSquare();
    const float expected[] = {1, 1, 1, 1, -1, -1, -1, -1};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(lfo.GetTable()[i], expected[i]) << i;
    }
}

TEST(CLFOTest, ResampledSourceWrapsToItsStart)
{
    CLFO lfo(4096);
    const float values[] = {0.0f, 1.0f};
    // Entry i reads the source at i * 2 / 4096. Entry 3072 lands at 1.5, halfway between the last
    // value and the first, and entry 4095 has nearly returned to the first.
    lfo.FillResampled(values, 2);
    EXPECT_EQ(lfo.GetTable()[0], 0.0f);
    EXPECT_EQ(lfo.GetTable()[1024], 0.5f);
    EXPECT_EQ(lfo.GetTable()[2048], 1.0f);
    EXPECT_EQ(lfo.GetTable()[3072], 0.5f);
    EXPECT_EQ(lfo.GetTable()[4095], 0.00048828125f);

    // No values, or a count that is not positive, leave the table alone.
    lfo.FillResampled(values, 0);
    lfo.FillResampled(values, -3);
    lfo.FillResampled(nullptr, 2);
    EXPECT_EQ(lfo.GetTable()[2048], 1.0f);
}

float Identity(float x)
{
    return x;
}

double Twice(double x)
{
    return 2.0 * x;
}

TEST(CLFOTest, FunctionIsSampledOverTheHalfOpenCycle)
{
    CLFO lfo(8);
    // Entry i receives the function at i / 8, so the argument stops at 0.875 and never reaches 1.
    lfo.FillFromFunction(&Identity);
    EXPECT_EQ(lfo.GetTable()[0], 0.0f);
    EXPECT_EQ(lfo.GetTable()[4], 0.5f);
    EXPECT_EQ(lfo.GetTable()[7], 0.875f);
    lfo.FillFromFunction(&Twice);
    EXPECT_EQ(lfo.GetTable()[7], 1.75f);
    // The cast picks the float overload, since a plain nullptr would match both function pointer
    // types. A null function leaves the table as it was.
    lfo.FillFromFunction(static_cast<float (*)(float)>(nullptr));
    EXPECT_EQ(lfo.GetTable()[7], 1.75f);
}

TEST(CLFOTest, ReadTruncatesTowardZeroAndExtendsLinearly)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    // Phase -0.5 points: entries 0 and 1 with fraction -0.5, not entries 4095 and 0.
    lfo.SetParams({0.0, -0.5 / 4096.0}, 48000.0);
    const float a = lfo.GetTable()[0];
    const float b = lfo.GetTable()[1];
    // Entry 1 is 1/1024, so the line through entries 0 and 1 extended half a point back gives
    // -0.00048828125.
    EXPECT_EQ(lfo.Read(), (b - a) * -0.5f + a);
    EXPECT_LT(lfo.Read(), 0.0f);

    // The read uses the position before the advance.
    lfo.SetParams({48000.0 / 4096.0 * 0.25, 0.0}, 48000.0);
    lfo.SetPhase(1023.0);
    EXPECT_EQ(lfo.Read(), lfo.GetTable()[1023]);
    EXPECT_EQ(lfo.GetPhase(), 1023.25);
    // Past the end of the table the index wraps by the mask while the position grows.
    lfo.SetPhase(4096.0 + 1024.0);
    EXPECT_EQ(lfo.Read(), 1.0f);
}

TEST(CLFOTest, ReadOfAbsurdPhasesStaysFiniteAndInTheTable)
{
    CLFO lfo(4096);
    lfo.FillSine(-1.0f, 1.0f);
    // The third value is 2^30 whole cycles plus a quarter: too large for a 32-bit index, yet exact
    // in a double. For infinity and NaN only a finite result within the table's range is required.
    const double cases[] = {1e12, -1e12, 4096.0 * 1073741824.0 + 1024.0,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double phase : cases)
    {
        lfo.SetPhase(phase);
        const float value = lfo.Read();
        EXPECT_TRUE(std::isfinite(value)) << phase;
        EXPECT_LE(std::fabs(value), 1.0f) << phase;
    }
    // A huge phase is folded onto the same point of the cycle.
    lfo.SetPhase(4096.0 * 1073741824.0 + 1024.0);
    EXPECT_EQ(lfo.Read(), 1.0f);
}

} // namespace
