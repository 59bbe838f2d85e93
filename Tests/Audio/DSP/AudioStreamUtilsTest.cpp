/*
 * Checks free functions that copy, mix, clear, scale, compare, measure and fade audio streams,
 * which are strided views of float buffers with a silent flag. The tests build buffers, lay views
 * over them, call a function and then read the buffer itself, so samples outside the view or
 * beyond n are checked as well. Targets usually start with a marker value such as 9 that shows
 * what was left unwritten. Loud samples under a silent flag show whether the flag or the data
 * decided the result. Fades carry their gain between calls in a position the caller owns, and a
 * last test runs the functions under an allocation counter.
 */
#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CEmptyStream.h"

#include "Support/AllocationCounter.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>


using namespace Morvane::Audio::DSP;
using Morvane::Tests::CTestBuffer;
using Morvane::Tests::CTestStreamVector;

namespace
{

// The sample tables below are built around this limit: 1e-10 lies exactly on it, 5e-11 below and
// 2e-10 above. Changing it moves the edge cases they check.
constexpr float kThreshold = 1e-10f;
// Comparisons such as less or greater are false for a NaN, so it shows which way a function's test
// is written.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares floats by representation, because == treats -0 and +0 as equal and could not show that
// a flushed result is +0.
uint32_t BitsOf(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A silent stream whose buffer holds a signal anyway: shows whether a function
// trusted the flag or read the samples.
void FlagSilentOver(CAudioStream& stream, CTestBuffer& buffer, float value)
{
    // The flag is set first so that the value written afterwards is what the buffer holds. The
    // loop writes through the buffer and not the stream, since write access through the stream
    // would end the silence.
    stream.SetSilent(true);
    for (int32_t k = 0; k < buffer.Size(); ++k)
    {
        buffer[k] = value;
    }
}

} // namespace

// Copy

TEST(CopyAudioStreamTest, SilentSourceIntoATargetOfExactlyNOnlyFlagsIt)
{
    CTestBuffer from(64);
    CAudioStream source = from.Stream();
    FlagSilentOver(source, from, 7.0f);
    CTestBuffer to(64, 1.0f);
    CAudioStream target = to.Stream();

    CopyAudioStream(source, target, 64);

    // The source holds 7 and the target started at 1, so a result of all zeros means that neither
    // was kept: n equals the target's count of 64 and the whole target becomes silent.
    EXPECT_TRUE(target.IsSilent());
    EXPECT_EQ(to.Values(), std::vector<float>(64, 0.0f));
}

TEST(CopyAudioStreamTest, SilentSourceIntoALongerTargetCopiesAndEndsItsSilence)
{
    CTestBuffer from(64);
    CAudioStream source = from.Stream();
    FlagSilentOver(source, from, 7.0f);
    CTestBuffer to(128, 1.0f);
    CAudioStream target = to.Stream();
    target.SetSilent(true);

    CopyAudioStream(source, target, 64);

    // With n = 64 of 128 samples the flag cannot describe the whole target, so the samples are
    // copied. The 7s show that the source's buffer is read in spite of its flag.
    EXPECT_FALSE(target.IsSilent());
    EXPECT_EQ(to[0], 7.0f);
    EXPECT_EQ(to[63], 7.0f);
    // The target's initial 1 is already gone here because the stream was made silent before the
    // copy. A 7 would mean the copy ran past n.
    EXPECT_EQ(to[64], 0.0f) << "only n samples are copied";
}

TEST(CopyAudioStreamTest, NullSourceReadsAsZeros)
{
    CAudioStream source(nullptr, 4, 0, 1, false);
    CTestBuffer to(8, 1.0f);
    CAudioStream target = to.Stream();

    CopyAudioStream(source, target, 4);

    // The first four samples are written as zeros and the other four keep their 1, so a missing
    // source buffer still counts as a source.
    EXPECT_EQ(to.Values(), (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(CopyAudioStreamTest, SameSamplesAreLeftAlone)
{
    CTestBuffer buffer{1, 2, 3, 4};
    CAudioStream stream = buffer.Stream(4);
    CAudioStream sameView = buffer.Stream(4);
    // Only this second view is flagged; the flag belongs to the stream object, not to the shared
    // samples. It therefore serves as a detector for write access in the copies below.
    sameView.SetSilent(true);
    buffer[0] = 1.0f;

    // A copy onto the same samples must not take write access, which would end the
    // target's silence.
    CopyAudioStream(stream, sameView, 2);
    EXPECT_TRUE(sameView.IsSilent());

    // Here even the stream object is the same, not just the sample address.
    CopyAudioStream(sameView, sameView, 2);
    EXPECT_TRUE(sameView.IsSilent());
}

TEST(CopyAudioStreamTest, FollowsBothIncrements)
{
    CTestBuffer from{1, 2, 3};
    CAudioStream source = from.Stream();
    CTestBuffer to(6, 9.0f);
    // Three samples from offset 1 in steps of 2 land on floats 1, 3 and 5, so the 9s at 0, 2 and 4
    // must survive.
    CAudioStream interleaved = to.Stream(3, 1, 2);

    CopyAudioStream(source, interleaved, 3);
    EXPECT_EQ(to.Values(), (std::vector<float>{9, 1, 9, 2, 9, 3}));

    CTestBuffer single(3, 9.0f);
    // With increment 0 all three positions are the same float. The expected 1 is the first source
    // sample; writing all three in turn would leave 3.
    CAudioStream oneSample = single.Stream(3, 0, 0);
    CopyAudioStream(source, oneSample, 3);
    EXPECT_EQ(single.Values(), (std::vector<float>{1, 9, 9})) << "a target of increment 0 gets one sample";

    CEmptyStream constant(3);
    // The constant source supplies m_Value at every position, so one value fills all three target
    // samples.
    constant.m_Value = 0.5f;
    CTestBuffer spread(3);
    CAudioStream target = spread.Stream();
    CopyAudioStream(constant, target, 3);
    EXPECT_EQ(spread.Values(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

// One source and two targets: shows how a target without a source of its own is served.
class OneSourceTwoTargetsTest : public ::testing::Test
{
protected:
    // Members are initialized in declaration order: the buffers must come before the streams that
    // view them, and the streams before the vectors that hold their addresses.
    CTestBuffer m_From{1, 2};
    CTestBuffer m_First{10, 20};
    CTestBuffer m_Second{30, 40};
    CAudioStream m_Source = m_From.Stream();
    CAudioStream m_A = m_First.Stream();
    CAudioStream m_B = m_Second.Stream();
    CTestStreamVector m_Sources{&m_Source};
    CTestStreamVector m_Targets{&m_A, &m_B};
    CTestStreamVector m_None{};
};

TEST_F(OneSourceTwoTargetsTest, CopyRepeatsTheLastSource)
{
    CopyAudioStreams(m_Sources, m_Targets, 2);

    // The second target has no source at its index and takes source 0 again, so 30 and 40 are
    // replaced by 1 and 2.
    EXPECT_EQ(m_First.Values(), (std::vector<float>{1, 2}));
    EXPECT_EQ(m_Second.Values(), (std::vector<float>{1, 2}));

    // With an empty source vector there is no last source to repeat. The targets are not made
    // silent, unlike with the OrSilence variant in the next test.
    CopyAudioStreams(m_None, m_Targets, 2);
    EXPECT_FALSE(m_A.IsSilent()) << "nothing to copy from";
}

TEST_F(OneSourceTwoTargetsTest, CopyOrSilenceClearsInstead)
{
    CopyAudioStreamsOrSilence(m_Sources, m_Targets, 2);

    EXPECT_EQ(m_First.Values(), (std::vector<float>{1, 2}));
    EXPECT_EQ(m_Second.Values(), (std::vector<float>{0, 0}));
    // n equals the count of 2, so the target without a source is flagged as well as zeroed.
    EXPECT_TRUE(m_B.IsSilent());

    // With no sources at all, even the first target, which was just filled with 1 and 2, becomes
    // silent.
    CopyAudioStreamsOrSilence(m_None, m_Targets, 2);
    EXPECT_TRUE(m_A.IsSilent());
    EXPECT_EQ(m_First.Values(), (std::vector<float>{0, 0}));
}

TEST_F(OneSourceTwoTargetsTest, MixRepeatsTheLastSource)
{
    MixAudioStreams(m_Sources, m_Targets, 2);
    // Mixing adds to what is there: 10 + 1 and 20 + 2 here, then 30 + 1 and 40 + 2 from the
    // repeated source.
    EXPECT_EQ(m_First.Values(), (std::vector<float>{11, 22}));
    EXPECT_EQ(m_Second.Values(), (std::vector<float>{31, 42}));

    MixAudioStreams(m_Sources, m_Targets, 0);
    EXPECT_EQ(m_First.Values(), (std::vector<float>{11, 22}));

    // Had the samples been read in spite of the flag, the first target would become 111 and 122.
    FlagSilentOver(m_Source, m_From, 100.0f);
    MixAudioStreams(m_Sources, m_Targets, 2);
    EXPECT_EQ(m_First.Values(), (std::vector<float>{11, 22})) << "a silent source mixes nothing";
}

// Clear, silence

TEST(ClearAudioStreamTest, ByCountAndIncrement)
{
    // The expected values cover the whole buffer of four floats, not just the view, so a write
    // outside the view or past n fails the case.
    struct Case
    {
        const char* name;
        int32_t count;
        int32_t increment;
        int32_t n;
        std::vector<float> expected;
        bool silent;
    };
    // The flag is set only when n reaches the stream's count. In the last row a view of two
    // samples with step 2 clears floats 0 and 2 and is flagged, while 2 and 4 belong to the other
    // channel and stay.
    const Case cases[] = {
        {"n equal to the count flags silent", 4, 1, 4, {0, 0, 0, 0}, true},
        {"fewer samples are zeroed", 4, 1, 2, {0, 0, 3, 4}, false},
        {"zero samples do nothing", 4, 1, 0, {1, 2, 3, 4}, false},
        {"negative n does nothing", 4, 1, -1, {1, 2, 3, 4}, false},
        {"increment 0 zeroes one sample", 4, 0, 2, {0, 2, 3, 4}, false},
        {"interleaved, fewer samples", 2, 2, 1, {0, 2, 3, 4}, false},
        {"interleaved, every sample", 2, 2, 2, {0, 2, 0, 4}, true},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new buffer and stream, because clearing changes both the samples and
        // the flag.
        CTestBuffer buffer{1, 2, 3, 4};
        CAudioStream stream = buffer.Stream(c.count, 0, c.increment);

        ClearAudioStream(stream, c.n);

        EXPECT_EQ(buffer.Values(), c.expected) << c.name;
        EXPECT_EQ(stream.IsSilent(), c.silent) << c.name;
    }
}

TEST(ClearAudioStreamTest, VectorsAndSilence)
{
    CTestBuffer buffer{1, 2, 3, 4, 5, 6};
    CAudioStream left = buffer.Stream(3, 0, 2);
    CAudioStream right = buffer.Stream(3, 1, 2);
    CTestStreamVector streams{&left, &right};

    ClearAudioStreams(streams, 2);
    // The left view covers floats 0, 2, 4 and the right one 1, 3, 5. Clearing two samples of each
    // zeroes floats 0 to 3 and leaves 5 and 6.
    EXPECT_EQ(buffer.Values(), (std::vector<float>{0, 0, 0, 0, 5, 6}));

    SilenceAudioStream(left);
    EXPECT_TRUE(left.IsSilent());
    // Silencing takes the whole view without a count, so float 4 is cleared too, while the 6 of
    // the right channel stays.
    EXPECT_EQ(buffer.Values(), (std::vector<float>{0, 0, 0, 0, 0, 6}));

    SilenceAudioStreams(streams);
    EXPECT_TRUE(right.IsSilent());
    EXPECT_EQ(buffer.Values(), std::vector<float>(6, 0.0f));

    // A stream without a buffer has nothing to zero, but it can still be flagged.
    CAudioStream noBuffer(nullptr, 4, 0, 1, false);
    SilenceAudioStream(noBuffer);
    EXPECT_TRUE(noBuffer.IsSilent());
}

// Scale

TEST(ScaleAudioStreamTest, FlushesOnlyBelowUnityGain)
{
    // Products too small for a normal float, below about 1.18e-38, become +0 only if the gain is
    // below 1. For example 1e-38 * 0.5 = 5e-39 is flushed, but 1e-39 * 2 = 2e-39 is kept.
    struct Case
    {
        const char* name;
        float sample;
        float gain;
        float expected;
    };
    const Case cases[] = {
        {"0.5 on 1e-38 gives a subnormal, stored as +0", 1e-38f, 0.5f, 0.0f},
        {"0.5 on -1e-38 is stored as +0 too", -1e-38f, 0.5f, 0.0f},
        {"2 on a subnormal keeps it", 1e-39f, 2.0f, 2e-39f},
        {"unity gain keeps a subnormal", 1e-39f, 1.0f, 1e-39f},
        {"a normal product", 3.0f, 0.5f, 1.5f},
    };
    for (const Case& c : cases)
    {
        CTestBuffer buffer{c.sample, 1.0f};
        CAudioStream stream = buffer.Stream();

        ScaleAudioStream(stream, c.gain, 1);

        // The bits are compared because -1e-38 * 0.5 flushed to -0 would pass an == against 0.
        EXPECT_EQ(BitsOf(buffer[0]), BitsOf(c.expected)) << c.name;
        // Only one sample is scaled, so the second must keep its 1.
        EXPECT_EQ(buffer[1], 1.0f) << c.name;
    }
}

TEST(ScaleAudioStreamTest, SilentStreamOfNSamplesIsLeftAlone)
{
    CTestBuffer buffer(4);
    CAudioStream stream = buffer.Stream();
    FlagSilentOver(stream, buffer, 3.0f);

    ScaleAudioStream(stream, 0.5f, 4);
    // The 3 would be 1.5 if the function had scaled the samples behind the flag.
    EXPECT_EQ(buffer[0], 3.0f);
    EXPECT_TRUE(stream.IsSilent());

    CTestBuffer other{2, 4, 6, 8, 10, 12};
    CAudioStream left = other.Stream(3, 0, 2);
    CAudioStream right = other.Stream(3, 1, 2);
    CTestStreamVector streams{&left, &right};
    ScaleAudioStreams(streams, 0.5f, 2);
    // Two samples per channel cover floats 0 to 3, which are halved; 10 and 12 are the third
    // samples and lie beyond n.
    EXPECT_EQ(other.Values(), (std::vector<float>{1, 2, 3, 4, 10, 12}));
}

// Silence tests

TEST(IsAudioStreamSilentTest, ThresholdPerIncrement)
{
    // Streams with a step are loud only if a magnitude is greater than the threshold, so an equal
    // one is silent. A stream of increment 0 is silent only if its single sample is below the
    // threshold, so an equal one is loud.
    struct Case
    {
        const char* name;
        std::vector<float> samples;
        int32_t increment;
        bool silent;
    };
    const Case cases[] = {
        {"a magnitude equal to the threshold is silent", {0, -1e-10f, 1e-10f}, 1, true},
        {"one above it is not", {0, 2e-10f, 0}, 1, false},
        {"a single sample equal to it is not silent", {1e-10f}, 0, false},
        {"a single sample below it is", {5e-11f}, 0, true},
        {"a NaN counts as silent", {kNaN, 0}, 1, true},
    };
    for (const Case& c : cases)
    {
        std::vector<float> samples = c.samples;
        // With increment 0 the count does not depend on the buffer's size: eight positions all
        // refer to the one float in the vector.
        const int32_t count = c.increment == 0 ? 8 : static_cast<int32_t>(samples.size());
        CAudioStream stream(samples.data(), count, 0, c.increment, false);

        EXPECT_EQ(IsAudioStreamSilent(stream, kThreshold), c.silent) << c.name;
    }

    // No samples means silent, and the null buffer is not a problem because the count is 0.
    CAudioStream empty(nullptr, 0, 0, 1, false);
    EXPECT_TRUE(IsAudioStreamSilent(empty, kThreshold));
    CTestBuffer flagged(2);
    CAudioStream flaggedStream = flagged.Stream();
    // The samples are 1, far above the threshold, so only the flag can give a silent result.
    FlagSilentOver(flaggedStream, flagged, 1.0f);
    EXPECT_TRUE(IsAudioStreamSilent(flaggedStream, kThreshold));
}

TEST(IsAudioStreamSilentTest, VectorStopsAtTheFirstLoudStream)
{
    // A stream that counts its read accesses.
    class CProbe : public CAudioStream
    {
    public:
        using CAudioStream::CAudioStream;
        const float* GetSamples() const override
        {
            // Counts before handing on to the base class, so the test sees how often each stream's
            // samples were asked for.
            ++m_Reads;
            return CAudioStream::GetSamples();
        }
        // Mutable because the overridden GetSamples is const.
        mutable int m_Reads = 0;
    };
    CTestBuffer quiet(2);
    CTestBuffer loud{0, 1};
    CProbe first(quiet.Data(), 2, 0, 1, false);
    CProbe second(loud.Data(), 2, 0, 1, false);
    CProbe third(quiet.Data(), 2, 0, 1, false);
    CTestStreamVector streams{&first, &second, &third};

    // The quiet first stream has to be read, the loud second one settles the answer, and the third
    // must not be touched. Its zero reads show that the loop ends early.
    EXPECT_FALSE(AreAudioStreamsSilent(streams, kThreshold));
    EXPECT_EQ(first.m_Reads, 1);
    EXPECT_EQ(second.m_Reads, 1);
    EXPECT_EQ(third.m_Reads, 0);

    // No streams counts as silent, as no samples does for a single stream.
    CTestStreamVector none{};
    EXPECT_TRUE(AreAudioStreamsSilent(none, kThreshold));
    CTestStreamVector quietOnes{&first, &third};
    EXPECT_TRUE(AreAudioStreamsSilent(quietOnes, kThreshold));
}

// Overlap, equality

TEST(AudioStreamsOverlapTest, AddressRanges)
{
    CTestBuffer buffer(8);
    CTestBuffer elsewhere(8);
    CAudioStream even = buffer.Stream(4, 0, 2);
    CAudioStream odd = buffer.Stream(4, 1, 2);
    CAudioStream other = elsewhere.Stream();
    CAudioStream backwards = buffer.Stream(4, 6, -2); // floats 6, 4, 2, 0
    CAudioStream middle = buffer.Stream(1, 3, 1);
    CAudioStream last = buffer.Stream(1, 7, 1);
    CAudioStream empty = buffer.Stream(0);

    // The two views share no float, 0, 2, 4, 6 against 1, 3, 5, 7. They overlap because the test
    // compares address ranges, and 0 to 6 intersects 1 to 7.
    EXPECT_TRUE(AudioStreamsOverlap(even, odd)) << "interleaved views of one buffer";
    EXPECT_FALSE(AudioStreamsOverlap(even, other));
    // The backwards view starts at float 6 and ends at 0. Unless the two ends are put in order,
    // float 3 would seem to lie outside. Both argument orders are tried because either stream may
    // be the reversed one.
    EXPECT_TRUE(AudioStreamsOverlap(backwards, middle)) << "a negative increment's range is ordered";
    EXPECT_TRUE(AudioStreamsOverlap(middle, backwards));
    // Float 7 is just beyond the highest float, 6, of the backwards view.
    EXPECT_FALSE(AudioStreamsOverlap(backwards, last));
    EXPECT_TRUE(AudioStreamsOverlap(even, even));
    EXPECT_FALSE(AudioStreamsOverlap(empty, empty)) << "fewer than 1 sample never overlaps";
    EXPECT_FALSE(AudioStreamsOverlap(even, empty));
}

TEST(AudioStreamsEqualTest, CountsAndSamples)
{
    // An n of -1 compares over the larger count. Streams of different length are equal only while
    // n stays below the shorter count: 10 and 20 match over 5 but not over 10, although the
    // samples agree. With equal counts an n beyond them is harmless, as in the last row.
    struct Case
    {
        const char* name;
        int32_t countA;
        int32_t countB;
        int32_t differingIndex; // -1: none
        int64_t n;
        bool equal;
    };
    const Case cases[] = {
        {"10 and 20 over the larger count", 10, 20, -1, -1, false},
        {"10 and 20 over 10", 10, 20, -1, 10, false},
        {"10 and 20 over 5", 10, 20, -1, 5, true},
        {"a difference within the first 5", 10, 20, 3, 5, false},
        {"a difference after the first 5", 10, 20, 7, 5, true},
        {"equal counts over the count", 10, 10, -1, -1, true},
        {"equal counts, a difference", 10, 10, 9, -1, false},
        {"both counts below n", 10, 10, -1, 20, true},
    };
    for (const Case& c : cases)
    {
        CTestBuffer a(c.countA);
        CTestBuffer b(c.countB);
        // Only one of two otherwise identical buffers is changed, so this index is the single
        // difference.
        if (c.differingIndex >= 0)
        {
            b[c.differingIndex] = 1.0f;
        }
        CAudioStream streamA = a.Stream();
        CAudioStream streamB = b.Stream();

        EXPECT_EQ(AudioStreamsEqual(streamA, streamB, c.n), c.equal) << c.name;
    }
}

TEST(AudioStreamsEqualTest, NaNPairsAndVectors)
{
    // The last pair is NaN against 2 and still counts as equal, since the comparison looks for a
    // sample that is less or greater.
    CTestBuffer a{kNaN, 1, kNaN};
    CTestBuffer b{kNaN, 1, 2};
    CAudioStream streamA = a.Stream();
    CAudioStream streamB = b.Stream();
    EXPECT_TRUE(AudioStreamsEqual(streamA, streamB, -1)) << "a NaN is neither less nor greater";

    CTestBuffer c{0, 1, 3};
    CAudioStream streamC = c.Stream();
    CTestStreamVector one{&streamA};
    CTestStreamVector two{&streamA, &streamB};
    CTestStreamVector alsoTwo{&streamB, &streamA};
    CTestStreamVector differing{&streamB, &streamC};
    // Vectors of different size are unequal, even though their first streams are the same object.
    EXPECT_FALSE(AudioStreamVectorsEqual(one, two, -1));
    EXPECT_TRUE(AudioStreamVectorsEqual(two, alsoTwo, -1));
    // The first pair passes because of the NaNs; the second fails at 2 against 3.
    EXPECT_FALSE(AudioStreamVectorsEqual(two, differing, -1));
}

// Interleaving

TEST(GetInterleavedBufferTest, ViewsOfOneBlock)
{
    CTestBuffer buffer(12);
    CAudioStream channel0 = buffer.Stream(4, 0, 3);
    CAudioStream channel1 = buffer.Stream(3, 1, 3);
    CAudioStream channel2 = buffer.Stream(4, 2, 3);
    channel1.SetSilent(true);
    // The streams are deliberately not in the order of their offsets. The block's start must come
    // from the lowest address, not from the first stream in the vector.
    CTestStreamVector streams{&channel2, &channel0, &channel1};
    // Starts at a value no valid call returns, so the check shows that the function wrote the
    // size.
    int32_t size = -1;

    EXPECT_EQ(GetInterleavedBuffer(streams, &size), buffer.Data());
    // The size is set by the sample that lies farthest out: the fourth one at offset 2, float 11.
    // The shorter channel1 ends at float 7 and does not count.
    EXPECT_EQ(size, 12); // (4 - 1) * 3 + 2 + 1
    EXPECT_FALSE(channel1.IsSilent()) << "every stream was written to";
    // The argument is a position in the vector and the result is that stream's offset within a
    // frame. The first stream starts at float 2, so it is channel 2. Positions outside the vector
    // give -1.
    EXPECT_EQ(GetInterleavedChannelIndex(streams, 0), 2);
    EXPECT_EQ(GetInterleavedChannelIndex(streams, 1), 0);
    EXPECT_EQ(GetInterleavedChannelIndex(streams, 2), 1);
    EXPECT_EQ(GetInterleavedChannelIndex(streams, 3), -1);
    EXPECT_EQ(GetInterleavedChannelIndex(streams, -1), -1);
}

TEST(GetInterleavedBufferTest, NoCommonBlock)
{
    CTestBuffer buffer(8);
    CTestBuffer elsewhere(8);
    CAudioStream even = buffer.Stream(4, 0, 2);
    // The offset of 2 equals the increment, so this view starts in the second frame and is no
    // channel of a block that begins at float 0.
    CAudioStream tooFar = buffer.Stream(3, 2, 2);
    CAudioStream other = elsewhere.Stream(4, 0, 2);
    CTestStreamVector spread{&even, &tooFar};
    CTestStreamVector separate{&even, &other};
    CTestStreamVector none{};
    int32_t size = -1;

    EXPECT_EQ(GetInterleavedBuffer(spread, &size), nullptr);
    EXPECT_EQ(size, 0);
    size = -1;
    EXPECT_EQ(GetInterleavedBuffer(separate, &size), nullptr);
    EXPECT_EQ(size, 0);
    // The size pointer may be left out.
    EXPECT_EQ(GetInterleavedBuffer(none), nullptr);
    EXPECT_EQ(GetInterleavedChannelIndex(separate, 0), -1);

    CTestStreamVector single{&even};
    EXPECT_EQ(GetInterleavedBuffer(single, &size), buffer.Data());
    // The last sample is float 6, so the size is 7 and not 8: the unused float after it is not
    // part of the block.
    EXPECT_EQ(size, 7); // (4 - 1) * 2 + 0 + 1
}

// Sounding length and leading silence

struct LengthCase
{
    const char* name;
    std::vector<float> samples;
    int32_t increment;
    int32_t count;
    bool silent;
    // One past the last loud sample, or 0 if there is none: 0, 1, 0, 0 gives 2.
    int32_t soundingLength;
    // The index of the first loud sample, or the count if a stepped stream has none: 0, 1, 0, 0
    // gives 1.
    int32_t leadingSilence;
};

TEST(SoundingLengthTest, PerStream)
{
    // In the increment 0 rows the two functions treat the single sample differently. At exactly
    // the threshold it sounds for the full count of 8, yet the leading silence is 7, the count
    // minus 1; only a sample above the threshold gives a lead of 0.
    const LengthCase cases[] = {
        {"a loud sample in the middle", {0, 1, 0, 0}, 1, 4, false, 2, 1},
        {"loud at both ends", {1, 0, 0, 0.5f}, 1, 4, false, 4, 0},
        {"a magnitude equal to the threshold is quiet", {0, 0, 1e-10f, -1e-10f}, 1, 4, false, 0, 4},
        {"a NaN is quiet", {kNaN, 0, -1, 0}, 1, 4, false, 3, 2},
        {"interleaved", {0, 9, 0, 9, 1, 9}, 2, 3, false, 3, 2},
        {"flagged silent", {1, 1}, 1, 2, true, 0, 2},
        {"empty", {1}, 1, 0, false, 0, 0},
        {"single sample at the threshold", {1e-10f}, 0, 8, false, 8, 7},
        {"single sample above the threshold", {1}, 0, 8, false, 8, 0},
        {"single sample below the threshold", {5e-11f}, 0, 8, false, 0, 7},
    };
    for (const LengthCase& c : cases)
    {
        std::vector<float> samples = c.samples;
        CAudioStream stream(samples.data(), c.count, 0, c.increment, false);
        if (c.silent)
        {
            stream.SetSilent(true);
            // Loud samples are put in after the flag is set, so the expected 0 and 2 can only come
            // from the flag.
            samples.assign(samples.size(), 1.0f);
        }

        EXPECT_EQ(GetSoundingLength(stream, kThreshold), c.soundingLength) << c.name;
        EXPECT_EQ(GetLeadingSilenceLength(stream, kThreshold), c.leadingSilence) << c.name;
    }
}

TEST(SoundingLengthTest, OfStreams)
{
    CTestBuffer first{0, 1, 0, 0};
    CTestBuffer second{0, 0, 0, 1, 0};
    CAudioStream a = first.Stream();
    CAudioStream b = second.Stream();
    CTestStreamVector streams{&a, &b};
    CTestStreamVector none{};

    // The group sounds as long as its longest member, the larger of 2 and 4, but its silence ends
    // with the first one to start, the smaller of 1 and 3.
    EXPECT_EQ(GetSoundingLengthOfStreams(streams, kThreshold), 4);
    EXPECT_EQ(GetLeadingSilenceLengthOfStreams(streams, kThreshold), 1);
    EXPECT_EQ(GetSoundingLengthOfStreams(none, kThreshold), 0);
    EXPECT_EQ(GetLeadingSilenceLengthOfStreams(none, kThreshold), 0);
}

TEST(RemoveLeadingSilenceTest, MovesByTheCommonLead)
{
    CTestBuffer first{0, 0, 1, 2};
    CTestBuffer second{0, 0, 0, 3};
    CAudioStream a = first.Stream();
    CAudioStream b = second.Stream();
    CTestStreamVector streams{&a, &b};

    // The leads are 2 and 3, and both streams move by the smaller one so that they stay aligned.
    // The result is the length that remains, 4 - 2, not the number of samples removed.
    EXPECT_EQ(RemoveLeadingSilence(streams, true), 2);
    EXPECT_EQ(first.Values(), (std::vector<float>{1, 2, 0, 0}));
    EXPECT_EQ(second.Values(), (std::vector<float>{0, 3, 0, 0}));

    CTestBuffer third{0, 0, 1, 2};
    CTestBuffer fourth{0, 0, 0, 3};
    CAudioStream c = third.Stream();
    CAudioStream d = fourth.Stream();
    CTestStreamVector kept{&c, &d};
    EXPECT_EQ(RemoveLeadingSilence(kept, false), 2);
    // Floats 2 and 3 still hold their old values because the move copies 1 and 2 to the front and
    // leaves the vacated end as it was.
    EXPECT_EQ(third.Values(), (std::vector<float>{1, 2, 1, 2})) << "the tail stays without clearing";
    EXPECT_EQ(fourth.Values(), (std::vector<float>{0, 3, 0, 3}));
}

TEST(RemoveLeadingSilenceTest, QuietAndUnevenStreams)
{
    CTestBuffer quiet{1e-11f, -1e-11f, 1e-11f};
    CAudioStream a = quiet.Stream();
    CTestStreamVector alone{&a};
    // No threshold is passed, yet 1e-11 counts as quiet. Nothing remains, so the length is 0.
    EXPECT_EQ(RemoveLeadingSilence(alone, true), 0);
    EXPECT_EQ(quiet.Values(), (std::vector<float>{0, 0, 0})) << "an entirely quiet stream is cleared";

    CTestBuffer shortOne{0, 1};
    CTestBuffer longOne{0, 0, 0, 1};
    CAudioStream b = shortOne.Stream();
    CAudioStream c = longOne.Stream();
    CTestStreamVector uneven{&b, &c};
    // The leads are 1 and 3, so both move by 1. The remaining length is taken from the longer
    // stream, while the end is cleared within each stream's own count.
    EXPECT_EQ(RemoveLeadingSilence(uneven, true), 3); // 4 - 1
    EXPECT_EQ(shortOne.Values(), (std::vector<float>{1, 0}));
    EXPECT_EQ(longOne.Values(), (std::vector<float>{0, 0, 1, 0}));

    CTestBuffer loud{1, 0};
    CAudioStream d = loud.Stream();
    CTestStreamVector nothingToRemove{&d};
    // With a lead of 0 nothing moves and the full length is returned, which again shows that the
    // result is not the number removed.
    EXPECT_EQ(RemoveLeadingSilence(nothingToRemove, true), 2);
    EXPECT_EQ(loud.Values(), (std::vector<float>{1, 0}));
}

// Cross-fades

class CrossfadeTest : public ::testing::Test
{
protected:
    // a = 0 and b = 1 on channel 0 show the gains; a = 2 and b = 6 on channel 1 show
    // (b - a) * gain + a.
    CTestBuffer m_Zeros = CTestBuffer(8, 0.0f);
    // Written with = and parentheses because braces list samples, as in CTestBuffer{1, 2, 3, 4};
    // they would give two samples, 8 and 1, here.
    CTestBuffer m_Ones = CTestBuffer(8, 1.0f);
    CTestBuffer m_Twos = CTestBuffer(8, 2.0f);
    CTestBuffer m_Sixes = CTestBuffer(8, 6.0f);
    CAudioStream m_A0 = m_Zeros.Stream();
    CAudioStream m_B0 = m_Ones.Stream();
    CAudioStream m_A1 = m_Twos.Stream();
    CAudioStream m_B1 = m_Sixes.Stream();
    // The 9 occurs in no source, so it marks output that was not written. The third target is left
    // out of m_Targets and serves the channel limit test.
    CTestBuffer m_Out0 = CTestBuffer(8, 9.0f);
    CTestBuffer m_Out1 = CTestBuffer(8, 9.0f);
    CTestBuffer m_Out2 = CTestBuffer(8, 9.0f);
    CAudioStream m_Target0 = m_Out0.Stream();
    CAudioStream m_Target1 = m_Out1.Stream();
    CAudioStream m_Target2 = m_Out2.Stream();
    CTestStreamVector m_A{&m_A0, &m_A1};
    CTestStreamVector m_B{&m_B0, &m_B1};
    CTestStreamVector m_Targets{&m_Target0, &m_Target1};
};

TEST_F(CrossfadeTest, FadesInToOne)
{
    float position = 0.0f;

    // The result tells whether the fade is still running; it is false once the position has
    // reached its end. Steps of 0.25 are exact in binary, so the samples can be compared with ==.
    EXPECT_FALSE(CrossfadeAudioStreams(m_A, m_B, m_Targets, 8, &position, 0.25f, -1));

    EXPECT_EQ(m_Out0.Values(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1}));
    // The gain stays at 1 from the fifth sample on. The second channel gives (6 - 2) * 0.25 + 2 =
    // 3 at the second sample.
    EXPECT_EQ(m_Out1.Values(), (std::vector<float>{2, 3, 4, 5, 6, 6, 6, 6}));
    EXPECT_EQ(position, 1.0f);
}

TEST_F(CrossfadeTest, FadesOutToZero)
{
    float position = 1.0f;

    EXPECT_FALSE(CrossfadeAudioStreams(m_A, m_B, m_Targets, 8, &position, -0.25f, -1));

    EXPECT_EQ(m_Out0.Values(), (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0, 0, 0, 0}));
    // The vector comparison above would accept -0, so the bits are checked too.
    EXPECT_EQ(BitsOf(m_Out0[7]), 0u);
    EXPECT_EQ(position, 0.0f);
}

TEST_F(CrossfadeTest, RunningFadeAndEveryChannelFromTheStoredPosition)
{
    float position = 0.25f;

    EXPECT_TRUE(CrossfadeAudioStreams(m_A, m_B, m_Targets, 2, &position, 0.25f, -1));

    EXPECT_EQ(m_Out0[0], 0.25f);
    EXPECT_EQ(m_Out0[1], 0.5f);
    // Each channel starts at the stored 0.25, giving (6 - 2) * 0.25 + 2 = 3. If the first
    // channel's advance were stored before the second ran, this would be 5.
    EXPECT_EQ(m_Out1[0], 3.0f);
    EXPECT_EQ(m_Out1[1], 4.0f);
    EXPECT_EQ(m_Out0[2], 9.0f) << "only n samples";
    EXPECT_EQ(position, 0.75f);
}

TEST_F(CrossfadeTest, ShorterVectorsReadZeros)
{
    CTestStreamVector shortA{&m_A1};
    CTestStreamVector none{};
    float position = 0.5f;

    // A step of 0 holds the gain at 0.5 for both calls. Unlike copying and mixing, a channel
    // missing from a or b is not replaced by the last one.
    CrossfadeAudioStreams(shortA, m_B, m_Targets, 1, &position, 0.0f, -1);
    EXPECT_EQ(m_Out0[0], 1.5f); // (1 - 2) * 0.5 + 2
    EXPECT_EQ(m_Out1[0], 3.0f); // (6 - 0) * 0.5 + 0

    CrossfadeAudioStreams(m_A, none, m_Targets, 1, &position, 0.0f, -1);
    EXPECT_EQ(m_Out1[0], 1.0f); // (0 - 2) * 0.5 + 2
}

TEST_F(CrossfadeTest, ChannelLimit)
{
    CTestStreamVector three{&m_Target0, &m_Target1, &m_Target2};
    float position = 1.0f;

    // At position 1 the output is simply b, which makes the written channels easy to tell from the
    // 9s.
    CrossfadeAudioStreams(m_A, m_B, three, 1, &position, 0.0f, 2);
    EXPECT_EQ(m_Out1[0], 6.0f);
    EXPECT_EQ(m_Out2[0], 9.0f) << "the limit stops at 2 channels";

    CrossfadeAudioStreams(m_A, m_B, three, 1, &position, 0.0f, 5);
    EXPECT_EQ(m_Out2[0], 0.0f) << "a limit beyond the targets fades them all (from zeros)";

    m_Out0[0] = 9.0f;
    position = 0.5f;
    // With a limit of 0 the fade counts as running but does not advance, despite the step of 0.25.
    EXPECT_TRUE(CrossfadeAudioStreams(m_A, m_B, three, 1, &position, 0.25f, 0));
    EXPECT_EQ(m_Out0[0], 9.0f);
    EXPECT_EQ(position, 0.5f) << "no channel leaves the position alone";
}

TEST_F(CrossfadeTest, ClampsThePositionNotTheSample)
{
    // Both inputs are -1, so the fade gives -1 at any gain. A clamp to the range 0 to 1 applied to
    // samples would turn it into 0.
    CTestBuffer negative(8, -1.0f);
    CAudioStream a = negative.Stream();
    CAudioStream b = negative.Stream();
    float position = 0.0f;

    EXPECT_FALSE(CrossfadeAudioStream(a, b, m_Target0, 8, &position, 0.25f));

    EXPECT_EQ(m_Out0.Values(), std::vector<float>(8, -1.0f));
    EXPECT_EQ(position, 1.0f);

    position = std::numeric_limits<float>::quiet_NaN();
    CrossfadeAudioStream(m_A0, m_B0, m_Target0, 2, &position, 0.25f);
    // The fallback takes effect as the position advances past the first sample. The second sample
    // then has gain 0 and the next step stores 0.25; a reset before the first sample would give
    // 0.25 here and store 0.5.
    EXPECT_EQ(m_Out0[1], 0.0f) << "a NaN position falls back to 0";
    EXPECT_EQ(position, 0.25f);
}

TEST_F(CrossfadeTest, FlushesSubnormalResults)
{
    CTestBuffer tiny(8, -1e-38f);
    CAudioStream b = tiny.Stream();
    float position = 0.25f;

    CrossfadeAudioStream(m_A0, b, m_Target0, 1, &position, 0.0f);

    EXPECT_EQ(BitsOf(m_Out0[0]), 0u); // -2.5e-39 is subnormal
}

// Ramps

class RampTest : public CrossfadeTest
{
protected:
    // One source against the two inherited targets, so the second target has none.
    CTestBuffer m_Rising = CTestBuffer{1, 2, 3, 4};
    CAudioStream m_Source = m_Rising.Stream();
    CTestStreamVector m_Sources{&m_Source};
};

TEST_F(RampTest, ScalesByThePositionAndZeroesTargetsWithoutSource)
{
    float position = 0.0f;

    EXPECT_FALSE(RampAudioStreams(m_Sources, m_Targets, 4, &position, 0.5f));

    // The gains are 0, 0.5, 1 and 1, applied to 1, 2, 3 and 4. The 9s after them lie beyond n.
    EXPECT_EQ(m_Out0.Values(), (std::vector<float>{0, 1, 3, 4, 9, 9, 9, 9}));
    EXPECT_EQ(m_Out1.Values(), (std::vector<float>{0, 0, 0, 0, 9, 9, 9, 9}));
    EXPECT_EQ(position, 1.0f);
}

TEST_F(RampTest, ReversedWalksFromTheLastSample)
{
    CTestBuffer out(4, 9.0f);
    CAudioStream target = out.Stream();
    CTestStreamVector targets{&target};
    float position = 0.0f;

    EXPECT_FALSE(RampAudioStreamsReversed(m_Sources, targets, 4, &position, 0.5f));

    // The gains 0, 0.5, 1, 1 are handed out from the end: 4 * 0, 3 * 0.5, 2 * 1 and 1 * 1. The
    // samples keep their order; only the gain runs backwards.
    EXPECT_EQ(out.Values(), (std::vector<float>{1, 2, 1.5f, 0}));
    EXPECT_EQ(position, 1.0f);
}

TEST_F(RampTest, RunningRampClampsAndDoesNotFlush)
{
    float position = 0.5f;
    // A falling ramp is finished when it reaches 0, so the result is false, and the clamp keeps
    // later gains from going negative.
    EXPECT_FALSE(RampAudioStreams(m_Sources, m_Targets, 3, &position, -0.5f));
    EXPECT_EQ(m_Out0[0], 0.5f);
    EXPECT_EQ(m_Out0[1], 0.0f);
    EXPECT_EQ(position, 0.0f);

    CTestBuffer tiny(1, 1e-38f);
    CAudioStream source = tiny.Stream();
    CTestStreamVector sources{&source};
    CTestStreamVector target{&m_Target0};
    position = 0.5f;
    EXPECT_TRUE(RampAudioStreams(sources, target, 1, &position, 0.25f));
    // 1e-38 * 0.5 is subnormal. The cross-fade and a scale below unity store such a result as 0.
    EXPECT_EQ(m_Out0[0], 5e-39f) << "ramps keep subnormal results";
    EXPECT_EQ(position, 0.75f);
}

// The audio thread

TEST(AudioStreamFunctionsTest, AllocateNothing)
{
    if (!Morvane::Tests::CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocations are counted in sanitizer builds only";
    }
    Morvane::Tests::CAllocationCounter allocations;
    CTestBuffer in(128, 0.5f);
    CTestBuffer out(256, 0.25f);
    // The sources are two interleaved channels of one buffer, which gives the overlap and block
    // queries a positive case; the targets are two separate halves of theirs.
    CAudioStream sourceLeft = in.Stream(64, 0, 2);
    CAudioStream sourceRight = in.Stream(64, 1, 2);
    CAudioStream targetLeft = out.Stream(128);
    CAudioStream targetRight = out.Stream(128, 128);
    CEmptyStreams empty(2, 64);
    CTestStreamVector sources{&sourceLeft, &sourceRight};
    CTestStreamVector targets{&targetLeft, &targetRight};
    float position = 0.0f;
    int32_t size = 0;

    // Buffers, streams and vectors are built before counting starts, and results are kept in
    // locals and checked after it stops, so that only the stream functions are measured.
    allocations.Start();
    CopyAudioStreams(sources, targets, 64);
    CopyAudioStreamsOrSilence(empty, targets, 64);
    MixAudioStreams(sources, targets, 64);
    ScaleAudioStreams(targets, 0.5f, 64);
    ClearAudioStreams(targets, 32);
    const bool silent = AreAudioStreamsSilent(sources, kThreshold);
    const bool equal = AudioStreamVectorsEqual(sources, targets, 64);
    const bool overlap = AudioStreamsOverlap(sourceLeft, sourceRight);
    float* block = GetInterleavedBuffer(sources, &size);
    const int32_t sounding = GetSoundingLengthOfStreams(targets, kThreshold);
    const int32_t lead = GetLeadingSilenceLengthOfStreams(targets, kThreshold);
    CrossfadeAudioStreams(sources, empty, targets, 64, &position, 0.01f, -1);
    RampAudioStreams(sources, targets, 64, &position, -0.01f);
    RampAudioStreamsReversed(sources, targets, 64, &position, 0.01f);
    SilenceAudioStreams(targets);
    EXPECT_EQ(allocations.Stop(), 0);

    EXPECT_FALSE(silent);
    EXPECT_FALSE(equal);
    EXPECT_TRUE(overlap);
    EXPECT_EQ(block, in.Data());
    // Up to this query no call wrote past sample 63, so the 0.25 at the end keeps the sounding
    // length at 128, while the lead can be at most 64.
    EXPECT_GT(sounding, lead);
}
