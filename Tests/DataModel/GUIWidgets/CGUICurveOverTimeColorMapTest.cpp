// The curve-over-time colour map: the history its ticks write, read back from the drawer's bitmap, and
// the picture it draws from it, read back from an image surface. The clock is the test's and the
// ticks are run by hand.

#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/PNGFile.h"

#include "DataModel/FunctionTestDoubles.h"
#include "Support/BitmapPixels.h"
#include "Support/CTestClock.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RedrawCounter.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using FunctionTest::CRecordingFunction;

// Opaque greys of the black-to-white gradient: value v gives trunc(255 x v).
constexpr std::uint32_t Grey(std::uint32_t level)
{
    return 0xFF000000U | level << 16 | level << 8 | level;
}
constexpr std::uint32_t kQuarter = Grey(63);        // 0.25
constexpr std::uint32_t kHalf = Grey(127);          // 0.5
constexpr std::uint32_t kThreeQuarters = Grey(191); // 0.75

std::uint32_t Level(std::uint32_t pixel)
{
    return pixel >> 16 & 0xFF;
}

// A map of a curve over axes 0 to 1 (so that positions are values), 10 x 4 pixels at one cell per
// pixel unless a test says otherwise, over the default 5 s: each of the 10 lines stands for 500 ms.
// The curve is a constant the test sets, or a function of its own.
class CurveOverTimeColorMapTest : public ::testing::Test
{
protected:
    CurveOverTimeColorMapTest()
    {
        m_Curve.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr));
        m_Curve.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "y", nullptr, nullptr));
        m_Curve.SetValue(CRecordingFunction([this](double x) { return m_Function ? m_Function(x) : m_Level; },
                                            m_Arguments));
        m_Map.GetViewer().Connect(&m_Curve);
        Drawer().GetRedrawRequestEvent().Connect(&m_Redraws);
        Drawer().SetSize(C2DSize(10, 4));
    }
    ~CurveOverTimeColorMapTest() override { Drawer().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CGUICurveOverTimeColorMapDrawer& Drawer() { return m_Map.GetDrawer(); }

    // Advances the clock, then runs the map's tick.
    void Tick(int milliseconds)
    {
        m_Clock.Advance(milliseconds);
        m_Timers.TickAll();
    }

    // Sizes the history without writing a line: a new bitmap starts an empty history at this time.
    void Start() { Tick(0); }

    std::uint32_t History(int x, int y) const { return PixelAt(m_Map.GetDrawer().GetHistoryBitmap(), x, y); }

    // Every pixel of one column (horizontal) of the grid.
    std::vector<std::uint32_t> Column(int x) const
    {
        std::vector<std::uint32_t> column;
        for (int y = 0; y < m_Map.GetDrawer().GetGridSize().GetHeight(); ++y)
        {
            column.push_back(History(x, y));
        }
        return column;
    }

    std::vector<std::uint32_t> Snapshot() const
    {
        std::vector<std::uint32_t> pixels;
        const C2DSize size = m_Map.GetDrawer().GetHistoryBitmap().GetSize();
        for (int y = 0; y < size.GetHeight(); ++y)
        {
            for (int x = 0; x < size.GetWidth(); ++x)
            {
                pixels.push_back(History(x, y));
            }
        }
        return pixels;
    }

    void Draw()
    {
        m_Target.Clear();
        std::unique_ptr<Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
        surface->GetSettings().SetAntialias(Graphics::kAntialiasNone);
        Drawer().Draw(*surface);
        surface->Flush();
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    CTestClock m_Clock;
    CManualTimerProvider m_Timers;
    double m_Level = 0.0;
    std::function<double(double)> m_Function;
    CRecordingFunction::Arguments m_Arguments = std::make_shared<std::vector<double>>();
    CCaptureCurve m_Curve;
    CGUICurveOverTimeColorMap m_Map{&m_Timers};
    CRedrawCounter m_Redraws;
    Graphics::CDIBBitmap m_Target{C2DSize(160, 64), Graphics::k32Bits};
};

TEST_F(CurveOverTimeColorMapTest, ALineSamplesTheWholeCurveFromItsStartAtTheBottom)
{
    Drawer().SetSize(C2DSize(10, 100));
    m_Function = [](double x) { return 0.25 + 0.5 * x; };
    Start();
    m_Arguments->clear();
    Tick(500);

    ASSERT_EQ(m_Arguments->size(), 100U);
    std::vector<double> expected;
    double x = 0.0;
    for (int i = 0; i < 100; ++i, x += 1.0 / 99)
    {
        expected.push_back(x);
    }
    EXPECT_EQ(*m_Arguments, expected) << "x = 0, 1/99, ... as a running sum";
    EXPECT_EQ(m_Arguments->front(), 0.0);
    EXPECT_NEAR(m_Arguments->back(), 1.0, 1e-12);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    EXPECT_EQ(History(1, 99), kQuarter) << "the curve's start on the bottom row";
    EXPECT_EQ(History(1, 0), kThreeQuarters) << "its end on the top row";

    // Vertical: a row per line, the curve's start in the left column.
    Drawer().SetOrientation(1);
    Drawer().SetSize(C2DSize(100, 10));
    Start();
    Tick(500);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    EXPECT_EQ(History(0, 1), kQuarter);
    EXPECT_EQ(History(99, 1), kThreeQuarters);
    EXPECT_EQ(InkPixels(Drawer().GetHistoryBitmap()), 100);
}

TEST_F(CurveOverTimeColorMapTest, TicksWriteTheDueLinesAndInterpolateTheSkippedOnes)
{
    Start();
    EXPECT_EQ(Drawer().GetWritePosition(), 0) << "the first tick starts the ring at line 0";
    EXPECT_EQ(InkPixels(Drawer().GetHistoryBitmap()), 0) << "with no line due";
    m_Level = 0.25;
    Tick(500);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    EXPECT_EQ(Column(1), std::vector<std::uint32_t>(4, kQuarter));
    EXPECT_EQ(InkPixels(Drawer().GetHistoryBitmap()), 4) << "one line due: only the new line";

    m_Level = 0.75;
    Tick(1000);
    EXPECT_EQ(Drawer().GetWritePosition(), 3);
    EXPECT_EQ(Column(3), std::vector<std::uint32_t>(4, kThreeQuarters));
    EXPECT_EQ(Column(2), std::vector<std::uint32_t>(4, kHalf))
        << "the average of the previous and current samples";

    // Curve changes alone never touch the history.
    const int redraws = m_Redraws.m_Count;
    m_Level = 0.0;
    m_Curve.SetValue(CRecordingFunction([](double) { return 1.0; }, m_Arguments));
    EXPECT_EQ(m_Redraws.m_Count, redraws);
    EXPECT_EQ(Column(3), std::vector<std::uint32_t>(4, kThreeQuarters));

    // Half a line rounds to one; less than half a line to none.
    Tick(200);
    EXPECT_EQ(Drawer().GetWritePosition(), 3);
    Tick(100);
    EXPECT_EQ(Drawer().GetWritePosition(), 4);
    EXPECT_EQ(m_Redraws.m_Count, redraws + 2) << "every running tick asks for a redraw";
}

TEST_F(CurveOverTimeColorMapTest, APauseFreezesThePictureAndAResumeStartsAfresh)
{
    Start();
    m_Level = 0.25;
    Tick(500);
    Tick(500);
    const std::vector<std::uint32_t> picture = Snapshot();
    const int redraws = m_Redraws.m_Count;

    Drawer().SetPaused(true);
    EXPECT_TRUE(Drawer().IsPaused());
    m_Level = 0.75;
    Tick(60000);
    EXPECT_EQ(Snapshot(), picture);
    EXPECT_EQ(Drawer().GetWritePosition(), 2);
    EXPECT_EQ(m_Redraws.m_Count, redraws) << "a paused tick does nothing";
    Drawer().SetPaused(true);
    EXPECT_EQ(Snapshot(), picture);

    Drawer().SetPaused(false);
    EXPECT_FALSE(Drawer().IsPaused());
    EXPECT_EQ(InkPixels(Drawer().GetHistoryBitmap()), 0);
    EXPECT_EQ(Drawer().GetWritePosition(), -1);
    Tick(500);
    EXPECT_EQ(InkPixels(Drawer().GetHistoryBitmap()), 4) << "one line, no smear over the pause";
    EXPECT_EQ(Column(1), std::vector<std::uint32_t>(4, kThreeQuarters));
}

TEST_F(CurveOverTimeColorMapTest, OrientationAndDurationChangesResetTheHistory)
{
    const struct
    {
        const char* name;
        std::function<void(CGUICurveOverTimeColorMapDrawer&)> change;
        bool resets;
    } cases[] = {
        {"the same orientation", [](auto& drawer) { drawer.SetOrientation(0); }, false},
        {"the same duration", [](auto& drawer) { drawer.SetDuration(5000); }, false},
        {"vertical", [](auto& drawer) { drawer.SetOrientation(1); }, true},
        {"another duration", [](auto& drawer) { drawer.SetDuration(3000); }, true},
    };
    m_Level = 0.5;
    for (const auto& each : cases)
    {
        CGUICurveOverTimeColorMap map(&m_Timers);
        map.GetViewer().Connect(&m_Curve);
        CRedrawCounter redraws;
        map.GetDrawer().GetRedrawRequestEvent().Connect(&redraws);
        map.GetDrawer().SetSize(C2DSize(10, 4));
        map.GetDrawer().Tick();
        m_Clock.Advance(500);
        map.GetDrawer().Tick();
        ASSERT_EQ(map.GetDrawer().GetWritePosition(), 1) << each.name;
        const int before = redraws.m_Count;

        each.change(map.GetDrawer());
        EXPECT_EQ(map.GetDrawer().GetWritePosition(), each.resets ? -1 : 1) << each.name;
        EXPECT_EQ(InkPixels(map.GetDrawer().GetHistoryBitmap()), each.resets ? 0 : 4) << each.name;
        EXPECT_EQ(redraws.m_Count, before + (each.resets ? 1 : 0)) << each.name;
        map.GetDrawer().GetRedrawRequestEvent().DisconnectAll(&redraws);
    }
}

TEST_F(CurveOverTimeColorMapTest, AWholeRingOrMoreDueWritesEveryLineOnce)
{
    Start();
    m_Level = 0.0;
    Tick(500);
    ASSERT_EQ(Drawer().GetWritePosition(), 1);

    // Exactly ten lines: the newest lands where the previous one was.
    m_Level = 0.5;
    Tick(5000);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    EXPECT_EQ(Column(1), std::vector<std::uint32_t>(4, kHalf)) << "the current samples";
    // Line 1 + k holds the k-th of the ten lines: 0.5 x k / 10, that is 12.75 k levels.
    for (int k = 1; k <= 9; ++k)
    {
        EXPECT_EQ(Level(History((1 + k) % 10, 2)), static_cast<std::uint32_t>(12.75 * k)) << k;
    }

    // An hour's stall: 7200 lines, of which the last nine skipped ones are close to the current.
    m_Level = 0.0;
    Tick(3600 * 1000);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    EXPECT_EQ(Column(1), std::vector<std::uint32_t>(4, Grey(0)));
    for (int x = 0; x < 10; ++x)
    {
        EXPECT_LE(Level(History(x, 0)), 1U) << x;
    }
    // The consumed time kept pace: the next line is due 500 ms later.
    Tick(300);
    EXPECT_EQ(Drawer().GetWritePosition(), 2);
    Tick(200);
    EXPECT_EQ(Drawer().GetWritePosition(), 2);
}

TEST_F(CurveOverTimeColorMapTest, AResizeKeepsThePictureScaledAndTheSamples)
{
    Start();
    m_Level = 0.75;
    for (int line = 0; line < 3; ++line)
    {
        Tick(500);
    }
    ASSERT_EQ(Drawer().GetWritePosition(), 3);

    // Twice as wide: lines 1 to 3 become columns 2 to 7, smoothed at their ends.
    Drawer().SetSize(C2DSize(20, 4));
    Start();
    EXPECT_EQ(Drawer().GetGridSize(), C2DSize(20, 4));
    EXPECT_EQ(Drawer().GetWritePosition(), 6);
    EXPECT_EQ(History(4, 1), kThreeQuarters);
    EXPECT_EQ(History(5, 2), kThreeQuarters);
    EXPECT_EQ(History(12, 1), 0U);

    // 15 lines: 15 x 6 / 20 = 4.5, in integers 4.
    Drawer().SetSize(C2DSize(15, 4));
    Start();
    EXPECT_EQ(Drawer().GetWritePosition(), 4);
}

TEST_F(CurveOverTimeColorMapTest, AResizeToMoreLinesWaitsForTheTimeAlreadyShown)
{
    // Two lines of 2.5 s: a line is due after 1.25 s and stands for 2.5 s, ahead of the clock.
    Drawer().SetSize(C2DSize(2, 4));
    Start();
    m_Level = 0.5;
    Tick(1250);
    ASSERT_EQ(Drawer().GetWritePosition(), 1);

    // 100 lines of 50 ms: the clock is 24 lines behind what the history shows.
    Drawer().SetSize(C2DSize(100, 4));
    Start();
    ASSERT_EQ(Drawer().GetWritePosition(), 50);
    const std::vector<std::uint32_t> picture = Snapshot();
    Tick(1000);
    EXPECT_EQ(Drawer().GetWritePosition(), 50);
    EXPECT_EQ(Snapshot(), picture) << "nothing written backwards";
    Tick(300);
    EXPECT_EQ(Drawer().GetWritePosition(), 51) << "the clock caught up, and one line later";
}

TEST_F(CurveOverTimeColorMapTest, AResizeOfTheCurveAxisResamplesTheCurrentSamples)
{
    Start();
    m_Function = [](double x) { return 0.75 * x; };
    Tick(500);
    ASSERT_EQ(Drawer().GetWritePosition(), 1);

    // From 4 cells to 8: the current samples 0, 0.25, 0.5, 0.75 become 0, 0.125, ..., 0.75, 0.75, and
    // the next skipped line lies half-way from them to the new samples (0).
    Drawer().SetSize(C2DSize(10, 8));
    Start();
    EXPECT_EQ(Drawer().GetWritePosition(), 1);
    m_Function = nullptr;
    m_Level = 0.0;
    Tick(1000);
    ASSERT_EQ(Drawer().GetWritePosition(), 3);
    const std::uint32_t skipped[] = {0, 15, 31, 47, 63, 79, 95, 95};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(Level(History(2, 7 - i)), skipped[i]) << "cell " << i;
    }
    EXPECT_EQ(Column(3), std::vector<std::uint32_t>(8, Grey(0)));
}

TEST_F(CurveOverTimeColorMapTest, ADiscreteCurveAxisHasOneCellPerVisiblePosition)
{
    const struct
    {
        const char* name;
        bool vertical;
        double zoom;
        C2DSize size;
        C2DSize grid;
        C2DSize bitmap;
    } cases[] = {
        {"taller than the positions", false, 1.0, {10, 50}, {10, 5}, {10, 5}},
        {"lower than the positions", false, 1.0, {10, 3}, {10, 5}, {10, 5}},
        {"vertical", true, 1.0, {30, 12}, {5, 12}, {5, 12}},
        // Zoom 2 shows 0.5 x 4 + 1 = 3 of the 5 positions.
        {"zoomed", false, 2.0, {10, 50}, {10, 3}, {10, 5}},
    };
    for (const auto& each : cases)
    {
        CGUICurveOverTimeColorMap map(&m_Timers);
        map.GetViewer().Connect(&m_Curve);
        map.GetViewer().GetXConfigForEdit().SetPositionsCount(5);
        map.GetViewer().GetXConfigForEdit().SetZoom(each.zoom);
        map.GetDrawer().SetOrientation(each.vertical ? 1 : 0);
        map.GetDrawer().SetSize(each.size);
        map.GetDrawer().Tick();
        EXPECT_EQ(map.GetDrawer().GetGridSize(), each.grid) << each.name;
        EXPECT_EQ(map.GetDrawer().GetHistoryBitmap().GetSize(), each.bitmap) << each.name;
    }
}

TEST_F(CurveOverTimeColorMapTest, AZoomedCurveAxisKeepsItsEdgesInTheirColour)
{
    // 3 of 5 positions visible: the bitmap's two rows below the grid are never part of the picture.
    m_Map.GetViewer().GetXConfigForEdit().SetPositionsCount(5);
    m_Map.GetViewer().GetXConfigForEdit().SetZoom(2.0);
    Drawer().SetSize(C2DSize(10, 30));
    Start();
    m_Level = 0.5;
    Tick(5000);
    Tick(5000);
    Draw();
    EXPECT_EQ(At(5, 0), kHalf);
    EXPECT_EQ(At(5, 29), kHalf) << "not smoothed into the rows below the grid";
}

TEST_F(CurveOverTimeColorMapTest, NothingIsDrawnWithoutALine)
{
    const struct
    {
        const char* name;
        C2DSize size;
        int duration;
        int ticks;
        int positions = -1;
    } cases[] = {
        {"before the first line", {10, 4}, 5000, 0},
        {"a grid one cell wide", {1, 4}, 5000, 5},
        {"a grid one cell high", {10, 1}, 5000, 5},
        {"no duration", {10, 4}, 0, 5},
        {"more positions than a bitmap can hold", {10, 4}, 5000, 5, 100000},
    };
    m_Level = 0.5;
    for (const auto& each : cases)
    {
        CGUICurveOverTimeColorMap map(&m_Timers);
        map.GetViewer().Connect(&m_Curve);
        map.GetViewer().GetXConfigForEdit().SetPositionsCount(each.positions);
        map.GetDrawer().SetDuration(each.duration);
        map.GetDrawer().SetSize(each.size);
        map.GetDrawer().Tick();
        for (int tick = 0; tick < each.ticks; ++tick)
        {
            m_Clock.Advance(500);
            map.GetDrawer().Tick();
        }
        m_Target.Clear();
        std::unique_ptr<Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
        map.GetDrawer().Draw(*surface);
        surface->Flush();
        EXPECT_EQ(InkPixels(m_Target), 0) << each.name;
    }
}

// The ring holds old lines (0.25) everywhere but its newest five: the first of them old too, the
// last four new (0.75). The five newest are drawn in a band at the right (bottom) edge as wide as
// their share of the grid, the rest before it.
TEST_F(CurveOverTimeColorMapTest, TheNewestLinesAreDrawnAtTheRightOrBottomEdge)
{
    const struct
    {
        const char* name;
        bool vertical;
        float sampleRate;
        C2DSize size;
        int newPixel; // along the time axis, inside the band of the new lines
        int oldPixel; // just before the band
    } cases[] = {
        // 20 lines of one pixel: the band is 5 pixels wide.
        {"one cell per pixel", false, 1.0F, {20, 8}, 16, 14},
        // 10 lines of two pixels: trunc(5 x 2 + 0.5) = 10 pixels.
        {"two pixels per cell", false, 0.5F, {20, 8}, 13, 9},
        // 20 lines in 10 pixels: trunc(5 x 0.5 + 0.5) = 3 pixels, not 0 of an integer division.
        {"two cells per pixel", false, 2.0F, {10, 8}, 8, 6},
        {"vertical", true, 1.0F, {8, 20}, 16, 14},
    };
    for (const auto& each : cases)
    {
        CGUICurveOverTimeColorMap map(&m_Timers);
        map.GetViewer().Connect(&m_Curve);
        CGUICurveOverTimeColorMapDrawer& drawer = map.GetDrawer();
        drawer.SetOrientation(each.vertical ? 1 : 0);
        drawer.SetSampleRate(each.sampleRate);
        drawer.SetSize(each.size);
        drawer.Tick();
        // Two whole rings of the old level, then four single lines of the new one.
        m_Level = 0.25;
        m_Clock.Advance(5000);
        drawer.Tick();
        m_Clock.Advance(5000);
        drawer.Tick();
        m_Level = 0.75;
        const int lineCount =
            each.vertical ? drawer.GetGridSize().GetHeight() : drawer.GetGridSize().GetWidth();
        for (int line = 0; line < 4; ++line)
        {
            m_Clock.Advance(5000 / lineCount);
            drawer.Tick();
        }
        ASSERT_EQ(drawer.GetWritePosition(), 4) << each.name;

        m_Target.Clear();
        std::unique_ptr<Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
        surface->GetSettings().SetAntialias(Graphics::kAntialiasNone);
        drawer.Draw(*surface);
        surface->Flush();
        const auto at = [&](int along) { return each.vertical ? At(3, along) : At(along, 3); };
        EXPECT_EQ(at(each.newPixel), kThreeQuarters) << each.name;
        EXPECT_EQ(at(each.oldPixel), kQuarter) << each.name;
        const int extent = each.vertical ? each.size.GetHeight() : each.size.GetWidth();
        EXPECT_EQ(at(extent - 2), kThreeQuarters) << each.name << ": the newest line at the edge";
        EXPECT_EQ(at(1), kQuarter) << each.name << ": the oldest lines at the other edge";
        EXPECT_EQ(at(extent), 0U) << each.name << ": nothing outside";
    }
}

TEST_F(CurveOverTimeColorMapTest, DrawingSmoothsTheHistoryAtTheDrawersOpacity)
{
    // Ten lines over 20 pixels: line 0 old (0.25), line 1 new (0.75), the rest old.
    Drawer().SetSampleRate(0.5F);
    Drawer().SetSize(C2DSize(20, 8));
    Start();
    m_Level = 0.25;
    Tick(5000);
    Tick(5000);
    m_Level = 0.75;
    Tick(500);
    ASSERT_EQ(Drawer().GetWritePosition(), 1);
    Draw();
    // Lines 0 and 1 are stretched over the last trunc(2 x 2 + 0.5) = 4 pixels. The centres of pixels
    // 17 and 18 lie a quarter of a line after line 0's and before line 1's: 0.75 x 0x3F + 0.25 x 0xBF
    // and the other way round.
    EXPECT_EQ(At(15, 3), kQuarter);
    EXPECT_EQ(At(16, 3), kQuarter);
    EXPECT_EQ(At(17, 3), Grey(0x5F)) << "bilinear";
    EXPECT_EQ(At(18, 3), Grey(0x9F)) << "bilinear";

    EXPECT_TRUE(Drawer().SetOpacity(0.5));
    Draw();
    EXPECT_EQ(At(16, 3) >> 24, 128U);
    EXPECT_EQ(At(5, 3) >> 24, 128U);
    EXPECT_NEAR(static_cast<int>(Level(At(16, 3))), 32, 1) << "premultiplied: 63 x 0.5";
}

TEST_F(CurveOverTimeColorMapTest, TheRefreshPeriodReplacesTheTick)
{
    ASSERT_EQ(m_Timers.GetTimers().size(), 1U);
    Core::ICommand* tick = m_Timers.GetTimers()[0].m_Command;
    EXPECT_EQ(m_Timers.GetPeriod(tick), 50);
    EXPECT_EQ(m_Map.GetRefreshPeriod(), 50);

    m_Map.SetRefreshPeriod(50);
    EXPECT_EQ(m_Timers.GetRemoveCount(), 0);
    EXPECT_EQ(m_Timers.GetAddCount(), 1);

    m_Map.SetRefreshPeriod(20);
    EXPECT_EQ(m_Timers.GetRemoveCount(), 1);
    ASSERT_EQ(m_Timers.GetTimers().size(), 1U);
    EXPECT_EQ(m_Timers.GetTimers()[0].m_Period, 20);
    EXPECT_EQ(m_Map.GetRefreshPeriod(), 20);

    // The tick is the drawer's.
    m_Level = 0.5;
    Start();
    Tick(500);
    EXPECT_EQ(Drawer().GetWritePosition(), 1);

    {
        CGUICurveOverTimeColorMap other(&m_Timers);
        EXPECT_EQ(m_Timers.GetTimers().size(), 2U);
    }
    EXPECT_EQ(m_Timers.GetTimers().size(), 1U) << "the destructor removes its tick";
    EXPECT_EQ(m_Timers.GetRemoveCount(), 2);

    CGUICurveOverTimeColorMap alone(nullptr);
    alone.SetRefreshPeriod(10);
    EXPECT_EQ(alone.GetRefreshPeriod(), 10) << "without a provider nothing ticks";
}

// How a skin publishes the map's pause switch and its extra pixels: as value wrappers over the drawer,
// the extra pixels changing with its contents-changed event.
TEST_F(CurveOverTimeColorMapTest, ThePauseSwitchAndTheExtraPixelsPublishThroughValueWrappers)
{
    using DataModel::Objects::IConstParamInfo;
    DataModel::TCaptureValueWrapper<CGUICurveOverTimeColorMapDrawer, IConstParamInfo, CParamInfo, bool, bool>
        paused(&Drawer(), &CGUICurveOverTimeColorMapDrawer::IsPaused,
               &CGUICurveOverTimeColorMapDrawer::SetPaused);
    DataModel::TConstCaptureValueWrapper<CGUICurveOverTimeColorMapDrawer, IConstParamInfo, CParamInfo, double>
        extraPixels(&Drawer(), &CGUICurveOverTimeColorMapDrawer::GetYExtraPixels,
                    &Drawer().GetContentsChangedEvent());
    int changes = 0;
    CFunctionCommand counter([&changes] { ++changes; });
    extraPixels.GetValueChangedEvent().Connect(&counter);

    EXPECT_EQ(paused.GetValue(), 0.0) << "running";
    m_Level = 0.5;
    Start();
    Tick(500);
    paused.SetValue(1.0);
    EXPECT_TRUE(Drawer().IsPaused());
    const std::vector<std::uint32_t> picture = Snapshot();
    Tick(500);
    EXPECT_EQ(Snapshot(), picture) << "frozen";

    m_Map.GetViewer().GetYConfigForEdit().SetZoom(4.0);
    Drawer().SetSize(C2DSize(10, 6));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(extraPixels.GetValue(), 18.0) << "(4 - 1) x 6";
    extraPixels.GetValueChangedEvent().DisconnectAll(&counter);
}

// A few seconds of a travelling wave, drawn red to blue and written as a picture for a person to look
// at: the newest line, on the right, is the curve as the last tick sampled it.
TEST_F(CurveOverTimeColorMapTest, AMovingCurveIsWrittenAsAPicture)
{
    double phase = 0.0;
    m_Function = [&phase](double x)
    { return 0.5 + 0.45 * std::sin(2.0 * std::numbers::pi * (2.0 * x - phase)); };
    Drawer().SetLowColor({0, 0, 160});
    Drawer().SetHighColor({255, 40, 0});
    Drawer().SetDuration(4000);
    Drawer().SetSize(C2DSize(160, 64));
    Start();
    for (int tick = 0; tick < 100; ++tick)
    {
        phase += 0.02;
        Tick(50);
    }
    Draw();
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/DataModel";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Graphics::SaveBitmapToPNGFile(m_Target, (folder + "/curve-over-time-color-map.png").c_str()));

    const int newest = Drawer().GetWritePosition();
    ASSERT_GE(newest, 0);
    for (int y = 0; y < 64; ++y)
    {
        EXPECT_EQ(At(159, y), History(newest, y)) << y;
    }
    EXPECT_NE(At(0, 10), At(80, 10)) << "the wave moved";
}

} // namespace
} // namespace Morvane::Tests
