/*
 * Checks the builders that turn formula text into constants, curves, surfaces and parametrized
 * functions. Tests compare computed values, inspect the types of the built objects, and expect a
 * null pointer when a formula is refused. The builders return raw pointers that the caller owns,
 * so successful results go into unique_ptr or are deleted directly. Standard error is captured
 * around each fixture test, and a test that ends that capture early has to start another before it
 * returns.
 */
#include "Morvane/Math/FormulaBuilders.h"

#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/CConstantComposition.h"
#include "Morvane/Math/CConstantsCombination.h"
#include "Morvane/Math/CFunctionsComposition.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"
#include "Morvane/Math/TLocalFormulaBuilder.h"
#include "Morvane/Math/TParametrizedFunction.h"

#include "Support/SmallStack.h"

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
    // GoogleTest allows one stderr capture at a time, so SetUp and TearDown must stay paired.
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
    // Unary minus binds tighter than the power operator, so "-2^2" is (-2)^2 = 4, not -4. The
    // stray "?" in the last case does not make the build fail: the formula still gives 1 + 2 = 3.
    const ConstantCase cases[] = {
        {"2 + 3", 5.0},     {"2 ^ 10", 1024.0},      {"-2^2", 4.0},         {"7 % 3", 1.0},
        {"1 < 2", 1.0},     {"true and false", 0.0}, {"not 0", 1.0},        {"pi", 3.141592653589793},
        {"min(3, 1)", 1.0}, {"sqrt(16)", 4.0},       {"2 * (3 + 4)", 14.0}, {"10 - 4 - 3", 3.0},
        {"1.5 / .5", 3.0},  {"2 = 2.0", 1.0},        {"1 + 2 ?", 3.0},
    };
    for (const ConstantCase& c : cases)
    {
        std::unique_ptr<IConstant> constant(BuildConstantFromFormula(c.formula));
        // ASSERT leaves the test at the first null result, because the next line dereferences the
        // pointer.
        ASSERT_NE(nullptr, constant) << c.formula;
        EXPECT_DOUBLE_EQ(c.value, constant->GetValue()) << c.formula;
    }
}

TEST_F(FormulaBuildersTest, AnOperatorCombinesItsOperandsUnderAnOwnedCloneAndIsReadLazily)
{
    std::unique_ptr<IConstant> built(BuildConstantFromFormula("2 + 3"));
    // The cast pointer only borrows the object; built remains the owner.
    auto* sum = dynamic_cast<CConstantsCombination*>(built.get());
    ASSERT_NE(nullptr, sum);
    EXPECT_TRUE(sum->m_Owned);
    EXPECT_NE(nullptr, dynamic_cast<const TBinaryFunction<&FunctionsLibrary::Sum>*>(sum->m_CombineFunction));
    // The node owns its combining function, so it must hold a separate object and not the shared
    // instance.
    EXPECT_NE(TBinaryFunction<&FunctionsLibrary::Sum>::Instance(), sum->m_CombineFunction);

    // The operand is exposed as const; the cast lets the test change it in place after the build.
    auto* left = dynamic_cast<CConstant*>(const_cast<IConstant*>(sum->m_Func1));
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, dynamic_cast<const CConstant*>(sum->m_Func2));
    // The left operand goes from 2 to 10. A result of 13 instead of 5 shows that the sum reads its
    // operands at each GetValue call and does not store a folded result.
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
    // Names are case-sensitive: "Pi" and "SQRT(4)" fail although "pi" and "sqrt(16)" build.
    // "min(1)" has too few arguments, and in "sqrt(2) + x" one unknown name is enough to refuse a
    // formula whose left operand is valid.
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
    // This text has 20001 characters, the same as the "+1" chain below that does build, so nesting
    // depth and not length causes the refusal.
    std::string nested(10000, '(');
    nested += "1" + std::string(10000, ')');
    EXPECT_EQ(nullptr, BuildConstantFromFormula(nested.c_str()));
    std::string calls;
    for (int i = 0; i < 10000; ++i)
    {
        calls += "sqrt(";
    }
    // Closes the 10000 open calls, so the text is well formed and only its depth can be the reason
    // for null.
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

// term, then term joined by op until the text has count terms.
std::string Chain(const std::string& term, const char* op, int count)
{
    // The first term is placed before the loop, so a count of 1 or less still gives one term.
    // One-character terms and operators give 2 * count - 1 characters: Chain("x", "*", 3) is
    // "x*x*x".
    std::string text = term;
    for (int i = 1; i < count; ++i)
    {
        text += op;
        text += term;
    }
    return text;
}

TEST_F(FormulaBuildersTest, LongChainsEvaluateFromLeftToRight)
{
    // Each case's value is what the chain gives when its operators apply one after the other from the
    // left; grouping from the right would give another double.
    const struct
    {
        // Powers group from the left too: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512, which makes the
        // mixed case 1 + 6 - 2 + 64 = 69.
        std::string formula;
        double value;
    } cases[] = {
        {Chain("1", "+", 1000), 1000.0},
        // 2^53 + 1 rounds back to 2^53, so every 1 added to the running sum is lost.
        {"9007199254740992+" + Chain("1", "+", 999), 9007199254740992.0},
        {"1000-" + Chain("1", "-", 999), 1.0},
        {"1024/" + Chain("2", "/", 10), 1.0},
        {"0.1+0.2+0.3", (0.1 + 0.2) + 0.3},
        {"1+2*3-4/2+2^3^2", 1.0 + 2.0 * 3.0 - 4.0 / 2.0 + 64.0},
        {"1 < 2 = 1 and 3 > 2 or 0", 1.0},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<IConstant> constant(BuildConstantFromFormula(c.formula.c_str()));
        ASSERT_NE(nullptr, constant) << c.formula.substr(0, 40);
        // The comparison is exact because EXPECT_DOUBLE_EQ tolerates a few units in the last
        // place, which would hide the rounding difference between (0.1 + 0.2) + 0.3 and 0.1 + (0.2
        // + 0.3).
        EXPECT_EQ(c.value, constant->GetValue()) << c.formula.substr(0, 40);
    }
}

TEST_F(FormulaBuildersTest, LongChainsOfTheVariableMultiplyInTextOrder)
{
    const double x = 1.0001;
    double product = x;
    for (int i = 1; i < 1000; ++i)
    {
        // Repeats the chain's 999 multiplications in the same order, so both sides round alike and
        // can be compared exactly.
        product = product * x;
    }
    std::unique_ptr<IFunction> curve(BuildCurveFromFormula(Chain("x", "*", 1000).c_str(), "x"));
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(product, curve->GetValue(x));

    // Parameters keep the chain's grouping, (a - b) - (c * d), and each one its own name.
    std::unique_ptr<TIParametrizedFunction<IConstant>> parametrized(
        BuildParametrizedFunctionFromFormula("a - b - c * d"));
    ASSERT_NE(nullptr, parametrized);
    ASSERT_TRUE(parametrized->SetConstantParameter("a", 10.0));
    ASSERT_TRUE(parametrized->SetConstantParameter("b", 1.0));
    ASSERT_TRUE(parametrized->SetConstantParameter("c", 2.0));
    ASSERT_TRUE(parametrized->SetConstantParameter("d", 3.0));
    // (10 - 1) - (2 * 3) = 3, whereas grouping as a - (b - c * d) would give 15.
    EXPECT_EQ(3.0, parametrized->GetFunction()->GetValue());
}

TEST_F(FormulaBuildersTest, ChainsOfAnyLengthBuildOrAreRefusedOnASmallStack)
{
    using Builder = TLocalFormulaBuilder<IConstant>;
    // The longest chain of single-character terms a formula may hold, and a million terms.
    const int longest = (Builder::kMaxLength + 1) / 2;
    const std::string sumAtLimit = Chain("1", "+", longest);
    const std::string productAtLimit = Chain("x", "*", longest);
    // Pins the sum to one byte below the limit, which the one-space and two-space checks at the
    // end rely on.
    ASSERT_EQ(static_cast<std::size_t>(Builder::kMaxLength), sumAtLimit.size() + 1);
    const std::string sumOfAMillion = Chain("1", "+", 1000000);
    const std::string productOfAMillion = Chain("x", "*", 1000000);

    // Declared outside the lambda so that the results outlive the small-stack run and are
    // evaluated and deleted after it.
    IConstant* sum = nullptr;
    IFunction* product = nullptr;
    bool refused = false;
    std::string diagnostics;
    // A skin's pre-parse builds a formula only to list its names, then deletes it: both on the
    // thread that reads the skin. These formulas print nothing, so a sanitizer's report of a stack
    // overflow is not captured with the diagnostics.
    testing::internal::GetCapturedStderr();
    Morvane::Tests::RunOnSmallStack(
        [&]
        {
            sum = BuildConstantFromFormula(sumAtLimit.c_str());
            product = BuildCurveFromFormula(productAtLimit.c_str(), "x");
            // Replacing the leading "x*" with "a*" adds a parameter while keeping the text at the
            // same length.
            delete BuildParametrizedCurveFromFormula(("a*" + productAtLimit.substr(2)).c_str(), "x");
            delete BuildParametrizedSurfaceFromFormula(productAtLimit.c_str(), "x", "y");
        });
    testing::internal::CaptureStderr();
    Morvane::Tests::RunOnSmallStack(
        [&]
        {
            // Each build runs only if the one before it returned null, so refused is true only
            // when all four formulas were rejected.
            refused = BuildConstantFromFormula(sumOfAMillion.c_str()) == nullptr &&
                      BuildCurveFromFormula(productOfAMillion.c_str(), "x") == nullptr &&
                      BuildParametrizedFunctionFromFormula(sumOfAMillion.c_str()) == nullptr &&
                      BuildParametrizedCurveFromFormula(("a*" + productOfAMillion).c_str(), "x") == nullptr;
        });
    diagnostics = testing::internal::GetCapturedStderr();
    // Restarted before the assertions below, since a failing ASSERT returns at once and TearDown
    // still needs an active capture to end.
    testing::internal::CaptureStderr();
    // Ownership is taken before the ASSERT lines so that an early return still frees both results.
    std::unique_ptr<IConstant> sumOwner(sum);
    std::unique_ptr<IFunction> productOwner(product);
    ASSERT_NE(nullptr, sum);
    ASSERT_NE(nullptr, product);
    EXPECT_EQ(static_cast<double>(longest), sum->GetValue());
    EXPECT_EQ(1.0, product->GetValue(1.0));
    // The sign depends on the number of factors, so one lost or repeated x would show here, which
    // evaluating at 1.0 cannot reveal.
    EXPECT_EQ(0 == longest % 2 ? 1.0 : -1.0, product->GetValue(-1.0));
    EXPECT_TRUE(refused);
    EXPECT_NE(std::string::npos, diagnostics.find("longer than the " + std::to_string(Builder::kMaxLength)))
        << diagnostics.substr(0, 400);
    // One line per refused formula, not one per term.
    EXPECT_LT(diagnostics.size(), 1000u);
    // The limit counts the text's bytes, spaces included.
    std::unique_ptr<IConstant> justLongEnough(BuildConstantFromFormula((sumAtLimit + " ").c_str()));
    EXPECT_NE(nullptr, justLongEnough);
    // One trailing space brings the text exactly to kMaxLength, which is accepted; the second puts
    // it one byte over.
    EXPECT_EQ(nullptr, BuildConstantFromFormula((sumAtLimit + "  ").c_str()));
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
    // The caller chooses the variable's name, as the "t" case shows, while pi stays a constant.
    // Comparisons yield 1 or 0, so at 0.5 both sides of the "or" are 0.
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
    // The caller deletes the returned curve, so it must not be the shared instance.
    EXPECT_NE(TFunction<&FunctionsLibrary::Identity>::Instance(), curve.get());

    std::unique_ptr<IFunction> composition(BuildCurveFromFormula("abs(x)", "x"));
    auto* functions = dynamic_cast<CFunctionsComposition*>(composition.get());
    ASSERT_NE(nullptr, functions);
    // The two entries are the identity for x and then abs applied to its result.
    EXPECT_EQ(2, functions->GetCount());
}

TEST_F(FormulaBuildersTest, CurvesFailOnOtherNames)
{
    EXPECT_EQ(nullptr, BuildCurveFromFormula("y", "x"));
    EXPECT_EQ(nullptr, BuildCurveFromFormula("x + 1", "t"));
    // A null variable name or a null formula gives a null result.
    EXPECT_EQ(nullptr, BuildCurveFromFormula("x", nullptr));
    EXPECT_EQ(nullptr, BuildCurveFromFormula("env(x)", "x"));
    EXPECT_EQ(nullptr, BuildCurveFromFormula(nullptr, "x"));
}

TEST_F(FormulaBuildersTest, SurfacesAreFunctionsOfTheirTwoVariables)
{
    // All cases are evaluated at x = 2, y = 3. The unequal values make "x - y" = -1 reveal swapped
    // arguments, and "pi" shows that a surface may ignore both variables.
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
    // Reached for calls with one argument such as sqrt(x); formulas without such a call build
    // normally.
    IFunction* BuildCall1(Node& /*node*/) override { throw std::bad_alloc(); }
};

// Build turns an exception thrown partway into a null result instead of letting it reach the
// caller.
TEST_F(FormulaBuildersTest, AnExceptionWhileBuildingGivesNullAndReleasesWhatWasBuilt)
{
    CThrowingBuilder builder;
    // The left operand is built before the call throws; the leak check shows it released.
    EXPECT_EQ(nullptr, builder.Build("x * 2 + sqrt(x)"));
    // The same builder is used again to show that a failed build does not prevent a later one from
    // succeeding.
    std::unique_ptr<IFunction> built(builder.Build("x * 2"));
    EXPECT_NE(nullptr, built);
}

} // namespace
