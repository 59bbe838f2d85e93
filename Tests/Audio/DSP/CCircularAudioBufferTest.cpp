#include "Morvane/Audio/DSP/CCircularAudioBuffer.h"

#include <gtest/gtest.h>

using Morvane::Audio::DSP::Algorithm::CCircularAudioBuffer;

namespace
{

void FillWith(CCircularAudioBuffer& buffer, float value)
{
    for (int32_t i = 0; i < buffer.GetSize(); ++i)
    {
        buffer.GetSamples()[i] = value;
    }
}

} // namespace

TEST(CCircularAudioBufferTest, SizeIsAPowerOfTwoOfAtLeastTwo)
{
    struct Case
    {
        int32_t requested;
        int32_t size;
    };
    const Case cases[] = {{4096, 4096}, {4097, 8192}, {1, 2}, {2, 2}, {5, 8}, {8, 8}, {0, 0}, {-3, 0}};
    for (const Case& c : cases)
    {
        CCircularAudioBuffer buffer(c.requested);

        EXPECT_EQ(buffer.GetSize(), c.size) << c.requested;
        EXPECT_EQ(buffer.GetMask(), c.size > 0 ? c.size - 1 : 0) << c.requested;
        EXPECT_EQ(buffer.GetPosition(), 0);
        EXPECT_EQ(buffer.GetSamples() == nullptr, c.size == 0) << c.requested;
        for (int32_t i = 0; i < buffer.GetSize(); ++i)
        {
            ASSERT_EQ(buffer.GetSamples()[i], 0.0f) << c.requested << " is zeroed at " << i;
        }
    }
}

TEST(CCircularAudioBufferTest, ReserveAndAllocateAnswerTrueOnlyWithoutStorage)
{
    CCircularAudioBuffer buffer(0);

    EXPECT_FALSE(buffer.Reserve(4096));
    EXPECT_EQ(buffer.GetSize(), 4096);
    EXPECT_EQ(buffer.GetMask(), 4095);
    ASSERT_NE(buffer.GetSamples(), nullptr);

    const float* storage = buffer.GetSamples();
    EXPECT_FALSE(buffer.Reserve(100));
    EXPECT_EQ(buffer.GetSize(), 4096) << "reserving never shrinks";
    EXPECT_EQ(buffer.GetSamples(), storage);

    CCircularAudioBuffer empty;
    EXPECT_TRUE(empty.Reserve(0));
    EXPECT_TRUE(empty.Allocate(0));
    EXPECT_EQ(empty.GetSamples(), nullptr);
    EXPECT_FALSE(empty.Allocate(5));
    EXPECT_EQ(empty.GetSize(), 8);
    EXPECT_EQ(empty.GetMask(), 7);
    EXPECT_TRUE(CCircularAudioBuffer().Reserve(0x7fffffff)) << "a size beyond 32 bits gives no storage";
}

TEST(CCircularAudioBufferTest, ClearNextWrapsAroundTheEnd)
{
    CCircularAudioBuffer buffer(4096);
    buffer.ClearNext(4090);
    ASSERT_EQ(buffer.GetPosition(), 4090);
    FillWith(buffer, 1.0f);

    buffer.ClearNext(10);

    EXPECT_EQ(buffer.GetPosition(), 4);
    for (int32_t i = 0; i < 4096; ++i)
    {
        const bool cleared = i >= 4090 || i < 4;
        ASSERT_EQ(buffer.GetSamples()[i], cleared ? 0.0f : 1.0f) << i;
    }

    FillWith(buffer, 1.0f);
    buffer.ClearNext(4096);
    EXPECT_EQ(buffer.GetPosition(), 4) << "a whole turn comes back to the same place";

    FillWith(buffer, 1.0f);
    buffer.ClearNext(4097);
    EXPECT_EQ(buffer.GetPosition(), 0);
    for (int32_t i = 0; i < 4096; ++i)
    {
        ASSERT_EQ(buffer.GetSamples()[i], 0.0f) << i;
    }
}

TEST(CCircularAudioBufferTest, CopyHasItsOwnEqualStorage)
{
    CCircularAudioBuffer source(8);
    source.ClearNext(3);
    for (int32_t i = 0; i < 8; ++i)
    {
        source.GetSamples()[i] = static_cast<float>(i);
    }

    CCircularAudioBuffer copy(source);

    EXPECT_EQ(copy.GetSize(), 8);
    EXPECT_EQ(copy.GetMask(), 7);
    EXPECT_EQ(copy.GetPosition(), 3);
    ASSERT_NE(copy.GetSamples(), source.GetSamples());
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(copy.GetSamples()[i], static_cast<float>(i));
    }
    const CCircularAudioBuffer none(0);
    const CCircularAudioBuffer noneCopy(none);
    EXPECT_EQ(noneCopy.GetSamples(), nullptr);
    EXPECT_EQ(noneCopy.GetSize(), 0);
}
