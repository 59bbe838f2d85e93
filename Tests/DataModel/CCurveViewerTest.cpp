/*
 * Checks the viewers that turn a curve or surface into display positions between axis limits and
 * pass its events on. Connecting binds each axis configuration to the matching axis of the
 * source's information, after which a position is converted to an axis value, the function
 * evaluated, and the result scaled back over the output axis. The tests compare the exact order of
 * fired events, emptying the log with Take between steps, and check that a disconnected viewer
 * stays silent.
 */
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CSurfaceViewer.h"

#include "FunctionTestDoubles.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::Controls::CCurveViewer;
using Morvane::DataModel::Controls::CSurfaceViewer;
using Morvane::DataModel::Objects::CCaptureCurve;
using Morvane::DataModel::Objects::CCaptureSurface;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CEventLog;
using Morvane::Tests::CFunctionCommand;

namespace
{

// The default is set to the minimum, which keeps it inside the axis for each range used here.
CParamInfo Axis(double min, double max, const char* name = nullptr)
{
    return CParamInfo(Real, min, max, min, name, nullptr, nullptr);
}

// Records a viewer's events in the order they fire.
class CViewerEvents : public CEventLog
{
public:
    // The constructor is a template because curve and surface viewers share these event getters,
    // which is all it needs.
    template <class Viewer>
    explicit CViewerEvents(Viewer& viewer)
    {
        Watch(viewer.GetChangedEvent(), "changed");
        Watch(viewer.GetConfigChangedEvent(), "config");
        Watch(viewer.GetReverseChangedEvent(), "reverse");
        Watch(viewer.GetBeginCaptureEvent(), "begin");
        Watch(viewer.GetEndCaptureEvent(), "end");
    }
};

class CCurveViewerTest : public ::testing::Test
{
protected:
    CCurveViewerTest()
    {
        m_Curve.GetInfo().SetXInfo(Axis(0.0, 10.0, "x"));
        m_Curve.GetInfo().SetYInfo(Axis(0.0, 10.0, "y"));
    }

    // y = x / 2
    CCaptureCurve m_Curve{new FunctionTest::CLineFunction(0.5)};
    // Stands between the curve and the event log, so destruction runs log, viewer, curve and
    // nothing outlives what it is attached to.
    CCurveViewer m_Viewer;
    CViewerEvents m_Events{m_Viewer};
};

TEST_F(CCurveViewerTest, WithoutACurveItShowsNothing)
{
    EXPECT_EQ(0.0, m_Viewer.CurvePositionAt(0.5, false));
    EXPECT_FALSE(m_Viewer.IsCaptured());
    EXPECT_EQ(nullptr, m_Viewer.GetCurve());
}

TEST_F(CCurveViewerTest, ConnectingBindsTheAxesAndFiresChangedOnce)
{
    m_Viewer.Connect(&m_Curve);
    // Binding each axis recomputes it (config, changed); the connection adds one changed.
    EXPECT_EQ((std::vector<std::string>{"config", "changed", "config", "changed", "changed"}),
              m_Events.Take());
    EXPECT_EQ(&m_Curve.GetInfo().GetXInfo(), m_Viewer.GetXConfig().GetParamInfo());
    EXPECT_EQ(&m_Curve.GetInfo().GetYInfo(), m_Viewer.GetYConfig().GetParamInfo());
    // Position 0.5 is x = 5, the curve gives y = 2.5, and 2.5 of 10 is 0.25.
    EXPECT_DOUBLE_EQ(0.25, m_Viewer.CurvePositionAt(0.5, false));

    m_Curve.SetValue(FunctionTest::CLineFunction(1.0));
    EXPECT_EQ((std::vector<std::string>{"changed"}), m_Events.Take());
    // Now y = x, so x = 5 gives 5 of 10.
    EXPECT_DOUBLE_EQ(0.5, m_Viewer.CurvePositionAt(0.5, false));
}

TEST_F(CCurveViewerTest, DisconnectingFiresNothingAndKeepsTheDisplaySettings)
{
    m_Viewer.Connect(&m_Curve);
    m_Viewer.GetYConfigForEdit().SetReverse(true);
    m_Viewer.GetXConfigForEdit().SetZoom(2.0);
    m_Events.Take();

    m_Viewer.Disconnect();
    EXPECT_TRUE(m_Events.Take().empty());
    EXPECT_EQ(nullptr, m_Viewer.GetXConfig().GetParamInfo());
    EXPECT_TRUE(m_Viewer.GetYConfig().IsReverse());
    EXPECT_EQ(2.0, m_Viewer.GetXConfig().GetZoom());

    m_Curve.SetValue(FunctionTest::CLineFunction(2.0));
    m_Curve.BeginCapture();
    EXPECT_TRUE(m_Events.Take().empty());
}

TEST_F(CCurveViewerTest, RelaysOrientationAndConfigurationChanges)
{
    // Counted separately because CViewerEvents does not watch the zoom event.
    CFunctionCommand zoomed{nullptr};
    m_Viewer.GetZoomChangedEvent().Connect(&zoomed);

    // A new viewer is not vertical, so this sets the value it already has and nothing fires.
    m_Viewer.SetVertical(false);
    EXPECT_TRUE(m_Events.Take().empty());
    m_Viewer.SetVertical(true);
    EXPECT_TRUE(m_Viewer.IsVertical());
    EXPECT_EQ((std::vector<std::string>{"config", "changed"}), m_Events.Take());

    m_Viewer.GetYConfigForEdit().SetReverse(true);
    EXPECT_EQ((std::vector<std::string>{"reverse", "config", "changed"}), m_Events.Take());
    m_Viewer.GetXConfigForEdit().SetZoom(3.0);
    m_Viewer.GetYConfigForEdit().SetZoom(3.0);
    EXPECT_EQ(2, zoomed.GetRunCount());
    // The viewer belongs to the fixture and outlives this local command, so the command has to be
    // taken out before it goes.
    m_Viewer.GetZoomChangedEvent().DisconnectAll(&zoomed);
}

TEST_F(CCurveViewerTest, ClampingLimitsThePositionToTheAxis)
{
    m_Curve.SetValue(FunctionTest::CLineFunction(3.0));
    m_Viewer.Connect(&m_Curve);
    // x = 5 gives y = 15 on an axis that ends at 10: 1.5 unclamped, 1.0 clamped.
    EXPECT_DOUBLE_EQ(1.5, m_Viewer.CurvePositionAt(0.5, false));
    EXPECT_EQ(1.0, m_Viewer.CurvePositionAt(0.5, true));
}

TEST_F(CCurveViewerTest, RelaysTheCurvesGestures)
{
    m_Viewer.Connect(&m_Curve);
    m_Events.Take();
    m_Curve.BeginCapture();
    EXPECT_TRUE(m_Viewer.IsCaptured());
    m_Curve.EndCapture();
    EXPECT_FALSE(m_Viewer.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Events.Take());
}

TEST_F(CCurveViewerTest, UpdatingThePositionsCountsFollowsTheAxes)
{
    m_Curve.GetInfo().SetXInfo(CParamInfo(Integer, 0.0, 4.0, 0.0, nullptr, nullptr, nullptr));
    m_Viewer.Connect(&m_Curve);
    // The count of 2 does not fit the axis. The update replaces it with 5, one for each integer
    // from 0 to 4, while the real axis gets -1.
    m_Viewer.GetXConfigForEdit().SetPositionsCount(2);
    m_Viewer.UpdatePositionsCounts();
    EXPECT_EQ(5, m_Viewer.GetXConfig().GetPositionsCount());
    EXPECT_EQ(-1, m_Viewer.GetYConfig().GetPositionsCount());
}

TEST(CSurfaceViewerTest, ReadsTheSurfaceThroughItsThreeAxes)
{
    // z = 10 x + y
    CCaptureSurface surface(new FunctionTest::CPlaneFunction());
    surface.GetInfo().SetXInfo(Axis(0.0, 1.0));
    surface.GetInfo().SetYInfo(Axis(0.0, 10.0));
    surface.GetInfo().SetZInfo(Axis(0.0, 40.0));
    CSurfaceViewer viewer;
    CViewerEvents events(viewer);
    EXPECT_EQ(0.0, viewer.SurfacePositionAt(0.5, 0.5, false));
    EXPECT_FALSE(viewer.IsCaptured());

    viewer.Connect(&surface);
    // Only the axes' own recomputations: the connection fires nothing of its own.
    EXPECT_EQ((std::vector<std::string>{"config", "changed", "config", "changed", "config", "changed"}),
              events.Take());
    EXPECT_EQ(&surface.GetInfo().GetZInfo(), viewer.GetZConfig().GetParamInfo());
    // x = 1, y = 5: z = 15 of 40.
    EXPECT_DOUBLE_EQ(0.375, viewer.SurfacePositionAt(1.0, 0.5, false));

    // An equal function is assigned, and the viewer still reports a change.
    surface.SetValue(FunctionTest::CPlaneFunction());
    surface.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"changed", "begin"}), events.Take());

    // The surface is still captured here, yet the viewer reports no capture and fires no end event
    // once detached.
    viewer.Disconnect();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_TRUE(events.Take().empty());
    surface.EndCapture();
    EXPECT_TRUE(events.Take().empty());
}

} // namespace
