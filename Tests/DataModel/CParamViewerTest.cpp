/*
 * Checks that a viewer keeps its position in step with a connected parameter and fires its
 * position event only when the position really moves. The position depends on the parameter's
 * value, the parameter's range and the viewer's own settings, so the tests change each of them and
 * compare the event sequence. They also cover the mirror of the parameter's capture state and what
 * remains after disconnecting or switching parameters.
 */
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CMTCaptureParam.h"

#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::Controls::CParamViewer;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CMTCaptureParam;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CEventLog;
using Events = std::vector<std::string>;

namespace
{

// A real parameter 0..10, of the single-thread and of the thread-safe kind.
template <class Param>
class CParamViewerTest : public testing::Test
{
protected:
    // Sets type and maximum first, so the value arrives when its range is in place. The minimum
    // isn't set; the expected positions rely on it being 0.
    static void Configure(Param& param, double value)
    {
        param.GetInfo().SetType(Real);
        param.GetInfo().SetMax(10.0);
        param.SetValue(value);
    }

    void SetUp() override
    {
        // The value 0 maps to the position a new viewer already has, so connecting this parameter
        // moves nothing, while 2.5 of 10 moves it to 0.25.
        Configure(m_Param, 0.0);
        Configure(m_Second, 2.5);
    }

    // The viewer's position, configuration and information events in one sequence.
    static void Watch(CEventLog& events, CParamViewer& viewer)
    {
        events.Watch(viewer.GetPositionChangedEvent(), "position");
        events.Watch(viewer.GetChangedEvent(), "changed");
        events.Watch(viewer.GetParamInfoChangedEvent(), "info");
    }

    Param m_Param;
    Param m_Second;
};

using ParamKinds = testing::Types<CCaptureParam, CMTCaptureParam>;
// Each test below runs once per parameter kind. The fixture is a template, so its members must be
// reached through this->.
TYPED_TEST_SUITE(CParamViewerTest, ParamKinds);

TYPED_TEST(CParamViewerTest, ConnectingFiresPositionChangedOnlyWhenThePositionMoves)
{
    CParamViewer viewer;
    CEventLog events;
    this->Watch(events, viewer);
    viewer.Connect(&this->m_Param);
    EXPECT_EQ((Events{"changed", "info"}), events.Take());
    EXPECT_EQ(0.0, viewer.GetPosition());

    viewer.Connect(&this->m_Second);
    // The changed event already moved the position (the viewer listens first); the update after the
    // information event finds nothing to do.
    EXPECT_EQ((Events{"position", "changed", "info"}), events.Take());
    EXPECT_EQ(0.25, viewer.GetPosition());

    this->m_Second.SetValue(5.0);
    EXPECT_EQ((Events{"position"}), events.Take());
    EXPECT_EQ(0.5, viewer.GetPosition());
}

TYPED_TEST(CParamViewerTest, ThePositionIsClampedAndFollowsTheConfiguration)
{
    CParamViewer viewer(&this->m_Param);
    // After StoreValue the test calls Update itself to bring the position up to date. 15 of 10
    // would be 1.5 and is clamped to 1; -5 would be -0.5 and becomes 0.
    this->m_Param.StoreValue(15.0);
    viewer.Update();
    EXPECT_EQ(1.0, viewer.GetPosition());
    this->m_Param.StoreValue(-5.0);
    viewer.Update();
    EXPECT_EQ(0.0, viewer.GetPosition());

    this->m_Param.SetValue(5.0);
    CEventLog events;
    this->Watch(events, viewer);
    viewer.SetReverse(true);
    // 1 - 0.5 is 0.5 again: no move, no event.
    EXPECT_EQ((Events{"changed"}), events.Take());
    viewer.SetReverse(false);
    events.Take();
    // The value 5 lies at 0.5 of the range, and zoom 2 moves it to 1. With the maximum at 20 it
    // lies at 0.25, which the same zoom turns into 0.5.
    viewer.SetZoom(2.0);
    EXPECT_EQ((Events{"position", "changed"}), events.Take());
    EXPECT_EQ(1.0, viewer.GetPosition());
    // A wider range moves the position too.
    this->m_Param.GetInfo().SetMax(20.0);
    EXPECT_EQ((Events{"position", "changed"}), events.Take());
    EXPECT_EQ(0.5, viewer.GetPosition());
}

TYPED_TEST(CParamViewerTest, AfterDisconnectingThePositionAndTheMirrorStay)
{
    CParamViewer viewer(&this->m_Param);
    this->m_Param.SetValue(5.0);
    this->m_Param.BeginCapture();
    viewer.Connect(nullptr);
    CEventLog events;
    this->Watch(events, viewer);

    // None of these changes may reach the viewer: it keeps 0.5 from the value 5, and its mirror
    // stays captured although the gesture ends here.
    this->m_Param.SetValue(8.0);
    this->m_Param.EndCapture();
    this->m_Param.GetInfo().SetMax(20.0);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(0.5, viewer.GetPosition());
    EXPECT_TRUE(viewer.GetParamCaptureState().IsCaptured());
    EXPECT_EQ(nullptr, viewer.GetParam());
    EXPECT_EQ(nullptr, viewer.GetParamInfo());
}

TYPED_TEST(CParamViewerTest, TheMirrorFollowsTheParametersGestureNotTheViewersOwn)
{
    CParamViewer viewer(&this->m_Param);
    CEventLog events;
    events.Watch(viewer.GetParamCaptureState().GetBeginCaptureEvent(), "mirror begin");
    events.Watch(viewer.GetParamCaptureState().GetEndCaptureEvent(), "mirror end");
    // Watched to prove a negative: this label must not appear in the log when only the parameter
    // is captured.
    events.Watch(viewer.GetBeginCaptureEvent(), "own begin");

    this->m_Param.BeginCapture();
    EXPECT_TRUE(viewer.GetParamCaptureState().IsCaptured());
    EXPECT_FALSE(viewer.IsCaptured());
    this->m_Param.EndCapture();
    EXPECT_FALSE(viewer.GetParamCaptureState().IsCaptured());
    EXPECT_EQ((Events{"mirror begin", "mirror end"}), events.Take());
}

TYPED_TEST(CParamViewerTest, ConnectingAnotherParameterLeavesTheFirstCompletely)
{
    CParamViewer viewer(&this->m_Param);
    // Connecting the same parameter again must not leave a second listener behind.
    viewer.Connect(&this->m_Param);
    // At 0 the second parameter has the same position as the first, so a later move can come only
    // from a listener left behind.
    this->m_Second.SetValue(0.0);
    viewer.Connect(&this->m_Second);
    CEventLog events;
    this->Watch(events, viewer);

    this->m_Param.SetValue(5.0);
    this->m_Param.BeginCapture();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(viewer.GetParamCaptureState().IsCaptured());
    EXPECT_EQ(0.0, viewer.GetPosition());

    this->m_Second.SetValue(5.0);
    EXPECT_EQ((Events{"position"}), events.Take());
}

} // namespace
