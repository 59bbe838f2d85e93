#pragma once

// The text form of numbers that skin elements and the skin parser write into variables and
// attributes.

#include "Morvane/Core/CCharString.h"

namespace Morvane::AppEngine
{

// The value as the classic locale writes it with precision 20 in general notation ("0.5",
// "0.10000000000000000555", "1e+30", "nan", "inf"), whatever locale the process or thread uses.
void DoubleToString(double value, Core::CCharString& out);

} // namespace Morvane::AppEngine
