/*
 * Checks the mapping between a normalized position and a parameter value through a pair of curve
 * functions, one for each direction. ValueToPosition scales the value by the range and applies the
 * second function; PositionToValue applies the first and scales back. The first constructor
 * argument selects the parameter type, which decides how results snap.
 */
#include "Morvane/DataModel/CFunctionPositionMapper.h"
#include "Morvane/Math/TFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Morvane::DataModel::Objects::CFunctionPositionMapper;
using Morvane::DataModel::Objects::IParamPositionMapper;
using namespace Morvane::Math;
namespace Library = Morvane::Math::FunctionsLibrary;

namespace
{

// Copies the shared instance for F, so that each mapper receives function objects of its own.
template <Library::UnaryFunction F>
IFunction* CloneOf()
{
    return TFunction<F>::Instance()->Clone();
}

// The phaser's "Rate": a continuous value from 0 to 20 Hz through NormExp2 and back through NormLog2.
CFunctionPositionMapper RateMapper()
{
    return CFunctionPositionMapper(2, 0, 20, CloneOf<&Library::NormExp2>(), CloneOf<&Library::NormLog2>());
}

TEST(FunctionPositionMapper, GivesTheRateKnobItsResponseCurve)
{
    const CFunctionPositionMapper rate = RateMapper();
    EXPECT_EQ(rate.PositionToValue(0), 0);
    EXPECT_NEAR(rate.PositionToValue(1), 20, 1e-13);
    EXPECT_NEAR(rate.PositionToValue(0.5), 1.8099751, 5e-8);
    EXPECT_NEAR(rate.ValueToPosition(0.4), 0.2380463, 5e-8);
    for (double value : {0.0, 0.01, 0.4, 1.81, 5.0, 12.5, 20.0})
    {
        EXPECT_NEAR(rate.PositionToValue(rate.ValueToPosition(value)), value, 1e-12) << value;
    }
    // Neither direction clamps its input: a value below the range gives NaN here, and a position
    // above 1 goes past the maximum.
    EXPECT_TRUE(std::isnan(rate.ValueToPosition(-1)));
    EXPECT_GT(rate.PositionToValue(1.5), 20);
}

TEST(FunctionPositionMapper, SnapsToTheParameterType)
{
    const CFunctionPositionMapper integer(1, 0, 10, CloneOf<&Library::Identity>(),
                                          CloneOf<&Library::Identity>());
    // Position 0.44 over 0 to 10 is 4.4 and rounds to 4, while 0.46 is 4.6 and rounds to 5.
    EXPECT_EQ(integer.PositionToValue(0.44), 4);
    EXPECT_EQ(integer.PositionToValue(0.46), 5);

    const CFunctionPositionMapper boolean(0, 0, 1, CloneOf<&Library::Identity>(),
                                          CloneOf<&Library::Identity>());
    // On means strictly above one half, so 0.5 itself maps to 0. Values outside the range still
    // land on 0 or 1.
    for (double value : {0.500001, 0.7, 1.0, 7.0})
    {
        EXPECT_EQ(boolean.ValueToPosition(value), 1) << value;
    }
    for (double value : {0.5, 0.2, 0.0, -3.0})
    {
        EXPECT_EQ(boolean.ValueToPosition(value), 0) << value;
    }
}

TEST(FunctionPositionMapper, OverARangeOfZeroWidthMapsEveryPositionToItsBound)
{
    CFunctionPositionMapper flat(2, 3, 3, CloneOf<&Library::Identity>(), CloneOf<&Library::Identity>());
    EXPECT_EQ(flat.ValueToPosition(3), 0);
    // There is no division by the zero width; the value is just shifted by the bound, 4.5 - 3 =
    // 1.5.
    EXPECT_EQ(flat.ValueToPosition(4.5), 1.5);
    EXPECT_EQ(flat.PositionToValue(0.7), 3);

    // Setting a bound recomputes the scale.
    flat.SetMax(7);
    // The range is now 3 to 7, so 5 maps to (5 - 3) / 4 = 0.5.
    EXPECT_EQ(flat.ValueToPosition(5), 0.5);
    // Raising the minimum to the maximum brings the zero width back, this time at 7.
    flat.SetMin(7);
    EXPECT_EQ(flat.PositionToValue(0.25), 7);
}

TEST(FunctionPositionMapper, ClonesAreIndependent)
{
    auto original = std::make_unique<CFunctionPositionMapper>(RateMapper());
    const std::unique_ptr<IParamPositionMapper> clone(original->Clone());
    // The original goes first, so a clone that shared its functions would be left with dangling
    // pointers.
    original.reset();
    EXPECT_NEAR(clone->PositionToValue(0.5), 1.8099751, 5e-8);
    EXPECT_NEAR(clone->ValueToPosition(20), 1, 1e-15);
}

} // namespace
