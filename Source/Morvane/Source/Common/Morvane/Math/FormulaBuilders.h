#pragma once

#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TIParametrizedFunction.h"

// The entry points of the formula language: each turns a formula text into a new object owned by
// the caller, or gives null when the formula cannot be built (a null text, a syntax error, a name or
// call the formula's kind does not know, a string or date literal, a text longer than
// TLocalFormulaBuilder::kMaxLength, an exception while building).
// They show nothing and log nothing; the parser's diagnostics and the refusal of a text that is too
// long go to the standard error stream, and callers word their own messages. They take no lock and
// may run on several threads.

namespace Morvane::Math
{

// A formula without variables, read with IConstant::GetValue.
IConstant* BuildConstantFromFormula(const char* formula);
// A formula of the variable variableName (a null name matches no identifier).
IFunction* BuildCurveFromFormula(const char* formula, const char* variableName);
// A formula of the variables xName and yName.
IBinaryFunction* BuildSurfaceFromFormula(const char* formula, const char* xName, const char* yName);

// As above, except that every other name the formula uses becomes a parameter of the result: an
// identifier a number, a call of one argument a curve and a call of two arguments a surface (other
// than the library's named functions). A failed build leaves no object behind.
TIParametrizedFunction<IConstant>* BuildParametrizedFunctionFromFormula(const char* formula);
TIParametrizedFunction<IFunction>* BuildParametrizedCurveFromFormula(const char* formula,
                                                                     const char* variableName);
TIParametrizedFunction<IBinaryFunction>*
BuildParametrizedSurfaceFromFormula(const char* formula, const char* xName, const char* yName);

} // namespace Morvane::Math
