/*
 * Tests the audio stream and the two vector classes that present streams to a filter. A stream
 * sees a float buffer through a sample count, an offset and an increment, carries a silent flag
 * and may own its buffer. The tests place streams over larger buffers, compare pointers to tell
 * sharing from copying, and check neighbouring floats to see that nothing else was written.
 */
#include "Morvane/Audio/DSP/CAudioStream.h"

#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CTestBuffer;

TEST(CAudioStreamTest, SilenceZeroesOnlyTheSamplesOfAnInterleavedStream)
{
    CTestBuffer buffer(14, 7.0f);
    // Four samples from offset 1 at increment 3 sit at indices 1, 4, 7 and 10. The floats around
    // them keep their 7, so a write to a neighbour would show.
    CAudioStream stream = buffer.Stream(4, 1, 3);

    stream.SetSilent(true);

    EXPECT_TRUE(stream.IsSilent());
    const std::vector<float> expected = {7, 0, 7, 7, 0, 7, 7, 0, 7, 7, 0, 7, 7, 7};
    EXPECT_EQ(buffer.Values(), expected);

    // The sample is set behind the stream's back while the flag is still on, so the 5 survives
    // only if ending the silence writes nothing.
    buffer[1] = 5.0f;
    stream.SetSilent(false);
    EXPECT_FALSE(stream.IsSilent());
    EXPECT_EQ(buffer[1], 5.0f) << "ending the silence touches no sample";
}

TEST(CAudioStreamTest, SilenceOfASingleSampleStreamZeroesOneFloat)
{
    CTestBuffer buffer(3, 7.0f);
    // With increment 0 all 64 samples are the same float. Clearing 64 consecutive floats would run
    // past this buffer of three.
    CAudioStream stream = buffer.Stream(64, 0, 0);

    stream.SetSilent(true);

    EXPECT_EQ(buffer.Values(), (std::vector<float>{0, 7, 7}));
}

TEST(CAudioStreamTest, WriteAccessEndsTheSilence)
{
    CTestBuffer buffer(4, 1.0f);
    CAudioStream stream = buffer.Stream(3, 1, 1);
    stream.SetSilent(true);

    // Read access is checked first, because the write access after it clears the flag.
    EXPECT_EQ(stream.GetSamples(), buffer.Data() + 1);
    EXPECT_TRUE(stream.IsSilent()) << "read access keeps the flag";
    EXPECT_EQ(stream.GetSamplesForWrite(), buffer.Data() + 1);
    EXPECT_FALSE(stream.IsSilent());
}

TEST(CAudioStreamTest, CopyOfAnOwningStreamOwnsAnEqualBuffer)
{
    CAudioStream source(4);
    float* samples = source.GetSamplesForWrite();
    for (int k = 0; k < 4; ++k)
    {
        samples[k] = static_cast<float>(k + 1);
    }

    CAudioStream copy(source);

    ASSERT_NE(copy.GetSamples(), source.GetSamples());
    EXPECT_EQ(copy.GetSamplesCount(), 4);
    EXPECT_EQ(copy.GetIncrement(), 1);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(copy.GetSamples()[k], static_cast<float>(k + 1));
    }
    // A change to the source after the copy must not reach the copy.
    samples[0] = 9.0f;
    EXPECT_EQ(copy.GetSamples()[0], 1.0f);
}

TEST(CAudioStreamTest, CopyOfAnOwnedSingleSampleStreamKeepsItsSample)
{
    // One owned float stands for 16 samples at increment 0. A size of count times increment would
    // come to 0, so the copy has to allow for the single sample.
    CAudioStream source(new float[1]{0.5f}, 16, 0, 0, true);

    CAudioStream copy(source);

    ASSERT_NE(copy.GetSamples(), nullptr);
    EXPECT_NE(copy.GetSamples(), source.GetSamples());
    EXPECT_EQ(copy.GetSamples()[0], 0.5f);
}

TEST(CAudioStreamTest, CopyOfAViewSharesTheBufferAndKeepsTheFlag)
{
    CTestBuffer buffer(8);
    CAudioStream source = buffer.Stream(4, 1, 2);
    source.SetSilent(true);

    CAudioStream copy(source);

    // The source does not own its floats, so the copy points at the same place, offset 1 included,
    // and the buffer must outlive both.
    EXPECT_EQ(copy.GetSamples(), buffer.Data() + 1);
    EXPECT_EQ(copy.GetSamplesCount(), 4);
    EXPECT_EQ(copy.GetIncrement(), 2);
    EXPECT_TRUE(copy.IsSilent());
}

TEST(CAudioStreamTest, AssignmentOfAnOwningStreamCopiesItsSamples)
{
    CAudioStream source(2);
    source.GetSamplesForWrite()[0] = 3.0f;
    source.GetSamplesForWrite()[1] = 4.0f;
    // The target starts with a longer buffer of its own, so the assignment must replace both the
    // samples and the count.
    CAudioStream target(8);

    target = source;

    ASSERT_NE(target.GetSamples(), source.GetSamples());
    EXPECT_EQ(target.GetSamplesCount(), 2);
    EXPECT_EQ(target.GetSamples()[1], 4.0f);
}

// Re-pointing a stream at a fresh one, as the host wrappers do at every block, takes the fresh stream's
// buffer and hands the old owned buffer to it, to be freed with it.
TEST(CAudioStreamTest, AssignmentOfATemporaryTakesItsBuffer)
{
    float samples[3] = {1.0f, 2.0f, 3.0f};
    CAudioStream target(8);

    // The temporary starts at offset 1 and does not own the array, so the target ends up writing
    // straight into the caller's floats: its sample 1 is samples[2].
    target = CAudioStream(samples, 2, 1, 1, false);

    EXPECT_EQ(target.GetSamples(), samples + 1);
    EXPECT_EQ(target.GetSamplesCount(), 2);
    target.GetSamplesForWrite()[1] = 5.0f;
    EXPECT_EQ(samples[2], 5.0f);

    CAudioStream owning(2);
    const float* buffer = owning.GetSamples();
    target = std::move(owning);
    EXPECT_EQ(target.GetSamples(), buffer);
    // The move is an exchange: the source now holds the view the target had before. Reading it
    // after the move is meaningful only because of that.
    EXPECT_EQ(owning.GetSamples(), samples + 1);
}

TEST(CAudioStreamTest, DefaultStreamHasNoBuffer)
{
    CAudioStream stream;

    EXPECT_EQ(stream.GetSamples(), nullptr);
    EXPECT_EQ(stream.GetSamplesCount(), 0);
    EXPECT_EQ(stream.GetIncrement(), 1);
    EXPECT_FALSE(stream.IsSilent());
}

TEST(CAudioStreamsTest, ViewOverTheCallersArray)
{
    CTestBuffer left(4);
    CTestBuffer right(4);
    CAudioStream array[2] = {left.Stream(), right.Stream()};

    CAudioStreams streams(2, array, false);

    EXPECT_EQ(streams.GetCount(), 2);
    // Equal addresses show that the vector refers to the caller's streams instead of copying them,
    // so the array must outlive it.
    EXPECT_EQ(&streams.GetItem(1), static_cast<IAudioStream*>(&array[1]));
    const CAudioStreams& readOnly = streams;
    EXPECT_EQ(readOnly.GetItem(0).GetSamples(), left.Data());

    // Without an array the vector is empty, whatever count is passed.
    EXPECT_EQ(CAudioStreams(2, nullptr, false).GetCount(), 0);
}

TEST(CAudioStreamsTest, OwnedStreamsWithoutBuffers)
{
    CAudioStreams streams(3);

    ASSERT_EQ(streams.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(streams.GetItem(i).GetSamples(), nullptr);
        EXPECT_EQ(streams.GetItem(i).GetSamplesCount(), 0);
        EXPECT_EQ(streams.GetItem(i).GetIncrement(), 1);
    }
}

TEST(CAudioStreamsTest, ChannelBuffersAndSetBuffers)
{
    CTestBuffer first(8);
    CTestBuffer second(8);
    float* channels[2] = {first.Data(), second.Data()};

    CAudioStreams streams(channels, 2);

    ASSERT_EQ(streams.GetCount(), 2);
    EXPECT_EQ(streams.GetItem(1).GetSamples(), second.Data());
    // Bare channel pointers say nothing about length, so the streams report no samples when built
    // this way.
    EXPECT_EQ(streams.GetItem(1).GetSamplesCount(), 0);

    CAudioStream array[2] = {first.Stream(4, 2, 2), second.Stream(4, 1, 2)};
    array[1].SetSilent(true);
    CAudioStreams views(2, array, false);
    float* swapped[2] = {second.Data(), first.Data()};

    // Pointer and count are replaced and the increment returns to 1, while offset and flag stay.
    // Stream 0 keeps offset 2, so its six samples end exactly at the end of the eight-float
    // buffer.
    views.SetBuffers(swapped, 6);

    EXPECT_EQ(views.GetItem(0).GetSamples(), second.Data() + 2) << "the offset is kept";
    EXPECT_EQ(views.GetItem(0).GetSamplesCount(), 6);
    EXPECT_EQ(views.GetItem(0).GetIncrement(), 1);
    EXPECT_EQ(views.GetItem(1).GetSamples(), first.Data() + 1);
    EXPECT_TRUE(views.GetItem(1).IsSilent()) << "the silent flag is kept";
}

TEST(CAudioStreamToStreamsTest, PresentsOneStreamAtEveryIndex)
{
    CTestBuffer buffer(4);
    CAudioStream stream = buffer.Stream();

    CAudioStreamToStreams one(&stream, false);

    EXPECT_EQ(one.GetCount(), 1);
    EXPECT_EQ(&one.GetItem(0), static_cast<IAudioStream*>(&stream));
    // The index is ignored, although the count is 1: code that asks for a further channel gets the
    // same stream.
    EXPECT_EQ(&one.GetItem(5), static_cast<IAudioStream*>(&stream));
    EXPECT_EQ(CAudioStreamToStreams(nullptr, false).GetCount(), 0);

    // An owned stream is deleted with the vector (the sanitizer reports a leak otherwise).
    CAudioStreamToStreams owning(new CAudioStream(8), true);
    EXPECT_EQ(owning.GetItem(0).GetSamplesCount(), 8);
}
