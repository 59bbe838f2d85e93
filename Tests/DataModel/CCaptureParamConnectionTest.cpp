/*
 * Joins two parameters with a connection that carries values and gestures both ways, and checks
 * the result at each end. Enabling copies the first end into the second; after that a change at
 * either end travels to the other, through the ranges in normalized mode or as a difference in
 * relative mode. Recorders on both ends show writes that the final values would hide. The ends are
 * members declared before the connection, so they outlive it, while a test that attaches a local
 * parameter must disconnect it before returning.
 */
#include "Morvane/DataModel/CCaptureParamConnection.h"

#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;
using LinkTest::CParamRecorder;
using Morvane::Tests::CFunctionCommand;

namespace
{

// The first end has the range 0 to 1, the second 0 to 100.
class ParamConnectionTest : public ::testing::Test
{
protected:
    ParamConnectionTest()
    {
        Configure(m_First, 0, 1, 0.25);
        Configure(m_Second, 0, 100, 0);
    }

    CCaptureParam m_First;
    CCaptureParam m_Second;
    CParamRecorder m_FirstRecorder{m_First};
    CParamRecorder m_SecondRecorder{m_Second};
    // The constructor takes the second end before the first; swapping the arguments would turn the
    // initial write around.
    CCaptureParamConnection m_Connection{&m_Second, &m_First};
};

TEST_F(ParamConnectionTest, TakesTheSecondEndFirstAndWritesTheFirstIntoTheSecondWhenEnabled)
{
    EXPECT_EQ(m_Connection.GetFirst(), &m_First);
    EXPECT_EQ(m_Connection.GetSecond(), &m_Second);
    m_Connection.SetNormalized(true);
    EXPECT_TRUE(m_SecondRecorder.m_Values.empty());
    m_Connection.SetEnabled(true);
    // The first end's 0.25 of the range 0 to 1 becomes 25 in the range 0 to 100.
    EXPECT_EQ(m_Second.GetValue(), 25);
    EXPECT_EQ(m_First.GetValue(), 0.25);
}

TEST_F(ParamConnectionTest, MapsBothWaysInNormalizedMode)
{
    m_Connection.SetNormalized(true);
    m_Connection.SetEnabled(true);
    m_Second.SetValue(50);
    EXPECT_EQ(m_First.GetValue(), 0.5);
    m_First.SetValue(0.75);
    EXPECT_EQ(m_Second.GetValue(), 75);
}

TEST_F(ParamConnectionTest, MirrorsGesturesBothWays)
{
    m_Second.BeginCapture();
    // The gesture was opened before the connection ran, so enabling has to pick it up and open one
    // on the first end.
    m_Connection.SetEnabled(true);
    EXPECT_TRUE(m_First.IsCaptured());
    m_Second.EndCapture();
    EXPECT_FALSE(m_First.IsCaptured());

    m_First.BeginCapture();
    EXPECT_TRUE(m_Second.IsCaptured());
    m_First.EndCapture();
    EXPECT_FALSE(m_Second.IsCaptured());
}

// Stopping ends the gesture the connection opened on the other end, never the one the user holds.
TEST_F(ParamConnectionTest, StoppingEndsOnlyTheGestureItOpened)
{
    m_Connection.SetEnabled(true);
    m_First.BeginCapture();
    ASSERT_TRUE(m_Second.IsCaptured());
    m_Connection.SetEnabled(false);
    EXPECT_FALSE(m_Second.IsCaptured());
    EXPECT_TRUE(m_First.IsCaptured());
}

TEST_F(ParamConnectionTest, ConstraintPushesAClampedValueBack)
{
    Configure(m_First, 0, 100, 0);
    Configure(m_Second, 0, 50, 0);
    m_Connection.SetConstraint(true);
    m_Connection.SetEnabled(true);
    // The second end clamps 80 to its maximum of 50, and the constraint then writes that 50 back
    // to the first end.
    m_First.SetValue(80);
    EXPECT_EQ(m_Second.GetValue(), 50);
    EXPECT_EQ(m_First.GetValue(), 50);
}

TEST_F(ParamConnectionTest, WithoutConstraintAChangeTravelsOneWayOnly)
{
    Configure(m_First, 0, 100, 0);
    Configure(m_Second, 0, 50, 0);
    m_Connection.SetEnabled(true);
    // Drops the entries of the setup, so the record shows whether 80 is followed by a write coming
    // back.
    m_FirstRecorder.Clear();
    m_First.SetValue(80);
    EXPECT_EQ(m_Second.GetValue(), 50);
    EXPECT_EQ(m_FirstRecorder.m_Values, std::vector<double>{80});
}

TEST_F(ParamConnectionTest, RelativeModeMovesTheOtherEndFromWhereItIs)
{
    Configure(m_First, 0, 1, 0.5);
    Configure(m_Second, 0, 100, 30);
    m_Connection.SetNormalized(true);
    m_Connection.SetRelative(true);
    m_Connection.SetEnabled(true);
    // Relative mode skips the initial write; the absolute mapping of 0.5 would have given 50.
    EXPECT_EQ(m_Second.GetValue(), 30);
    // A move of 0.1 in the first range is 10 in the second, so 30 becomes 40; the next move of 0.4
    // adds 40.
    m_First.SetValue(0.6);
    EXPECT_DOUBLE_EQ(m_Second.GetValue(), 40);
    m_First.SetValue(1.0);
    EXPECT_DOUBLE_EQ(m_Second.GetValue(), 80);
    // The first end already stands at its maximum of 1 and cannot follow this move up. The next
    // move, down by 0.1, therefore counts from 95 and gives 85.
    m_Second.SetValue(95);
    m_First.SetValue(0.9);
    EXPECT_DOUBLE_EQ(m_Second.GetValue(), 85);
    m_First.SetValue(1.0);
    // The full move of -1 asks for -100 from 95, which is clamped to 0.
    m_First.SetValue(0.0);
    EXPECT_EQ(m_Second.GetValue(), 0);
}

TEST_F(ParamConnectionTest, ResumingResynchronisesAndSomeSettingsNeverWrite)
{
    m_Connection.SetNormalized(true);
    m_Connection.SetEnabled(true);
    m_Connection.Pause(true);
    m_First.SetValue(0.5);
    EXPECT_EQ(m_Second.GetValue(), 25);
    m_Connection.Pause(false);
    EXPECT_EQ(m_Second.GetValue(), 50);

    // The connection does not watch ranges: the second end now differs from the mapped first end.
    m_Second.GetInfo().SetMax(200);
    m_SecondRecorder.Clear();
    m_Connection.SetConstraint(true);
    m_Connection.SetConstraint(false);
    m_Connection.SetRelative(true);
    EXPECT_TRUE(m_SecondRecorder.m_Values.empty());
    // Leaving relative mode writes the absolute value: 0.5 of the new range 0 to 200 is 100.
    m_Connection.SetRelative(false);
    EXPECT_EQ(m_Second.GetValue(), 100);
}

TEST_F(ParamConnectionTest, ANewEndRestartsAnEnabledConnection)
{
    CFunctionCommand enableChanged(nullptr);
    m_Connection.GetEnableChangedEvent().Connect(&enableChanged);
    m_Connection.SetEnabled(true);
    CCaptureParam other;
    Configure(other, 0, 1, 0.9);
    m_Connection.SetFirst(&other);
    EXPECT_EQ(m_Second.GetValue(), 0.9);
    // One run for enabling, then two more as the new end switches the connection off and on again.
    EXPECT_EQ(enableChanged.GetRunCount(), 3);
    m_First.SetValue(0.1);
    EXPECT_EQ(m_Second.GetValue(), 0.9);
    // The parameter other is local and the connection is not, so the connection must let go of it
    // before the test ends.
    m_Connection.Disconnect();
    EXPECT_TRUE(m_Connection.IsEnabled());
    m_Connection.GetEnableChangedEvent().DisconnectAll(&enableChanged);
}

// The second end drives the first through the inverse curve with the reverse undone first, so a value
// sent across and back comes back as it was.
TEST(ParamConnectionRoundTrip, ReturnsAValueSentAcrossAndBack)
{
    for (ResponseCurve code = 0; code <= 12; ++code)
    {
        for (bool normalized : {false, true})
        {
            for (bool reverse : {false, true})
            {
                CCaptureParam first;
                CCaptureParam second;
                Configure(first, 0, 1, 0.3);
                Configure(second, 0, 1, 0);
                CCaptureParamConnection connection(&second, &first);
                connection.SetResponseCurve(code);
                connection.SetNormalized(normalized);
                connection.SetReverse(reverse);
                connection.SetEnabled(true);
                const double sent = second.GetValue();
                // Moves both ends away. Without this, writing sent would change nothing at the
                // second end and the round trip would not be exercised.
                first.SetValue(0.8);
                second.SetValue(sent);
                // The curve and its inverse are computed in floating point, hence a tolerance
                // instead of an exact match.
                EXPECT_NEAR(first.GetValue(), 0.3, 1e-9)
                    << "code " << code << " normalized " << normalized << " reverse " << reverse;
            }
        }
    }
}

} // namespace
