#include "Morvane/Math/FormulaBuilders.h"

#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/CConstantComposition.h"
#include "Morvane/Math/CConstantsCombination.h"
#include "Morvane/Math/CFunctionsComposition.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"
#include "Morvane/Math/TLocalFormulaBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>

using namespace Morvane::Math;

namespace
{

// The runtime reports lexical and syntax errors on standard error; the tests keep them out of the log.
class FormulaBuildersTest : public testing::Test
{
protected:
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override { testing::internal::GetCapturedStderr(); }
};

struct ConstantCase
{
    const char* formula;
    double value;
};

TEST_F(FormulaBuildersTest, ConstantFormulasHaveTheirValues)
{
    const ConstantCase cases[] = {
        {"2 + 3", 5.0},     {"2 ^ 10", 1024.0},      {"-2^2", 4.0},         {"7 % 3", 1.0},
        {"1 < 2", 1.0},     {"true and false", 0.0}, {"not 0", 1.0},        {"pi", 3.141592653589793},
        {"min(3, 1)", 1.0}, {"sqrt(16)", 4.0},       {"2 * (3 + 4)", 14.0}, {"10 - 4 - 3", 3.0},
        {"1.5 / .5", 3.0},  {"2 = 2.0", 1.0},        {"1 + 2 ?", 3.0},
    };
    for (const ConstantCase& c : cases)
    {
        std::unique_ptr<IConstant> constant(BuildConstantFromFormula(c.formula));
        ASSERT_NE(nullptr, constant) << c.formula;
        EXPECT_DOUBLE_EQ(c.value, constant->GetValue()) << c.formula;
    }
}

TEST_F(FormulaBuildersTest, AnOperatorCombinesItsOperandsUnderAnOwnedCloneAndIsReadLazily)
{
    std::unique_ptr<IConstant> built(BuildConstantFromFormula("2 + 3"));
    auto* sum = dynamic_cast<CConstantsCombination*>(built.get());
    ASSERT_NE(nullptr, sum);
    EXPECT_TRUE(sum->m_Owned);
    EXPECT_NE(nullptr, dynamic_cast<const TBinaryFunction<&FunctionsLibrary::Sum>*>(sum->m_CombineFunction));
    EXPECT_NE(TBinaryFunction<&FunctionsLibrary::Sum>::Instance(), sum->m_CombineFunction);

    auto* left = dynamic_cast<CConstant*>(const_cast<IConstant*>(sum->m_Func1));
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, dynamic_cast<const CConstant*>(sum->m_Func2));
    left->SetValue(10.0);
    EXPECT_EQ(13.0, built->GetValue());
}

TEST_F(FormulaBuildersTest, ACallOverANumberIsAConstantComposition)
{
    std::unique_ptr<IConstant> built(BuildConstantFromFormula("sqrt(16)"));
    auto* composition = dynamic_cast<CConstantComposition*>(built.get());
    ASSERT_NE(nullptr, composition);
    EXPECT_TRUE(composition->m_Function.IsOwned());
    EXPECT_NE(TFunction<&FunctionsLibrary::SquareRoot>::Instance(), composition->m_Function.Get());
    EXPECT_NE(nullptr,
              dynamic_cast<const TFunction<&FunctionsLibrary::SquareRoot>*>(composition->m_Function.Get()));
}

TEST_F(FormulaBuildersTest, ConstantFormulasThatCannotBeBuiltGiveNull)
{
    const char* const formulas[] = {
        "x",     "Pi",  "SQRT(4)",       "f()",         "min(1)",     "if(1, 2, 3)", "'abc'", "#2019-01-01#",
        nullptr, "1 +", "f(1, 2, 3, 4)", "min(1, 'a')", "sqrt(2) + x"};
    for (const char* formula : formulas)
    {
        EXPECT_EQ(nullptr, BuildConstantFromFormula(formula)) << (formula != nullptr ? formula : "null");
    }
}

TEST_F(FormulaBuildersTest, DeeplyNestedFormulasAreRefusedAndLongChainsBuild)
{
    std::string nested(10000, '(');
    nested += "1" + std::string(10000, ')');
    EXPECT_EQ(nullptr, BuildConstantFromFormula(nested.c_str()));
    std::string calls;
    for (int i = 0; i < 10000; ++i)
    {
        calls += "sqrt(";
    }
    calls += "1" + std::string(10000, ')');
    EXPECT_EQ(nullptr, BuildConstantFromFormula(calls.c_str()));

    std::string chain = "1";
    for (int i = 0; i < 10000; ++i)
    {
        chain += "+1";
    }
    std::unique_ptr<IConstant> sum(BuildConstantFromFormula(chain.c_str()));
    ASSERT_NE(nullptr, sum);
    EXPECT_EQ(10001.0, sum->GetValue());
}

struct CurveCase
{
    const char* formula;
    const char* variable;
    double x;
    double value;
};

TEST_F(FormulaBuildersTest, CurvesAreFunctionsOfTheirVariable)
{
    const CurveCase cases[] = {
        {"x^2", "x", 3.0, 9.0},
        {"sin(x) * 0.5", "x", 1.0, std::sin(1.0) * 0.5},
        {"pi * x", "x", 2.0, 2.0 * 3.141592653589793},
        {"t + 1", "t", 2.0, 3.0},
        // The argument is evaluated before the function it is passed to.
        {"sqrt(x + 9)", "x", 16.0, 5.0},
        {"-x", "x", 2.0, -2.0},
        {"x > 1 or x < -1", "x", 0.5, 0.0},
    };
    for (const CurveCase& c : cases)
    {
        std::unique_ptr<IFunction> curve(BuildCurveFromFormula(c.formula, c.variable));
        ASSERT_NE(nullptr, curve) << c.formula;
        EXPECT_DOUBLE_EQ(c.value, curve->GetValue(c.x)) << c.formula;
    }
}

TEST_F(FormulaBuildersTest, TheVariableAloneIsAnIdentityClone)
{
    std::unique_ptr<IFunction> curve(BuildCurveFromFormula("x", "x"));
    EXPECT_NE(nullptr, dynamic_cast<TFunction<&FunctionsLibrary::Identity>*>(curve.get()));
    EXPECT_NE(TFunction<&FunctionsLibrary::Identity>::Instance(), curve.get());

    std::unique_ptr<IFunction> composition(BuildCurveFromFormula("abs(x)", "x"));
    auto* functions = dynamic_cast<CFunctionsComposition*>(composition.get());
    ASSERT_NE(nullptr, functions);
    EXPECT_EQ(2, functions->GetCount());
}

TEST_F(FormulaBuildersTest, CurvesFailOnOtherNames)
{
    EXPECT_EQ(nullptr, BuildCurveFromFormula("y", "x"));
    EXPECT_EQ(nullptr, BuildCurveFromFormula("x + 1", "t"));
    EXPECT_EQ(nullptr, BuildCurveFromFormula("x", nullptr));
    EXPECT_EQ(nullptr, BuildCurveFromFormula("env(x)", "x"));
    EXPECT_EQ(nullptr, BuildCurveFromFormula(nullptr, "x"));
}

TEST_F(FormulaBuildersTest, SurfacesAreFunctionsOfTheirTwoVariables)
{
    struct
    {
        const char* formula;
        double value;
    } const cases[] = {
        {"x * y", 6.0}, {"max(x, y)", 3.0}, {"x - y", -1.0}, {"abs(x - y)", 1.0}, {"pi", 3.141592653589793}};
    for (const auto& c : cases)
    {
        std::unique_ptr<IBinaryFunction> surface(BuildSurfaceFromFormula(c.formula, "x", "y"));
        ASSERT_NE(nullptr, surface) << c.formula;
        EXPECT_DOUBLE_EQ(c.value, surface->GetValue(2.0, 3.0)) << c.formula;
    }
    EXPECT_EQ(nullptr, BuildSurfaceFromFormula("z", "x", "y"));

    // With two equal names the identifier is the first variable.
    std::unique_ptr<IBinaryFunction> first(BuildSurfaceFromFormula("a", "a", "a"));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2.0, first->GetValue(2.0, 3.0));
}

// A builder whose named calls fail with an exception, as a failed allocation would.
class CThrowingBuilder : public CFunctionFormulaBuilder
{
public:
    IFunction* BuildCall1(Node& /*node*/) override { throw std::bad_alloc(); }
};

TEST_F(FormulaBuildersTest, AnExceptionWhileBuildingGivesNullAndReleasesWhatWasBuilt)
{
    CThrowingBuilder builder;
    // The left operand is built before the call throws; the leak check shows it released.
    EXPECT_EQ(nullptr, builder.Build("x * 2 + sqrt(x)"));
    std::unique_ptr<IFunction> built(builder.Build("x * 2"));
    EXPECT_NE(nullptr, built);
}

} // namespace
