/*
 * Pins down the numeric behaviour of the library functions, mostly through their function object
 * wrappers. Tables of cases feed two parameterised tests, one for functions of one variable and
 * one for two, where NaN, infinities and the sign of zero count as part of the result. Separate
 * tests check that paired functions undo each other, how values are scaled to and from a range,
 * and how shared instances relate to their clones. The cases hold plain pointers to shared
 * instances, which stay in place for the whole run and are not to be deleted.
 */
#include "MathTestSupport.h"

#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Morvane::Math;
namespace Library = Morvane::Math::FunctionsLibrary;
using MathTest::SameValue;

namespace
{

// Can stand as an expected value only because the tests compare through SameValue; with an
// ordinary comparison NaN is unequal even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The function pointer refers to a shared instance and is not owned, so gtest can copy the cases
// freely.
struct UnaryCase
{
    const char* name;
    IFunction* function;
    double x;
    double expected;
    // 0: exact, sign of zero included; otherwise the allowed distance.
    double tolerance;
};

// Has no state of its own; it ties the test body to the case type. Two suites, Values and Round,
// run the same body.
class UnaryLibraryTest : public testing::TestWithParam<UnaryCase>
{
};

TEST_P(UnaryLibraryTest, GivesTheTableValue)
{
    const UnaryCase& c = GetParam();
    const double value = c.function->GetValue(c.x);
    // Zero works as a switch here, not as a very small distance. EXPECT_NEAR could not do the
    // exact cases: it takes 0.0 and -0.0 as equal and cannot accept NaN.
    if (c.tolerance == 0.0)
    {
        EXPECT_TRUE(SameValue(value, c.expected)) << c.name << "(" << c.x << ") = " << value;
    }
    else
    {
        EXPECT_NEAR(value, c.expected, c.tolerance) << c.name << "(" << c.x << ")";
    }
}

// Cases worth knowing before a change: SquareRoot gives 0 for -4 and not NaN, while Log and TodB
// do give NaN for -1. Not returns 0 for whatever differs from zero, including 1e-300 and NaN.
// NormExp fits 2^x - 1, as 2 gives 3. TodB fits 20 log10(x): 0.5 gives about -6.0206, and the
// tolerance of 5e-5 matches the four decimals written here. FromdB(-6) is 10^(-0.3), written to
// six decimals and therefore checked to 5e-7.
INSTANTIATE_TEST_SUITE_P(
    Values, UnaryLibraryTest,
    testing::Values(
        UnaryCase{"Identity", TFunction<&Library::Identity>::Instance(), 3, 3, 0},
        UnaryCase{"Negate", TFunction<&Library::Negate>::Instance(), 2, -2, 0},
        UnaryCase{"Negate", TFunction<&Library::Negate>::Instance(), 0.0, -0.0, 0},
        UnaryCase{"Abs", TFunction<&Library::Abs>::Instance(), -0.0, 0.0, 0},
        UnaryCase{"Abs", TFunction<&Library::Abs>::Instance(), -2.5, 2.5, 0},
        UnaryCase{"Square", TFunction<&Library::Square>::Instance(), -3, 9, 0},
        UnaryCase{"SquareRoot", TFunction<&Library::SquareRoot>::Instance(), -4, 0, 0},
        UnaryCase{"SquareRoot", TFunction<&Library::SquareRoot>::Instance(), 4, 2, 0},
        UnaryCase{"SignedSquare", TFunction<&Library::SignedSquare>::Instance(), -3, -9, 0},
        UnaryCase{"SignedSquareRoot", TFunction<&Library::SignedSquareRoot>::Instance(), -9, -3, 0},
        UnaryCase{"NormSymSquare", TFunction<&Library::NormSymSquare>::Instance(), 0, 0, 0},
        UnaryCase{"NormSymSquare", TFunction<&Library::NormSymSquare>::Instance(), 0.25, 0.375, 0},
        UnaryCase{"NormSymSquare", TFunction<&Library::NormSymSquare>::Instance(), 0.5, 0.5, 0},
        UnaryCase{"NormSymSquare", TFunction<&Library::NormSymSquare>::Instance(), 0.75, 0.625, 0},
        UnaryCase{"NormSymSquare", TFunction<&Library::NormSymSquare>::Instance(), 1, 1, 0},
        UnaryCase{"NormSymSquareRoot", TFunction<&Library::NormSymSquareRoot>::Instance(), 0.25,
                  0.1464466094067262, 1e-16},
        UnaryCase{"NormExp", TFunction<&Library::NormExp>::Instance(), 0.5, 0.41421356237309515, 1e-15},
        UnaryCase{"NormExp", TFunction<&Library::NormExp>::Instance(), 2, 3, 1e-15},
        UnaryCase{"NormLog", TFunction<&Library::NormLog>::Instance(), 1, 1, 1e-16},
        UnaryCase{"TodB", TFunction<&Library::TodB>::Instance(), 1, 0, 0},
        UnaryCase{"TodB", TFunction<&Library::TodB>::Instance(), 0.5, -6.0206, 5e-5},
        UnaryCase{"TodB", TFunction<&Library::TodB>::Instance(), 0, -kInf, 0},
        UnaryCase{"TodB", TFunction<&Library::TodB>::Instance(), -1, kNaN, 0},
        UnaryCase{"FromdB", TFunction<&Library::FromdB>::Instance(), 0, 1, 0},
        UnaryCase{"FromdB", TFunction<&Library::FromdB>::Instance(), -6, 0.501187, 5e-7},
        UnaryCase{"Not", TFunction<&Library::Not>::Instance(), 0.0, 1, 0},
        UnaryCase{"Not", TFunction<&Library::Not>::Instance(), -0.0, 1, 0},
        UnaryCase{"Not", TFunction<&Library::Not>::Instance(), 1e-300, 0, 0},
        UnaryCase{"Not", TFunction<&Library::Not>::Instance(), kNaN, 0, 0},
        UnaryCase{"Floor", TFunction<&Library::Floor>::Instance(), -1.5, -2, 0},
        UnaryCase{"Ceil", TFunction<&Library::Ceil>::Instance(), -1.5, -1, 0},
        UnaryCase{"Log", TFunction<&Library::Log>::Instance(), 0, -kInf, 0},
        UnaryCase{"Log", TFunction<&Library::Log>::Instance(), -1, kNaN, 0},
        UnaryCase{"NormLog1", TFunction<&Library::NormLog1>::Instance(), -0.2, kNaN, 0},
        UnaryCase{"Exp", TFunction<&Library::Exp>::Instance(), 1000, kInf, 0}));

// Halves away from zero through a 32-bit integer inside its range; beyond it the truncated value itself.
INSTANTIATE_TEST_SUITE_P(
    Round, UnaryLibraryTest,
    testing::Values(UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 2.5, 3, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), -2.5, -3, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 0.49, 0, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), -0.5, -1, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), -0.2, 0.0, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 0.0, 0.0, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 0.49999999999999994, 1, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 2147483646.6, 2147483647, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 2147483647.6, 2147483648.0, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 3e9, 3e9, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), -3e9 - 0.5, -3000000001.0, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), 1e300, 1e300, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), -kInf, -kInf, 0},
                    UnaryCase{"Round", TFunction<&Library::Round>::Instance(), kNaN, kNaN, 0}));

// Each pair has to keep the ends 0 and 1 in place and to cancel out when applied in either order.
TEST(NormalisedPairs, MapTheUnitIntervalOntoItselfAndInvertEachOther)
{
    struct Pair
    {
        IFunction* forward;
        IFunction* inverse;
    };
    const Pair pairs[] = {
        {TFunction<&Library::NormExp>::Instance(), TFunction<&Library::NormLog>::Instance()},
        {TFunction<&Library::NormExp1>::Instance(), TFunction<&Library::NormLog1>::Instance()},
        {TFunction<&Library::NormExp2>::Instance(), TFunction<&Library::NormLog2>::Instance()},
        {TFunction<&Library::NormExp3>::Instance(), TFunction<&Library::NormLog3>::Instance()},
        {TFunction<&Library::NormSymSquare>::Instance(), TFunction<&Library::NormSymSquareRoot>::Instance()},
    };
    for (const Pair& pair : pairs)
    {
        // The end points are checked for both halves of the pair, as a shift in one could be
        // hidden by the opposite shift in the other.
        for (IFunction* function : {pair.forward, pair.inverse})
        {
            // Zero has to come back exactly and with a positive sign; no rounding is allowed at
            // this end.
            EXPECT_TRUE(SameValue(function->GetValue(0.0), 0.0)) << function->GetClassId();
            // The allowed error is the gap between 1 and the next larger double, 2^-52 or about
            // 2.2e-16. This leaves room for the rounding of the last operation and nothing more.
            EXPECT_LE(std::fabs(function->GetValue(1.0) - 1.0), std::nextafter(1.0, 2.0) - 1.0)
                << function->GetClassId();
        }
        for (double x : {0.1, 0.3, 0.5, 0.9})
        {
            // For example, NormExp takes 0.5 to about 0.4142 and NormLog has to bring that back to
            // 0.5. The opposite order is checked as well, because it feeds different intermediate
            // values to both functions.
            EXPECT_NEAR(pair.inverse->GetValue(pair.forward->GetValue(x)), x, 1e-14)
                << pair.forward->GetClassId();
            EXPECT_NEAR(pair.forward->GetValue(pair.inverse->GetValue(x)), x, 1e-14)
                << pair.forward->GetClassId();
        }
    }
    // Negative values matter here: SignedSquare(-3) is -9 and its root is -3 again, whereas an
    // ordinary square would lose the sign.
    for (double x : {-3.0, -0.5, 0.0, 0.7, 4.0})
    {
        EXPECT_NEAR(Library::SignedSquareRoot(Library::SignedSquare(x)), x, 1e-15);
    }
    EXPECT_NEAR(Library::FromdB(Library::TodB(0.3)), 0.3, 1e-15);
}

// Has no tolerance, unlike UnaryCase: the expected values of this table are met to the last bit.
struct BinaryCase
{
    const char* name;
    IBinaryFunction* function;
    double x;
    double y;
    double expected;
};

class BinaryLibraryTest : public testing::TestWithParam<BinaryCase>
{
};

TEST_P(BinaryLibraryTest, GivesTheTableValue)
{
    const BinaryCase& c = GetParam();
    const double value = c.function->GetValue(c.x, c.y);
    // Goes through SameValue because the table expects NaN, infinities and a negative zero.
    EXPECT_TRUE(SameValue(value, c.expected)) << c.name << "(" << c.x << ", " << c.y << ") = " << value;
}

// Max and Min depend on the order of their arguments: the first one stays unless the second
// compares as larger or smaller. So Max(1, NaN) is 1 but Max(NaN, 1) is NaN, and Max(0.0, -0.0)
// keeps the positive zero. Modulo takes the sign of the dividend: -7 by 3 gives -1, 7 by -3 gives
// 1. Equality has no tolerance, so 0.1 + 0.2 differs from 0.3. And and Or treat nonzero values as
// true, negative ones included, and return 1 or 0.
INSTANTIATE_TEST_SUITE_P(
    Values, BinaryLibraryTest,
    testing::Values(
        BinaryCase{"Average", TBinaryFunction<&Library::Average>::Instance(), 1, 2, 1.5},
        BinaryCase{"Max", TBinaryFunction<&Library::Max>::Instance(), 1, kNaN, 1},
        BinaryCase{"Max", TBinaryFunction<&Library::Max>::Instance(), kNaN, 1, kNaN},
        BinaryCase{"Max", TBinaryFunction<&Library::Max>::Instance(), 0.0, -0.0, 0.0},
        BinaryCase{"Min", TBinaryFunction<&Library::Min>::Instance(), -0.0, 0.0, -0.0},
        BinaryCase{"Min", TBinaryFunction<&Library::Min>::Instance(), 2, -1, -1},
        BinaryCase{"Sum", TBinaryFunction<&Library::Sum>::Instance(), 2, 3, 5},
        BinaryCase{"Difference", TBinaryFunction<&Library::Difference>::Instance(), 2, 3, -1},
        BinaryCase{"Product", TBinaryFunction<&Library::Product>::Instance(), 2, 3, 6},
        BinaryCase{"Division", TBinaryFunction<&Library::Division>::Instance(), 1, 0, kInf},
        BinaryCase{"Division", TBinaryFunction<&Library::Division>::Instance(), 0, 0, kNaN},
        BinaryCase{"Power", TBinaryFunction<&Library::Power>::Instance(), -8, 1.0 / 3.0, kNaN},
        BinaryCase{"Power", TBinaryFunction<&Library::Power>::Instance(), 0, -1, kInf},
        BinaryCase{"Power", TBinaryFunction<&Library::Power>::Instance(), kNaN, 0, 1},
        BinaryCase{"Modulo", TBinaryFunction<&Library::Modulo>::Instance(), -7, 3, -1},
        BinaryCase{"Modulo", TBinaryFunction<&Library::Modulo>::Instance(), 7, -3, 1},
        BinaryCase{"Modulo", TBinaryFunction<&Library::Modulo>::Instance(), 5, 0, kNaN},
        BinaryCase{"Module", TBinaryFunction<&Library::Module>::Instance(), 3, 4, 5},
        BinaryCase{"Distance", TBinaryFunction<&Library::Distance>::Instance(), 3, 4, 1},
        BinaryCase{"Equality", TBinaryFunction<&Library::Equality>::Instance(), 0.1 + 0.2, 0.3, 0},
        BinaryCase{"NotEqual", TBinaryFunction<&Library::NotEqual>::Instance(), kNaN, kNaN, 1},
        BinaryCase{"LowerThan", TBinaryFunction<&Library::LowerThan>::Instance(), kNaN, 1, 0},
        BinaryCase{"LowerThanEqual", TBinaryFunction<&Library::LowerThanEqual>::Instance(), 2, 2, 1},
        BinaryCase{"GreaterThan", TBinaryFunction<&Library::GreaterThan>::Instance(), 3, 2, 1},
        BinaryCase{"GreaterThanEqual", TBinaryFunction<&Library::GreaterThanEqual>::Instance(), 1, 2, 0},
        BinaryCase{"And", TBinaryFunction<&Library::And>::Instance(), 2, -3, 1},
        BinaryCase{"And", TBinaryFunction<&Library::And>::Instance(), 0, 5, 0},
        BinaryCase{"Or", TBinaryFunction<&Library::Or>::Instance(), 0, 0, 0},
        BinaryCase{"Or", TBinaryFunction<&Library::Or>::Instance(), 0, -0.5, 1},
        BinaryCase{"X", TBinaryFunction<&Library::X>::Instance(), 3, 4, 3},
        BinaryCase{"Y", TBinaryFunction<&Library::Y>::Instance(), 3, 4, 4}));

TEST(RangeFunctions, NormaliseAndDenormalise)
{
    // The arguments are the value, the start and the end of the range: (5 - 0) / (10 - 0) = 0.5.
    EXPECT_EQ(Library::NormalizeToRange(5, 0, 10), 0.5);
    // With an empty range there is no width to divide by, and the result is the plain distance
    // from the start, 7 - 3 = 4.
    EXPECT_EQ(Library::NormalizeToRange(7, 3, 3), 4);
    // The way back: 0 + 0.5 * (20 - 0) = 10.
    EXPECT_EQ(Library::DenormalizeFromRange(0.5, 0, 20), 10);
}

TEST(SharedInstances, AreOnePerClassAndClonesAreSeparateObjects)
{
    IFunction* identity = TFunction<&Library::Identity>::Instance();
    EXPECT_EQ(identity, TFunction<&Library::Identity>::Instance());
    // The function is part of the class type, so Identity and Negate have an instance each.
    EXPECT_NE(identity, static_cast<IFunction*>(TFunction<&Library::Negate>::Instance()));
    IBinaryFunction* average = TBinaryFunction<&Library::Average>::Instance();
    EXPECT_EQ(average, TBinaryFunction<&Library::Average>::Instance());

    // Clones belong to the caller, unlike the instances they are made from.
    std::unique_ptr<IFunction> clone(identity->Clone());
    std::unique_ptr<IBinaryFunction> binaryClone(average->Clone());
    EXPECT_NE(clone.get(), identity);
    EXPECT_NE(binaryClone.get(), average);
    EXPECT_STREQ(clone->GetClassId(), identity->GetClassId());
    // The clones are deleted before the last two checks, which then show that the shared instances
    // do not depend on them.
    clone.reset();
    binaryClone.reset();
    EXPECT_EQ(identity->GetValue(7), 7);
    EXPECT_EQ(average->GetValue(1, 3), 2);
}

// A shared instance lives outside the heap, so a composite that wrongly owned one fails at the delete.
TEST(SharedInstancesDeathTest, DeletingOneIsCaughtAtOnce)
{
    // In this style gtest starts the test program anew for the dying statement instead of
    // continuing in a forked copy, which is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the shared instance of this process stays intact.
    // Each delete needs a check of its own, because the first death ends its child.
    EXPECT_DEATH(delete TFunction<&Library::Square>::Instance(), "");
    EXPECT_DEATH(delete TBinaryFunction<&Library::Sum>::Instance(), "");
}

} // namespace
