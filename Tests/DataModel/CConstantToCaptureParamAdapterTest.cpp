/*
 * Checks an adapter that lets a constant be read like a parameter, first with nothing attached,
 * then with borrowed and owned constants, and last while the constant changes underneath it.
 */
#include "Morvane/DataModel/CConstantToCaptureParamAdapter.h"

#include "CaptureTestDoubles.h"
#include "Morvane/Math/CConstant.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::DataModel::Objects;
using CaptureTest::CCountingConstant;

namespace
{

TEST(ConstantToCaptureParamAdapterTest, WithoutAConstantReadsZero)
{
    const CConstantToCaptureParamAdapter adapter;
    EXPECT_EQ(adapter.GetValue(), 0.0);
    EXPECT_FALSE(adapter.IsCaptured());
}

TEST(ConstantToCaptureParamAdapterTest, DeletesOnlyAnOwnedConstant)
{
    bool borrowedDeleted = false;
    bool ownedDeleted = false;
    // The flags come first because a counting constant holds pointers to them, and borrowed lives
    // past the inner scope, so its flag can still be false when checked.
    CCountingConstant borrowed(1.0, &borrowedDeleted);
    {
        CConstantToCaptureParamAdapter adapter(&borrowed, false);
        CConstantToCaptureParamAdapter owning(new CCountingConstant(2.0, &ownedDeleted), true);
        EXPECT_EQ(owning.GetValue(), 2.0);
        // A copy owns a clone and leaves the borrowed constant alone as well.
        CConstantToCaptureParamAdapter copy(adapter);
        EXPECT_EQ(copy.GetValue(), 1.0);
    }
    EXPECT_FALSE(borrowedDeleted);
    EXPECT_TRUE(ownedDeleted);
}

TEST(ConstantToCaptureParamAdapterTest, ReadsTheConstantAtEveryCallWithoutClamping)
{
    Morvane::Math::CConstant constant(0.5);
    CConstantToCaptureParamAdapter adapter(&constant, false);
    adapter.GetInfo().SetMax(1.0);
    EXPECT_EQ(adapter.GetValue(), 0.5);
    // 5.0 is above the maximum of 1.0 set in the information and still comes back as it is.
    constant.SetValue(5.0);
    EXPECT_EQ(adapter.GetValue(), 5.0);
    constant.SetValue(-2.0);
    EXPECT_EQ(adapter.GetValue(), -2.0);
}

} // namespace
