#include "Morvane/DataModel/ResponseCurve.h"

#include "Morvane/Math/TFunction.h"

namespace Morvane::DataModel::Objects
{

namespace
{

template <Math::FunctionsLibrary::UnaryFunction F>
const Math::IFunction* Shared()
{
    return Math::TFunction<F>::Instance();
}

struct CurvePair
{
    const Math::IFunction* (*m_Curve)();
    const Math::IFunction* (*m_Inverse)();
};

using namespace Math::FunctionsLibrary;

// Codes 3 and 9 are linear like code 6: stored settings use all three.
const CurvePair kCurves[] = {
    {&Shared<&NormLog3>, &Shared<&NormExp3>}, {&Shared<&NormLog2>, &Shared<&NormExp2>},
    {&Shared<&NormLog1>, &Shared<&NormExp1>}, {&Shared<&Identity>, &Shared<&Identity>},
    {&Shared<&SquareRoot>, &Shared<&Square>}, {&Shared<&NormLog>, &Shared<&NormExp>},
    {&Shared<&Identity>, &Shared<&Identity>}, {&Shared<&NormExp>, &Shared<&NormLog>},
    {&Shared<&Square>, &Shared<&SquareRoot>}, {&Shared<&Identity>, &Shared<&Identity>},
    {&Shared<&NormExp1>, &Shared<&NormLog1>}, {&Shared<&NormExp2>, &Shared<&NormLog2>},
    {&Shared<&NormExp3>, &Shared<&NormLog3>},
};

constexpr int kCurveCount = static_cast<int>(sizeof(kCurves) / sizeof(kCurves[0]));

} // namespace

void GetResponseCurveFunctions(ResponseCurve code, const Math::IFunction*& curve,
                               const Math::IFunction*& inverse)
{
    if (code < 0 || code >= kCurveCount)
    {
        curve = Shared<&Identity>();
        inverse = curve;
        return;
    }
    curve = kCurves[code].m_Curve();
    inverse = kCurves[code].m_Inverse();
}

} // namespace Morvane::DataModel::Objects
