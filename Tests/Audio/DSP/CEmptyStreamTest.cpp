/*
 * Checks a stream that stands for any number of samples with one stored value, and a collection
 * that hands out one such stream for all its indexes. Silence is worked out from the stored value.
 */
#include "Morvane/Audio/DSP/CEmptyStream.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Morvane::Audio::DSP;

TEST(CEmptyStreamsTest, EveryIndexIsTheOneSilentStream)
{
    CEmptyStreams streams(3, 64);

    EXPECT_EQ(streams.GetCount(), 3);
    const IAudioStream& first = streams.GetItem(0);
    // Indexes 3 and 100 lie past the count of 3 and still give the same stream.
    for (int index : {1, 2, 3, 100})
    {
        EXPECT_EQ(&streams.GetItem(index), &first) << index;
    }
    EXPECT_EQ(first.GetSamplesCount(), 64);
    // With an increment of 0, sample k is read at k * 0, so all 64 samples come from the one
    // float.
    EXPECT_EQ(first.GetIncrement(), 0);
    EXPECT_TRUE(first.IsSilent());
    EXPECT_EQ(first.GetSamples()[0], 0.0f);

    streams.SetSamplesCount(32);
    EXPECT_EQ(streams.GetItem(2).GetSamplesCount(), 32);
}

TEST(CEmptyStreamTest, SilentWhileTheSampleIsZeroOrNaN)
{
    struct Case
    {
        float value;
        bool silent;
    };
    // There is no threshold: -1e-30 is inaudible but not zero, so it is not silent.
    const Case cases[] = {
        {0.0f, true},  {-0.0f, true},    {std::numeric_limits<float>::quiet_NaN(), true},
        {1.0f, false}, {-1e-30f, false},
    };
    for (const Case& c : cases)
    {
        CEmptyStream stream(16);
        stream.GetSamplesForWrite()[0] = c.value;

        EXPECT_EQ(stream.IsSilent(), c.silent) << c.value;
    }
}

TEST(CEmptyStreamTest, SetSilentZeroesTheSample)
{
    CEmptyStream stream;
    EXPECT_EQ(stream.GetSamplesCount(), 0);
    EXPECT_EQ(stream.GetSamples(), stream.GetSamplesForWrite());
    stream.m_Value = 2.0f;

    // Clearing silence has no value to restore, so it leaves the sample as it is.
    stream.SetSilent(false);
    EXPECT_EQ(stream.m_Value, 2.0f);

    stream.SetSilent(true);
    EXPECT_EQ(stream.m_Value, 0.0f);
    EXPECT_TRUE(stream.IsSilent());
}
