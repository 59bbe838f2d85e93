#pragma once

#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// A response-curve code: 0 to 12 bend a normalised position from fast (0, "Log3") through linear (6)
// to slow (12, "Exp3"); code 12 - c is the inverse of code c. MIDI controller settings store the code.
using ResponseCurve = int;

// The codes 0 to kResponseCurveCount - 1 have names.
constexpr ResponseCurve kResponseCurveCount = 13;

// Writes the curve of the code and its inverse, shared library functions that the caller must not
// delete; codes outside 0..12 give the identity twice.
void GetResponseCurveFunctions(ResponseCurve code, const Math::IFunction*& curve,
                               const Math::IFunction*& inverse);

// The name that records store ("Log3" ... "Exp3") and the name that setup dialogs show ("Fast 5" ...
// "Slow 5"); null for a code without a name.
const char* GetResponseCurveName(ResponseCurve code);
const char* GetResponseCurveDisplayName(ResponseCurve code);

// The code whose stored name is exactly the text (case included); -1 for any other text or null.
ResponseCurve FindResponseCurve(const char* name);

} // namespace Morvane::DataModel::Objects
