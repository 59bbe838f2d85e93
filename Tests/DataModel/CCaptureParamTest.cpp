/*
 * Checks how a capture parameter clamps, stores and announces its value. SetValue goes through the
 * range in force at that moment, StoreValue bypasses it, and range edits touch neither the stored
 * value nor the value event. A fixture command connected to the value event counts the firings, so
 * a test can tell a stored change from a set that changed nothing. The copy test works without the
 * fixture because it has to destroy its source.
 */
#include "Morvane/DataModel/CCaptureParam.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace Morvane::DataModel::Objects;
using Morvane::Tests::CFunctionCommand;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class CaptureParamTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Param.GetValueChangedEvent().Connect(&m_Changed); }
    // m_Changed is destroyed before m_Param, so the event has to let go of it here first.
    void TearDown() override { m_Param.GetValueChangedEvent().DisconnectAll(&m_Changed); }

    void SetRange(double min, double max)
    {
        m_Param.GetInfo().SetMin(min);
        m_Param.GetInfo().SetMax(max);
    }

    CCaptureParam m_Param;
    CFunctionCommand m_Changed{nullptr};
};

TEST_F(CaptureParamTest, ClampsEverySetIntoTheRangeOfTheMoment)
{
    struct Step
    {
        double min, max, set, stored;
        // Cumulative over the rows, since one parameter runs through all of them; moving a row
        // changes the counts after it.
        int firedSoFar;
    };
    const std::vector<Step> steps = {
        {0, 0, 5, 0, 0},      // the default range 0 to 0 turns every set into 0
        {0, 0, -3, 0, 0},     //
        {0, 10, 12, 10, 1},   // above the range: the maximum
        {0, 10, 15, 10, 1},   // clamps to the stored value: nothing fires
        {0, 10, -3, 0, 2},    // below: the minimum
        {0, 10, kNaN, 10, 3}, // passes the lower bound, the upper bound replaces it
        {10, 0, 5, 0, 4},     // inverted range: always the maximum
        {10, 0, 20, 0, 4},    //
        {10, 0, -1, 0, 4},    //
    };
    for (const Step& step : steps)
    {
        SetRange(step.min, step.max);
        m_Param.SetValue(step.set);
        EXPECT_EQ(m_Param.GetValue(), step.stored) << step.min << ".." << step.max << " set " << step.set;
        EXPECT_EQ(m_Changed.GetRunCount(), step.firedSoFar)
            << step.min << ".." << step.max << " set " << step.set;
    }
}

TEST_F(CaptureParamTest, StoreValueKeepsAValueOutsideTheRange)
{
    SetRange(0, 10);
    m_Param.StoreValue(12);
    EXPECT_EQ(m_Param.GetValue(), 12);
    EXPECT_EQ(m_Changed.GetRunCount(), 1);
}

TEST_F(CaptureParamTest, InformationChangesLeaveTheValueAndFireNoValueEvent)
{
    SetRange(0, 10);
    m_Param.SetValue(8);
    const int fired = m_Changed.GetRunCount();

    // The new maximum lies below the stored 8; only a later SetValue would apply it.
    m_Param.GetInfo().SetMax(5);
    m_Param.GetInfo().SetDefault(2);
    m_Param.GetInfo().SetUnit("dB");

    EXPECT_EQ(m_Param.GetValue(), 8);
    EXPECT_EQ(m_Changed.GetRunCount(), fired);
}

TEST(CaptureParamCopyTest, CopiesListenToTheirOwnInformation)
{
    auto source = std::make_unique<CCaptureParam>();
    // Needed before the set: with the default maximum of 0 the 7 would be stored as 0.
    source->GetInfo().SetMax(10);
    source->SetValue(7);
    source->BeginCapture();
    CCaptureParam copy(*source);
    source.reset();

    // The copy's information listener must not point at the destroyed source.
    copy.GetInfo().SetMax(3);
    EXPECT_EQ(copy.GetValue(), 7);
    EXPECT_TRUE(copy.IsCaptured());
    copy.SetValue(9);
    EXPECT_EQ(copy.GetValue(), 3);
}

} // namespace
