// The curve graph's graphic, drawn into a bitmap: where it samples the curve, what it strokes and
// fills, which pixels that inks, and where it is hit.

#include "Morvane/DataModel/GUIWidgets/CGUICurveViewer.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include "DataModel/FunctionTestDoubles.h"
#include "DataModel/GUIWidgets/RecordingDrawSurface.h"
#include "Support/BitmapPixels.h"
#include "Support/EventLog.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using FunctionTest::CRecordingFunction;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Counts a pixel with any coverage as inked, soft edges included, since a cleared bitmap is all
// zero.
bool Inked(const Graphics::IBitmap& bitmap, int x, int y)
{
    return PixelAt(bitmap, x, y) != 0;
}

// A curve over axes 0 to 1 on both sides (so positions are values), drawn by the graph widget into a
// 128 x 128 bitmap through a recording surface. The curve records where it is read.
class CurveGraphicsTest : public ::testing::Test
{
protected:
    CurveGraphicsTest()
    {
        m_Curve.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr));
        m_Curve.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "y", nullptr, nullptr));
        Graphics().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    // The counter is declared after the widget and so destroyed first; it has to leave the event
    // before that.
    ~CurveGraphicsTest() override { Graphics().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CCurveGraphics& Graphics() { return m_Widget.GetCurveGraphics(); }

    void Plot(std::function<double(double)> function)
    {
        // The function shares m_Arguments, so every read made through the curve lands in the
        // vector that the tests compare.
        m_Curve.SetValue(CRecordingFunction(std::move(function), m_Arguments));
        m_Widget.GetViewer().Connect(&m_Curve);
    }

    // Draws at the size; the clip, when given, limits the surface first.
    void Draw(const C2DSize& size, const C2DRectangle* clip = nullptr)
    {
        Graphics().SetSize(size);
        m_Target.Clear();
        // A new surface for each draw starts with an empty record. The last one is kept, so that
        // its shapes can be examined after Draw returns.
        m_Surface = std::make_unique<CRecordingDrawSurface>(m_Target);
        if (clip != nullptr)
        {
            Morvane::Graphics::ClipToRectangle(*m_Surface, *clip);
            // Drops whatever the clipping left in the path and in the record, so that the shapes
            // belong to the graphic alone.
            m_Surface->GetPath().Clear();
            m_Surface->m_Shapes.clear();
        }
        // Cleared as late as possible, so that only reads made by the drawing itself are counted.
        m_Arguments->clear();
        Graphics().Draw(*m_Surface);
        m_Surface->Flush();
    }

    // Needs a Draw first, as there is no surface before it, and the reference lasts only until the
    // next Draw replaces the surface.
    const std::vector<CDrawnShape>& Shapes() const { return m_Surface->m_Shapes; }

    CRecordingFunction::Arguments m_Arguments = std::make_shared<std::vector<double>>();
    CCaptureCurve m_Curve;
    CGUICurveViewer m_Widget;
    CRedrawCounter m_Redraws;
    Morvane::Graphics::CDIBBitmap m_Target{C2DSize(128, 128), Morvane::Graphics::k32Bits};
    // Draws into m_Target, so it is declared after it and destroyed before it.
    std::unique_ptr<CRecordingDrawSurface> m_Surface;
};

TEST_F(CurveGraphicsTest, AnEmptyOrUnconnectedGraphDrawsAndHitsNothing)
{
    Draw(C2DSize(100, 100));
    EXPECT_EQ(InkPixels(m_Target), 0) << "no curve yet";
    EXPECT_FALSE(Graphics().HitTest(C2DPoint(50, 50)));

    Plot([](double) { return 0.5; });
    // One missing dimension is enough: nothing is inked and the curve is not even read.
    for (const C2DSize& size : {C2DSize(0, 100), C2DSize(100, 0)})
    {
        Draw(size);
        EXPECT_EQ(InkPixels(m_Target), 0) << size.GetWidth() << " x " << size.GetHeight();
        EXPECT_TRUE(m_Arguments->empty());
    }
}

TEST_F(CurveGraphicsTest, SamplesTheXAxisByItsPositionsOrTheSampleRate)
{
    // Builds the expected arguments from pixel positions: each is divided by the axis length,
    // which is the width less one. A width of 100 gives 0/99, 1/99 and so on up to 99/99. The
    // vectors are compared exactly, so the same division has to be used here.
    const auto steps = [](int count, double step, double length)
    {
        std::vector<double> positions;
        double u = 0.0;
        for (int k = 0; k < count; ++k, u += step)
        {
            positions.push_back(u / length);
        }
        return positions;
    };
    const struct
    {
        const char* name;
        int width;
        int positions; // -1: continuous
        float sampleRate;
        std::vector<double> arguments;
        double lastU; // of the stroke's last point; -1: nothing stroked
    } cases[] = {
        {"one sample per pixel", 100, -1, 1.0F, steps(100, 1.0, 99.0), 99.0},
        {"no sample rate", 100, -1, 0.0F, {}, -1.0},
        // 50 samples 2 pixels apart end at 98; a last line reaches the end of the axis.
        {"half a sample per pixel", 100, -1, 0.5F,
         [&]
         {
             std::vector<double> positions = steps(50, 2.0, 99.0);
             positions.push_back(1.0);
             return positions;
         }(),
         99.0},
        {"five positions", 101, 5, 1.0F, {0.0, 0.25, 0.5, 0.75, 1.0}, 100.0},
        {"one position", 101, 1, 1.0F, {}, -1.0},
    };
    // With y = x the last sample is 1, which puts the end of each stroke on the top row.
    Plot([](double x) { return x; });
    for (const auto& c : cases)
    {
        m_Widget.GetViewer().GetXConfigForEdit().SetPositionsCount(c.positions);
        Graphics().SetSampleRate(c.sampleRate);
        Draw(C2DSize(c.width, 50));
        EXPECT_EQ(*m_Arguments, c.arguments) << c.name;
        // With no sample rate or a single position there is no line to draw, and the curve must
        // not be read either.
        if (c.lastU < 0.0)
        {
            EXPECT_TRUE(Shapes().empty()) << c.name;
            EXPECT_EQ(InkPixels(m_Target), 0) << c.name;
            continue;
        }
        ASSERT_EQ(Shapes().size(), 1U) << c.name;
        const CDrawnShape& stroke = Shapes().front();
        EXPECT_FALSE(stroke.filled);
        EXPECT_EQ(stroke.moves.size(), 1U) << c.name;
        // The first point is the move and each later one a line. At half a sample per pixel, 50
        // samples and the added end point make 51 reads and 50 lines.
        EXPECT_EQ(stroke.lines.size(), c.arguments.size() - 1) << c.name << ": a line to each later point";
        EXPECT_EQ(stroke.lines.back().GetX(), c.lastU) << c.name;
        // Heights count upward from the bottom row, so in an area 50 high the value 1 is at 49.
        EXPECT_DOUBLE_EQ(stroke.lines.back().GetY(), 49.0) << c.name << ": the value 1 on the top row";
    }
}

TEST_F(CurveGraphicsTest, APartialRedrawReadsTheStripAndOneStepOnEachSide)
{
    Plot([](double x) { return x; });
    // The strip covers pixels 40 to 49. The reads at 39 and 50 provide the points needed for the
    // line segments that enter and leave it, which would otherwise stop at its edges.
    const C2DRectangle strip(40, 0, 10, 50);
    Draw(C2DSize(100, 50), &strip);
    std::vector<double> expected;
    for (int u = 39; u <= 50; ++u)
    {
        expected.push_back(u / 99.0);
    }
    EXPECT_EQ(*m_Arguments, expected);
}

TEST_F(CurveGraphicsTest, NonFiniteValuesLeaveThroughTheEdgesOneHeightAway)
{
    // Positions 0, 0.5 and 1 read 0.5, +inf and NaN.
    Plot([](double x) { return x == 0.0 ? 0.5 : (x == 0.5 ? kInfinity : kNaN); });
    // Three positions over 101 pixels put the samples at 0, 50 and 100.
    m_Widget.GetViewer().GetXConfigForEdit().SetPositionsCount(3);
    Draw(C2DSize(101, 101));
    ASSERT_EQ(Shapes().size(), 1U);
    const std::vector<Core::C2DDoublePoint>& lines = Shapes().front().lines;
    // The stroke stays one unbroken path; a value that is not finite gets a substitute height
    // instead of a gap.
    ASSERT_EQ(lines.size(), 2U);
    // The area spans heights 0 to 100. Infinity is placed at 200 and NaN at -100, so the lines to
    // them leave through the top and the bottom edge.
    EXPECT_EQ(lines[0].GetY(), 200.0) << "one full height above the top";
    EXPECT_EQ(lines[1].GetY(), -100.0) << "one full height below the bottom";

    // Searches a few columns of one row, because the exact column where a steep line crosses it
    // depends on how the line is rasterised.
    const auto inkedBetween = [&](int y, int fromX, int toX)
    {
        for (int x = fromX; x <= toX; ++x)
        {
            if (Inked(m_Target, x, y))
            {
                return true;
            }
        }
        return false;
    };
    // From row 50 up through the top at x = 16.8, back down through it at 66.7 and out at the
    // bottom at 83.5.
    EXPECT_TRUE(Inked(m_Target, 0, 50));
    EXPECT_TRUE(inkedBetween(0, 14, 19));
    EXPECT_TRUE(inkedBetween(0, 64, 69));
    EXPECT_TRUE(inkedBetween(100, 81, 86));
    EXPECT_FALSE(inkedBetween(0, 25, 60)) << "the part above the top is not drawn";
}

TEST_F(CurveGraphicsTest, OrientationAndAntiAliasingDecideThePixels)
{
    // The diagonal tells the orientations apart: horizontally it rises from the bottom left,
    // vertically it falls from the top left, so each case has a corner that must stay blank.
    Plot([](double x) { return x; });
    const struct
    {
        const char* name;
        bool vertical;
        bool antiAlias;
        std::vector<C2DPoint> inked;
        C2DPoint blank;
    } cases[] = {
        {"horizontal: X to the right, values upward", false, false, {{1, 99}, {50, 50}, {99, 1}}, {1, 1}},
        {"vertical: X downward, values to the right", true, false, {{1, 1}, {50, 50}, {99, 99}}, {99, 1}},
        {"anti-aliased", false, true, {{50, 50}}, {1, 1}},
    };
    for (const auto& c : cases)
    {
        m_Widget.GetViewer().SetVertical(c.vertical);
        Graphics().SetAntiAlias(c.antiAlias);
        Draw(C2DSize(101, 101));
        for (const C2DPoint& point : c.inked)
        {
            EXPECT_TRUE(Inked(m_Target, point.GetX(), point.GetY()))
                << c.name << " at " << point.GetX() << ", " << point.GetY();
        }
        EXPECT_FALSE(Inked(m_Target, c.blank.GetX(), c.blank.GetY())) << c.name;
        // Counts the pixels that are neither empty nor fully opaque. A line drawn without
        // anti-aliasing must have none at all.
        int partial = 0;
        for (int y = 0; y < 101; ++y)
        {
            for (int x = 0; x < 101; ++x)
            {
                const std::uint32_t alpha = PixelAt(m_Target, x, y) >> 24;
                partial += alpha != 0 && alpha != 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(partial > 0, c.antiAlias) << c.name << ": only an anti-aliased line has soft edges";
        EXPECT_EQ(Shapes().front().antialias, c.antiAlias ? 6 : 1) << c.name;
    }
}

TEST_F(CurveGraphicsTest, BarsRiseFromTheBaseAndTheFilledAreaLiesBetweenCurveAndBase)
{
    // y = x at five positions over a base at 0, the bottom row.
    Plot([](double x) { return x; });
    // The samples lie at pixels 0, 25, 50, 75 and 100, with heights equal to their pixel. The
    // first has height 0 and gets no bar, which leaves four.
    m_Widget.GetViewer().GetXConfigForEdit().SetPositionsCount(5);
    Graphics().SetGraphStyle(CCurveGraphics::kBarGraph);
    Draw(C2DSize(101, 101));
    ASSERT_EQ(Shapes().size(), 4U) << "no bar for the sample on the base";
    for (std::size_t i = 0; i < 4; ++i)
    {
        const CDrawnShape& bar = Shapes()[i];
        // Each bar is a stroke of its own, from the base straight up to its sample: for i = 0 from
        // (25, 0) to (25, 25), which ends on bitmap row 100 - 25 = 75.
        const double u = 25.0 * (i + 1);
        EXPECT_FALSE(bar.filled);
        ASSERT_EQ(bar.moves.size(), 1U);
        ASSERT_EQ(bar.lines.size(), 1U);
        EXPECT_EQ(bar.moves[0].GetX(), u);
        EXPECT_EQ(bar.moves[0].GetY(), 0.0);
        EXPECT_EQ(bar.lines[0].GetX(), u);
        EXPECT_EQ(bar.lines[0].GetY(), u);
    }
    EXPECT_TRUE(Inked(m_Target, 25, 90));
    EXPECT_FALSE(Inked(m_Target, 25, 60)) << "the bar ends at its sample, row 75";
    EXPECT_FALSE(Inked(m_Target, 0, 95));
    EXPECT_FALSE(Inked(m_Target, 12, 95)) << "bars only at the samples";

    Graphics().SetGraphStyle(CCurveGraphics::kFilled);
    Draw(C2DSize(101, 101));
    // The filled style makes one closed shape out of curve and base, with no separate stroke along
    // the curve.
    ASSERT_EQ(Shapes().size(), 1U);
    EXPECT_TRUE(Shapes()[0].filled) << "filled, not stroked";
    EXPECT_TRUE(Shapes()[0].closed);
    EXPECT_TRUE(Inked(m_Target, 75, 90)) << "under the curve";
    // This point lies between two samples and was blank with bars. Its height is 5, under the
    // curve's 12, so the fill covers it.
    EXPECT_TRUE(Inked(m_Target, 12, 95));
    EXPECT_FALSE(Inked(m_Target, 25, 50)) << "above the curve";
}

TEST_F(CurveGraphicsTest, HitsNearTheCurveOrBetweenItAndTheBase)
{
    Plot([](double) { return 0.5; });
    // Hit testing works from the size and the curve alone; nothing has been drawn here.
    Graphics().SetSize(C2DSize(101, 101));
    // Around the curve the hit zone is rows 48 to 51, two above it and one below. The bar and
    // filled styles have no such margin above: row 49 misses and row 50 hits, and from there the
    // zone reaches down towards the base.
    const struct
    {
        int style;
        int row;
        bool hit;
    } cases[] = {
        // The curve lies on row 50.
        {CCurveGraphics::kCurve, 47, false},
        {CCurveGraphics::kCurve, 48, true},
        {CCurveGraphics::kCurve, 51, true},
        {CCurveGraphics::kCurve, 52, false},
        // The base lies on row 100.
        {CCurveGraphics::kBarGraph, 49, false},
        {CCurveGraphics::kBarGraph, 50, true},
        {CCurveGraphics::kBarGraph, 99, true},
        {CCurveGraphics::kFilled, 49, false},
        {CCurveGraphics::kFilled, 75, true},
    };
    for (const auto& c : cases)
    {
        Graphics().SetGraphStyle(c.style);
        EXPECT_EQ(Graphics().HitTest(C2DPoint(30, c.row)), c.hit) << "style " << c.style << " row " << c.row;
    }

    // A graph one pixel wide has no X scale to map a point through.
    Graphics().SetGraphStyle(CCurveGraphics::kCurve);
    // The length is the width less one, here 0, so there is nothing to divide a pixel position by.
    Graphics().SetSize(C2DSize(1, 101));
    EXPECT_FALSE(Graphics().HitTest(C2DPoint(0, 50)));
}

TEST_F(CurveGraphicsTest, ExtraPixelsFollowTheZoomAndTheSize)
{
    CEventLog events;
    // Each Take must find exactly one event, so the size and either zoom have to announce the
    // change once and no more.
    events.Watch(Graphics().GetExtraPixelsChangedEvent(), "extra pixels");
    Graphics().SetSize(C2DSize(200, 100));
    EXPECT_EQ(events.Take(), std::vector<std::string>{"extra pixels"});
    m_Widget.GetViewer().GetXConfigForEdit().SetZoom(2.0);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"extra pixels"});
    m_Widget.GetViewer().GetYConfigForEdit().SetZoom(3.0);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"extra pixels"});
    // The extra is the size times the zoom less one: 200 x (2 - 1) = 200 across and 100 x (3 - 1)
    // = 200 upward.
    EXPECT_EQ(Graphics().GetXExtraPixels(), 200.0);
    EXPECT_EQ(Graphics().GetYExtraPixels(), 200.0);
}

TEST_F(CurveGraphicsTest, EverySetterRedrawsTheWholeAreaOnlyOnAChange)
{
    Graphics().SetSize(C2DSize(30, 20));
    // Every value here has to differ from the graphic's initial one, or the first call would
    // change nothing and the count would stay at 0.
    const std::function<void()> setters[] = {
        [&] {
            Graphics().SetColor({10, 20, 30});
        },
        [&] { Graphics().SetPenStyle(2); },
        [&] { Graphics().SetGraphStyle(CCurveGraphics::kFilled); },
        [&] { Graphics().SetSampleRate(0.5F); },
        [&] { Graphics().SetAntiAlias(true); },
        [&] { Graphics().SetAntiAliasMode(DataModel::GUIWidgets::kAntiAliasFast); },
        [&] { Graphics().SetLineWidth(3.0); },
    };
    for (std::size_t i = 0; i < std::size(setters); ++i)
    {
        // Restarting the count keeps the redraws of the size change and of earlier setters out of
        // this one's result. The first call must redraw and the second, with the same value, must
        // not.
        m_Redraws.m_Count = 0;
        setters[i]();
        setters[i]();
        EXPECT_EQ(m_Redraws.m_Count, 1) << "setter " << i;
    }
    // A change of the curve reaches the graphic through the viewer.
    m_Redraws.m_Count = 0;
    // Only some redraw is asked for, not a fixed number, since setting the curve and connecting it
    // may each cause one.
    Plot([](double x) { return x; });
    EXPECT_GT(m_Redraws.m_Count, 0);
}

} // namespace
} // namespace Morvane::Tests
