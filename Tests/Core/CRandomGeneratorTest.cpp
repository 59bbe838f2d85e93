#include "Morvane/Core/CRandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>

using Morvane::Core::CRandomGenerator;

namespace
{

void ExpectReferenceSequence(CRandomGenerator& generator)
{
    EXPECT_EQ(generator.NextUInt32(), 3499211612u);
    EXPECT_EQ(generator.NextUInt32(), 581869302u);
    EXPECT_EQ(generator.NextUInt32(), 3890346734u);
    std::uint32_t output = 0;
    for (int i = 4; i <= 10000; ++i)
    {
        output = generator.NextUInt32();
    }
    EXPECT_EQ(output, 4123659995u);
}

} // namespace

TEST(CRandomGeneratorTest, SeededWithTheDefaultGivesTheReferenceSequence)
{
    CRandomGenerator generator(5489u);
    ExpectReferenceSequence(generator);
}

TEST(CRandomGeneratorTest, UnseededGivesTheReferenceSequence)
{
    CRandomGenerator generator(CRandomGenerator::kUnseeded);
    ExpectReferenceSequence(generator);
}

TEST(CRandomGeneratorTest, ReseedingRestartsTheSequence)
{
    CRandomGenerator generator;
    generator.NextUInt32();
    generator.Seed(5489u);
    ExpectReferenceSequence(generator);
}

TEST(CRandomGeneratorTest, DoubleMappingReachesBothEnds)
{
    EXPECT_EQ(CRandomGenerator::MapToDouble(0u, 0.0, 1.0), 0.0);
    EXPECT_EQ(CRandomGenerator::MapToDouble(4294967295u, 0.0, 1.0), 1.0);
    EXPECT_EQ(CRandomGenerator::MapToDouble(4294967295u, -2.0, 6.0), 6.0);
    EXPECT_EQ(CRandomGenerator::MapToDouble(0u, 5.0, 1.0), 5.0);
    EXPECT_EQ(CRandomGenerator::MapToFloat(0u, 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(CRandomGenerator::MapToFloat(4294967295u, 0.0f, 1.0f), 1.0f);
}

TEST(CRandomGeneratorTest, RangesStayInsideTheirBounds)
{
    CRandomGenerator generator(1u);
    for (int i = 0; i < 20000; ++i)
    {
        const unsigned value = generator.RandomInt(10u, 20u);
        ASSERT_GE(value, 10u);
        ASSERT_LT(value, 20u);
        const double d = generator.RandomDouble(-1.0, 1.0);
        ASSERT_GE(d, -1.0);
        ASSERT_LE(d, 1.0);
    }
}

TEST(CRandomGeneratorTest, EmptyIntegerRangeGivesItsLowerEnd)
{
    CRandomGenerator generator(1u);
    EXPECT_EQ(generator.RandomInt(7u, 7u), 7u);
    EXPECT_EQ(generator.RandomInt(9u, 3u), 9u);
}

TEST(CRandomGeneratorTest, DifferentSeedsGiveDifferentSequences)
{
    CRandomGenerator first(1000u);
    CRandomGenerator second(1001u);
    EXPECT_NE(first.NextUInt32(), second.NextUInt32());
}
