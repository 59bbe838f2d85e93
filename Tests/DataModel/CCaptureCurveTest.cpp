/*
 * Checks who owns the function object inside a capture curve or surface, and when replacing it
 * counts as a change. The constructor takes a pointer with a flag that says whether to delete it,
 * while SetValue and copying store a clone. The test doubles count clones and deletions in static
 * counters and can also raise a flag of their own when deleted.
 */
#include "Morvane/DataModel/CCaptureCurve.h"

#include "CaptureTestDoubles.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::DataModel::Objects;
using CaptureTest::CCountingBinaryFunction;
using CaptureTest::CCountingFunction;
using CaptureTest::Counts;
using Morvane::Tests::CFunctionCommand;

namespace
{

class CaptureCurveTest : public ::testing::Test
{
protected:
    // The counters are static and would otherwise carry over from one test to the next.
    void SetUp() override { Counts::Reset(); }
};

TEST_F(CaptureCurveTest, DefaultValuesAreIdentityCurveAndZeroSurface)
{
    const CCaptureCurve curve;
    for (double x : {-2.0, 0.0, 0.25, 7.5})
    {
        // Holds outside the range 0 to 1 as well, as -2 and 7.5 show.
        EXPECT_EQ(curve.GetValue().GetValue(x), x);
    }

    CCaptureSurface surface;
    surface.GetInfo().SetZInfo(CParamInfo(Real, 0, 10, 9, nullptr, nullptr, nullptr));
    // The default of the Z axis shapes only the default surface, which is 9 throughout; the
    // current value stays at 0.
    EXPECT_EQ(surface.GetValue().GetValue(0.5, 0.5), 0.0);
    EXPECT_EQ(surface.GetInfo().GetDefaultSurface().GetValue(0.5, 0.5), 9.0);
}

TEST_F(CaptureCurveTest, ABorrowedCurveIsNeverDeleted)
{
    bool deleted = false;
    CCountingFunction borrowed(2.0, &deleted);
    {
        CCaptureCurve curve(&borrowed, false);
        EXPECT_EQ(&curve.GetValue(), &borrowed);
        // The curve stores a clone of this temporary and drops the borrowed function without
        // deleting it.
        curve.SetValue(CCountingFunction(3.0));
        EXPECT_FALSE(deleted);
    }
    {
        CCaptureCurve curve(&borrowed, false);
    }
    EXPECT_FALSE(deleted);
    // The one clone comes from SetValue; passing a pointer to the constructor clones nothing.
    EXPECT_EQ(Counts::s_Clones, 1);
}

TEST_F(CaptureCurveTest, AnOwnedCurveIsDeletedOnReplacementAndDestruction)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto curve = std::make_unique<CCaptureCurve>(new CCountingFunction(1.0, &firstDeleted), true);
    EXPECT_EQ(curve->GetValue().GetValue(0), 1.0);
    curve->SetValue(CCountingFunction(2.0));
    EXPECT_TRUE(firstDeleted);

    auto surface = std::make_unique<CCaptureSurface>(new CCountingBinaryFunction(4.0, &secondDeleted), true);
    surface.reset();
    EXPECT_TRUE(secondDeleted);
    // Deletes the clone that SetValue stored, the last of the four deletions counted below.
    curve.reset();
    // Each of the two objects given, plus the clone stored by SetValue and its temporary source.
    EXPECT_EQ(Counts::s_Deletes, 4);
}

TEST_F(CaptureCurveTest, OnlyAnotherFunctionObjectIsAChange)
{
    CCaptureCurve curve;
    CFunctionCommand changed(nullptr);
    curve.GetValueChangedEvent().Connect(&changed);

    // Passes the very object the curve already holds, so nothing is cloned and nothing fires.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(changed.GetRunCount(), 0);
    CCountingFunction same(5.0);
    curve.SetValue(same);
    curve.SetValue(same); // the stored object is a clone, not this one
    EXPECT_EQ(changed.GetRunCount(), 2);
    EXPECT_EQ(Counts::s_Clones, 2);
    curve.GetValueChangedEvent().DisconnectAll(&changed);
}

TEST_F(CaptureCurveTest, ConfiguringTheAxesLeavesTheValue)
{
    CCaptureCurve curve;
    CFunctionCommand changed(nullptr);
    curve.GetValueChangedEvent().Connect(&changed);
    // The new default of 6 must not replace the current curve, which still maps 0.5 to 0.5.
    curve.GetInfo().SetYInfo(CParamInfo(Real, 0, 10, 6, nullptr, nullptr, nullptr));
    curve.GetInfo().SetXInfo(CParamInfo(Real, 0, 1, 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(curve.GetValue().GetValue(0.5), 0.5);
    EXPECT_EQ(changed.GetRunCount(), 0);
    curve.GetValueChangedEvent().DisconnectAll(&changed);
}

TEST_F(CaptureCurveTest, CopiesHoldTheirOwnClone)
{
    bool deleted = false;
    CCountingFunction borrowed(2.0, &deleted);
    auto source = std::make_unique<CCaptureCurve>(&borrowed, false);
    CCaptureCurve copy(*source);
    // The source goes first, so the copy can only answer from a function of its own.
    source.reset();
    EXPECT_NE(&copy.GetValue(), &borrowed);
    EXPECT_EQ(copy.GetValue().GetValue(0), 2.0);
    EXPECT_FALSE(deleted);
}

} // namespace
