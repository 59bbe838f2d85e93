/*
 * Turns a block of 624 state words into 32-bit outputs and maps these to float, double and integer
 * ranges. Seeding fills the block and marks it used up, so the next output regenerates the whole
 * block before handing out words one by one. The range helpers each consume exactly one output, so
 * the sequence depends only on the seed and the number of calls.
 */
#include "Morvane/Core/CRandomGenerator.h"

#include <ctime>

namespace Morvane::Core
{

namespace
{

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;

// 2^-32 + 2^-64 rather than 2^-32, so that the largest output maps exactly onto the upper end.
constexpr double kDoubleScale = 1.0 / 4294967296.0 + 1.0 / 18446744073709551616.0;
constexpr float kFloatScale = 1.0f / 4294967296.0f;

} // namespace

CRandomGenerator::CRandomGenerator() : m_State{}
{
    SeedWithTime();
}

CRandomGenerator::CRandomGenerator(EUnseeded) : m_State{} {}

CRandomGenerator::CRandomGenerator(std::uint32_t seed) : m_State{}
{
    Seed(seed);
}

void CRandomGenerator::Seed(std::uint32_t seed)
{
    m_State[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
    {
        const std::uint32_t previous = m_State[i - 1];
        m_State[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    // The raw seed words are never handed out: this index forces a Twist before the next output.
    m_Index = kNeedsTwist;
}

void CRandomGenerator::SeedWithTime()
{
    Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

void CRandomGenerator::Twist()
{
    // The block is rewritten in place, so the order matters: from i = 227 on, (i + 397) % 624
    // wraps to words this pass has already renewed.
    for (int i = 0; i < kStateSize; ++i)
    {
        const std::uint32_t y = (m_State[i] & kUpperMask) | (m_State[(i + 1) % kStateSize] & kLowerMask);
        m_State[i] = m_State[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    m_Index = 0;
}

std::uint32_t CRandomGenerator::NextUInt32()
{
    // Must come before the twist test, which kNeverSeeded (625) would pass too: twisting a zeroed
    // state gives only zeros.
    if (m_Index == kNeverSeeded)
    {
        Seed(kDefaultSeed);
    }
    if (m_Index >= kNeedsTwist)
    {
        Twist();
    }
    std::uint32_t y = m_State[m_Index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

float CRandomGenerator::MapToFloat(std::uint32_t output, float min, float max)
{
    return min + (max - min) * kFloatScale * static_cast<float>(output);
}

double CRandomGenerator::MapToDouble(std::uint32_t output, double min, double max)
{
    return min + (max - min) * (static_cast<double>(output) * kDoubleScale);
}

float CRandomGenerator::RandomFloat(float min, float max)
{
    return MapToFloat(NextUInt32(), min, max);
}

double CRandomGenerator::RandomDouble(double min, double max)
{
    return MapToDouble(NextUInt32(), min, max);
}

unsigned CRandomGenerator::RandomInt(unsigned min, unsigned max)
{
    // Drawn before the range check, so an empty range advances the sequence as well.
    const std::uint32_t output = NextUInt32();
    // An empty range would be a modulo by zero.
    if (max <= min)
    {
        return min;
    }
    return min + output % (max - min);
}

} // namespace Morvane::Core
