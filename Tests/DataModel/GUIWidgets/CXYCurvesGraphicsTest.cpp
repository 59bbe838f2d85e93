// The XY curves graph's graphic, drawn into a bitmap: where it reads its two curves, what it strokes
// and fills, and which pixels that inks.

#include "Morvane/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include "Morvane/DataModel/CCaptureCurve.h"

#include "DataModel/FunctionTestDoubles.h"
#include "DataModel/GUIWidgets/RecordingDrawSurface.h"
#include "Support/BitmapPixels.h"
#include "Support/EventLog.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using FunctionTest::CRecordingFunction;

// Two curves over axes 0 to 1 (so positions are values), each recording where it is read, plotted
// into a 128 x 128 bitmap through a recording surface.
class XYCurvesGraphicsTest : public ::testing::Test
{
protected:
    XYCurvesGraphicsTest()
    {
        for (CCaptureCurve* curve : {&m_XCurve, &m_YCurve})
        {
            curve->GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "t", nullptr, nullptr));
            curve->GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "v", nullptr, nullptr));
        }
        Graphics().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    ~XYCurvesGraphicsTest() override { Graphics().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CXYCurvesGraphics& Graphics() { return m_Widget.GetXYGraphics(); }

    void Plot(std::function<double(double)> x, std::function<double(double)> y)
    {
        m_XCurve.SetValue(CRecordingFunction(std::move(x), m_XArguments));
        m_YCurve.SetValue(CRecordingFunction(std::move(y), m_YArguments));
        m_Widget.GetXViewer().Connect(&m_XCurve);
        m_Widget.GetYViewer().Connect(&m_YCurve);
    }

    void Draw(const C2DSize& size)
    {
        Graphics().SetSize(size);
        m_Target.Clear();
        m_Surface = std::make_unique<CRecordingDrawSurface>(m_Target);
        m_XArguments->clear();
        m_YArguments->clear();
        Graphics().Draw(*m_Surface);
        m_Surface->Flush();
    }

    const std::vector<CDrawnShape>& Shapes() const { return m_Surface->m_Shapes; }

    CRecordingFunction::Arguments m_XArguments = std::make_shared<std::vector<double>>();
    CRecordingFunction::Arguments m_YArguments = std::make_shared<std::vector<double>>();
    CCaptureCurve m_XCurve;
    CCaptureCurve m_YCurve;
    CXYCurvesViewer m_Widget;
    CRedrawCounter m_Redraws;
    Morvane::Graphics::CDIBBitmap m_Target{C2DSize(128, 128), Morvane::Graphics::k32Bits};
    std::unique_ptr<CRecordingDrawSurface> m_Surface;
};

TEST_F(XYCurvesGraphicsTest, FewerThanTwoPointsOrAMissingCurveDrawNothing)
{
    Plot([](double t) { return t; }, [](double t) { return t; });
    for (int count : {1, 0})
    {
        Graphics().SetPointsCount(count);
        Draw(C2DSize(101, 101));
        EXPECT_TRUE(Shapes().empty()) << count;
        EXPECT_TRUE(m_XArguments->empty()) << count;
    }
    Graphics().SetPointsCount(2);
    m_Widget.GetYViewer().Disconnect();
    Draw(C2DSize(101, 101));
    EXPECT_TRUE(Shapes().empty());
    EXPECT_TRUE(m_XArguments->empty()) << "no curve is read while the other one is missing";
}

TEST_F(XYCurvesGraphicsTest, TwoPointsAreTheEndsOfTheParameter)
{
    // x = t and y = 1 - t: from the top-left corner at t = 0 to the bottom-right one at t = 1.
    Plot([](double t) { return t; }, [](double t) { return 1.0 - t; });
    Graphics().SetPointsCount(2);
    Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    Draw(C2DSize(101, 101));
    EXPECT_EQ(*m_XArguments, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(*m_YArguments, (std::vector<double>{0.0, 1.0}));
    ASSERT_EQ(Shapes().size(), 1U) << "one segment";
    EXPECT_FALSE(Shapes()[0].filled);
    EXPECT_EQ(Shapes()[0].moves.at(0).GetX(), 0.0);
    EXPECT_EQ(Shapes()[0].moves.at(0).GetY(), 0.0);
    EXPECT_EQ(Shapes()[0].lines.at(0).GetX(), 100.0);
    EXPECT_EQ(Shapes()[0].lines.at(0).GetY(), 100.0);

    Graphics().SetGraphStyle(CXYCurvesGraphics::kDots);
    Draw(C2DSize(101, 101));
    ASSERT_EQ(Shapes().size(), 1U) << "one path of dots";
    EXPECT_TRUE(Shapes()[0].filled);
    EXPECT_EQ(Shapes()[0].rectangles.size(), 2U);
}

TEST_F(XYCurvesGraphicsTest, EachSegmentIsAStrokeOfItsOwnAlongTheRowOfTheValue)
{
    Plot([](double t) { return t; }, [](double) { return 0.5; });
    Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    Draw(C2DSize(101, 101));
    EXPECT_EQ(Shapes().size(), std::size_t(CXYCurvesGraphics::kDefaultPointsCount - 1));
    for (const CDrawnShape& segment : Shapes())
    {
        ASSERT_EQ(segment.lines.size(), 1U);
        EXPECT_EQ(segment.moves.at(0).GetY(), 50.0);
        EXPECT_EQ(segment.lines.at(0).GetY(), 50.0);
    }
    EXPECT_EQ(Shapes().back().lines.at(0).GetX(), 100.0f) << "t reaches 1";

    // Without a half-pixel offset the line runs along the edge between rows 49 and 50: anti-aliased,
    // it covers both alike.
    Graphics().SetAntiAlias(true);
    Draw(C2DSize(101, 101));
    for (int x = 1; x < 100; ++x)
    {
        EXPECT_GT(PixelAt(m_Target, x, 49), 0U) << x;
        EXPECT_EQ(PixelAt(m_Target, x, 49), PixelAt(m_Target, x, 50)) << x;
        EXPECT_EQ(PixelAt(m_Target, x, 48), 0U) << x;
        EXPECT_EQ(PixelAt(m_Target, x, 51), 0U) << x;
    }
}

TEST_F(XYCurvesGraphicsTest, DotsAreSquaresOfTheLineWidthCentredOnThePoints)
{
    Plot([](double t) { return t; }, [](double t) { return t; });
    Graphics().SetPointsCount(3);
    Graphics().SetLineWidth(3.0);
    Draw(C2DSize(101, 101));
    ASSERT_EQ(Shapes().size(), 1U);
    const Core::C2DDoubleRectangle& middle = Shapes()[0].rectangles.at(1);
    EXPECT_EQ(middle.GetX(), 48.5);
    EXPECT_EQ(middle.GetY(), 48.5);
    EXPECT_EQ(middle.GetWidth(), 3.0);
    // The middle dot at (50, 50) inks a 3 x 3 block.
    int inked = 0;
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 40; y <= 60; ++y)
    {
        for (int x = 40; x <= 60; ++x)
        {
            if (PixelAt(m_Target, x, y) != 0)
            {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_EQ(inked, 9);
    EXPECT_EQ(right - left, 2);
    EXPECT_EQ(bottom - top, 2);
    EXPECT_NEAR((left + right) / 2.0, 50.0, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, 50.0, 1.0);
}

TEST_F(XYCurvesGraphicsTest, ExtraPixelsFollowTheZoomOfEachCurvesValueAxis)
{
    CEventLog events;
    events.Watch(Graphics().GetExtraPixelsChangedEvent(), "extra pixels");
    Graphics().SetSize(C2DSize(300, 100));
    m_Widget.GetXViewer().GetYConfigForEdit().SetZoom(2.0);
    m_Widget.GetYViewer().GetYConfigForEdit().SetZoom(3.0);
    m_Widget.GetXViewer().GetXConfigForEdit().SetZoom(4.0);
    EXPECT_EQ(events.Take(),
              (std::vector<std::string>{"extra pixels", "extra pixels", "extra pixels", "extra pixels"}));
    EXPECT_EQ(Graphics().GetXExtraPixels(), 300.0) << "the X curve's value axis, not its t axis";
    EXPECT_EQ(Graphics().GetYExtraPixels(), 200.0);
}

// The look's setters are the curve graph's, tested there.
TEST_F(XYCurvesGraphicsTest, StyleAndCountRedrawOnlyOnAChangeAndSoDoTheCurves)
{
    Graphics().SetSize(C2DSize(30, 20));
    Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    Graphics().SetPointsCount(16);
    Graphics().SetPointsCount(16);
    EXPECT_EQ(m_Redraws.m_Count, 2);
    m_Redraws.m_Count = 0;
    Plot([](double t) { return t; }, [](double t) { return t; });
    EXPECT_GT(m_Redraws.m_Count, 0) << "a change of either curve redraws";
}

} // namespace
} // namespace Morvane::Tests
