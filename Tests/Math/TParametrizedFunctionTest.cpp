/*
 * Builds functions from formulas with open parameters and checks how those parameters are listed,
 * set and bound. A name alone becomes a constant, a call with one argument a curve and a call with
 * two a surface, unless it is a variable or a library function; until set, they act as zero, the
 * identity and the average. The tests take a formula from its builder, read the names by kind, set
 * some of them and evaluate the result again through GetFunction. Others count live clones and
 * feed in formulas that cannot be built.
 */
#include "Morvane/Math/TParametrizedFunction.h"

#include "Math/MathTestSupport.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Math/TBinaryFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Math;
using MathTest::CCountingFunction;

namespace
{

using Names = std::vector<std::string>;

// The names an iterator lists, sorted, since the maps keep no order.
Names Read(Morvane::Containers::IConstValueIterator<const char*>* iterator)
{
    // Takes ownership at once, so the iterator is deleted even if collecting the names throws.
    // Callers pass a fresh iterator and must not touch it afterwards.
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> owner(iterator);
    Names names;
    for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
    {
        // Copies the characters into a string, so the list stays valid after the iterator is gone.
        names.emplace_back(iterator->GetCurrent());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// This helper and the two after it cover one kind of parameter each, and pass the new iterator
// straight to Read, which deletes it.
template <class T>
Names Constants(const TIParametrizedFunction<T>& function)
{
    return Read(function.NewConstantParametersIterator());
}

template <class T>
Names Functions(const TIParametrizedFunction<T>& function)
{
    return Read(function.NewFunctionParametersIterator());
}

template <class T>
Names BinaryFunctions(const TIParametrizedFunction<T>& function)
{
    return Read(function.NewBinaryFunctionParametersIterator());
}

class ParametrizedFunctionTest : public testing::Test
{
protected:
    // Keeps messages written to stderr, for instance about broken formulas, out of the test
    // output. gtest allows one capture at a time, so TearDown has to end it before the next test
    // starts another.
    void SetUp() override { testing::internal::CaptureStderr(); }
    // Called for its effect of ending the capture; the text is dropped.
    void TearDown() override { testing::internal::GetCapturedStderr(); }
};

TEST_F(ParametrizedFunctionTest, ConstantParametersHoldZeroUntilSet)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> formula(
        BuildParametrizedFunctionFromFormula("gain * 2 + offset"));
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ((Names{"gain", "offset"}), Constants(*formula));
    EXPECT_TRUE(Functions(*formula).empty());
    EXPECT_TRUE(BinaryFunctions(*formula).empty());

    // Both parameters count as zero: 0 * 2 + 0. Setting gain to 3 gives 6, and offset 1 then gives
    // 7.
    EXPECT_EQ(0.0, formula->GetFunction()->GetValue());
    EXPECT_TRUE(formula->SetConstantParameter("gain", 3.0));
    EXPECT_EQ(6.0, formula->GetFunction()->GetValue());
    EXPECT_TRUE(formula->SetConstantParameter("offset", 1.0));
    EXPECT_EQ(7.0, formula->GetFunction()->GetValue());

    // Unknown and null names are refused by the return value. The final check of this test shows
    // that the refused calls left the result at 7.
    EXPECT_FALSE(formula->SetConstantParameter("other", 1.0));
    EXPECT_FALSE(formula->SetConstantParameter(nullptr, 1.0));
    CCountingFunction curve;
    EXPECT_FALSE(formula->SetFunctionParameter(nullptr, curve));
    EXPECT_FALSE(
        formula->SetBinaryFunctionParameter(nullptr, *TBinaryFunction<&FunctionsLibrary::Sum>::Instance()));
    EXPECT_EQ(7.0, formula->GetFunction()->GetValue());
}

TEST_F(ParametrizedFunctionTest, OneNameUsedTwiceIsListedOnceAndSetTogether)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> formula(
        BuildParametrizedFunctionFromFormula("gain + gain"));
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ((Names{"gain"}), Constants(*formula));
    // The interface does not show how many places a name fills, so the test goes down to the class
    // that holds the map.
    auto* filled = dynamic_cast<TParametrizedFunction<IConstant>*>(formula.get());
    ASSERT_NE(nullptr, filled);
    // One list entry for each use in the formula, though the name is listed once.
    EXPECT_EQ(2u, filled->m_ConstantParameters.at("gain").size());

    EXPECT_TRUE(formula->SetConstantParameter("gain", 2.0));
    // 2 + 2; had just one of the two places been set, the result would be 2.
    EXPECT_EQ(4.0, formula->GetFunction()->GetValue());
}

TEST_F(ParametrizedFunctionTest, UnknownCallsBecomeFunctionParameters)
{
    // The number of arguments decides the kind: one makes a curve, two make a surface as in the
    // next formula.
    std::unique_ptr<TIParametrizedFunction<IConstant>> curve(
        BuildParametrizedFunctionFromFormula("curve(0.5)"));
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ((Names{"curve"}), Functions(*curve));
    // Identity until bound.
    EXPECT_EQ(0.5, curve->GetFunction()->GetValue());

    std::unique_ptr<TIParametrizedFunction<IConstant>> surface(
        BuildParametrizedFunctionFromFormula("surface(1, 2)"));
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ((Names{"surface"}), BinaryFunctions(*surface));
    EXPECT_TRUE(Constants(*surface).empty());
    // Average until bound.
    EXPECT_EQ(1.5, surface->GetFunction()->GetValue());

    // The dot belongs to the name; the formula has a single constant and not two.
    std::unique_ptr<TIParametrizedFunction<IConstant>> dotted(
        BuildParametrizedFunctionFromFormula("dsp.gain * 2"));
    ASSERT_NE(nullptr, dotted);
    EXPECT_EQ((Names{"dsp.gain"}), Constants(*dotted));
}

TEST_F(ParametrizedFunctionTest, CurvesKeepTheirVariableAndTheLibraryNames)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        BuildParametrizedCurveFromFormula("env(x) * depth", "x"));
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ((Names{"env"}), Functions(*formula));
    EXPECT_EQ((Names{"depth"}), Constants(*formula));

    // One argument: min is not the library's, so it is a curve parameter.
    std::unique_ptr<TIParametrizedFunction<IFunction>> single(
        BuildParametrizedCurveFromFormula("min(x)", "x"));
    ASSERT_NE(nullptr, single);
    EXPECT_EQ((Names{"min"}), Functions(*single));

    std::unique_ptr<TIParametrizedFunction<IFunction>> library(
        BuildParametrizedCurveFromFormula("min(x, 1)", "x"));
    ASSERT_NE(nullptr, library);
    EXPECT_TRUE(Functions(*library).empty());
    EXPECT_TRUE(BinaryFunctions(*library).empty());
    // The library's min(3, 1). As a surface parameter it would give the average, 2, as the unknown
    // name mix does below.
    EXPECT_EQ(1.0, library->GetFunction()->GetValue(3.0));

    std::unique_ptr<TIParametrizedFunction<IFunction>> mix(
        BuildParametrizedCurveFromFormula("mix(x, 1)", "x"));
    ASSERT_NE(nullptr, mix);
    EXPECT_EQ((Names{"mix"}), BinaryFunctions(*mix));
    EXPECT_EQ(2.0, mix->GetFunction()->GetValue(3.0));
}

TEST_F(ParametrizedFunctionTest, BindingACurveReplacesTheIdentity)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        BuildParametrizedCurveFromFormula("env(x) * 2", "x"));
    ASSERT_NE(nullptr, formula);
    // With the identity in place of env this is 3 * 2.
    EXPECT_EQ(6.0, formula->GetFunction()->GetValue(3.0));

    // The bound function is a temporary, so the formula has to work with its own clone once this
    // statement ends. The constant 0.5 gives 0.5 * 2 = 1 for whatever x.
    EXPECT_TRUE(formula->SetFunctionParameter("env", CConstantFunction(0.5)));
    EXPECT_EQ(1.0, formula->GetFunction()->GetValue(3.0));
    EXPECT_EQ(1.0, formula->GetFunction()->GetValue(-7.0));

    // The variable is not a parameter.
    EXPECT_FALSE(formula->SetFunctionParameter("x", CConstantFunction(0.5)));
}

TEST_F(ParametrizedFunctionTest, BindingMakesOneClonePerCallAndDeletesThePreviousOne)
{
    // The counter is static and shared by the whole program, so the test compares with its
    // starting value and does not assume zero.
    const int before = CCountingFunction::s_Alive;
    {
        std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
            BuildParametrizedCurveFromFormula("env(x) + env(x) * env(1)", "x"));
        ASSERT_NE(nullptr, formula);

        CCountingFunction doubling(2.0);
        EXPECT_TRUE(formula->SetFunctionParameter("env", doubling));
        // The two are doubling itself and a single clone: the three uses of env in the formula
        // share what one binding call creates.
        EXPECT_EQ(before + 2, CCountingFunction::s_Alive);
        EXPECT_EQ(6.0 + 6.0 * 2.0, formula->GetFunction()->GetValue(3.0));

        CCountingFunction tripling(3.0);
        EXPECT_TRUE(formula->SetFunctionParameter("env", tripling));
        // Now doubling, tripling and one clone are alive. The clone of doubling is gone; had it
        // been kept, the count would be 4.
        EXPECT_EQ(before + 3, CCountingFunction::s_Alive);
        // Later changes to the caller's function do not reach the formula.
        tripling.m_Factor = 10.0;
        // 9 + 9 * 3 = 36. A formula that still saw the changed factor of 10 would give 30 + 30 *
        // 10 = 330.
        EXPECT_EQ(9.0 + 9.0 * 3.0, formula->GetFunction()->GetValue(3.0));
    }
    // The formula has deleted its last clone along with itself; the two local functions ended with
    // the same scope.
    EXPECT_EQ(before, CCountingFunction::s_Alive);
}

TEST_F(ParametrizedFunctionTest, BindingASurfaceReplacesTheAverage)
{
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> formula(
        BuildParametrizedSurfaceFromFormula("a * blend(x, y) + blend(y, x)", "x", "y"));
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ((Names{"a"}), Constants(*formula));
    EXPECT_EQ((Names{"blend"}), BinaryFunctions(*formula));
    // The constant a is still zero, so just the second term counts: the average of 3 and 1 is 2.
    EXPECT_EQ(2.0, formula->GetFunction()->GetValue(1.0, 3.0));

    EXPECT_TRUE(formula->SetConstantParameter("a", 2.0));
    EXPECT_TRUE(formula->SetBinaryFunctionParameter(
        "blend", *TBinaryFunction<&FunctionsLibrary::Difference>::Instance()));
    // The difference depends on the order of its arguments, which shows that blend(x, y) and
    // blend(y, x) keep theirs: 2 * (1 - 3) + (3 - 1) = -2.
    EXPECT_EQ(2.0 * (1.0 - 3.0) + (3.0 - 1.0), formula->GetFunction()->GetValue(1.0, 3.0));
    // The name exists, but as a constant. A setter looks among the parameters of its own kind and
    // refuses the others.
    EXPECT_FALSE(
        formula->SetBinaryFunctionParameter("a", *TBinaryFunction<&FunctionsLibrary::Sum>::Instance()));
}

TEST_F(ParametrizedFunctionTest, FormulasThatCannotBeBuiltGiveNullFromEveryEntry)
{
    // Among the cases are an unfinished sum, two names without an operator, an open bracket, a
    // text literal, and calls with three arguments or none. "x y" stays wrong for the surface
    // entries too, where both names are variables.
    const char* const formulas[] = {nullptr,         "",           "1 +",   "x y", "(gain",
                                    "'text' + gain", "f(1, 2, 3)", "gain()"};
    for (const char* formula : formulas)
    {
        // A null pointer must not be written to a stream as text, so the message gets a word in
        // its place.
        const char* shown = formula != nullptr ? formula : "null";
        EXPECT_EQ(nullptr, BuildConstantFromFormula(formula)) << shown;
        EXPECT_EQ(nullptr, BuildCurveFromFormula(formula, "x")) << shown;
        EXPECT_EQ(nullptr, BuildSurfaceFromFormula(formula, "x", "y")) << shown;
        EXPECT_EQ(nullptr, BuildParametrizedFunctionFromFormula(formula)) << shown;
        EXPECT_EQ(nullptr, BuildParametrizedCurveFromFormula(formula, "x")) << shown;
        EXPECT_EQ(nullptr, BuildParametrizedSurfaceFromFormula(formula, "x", "y")) << shown;
    }
}

} // namespace
