#include "Morvane/Core/TCircularBuffer.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using Core::TCircularBuffer;

TEST(CircularBufferTest, SizesRoundToPowersOfTwo)
{
    struct Case
    {
        unsigned asked;
        unsigned size;
    };
    const Case cases[] = {{0, 1},
                          {1, 2},
                          {2, 2},
                          {3, 4},
                          {64, 64},
                          {65, 128},
                          {0x80000000u, 0x80000000u},
                          {0x80000001u, 0x80000000u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(TCircularBuffer<float>::RoundSize(c.asked), c.size);
    }
    TCircularBuffer<float> ring;
    EXPECT_EQ(ring.GetSize(), 1u);
    EXPECT_EQ(ring.GetData()[0], 0.0f);
    ring.SetSize(65);
    EXPECT_EQ(ring.GetSize(), 128u);
    EXPECT_EQ(ring.GetMask(), 127u);
}

TEST(CircularBufferTest, OnlyAChangedSizeReallocatesAndClears)
{
    TCircularBuffer<float> ring;
    ring.SetSize(4);
    ring.GetData()[2] = 5.0f;
    ring.SetWriteIndex(2);
    ring.SetSize(3);
    EXPECT_EQ(ring.GetData()[2], 5.0f);
    EXPECT_EQ(ring.GetWriteIndex(), 2u);

    ring.SetSize(8);
    EXPECT_EQ(ring.GetWriteIndex(), 0u);
    for (unsigned i = 0; i < ring.GetSize(); ++i)
    {
        EXPECT_EQ(ring.GetData()[i], 0.0f);
    }
    // Write indexes wrap with the mask.
    ring.SetWriteIndex(9);
    EXPECT_EQ(ring.GetWriteIndex(), 1u);
}

TEST(CircularBufferTest, CopiesOwnTheirSamples)
{
    TCircularBuffer<float> ring;
    ring.SetSize(2);
    ring.GetData()[1] = 3.0f;
    ring.SetWriteIndex(1);
    TCircularBuffer<float> copy(ring);
    ring.GetData()[1] = 4.0f;
    EXPECT_EQ(copy.GetData()[1], 3.0f);
    EXPECT_EQ(copy.GetWriteIndex(), 1u);
    ring = copy;
    EXPECT_EQ(ring.GetData()[1], 3.0f);
}

} // namespace
} // namespace Morvane::Tests
