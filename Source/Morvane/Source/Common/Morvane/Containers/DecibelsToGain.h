#pragma once

#include "Morvane/Containers/TLookupTable.h"

namespace Morvane::Core
{

using CDecibelsTable = TLookupTable<double, TLinearInterpolator<double, double>>;

// The process-wide table of gains from -60 dB to +60 dB at 1024 points, built on the first call
// from any thread and read-only afterwards.
const CDecibelsTable& GetDecibelsTable();

// The linear gain of a level in dB, read from the table without a power function: levels outside
// -60..+60 dB (and NaN, which reads as -60 dB) are clamped. Points are 120/1023 dB apart, so 0 dB
// falls between two points and gives 1.0000227978700555, not exactly 1.
double DecibelsToGain(double decibels);

} // namespace Morvane::Core
