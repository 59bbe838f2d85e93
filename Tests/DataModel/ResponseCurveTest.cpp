#include "Morvane/DataModel/ResponseCurve.h"

#include "Morvane/Math/TFunction.h"

#include <gtest/gtest.h>

using Morvane::DataModel::Objects::FindResponseCurve;
using Morvane::DataModel::Objects::GetResponseCurveDisplayName;
using Morvane::DataModel::Objects::GetResponseCurveFunctions;
using Morvane::DataModel::Objects::GetResponseCurveName;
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

TEST(ResponseCurve, EachCodeHasAStoredNameAndADisplayName)
{
    struct NameCase
    {
        int m_Code;
        const char* m_Name;
        const char* m_DisplayName;
    };
    const NameCase cases[] = {
        {0, "Log3", "Fast 5"},        {1, "Log2", "Fast 4"}, {2, "Log1", "Fast 3"},   {3, "Log0", "Fast 2"},
        {4, "Square Root", "Fast 1"}, {5, "Log", "Fast"},    {6, "Linear", "Linear"}, {7, "Exp", "Slow"},
        {8, "Square", "Slow 1"},      {9, "Exp0", "Slow 2"}, {10, "Exp1", "Slow 3"},  {11, "Exp2", "Slow 4"},
        {12, "Exp3", "Slow 5"},
    };
    for (const NameCase& c : cases)
    {
        EXPECT_STREQ(c.m_Name, GetResponseCurveName(c.m_Code)) << c.m_Code;
        EXPECT_STREQ(c.m_DisplayName, GetResponseCurveDisplayName(c.m_Code)) << c.m_Code;
        EXPECT_EQ(c.m_Code, FindResponseCurve(c.m_Name)) << c.m_Code;
    }
    for (int code : {-1, 13})
    {
        EXPECT_EQ(nullptr, GetResponseCurveName(code)) << code;
        EXPECT_EQ(nullptr, GetResponseCurveDisplayName(code)) << code;
    }
    // Only stored names are found, exactly as written.
    for (const char* text : {"Fast 5", "log3", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(-1, FindResponseCurve(text)) << (text != nullptr ? text : "null");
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
