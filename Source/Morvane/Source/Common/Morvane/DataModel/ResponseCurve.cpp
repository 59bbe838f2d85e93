#include "Morvane/DataModel/ResponseCurve.h"

#include "Morvane/Math/TFunction.h"

#include <cstring>

namespace Morvane::DataModel::Objects
{

namespace
{

template <Math::FunctionsLibrary::UnaryFunction F>
const Math::IFunction* Shared()
{
    return Math::TFunction<F>::Instance();
}

struct CurveEntry
{
    const char* m_Name;
    const char* m_DisplayName;
    const Math::IFunction* (*m_Curve)();
    const Math::IFunction* (*m_Inverse)();
};

using namespace Math::FunctionsLibrary;

// Indexed by code. Codes 3 and 9 are linear like code 6: stored settings use all three.
const CurveEntry kCurves[kResponseCurveCount] = {
    {"Log3", "Fast 5", &Shared<&NormLog3>, &Shared<&NormExp3>},
    {"Log2", "Fast 4", &Shared<&NormLog2>, &Shared<&NormExp2>},
    {"Log1", "Fast 3", &Shared<&NormLog1>, &Shared<&NormExp1>},
    {"Log0", "Fast 2", &Shared<&Identity>, &Shared<&Identity>},
    {"Square Root", "Fast 1", &Shared<&SquareRoot>, &Shared<&Square>},
    {"Log", "Fast", &Shared<&NormLog>, &Shared<&NormExp>},
    {"Linear", "Linear", &Shared<&Identity>, &Shared<&Identity>},
    {"Exp", "Slow", &Shared<&NormExp>, &Shared<&NormLog>},
    {"Square", "Slow 1", &Shared<&Square>, &Shared<&SquareRoot>},
    {"Exp0", "Slow 2", &Shared<&Identity>, &Shared<&Identity>},
    {"Exp1", "Slow 3", &Shared<&NormExp1>, &Shared<&NormLog1>},
    {"Exp2", "Slow 4", &Shared<&NormExp2>, &Shared<&NormLog2>},
    {"Exp3", "Slow 5", &Shared<&NormExp3>, &Shared<&NormLog3>},
};

bool HasName(ResponseCurve code)
{
    return code >= 0 && code < kResponseCurveCount;
}

} // namespace

void GetResponseCurveFunctions(ResponseCurve code, const Math::IFunction*& curve,
                               const Math::IFunction*& inverse)
{
    if (!HasName(code))
    {
        curve = Shared<&Identity>();
        inverse = curve;
        return;
    }
    curve = kCurves[code].m_Curve();
    inverse = kCurves[code].m_Inverse();
}

const char* GetResponseCurveName(ResponseCurve code)
{
    return HasName(code) ? kCurves[code].m_Name : nullptr;
}

const char* GetResponseCurveDisplayName(ResponseCurve code)
{
    return HasName(code) ? kCurves[code].m_DisplayName : nullptr;
}

ResponseCurve FindResponseCurve(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (ResponseCurve code = 0; code < kResponseCurveCount; ++code)
    {
        if (std::strcmp(name, kCurves[code].m_Name) == 0)
        {
            return code;
        }
    }
    return -1;
}

} // namespace Morvane::DataModel::Objects
