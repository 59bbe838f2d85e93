/*
 * Checks how a sample stream keeps its count, its capacity, its contents and its silence flag in
 * step with one another. Two helpers write a rising ramp into a stream and copy its samples out
 * for comparison. The tests then resize, silence, copy and assign streams and look for old values
 * that come back, lost samples or a flag that no longer fits the contents.
 */
#include "Morvane/Audio/DSP/CDynamicAudioStream.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::Audio::DSP;

namespace
{

// Reads the samples as one contiguous run, which holds because this stream's increment is 1.
std::vector<float> SamplesOf(const CDynamicAudioStream& stream)
{
    const float* samples = stream.GetSamples();
    return std::vector<float>(samples, samples + stream.GetSamplesCount());
}

void Fill(CDynamicAudioStream& stream, float first)
{
    float* samples = stream.GetSamplesForWrite();
    for (int32_t k = 0; k < stream.GetSamplesCount(); ++k)
    {
        samples[k] = first + static_cast<float>(k);
    }
}

} // namespace

TEST(CDynamicAudioStreamTest, CapacityFollowsTheStepRule)
{
    struct Case
    {
        const char* name;
        int32_t count;
        bool shrink;
        int32_t capacity;
    };
    // Applied in order to one stream.
    const Case steps[] = {
        {"grow from empty", 100, false, 100},
        {"shrink not asked", 10, false, 100},
        {"one below the capacity never shrinks", 99, true, 100},
        {"shrink asked", 10, true, 10},
        {"grow by one", 11, false, 11},
        {"negative counts as 0", -5, false, 11},
    };
    CDynamicAudioStream stream;
    EXPECT_EQ(stream.GetSamplesCount(), 0);
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetIncrement(), 1);
    for (const Case& c : steps)
    {
        // Growth takes the exact size with no spare room, so 11 after a capacity of 10 gives 11
        // and not more.
        stream.SetCount(c.count, c.shrink);

        EXPECT_EQ(stream.GetSamplesCount(), c.count < 0 ? 0 : c.count) << c.name;
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.name;
    }
}

TEST(CDynamicAudioStreamTest, GrowingKeepsSamplesAndZeroesTheNewOnes)
{
    CDynamicAudioStream stream;
    stream.SetCount(4);
    Fill(stream, 1.0f);

    // The drop leaves the capacity at 4, so the values 3 and 4 are still in memory when the count
    // rises again.
    stream.SetCount(2);
    stream.SetCount(4); // within the capacity: the old values 3 and 4 must not come back
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{1, 2, 0, 0}));

    stream.SetCount(8); // reallocates
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{1, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(CDynamicAudioStreamTest, GrowingASilentStreamEndsItsSilence)
{
    CDynamicAudioStream stream;
    stream.SetCount(3);
    // The pointer is taken before the flag is set, so the later write through it leaves the flag
    // on.
    float* samples = stream.GetSamplesForWrite();
    stream.SetSilent(true);
    samples[0] = 5.0f; // behind the flag's back

    // A silent stream counts as zeros whatever its memory holds, so the 5 must not be carried into
    // the grown stream.
    stream.SetCount(4);

    EXPECT_FALSE(stream.IsSilent());
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{0, 0, 0, 0}));

    stream.SetSilent(true);
    stream.SetCount(2);
    EXPECT_TRUE(stream.IsSilent()) << "shrinking keeps the flag";
}

TEST(CDynamicAudioStreamTest, SilenceZeroesBothWaysAndZeroSamplesKeepsTheFlag)
{
    CDynamicAudioStream stream;
    stream.SetCount(3);
    Fill(stream, 1.0f);

    stream.SetSilent(true);
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{0, 0, 0}));

    float* samples = stream.GetSamplesForWrite();
    stream.SetSilent(true);
    samples[1] = 5.0f;
    // Leaving silence zeroes as well, which removes the 5 written while the flag was on.
    stream.SetSilent(false);
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{0, 0, 0}));

    Fill(stream, 1.0f);
    stream.SetSilent(false);
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{1, 2, 3})) << "no change of the flag, no zeroing";

    stream.ZeroSamples();
    EXPECT_FALSE(stream.IsSilent());
    EXPECT_EQ(SamplesOf(stream), (std::vector<float>{0, 0, 0}));
    stream.SetSilent(true);
    stream.ZeroSamples();
    EXPECT_TRUE(stream.IsSilent());
}

TEST(CDynamicAudioStreamTest, CopyAndAssignmentCopySamplesAndFlag)
{
    CDynamicAudioStream source;
    source.SetCount(3);
    Fill(source, 1.0f);

    CDynamicAudioStream copy(source);
    // Different addresses show that the copy has memory of its own.
    EXPECT_NE(copy.GetSamples(), source.GetSamples());
    EXPECT_EQ(SamplesOf(copy), (std::vector<float>{1, 2, 3}));
    EXPECT_FALSE(copy.IsSilent());

    CDynamicAudioStream assigned;
    // Starts longer than the source, so the three samples read back also show that the count is
    // taken over.
    assigned.SetCount(10);
    source.SetSilent(true);
    assigned = source;
    EXPECT_EQ(SamplesOf(assigned), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(assigned.IsSilent());
}
