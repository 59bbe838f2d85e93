#pragma once

#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// A response-curve code: 0 to 12 bend a normalised position from fast (0, "Log3") through linear (6)
// to slow (12, "Exp3"); code 12 - c is the inverse of code c. MIDI controller settings store the code.
using ResponseCurve = int;

// Writes the curve of the code and its inverse, shared library functions that the caller must not
// delete; codes outside 0..12 give the identity twice.
void GetResponseCurveFunctions(ResponseCurve code, const Math::IFunction*& curve,
                               const Math::IFunction*& inverse);

} // namespace Morvane::DataModel::Objects
