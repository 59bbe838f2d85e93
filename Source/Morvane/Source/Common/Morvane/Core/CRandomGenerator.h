#pragma once

#include <cstdint>

namespace Morvane::Core
{

// The MT19937 Mersenne Twister (32-bit, reference initialisation and tempering) with helpers that
// map its output to ranges. The script engine keeps one per engine, seeded from the clock. Not
// locked: a generator belongs to one thread.
class CRandomGenerator
{
public:
    static constexpr int kStateSize = 624;
    static constexpr std::uint32_t kDefaultSeed = 5489;

    enum EUnseeded
    {
        kUnseeded
    };

    // Seeds from the clock.
    CRandomGenerator();
    // Left unseeded: the first output seeds it with kDefaultSeed, so it yields the reference
    // sequence.
    explicit CRandomGenerator(EUnseeded);
    explicit CRandomGenerator(std::uint32_t seed);

    void Seed(std::uint32_t seed);
    void SeedWithTime();

    std::uint32_t NextUInt32();

    // In [min, max]; the conversion to float can round up to max.
    float RandomFloat(float min, float max);
    // In [min, max], both ends reachable.
    double RandomDouble(double min, double max);
    // In [min, max), max excluded. A range with max <= min always gives min.
    unsigned RandomInt(unsigned min, unsigned max);

    // The mappings of RandomFloat and RandomDouble for a given output.
    static float MapToFloat(std::uint32_t output, float min, float max);
    static double MapToDouble(std::uint32_t output, double min, double max);

private:
    static constexpr int kNeedsTwist = kStateSize;
    static constexpr int kNeverSeeded = kStateSize + 1;

    void Twist();

    std::uint32_t m_State[kStateSize];
    std::int32_t m_Index = kNeverSeeded;
};

} // namespace Morvane::Core
