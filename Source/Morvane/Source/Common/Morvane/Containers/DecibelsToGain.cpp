#include "Morvane/Containers/DecibelsToGain.h"

#include <cmath>

namespace Morvane::Core
{

namespace
{

constexpr int32_t kPointsCount = 1024;
constexpr double kMinimumDecibels = -60.0;
constexpr double kMaximumDecibels = 60.0;
// 1 / (points - 1), written out: the sampled levels depend on this exact constant.
constexpr double kPointSpacing = 0.0009775171065493646;

// The same power function as the math library's dB conversion (which lives in a higher layer).
double FromDecibels(double decibels)
{
    return std::pow(10.0, decibels * 0.05);
}

// Fills the table in its constructor so that the process-wide instance is built in place.
class CFilledDecibelsTable : public CDecibelsTable
{
public:
    CFilledDecibelsTable() : CDecibelsTable(kPointsCount, kMinimumDecibels, kMaximumDecibels)
    {
        double* values = GetValues();
        const double range = kMaximumDecibels - kMinimumDecibels;
        for (int32_t i = 0; i < kPointsCount; ++i)
        {
            values[i] = FromDecibels((range * kPointSpacing) * i + kMinimumDecibels);
        }
        // The guard point repeats the top value.
        values[kPointsCount] = FromDecibels(kMaximumDecibels);
    }
};

} // namespace

const CDecibelsTable& GetDecibelsTable()
{
    static const CFilledDecibelsTable table;
    return table;
}

double DecibelsToGain(double decibels)
{
    return GetDecibelsTable().Lookup(decibels);
}

} // namespace Morvane::Core
