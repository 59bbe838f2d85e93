#include "Morvane/DataModel/ResponseCurve.h"

#include "Morvane/Math/TFunction.h"

#include <gtest/gtest.h>

using Morvane::DataModel::Objects::GetResponseCurveFunctions;
using Morvane::Math::IFunction;
using Morvane::Math::TFunction;
namespace Library = Morvane::Math::FunctionsLibrary;

namespace
{

struct CurveCase
{
    int m_Code;
    const IFunction* m_Curve;
    const IFunction* m_Inverse;
};

TEST(ResponseCurve, CodesGiveTheSharedLibraryPairs)
{
    const IFunction* identity = TFunction<&Library::Identity>::Instance();
    const CurveCase cases[] = {
        {0, TFunction<&Library::NormLog3>::Instance(), TFunction<&Library::NormExp3>::Instance()},
        {1, TFunction<&Library::NormLog2>::Instance(), TFunction<&Library::NormExp2>::Instance()},
        {2, TFunction<&Library::NormLog1>::Instance(), TFunction<&Library::NormExp1>::Instance()},
        {3, identity, identity},
        {4, TFunction<&Library::SquareRoot>::Instance(), TFunction<&Library::Square>::Instance()},
        {5, TFunction<&Library::NormLog>::Instance(), TFunction<&Library::NormExp>::Instance()},
        {6, identity, identity},
        {7, TFunction<&Library::NormExp>::Instance(), TFunction<&Library::NormLog>::Instance()},
        {8, TFunction<&Library::Square>::Instance(), TFunction<&Library::SquareRoot>::Instance()},
        {9, identity, identity},
        {10, TFunction<&Library::NormExp1>::Instance(), TFunction<&Library::NormLog1>::Instance()},
        {11, TFunction<&Library::NormExp2>::Instance(), TFunction<&Library::NormLog2>::Instance()},
        {12, TFunction<&Library::NormExp3>::Instance(), TFunction<&Library::NormLog3>::Instance()},
        {-1, identity, identity},
        {13, identity, identity},
    };
    for (const CurveCase& c : cases)
    {
        const IFunction* curve = nullptr;
        const IFunction* inverse = nullptr;
        GetResponseCurveFunctions(c.m_Code, curve, inverse);
        EXPECT_EQ(c.m_Curve, curve) << c.m_Code;
        EXPECT_EQ(c.m_Inverse, inverse) << c.m_Code;
    }
}

TEST(ResponseCurve, InverseUndoesTheCurveOnTheUnitRange)
{
    for (int code = 0; code <= 12; ++code)
    {
        const IFunction* curve = nullptr;
        const IFunction* inverse = nullptr;
        GetResponseCurveFunctions(code, curve, inverse);
        EXPECT_NEAR(0.0, curve->GetValue(0.0), 1e-12) << code;
        EXPECT_NEAR(1.0, curve->GetValue(1.0), 1e-12) << code;
        for (int step = 0; step <= 20; ++step)
        {
            const double x = step / 20.0;
            EXPECT_NEAR(x, inverse->GetValue(curve->GetValue(x)), 1e-12) << code << " at " << x;
        }
    }
}

} // namespace
