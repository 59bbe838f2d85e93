// The grid's graphic on the two axes of a grid widget: which lines it draws, in which style and
// order, and on which pixels.

#include "Morvane/DataModel/GUIWidgets/CGUIGrid.h"

#include "Morvane/DataModel/CParamInfo.h"

#include "DataModel/GUIWidgets/RecordingDrawSurface.h"
#include "Support/BitmapPixels.h"
#include "Support/EventLog.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CGUIGrid;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;

// One colour per line style, so that the record tells the styles apart.
constexpr Graphics::RGBColor kMainColor{0, 0, 255};
constexpr Graphics::RGBColor kOriginColor{255, 0, 0};
constexpr Graphics::RGBColor kSubdivisionColor{0, 255, 0};

// The column or row of a line through pixel centres; one scrolled far off the area (beyond int) as
// its coordinate.
std::string Place(double centre)
{
    // Lines run through pixel centres, so column 50 is drawn at 50.5.
    const double place = centre - 0.5;
    // Converting a double outside the range of int is undefined in C++, so such a coordinate is
    // printed as a floating-point number instead. AnAxisScrolledFarAwayEndsItsPasses depends on
    // this.
    if (place >= double(INT_MIN) && place <= double(INT_MAX))
    {
        return std::to_string(static_cast<int>(place));
    }
    std::ostringstream text;
    text << place;
    return text.str();
}

// A line as the record shows it: "main 10" for the main line at column 10, "origin row 100" for the
// origin line at row 100.
std::string Describe(const CDrawnShape& shape)
{
    // Drops the alpha byte, so a line drawn with reduced opacity is still recognised by its
    // style's colour.
    const std::uint32_t rgb = shape.color & 0xFFFFFFU;
    const std::string style = rgb == 0x0000FFU ? "main" : (rgb == 0xFF0000U ? "origin" : "subdivision");
    const Core::C2DDoublePoint& from = shape.moves.at(0);
    // A shape is taken to be one straight line, from its first move to its first line end. Equal X
    // at both ends means vertical; at() throws if a shape has no such points.
    const bool vertical = from.GetX() == shape.lines.at(0).GetX();
    return vertical ? style + " " + Place(from.GetX()) : style + " row " + Place(from.GetY());
}

// A grid on two real axes from 0 to 1, drawn into a 128 x 128 bitmap through a recording surface.
class GridGraphicsTest : public ::testing::Test
{
protected:
    GridGraphicsTest()
    {
        Graphics().SetColor(kMainColor);
        Graphics().SetOriginColor(kOriginColor);
        Graphics().SetSubdivisionColor(kSubdivisionColor);
        Graphics().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    // m_Redraws is declared after m_Grid and destroyed before it, so it is disconnected while both
    // still exist.
    ~GridGraphicsTest() override { Graphics().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CGridGraphics& Graphics() { return m_Grid.GetGridGraphics(); }

    // The axes' positions counts and default positions; 0 positions leaves an axis without
    // information, and the default is that of the axis' parameter.
    void SetAxes(int xPositions, double xDefault, int yPositions, double yDefault)
    {
        m_XInfo.SetDefault(xDefault);
        m_YInfo.SetDefault(yDefault);
        m_Grid.GetXConfig().SetParamInfo(xPositions == 0 ? nullptr : &m_XInfo);
        m_Grid.GetYConfig().SetParamInfo(yPositions == 0 ? nullptr : &m_YInfo);
        // The 1 only fills in for a missing count. It is the absent information that leaves the
        // axis without lines: an axis with information and one position still draws its origin.
        m_Grid.GetXConfig().SetPositionsCount(xPositions == 0 ? 1 : xPositions);
        m_Grid.GetYConfig().SetPositionsCount(yPositions == 0 ? 1 : yPositions);
    }

    std::vector<std::string> Draw(const C2DSize& size)
    {
        Graphics().SetSize(size);
        m_Target.Clear();
        // A new surface for each drawing, so the record holds the lines of this call alone. It is
        // kept in the fixture for tests that look at widths and colours afterwards.
        m_Surface = std::make_unique<CRecordingDrawSurface>(m_Target);
        // Without smoothing a line fills whole pixels and leaves its neighbours empty, which the
        // exact pixel checks rely on.
        m_Surface->GetSettings().SetAntialias(Graphics::kAntialiasNone);
        Graphics().Draw(*m_Surface);
        m_Surface->Flush();
        std::vector<std::string> lines;
        for (const CDrawnShape& shape : m_Surface->m_Shapes)
        {
            lines.push_back(Describe(shape));
        }
        return lines;
    }

    // Both are declared before m_Grid, so they outlive the axis configurations that are given
    // their addresses.
    CParamInfo m_XInfo{Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr};
    CParamInfo m_YInfo{Real, 0.0, 1.0, 0.0, "y", nullptr, nullptr};
    CGUIGrid m_Grid;
    CRedrawCounter m_Redraws;
    Morvane::Graphics::CDIBBitmap m_Target{C2DSize(128, 128), Morvane::Graphics::k32Bits};
    std::unique_ptr<CRecordingDrawSurface> m_Surface;
};

TEST_F(GridGraphicsTest, VerticalLinesRunBothWaysFromTheOriginWithTheXOriginLast)
{
    // The area is 101 pixels wide, so its first and last columns are 100 apart and eleven
    // positions fall on every tenth column. One subdivision puts a line halfway, and it is drawn
    // before the main line it leads up to: 5, 10, 15, 20 and so on.
    std::vector<std::string> tenths;
    std::vector<std::string> subdivided;
    for (int column = 10; column <= 100; column += 10)
    {
        tenths.push_back("main " + std::to_string(column));
        subdivided.push_back("subdivision " + std::to_string(column - 5));
        subdivided.push_back("main " + std::to_string(column));
    }
    // The expected lists fix the order as well as the places. From the middle, five positions are
    // 25 columns apart: the first pass goes right from 50 to 75 and 100, the second goes left to
    // 25 and 0, and the origin line follows both.
    const struct
    {
        const char* name;
        int positions;
        double origin;
        int subdivisions;
        std::vector<std::string> lines;
    } cases[] = {
        {"eleven positions from 0", 11, 0.0, 0,
         [&]
         {
             std::vector<std::string> lines = tenths;
             lines.push_back("origin 0");
             return lines;
         }()},
        {"one subdivision", 11, 0.0, 1,
         [&]
         {
             std::vector<std::string> lines = subdivided;
             lines.push_back("origin 0");
             return lines;
         }()},
        {"from the middle", 5, 0.5, 0, {"main 75", "main 100", "main 25", "main 0", "origin 50"}},
        {"one position", 1, 0.0, 0, {"origin 0"}},
    };
    for (const auto& c : cases)
    {
        SetAxes(c.positions, c.origin, 0, 0.0);
        Graphics().SetXSubdivisionCount(c.subdivisions);
        EXPECT_EQ(Draw(C2DSize(101, 101)), c.lines) << c.name;
    }
}

TEST_F(GridGraphicsTest, HorizontalLinesCountRowsFromTheTopWithTheYOriginFirst)
{
    SetAxes(3, 0.0, 3, 0.0);
    // Three positions are 50 pixels apart. Rows count from the top while values grow upwards, so
    // the default 0 lies on row 100 and its lines climb to 50 and 0. The order matters where lines
    // cross: the Y origin covers the vertical main lines, and the X origin covers everything drawn
    // before it.
    EXPECT_EQ(Draw(C2DSize(101, 101)), (std::vector<std::string>{"main 50", "main 100", "origin row 100",
                                                                 "main row 50", "main row 0", "origin 0"}));
    // Pixels: the lines fall on whole columns and rows.
    for (int x : {0, 50, 100})
    {
        // Row 20 lies between the horizontal lines at 0 and 50, so ink found there comes from a
        // vertical line.
        EXPECT_NE(PixelAt(m_Target, x, 20), 0U) << "column " << x;
    }
    for (int y : {0, 50, 100})
    {
        EXPECT_NE(PixelAt(m_Target, 20, y), 0U) << "row " << y;
    }
    // The column next to a line is empty, and so is the row below one: the default lines are one
    // pixel wide and do not straddle two pixels.
    EXPECT_EQ(PixelAt(m_Target, 49, 20), 0U);
    EXPECT_EQ(PixelAt(m_Target, 20, 51), 0U);
    EXPECT_EQ(PixelAt(m_Target, 0, 0), 0xFFFF0000U) << "the X origin is drawn over the top row";
    EXPECT_EQ(PixelAt(m_Target, 50, 100), 0xFFFF0000U) << "the Y origin is drawn over the vertical lines";
}

TEST_F(GridGraphicsTest, HiddenLinesHideTheirOriginToo)
{
    SetAxes(3, 0.0, 3, 0.0);
    Graphics().ShowXLines(false);
    // The X origin line is missing too, although it is drawn apart from the other vertical lines.
    EXPECT_EQ(Draw(C2DSize(101, 101)),
              (std::vector<std::string>{"origin row 100", "main row 50", "main row 0"}));
    Graphics().ShowXLines(true);
    Graphics().ShowYLines(false);
    EXPECT_EQ(Draw(C2DSize(101, 101)), (std::vector<std::string>{"main 50", "main 100", "origin 0"}));
}

TEST_F(GridGraphicsTest, AnAxisWithoutADefaultPositionDrawsNoLines)
{
    // A logarithmic axis over a range that reaches below 0 has no position for its default value.
    m_XInfo.SetMin(-1.0);
    SetAxes(5, 0.5, 3, 0.0);
    m_Grid.GetXConfig().SetLogScale(true);
    // The premise of the test: were the default position a number, the list below would say
    // nothing about an axis without one. The other axis must still draw in full.
    ASSERT_TRUE(std::isnan(m_Grid.GetXConfig().GetDefaultPosition(false)));
    EXPECT_EQ(Draw(C2DSize(101, 101)),
              (std::vector<std::string>{"origin row 100", "main row 50", "main row 0"}));
}

TEST_F(GridGraphicsTest, AnAxisScrolledFarAwayEndsItsPasses)
{
    // An offset of 1e30 puts the default position so far left that a step no longer moves it.
    SetAxes(5, 0.0, 0, 0.0);
    m_Grid.GetXConfig().SetZoom(2.0);
    // Near 1e30 neighbouring doubles lie about 1.4e14 apart, so adding a step of some pixels gives
    // the same number again. A pass that merely waited to reach the edge of the area would not
    // end.
    m_Grid.GetXConfig().SetOffset(1e30);
    EXPECT_EQ(Draw(C2DSize(101, 101)).size(), 1U) << "only the X origin line, far off the area";
    // The one recorded line lies outside the bitmap and leaves no pixel behind.
    EXPECT_EQ(InkPixels(m_Target), 0);
}

TEST_F(GridGraphicsTest, LineStylesGiveTheColourAndWidthOfEachKind)
{
    SetAxes(3, 0.0, 0, 0.0);
    Graphics().SetLineWidth(3.0);
    Graphics().SetOriginLineWidth(5.0);
    Graphics().SetOpacity(0.5);
    // The returned descriptions carry neither width nor alpha, so the checks read the recorded
    // shapes in m_Surface instead.
    Draw(C2DSize(101, 101));
    // Main lines at 50 and 100, then the origin at 0; index 2 below is therefore the origin line.
    ASSERT_EQ(m_Surface->m_Shapes.size(), 3U);
    EXPECT_EQ(m_Surface->m_Shapes[0].lineWidth, 3.0);
    // Half of 255, rounded up, gives the alpha byte 0x80 in front of the unchanged blue.
    EXPECT_EQ(m_Surface->m_Shapes[0].color, 0x800000FFU) << "the opacity applies to the colours";
    EXPECT_EQ(m_Surface->m_Shapes[2].lineWidth, 5.0);
    // A 3-pixel main line covers its column and one on each side.
    EXPECT_NE(PixelAt(m_Target, 49, 20), 0U);
    EXPECT_NE(PixelAt(m_Target, 51, 20), 0U);
    EXPECT_EQ(PixelAt(m_Target, 52, 20), 0U);
}

TEST_F(GridGraphicsTest, ExtraPixelsFollowTheZoomAndTheSize)
{
    SetAxes(3, 0.0, 3, 0.0);
    CEventLog events;
    events.Watch(Graphics().GetExtraPixelsChangedEvent(), "extra pixels");
    Graphics().SetSize(C2DSize(200, 100));
    m_Grid.GetXConfig().SetZoom(2.0);
    m_Grid.GetYConfig().SetZoom(2.0);
    // One event for the new size, which concerns both axes at once, and one for the zoom of each
    // axis.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"extra pixels", "extra pixels", "extra pixels"}));
    // At zoom 2 the grid is twice as large as its area, so what does not fit equals the area
    // itself: 200 across and 100 down.
    EXPECT_EQ(Graphics().GetXExtraPixels(), 200.0);
    EXPECT_EQ(Graphics().GetYExtraPixels(), 100.0);
}

TEST_F(GridGraphicsTest, EverySetterAndAxisChangeRedrawsTheWholeArea)
{
    Graphics().SetSize(C2DSize(30, 20));
    // Each entry must set something other than the current value, or its first call would ask for
    // no redraw. The entries share one grid and run in order, so an earlier change stays in force
    // for the later ones.
    const std::function<void()> setters[] = {
        [&] { Graphics().ShowXLines(false); },
        [&] { Graphics().ShowYLines(false); },
        [&] {
            Graphics().SetColor({1, 2, 3});
        },
        [&] { Graphics().SetPenStyle(1); },
        [&] { Graphics().SetLineWidth(2.0); },
        [&] {
            Graphics().SetOriginColor({1, 2, 3});
        },
        [&] { Graphics().SetOriginPenStyle(2); },
        [&] { Graphics().SetOriginLineWidth(2.0); },
        [&] {
            Graphics().SetSubdivisionColor({1, 2, 3});
        },
        [&] { Graphics().SetSubdivisionPenStyle(3); },
        [&] { Graphics().SetSubdivisionLineWidth(2.0); },
        [&] { Graphics().SetXSubdivisionCount(4); },
        [&] { Graphics().SetYSubdivisionCount(4); },
        [&] { m_Grid.GetXConfig().SetPositionsCount(7); },
        [&] { m_Grid.GetYConfig().SetReverse(true); },
    };
    for (std::size_t i = 0; i < std::size(setters); ++i)
    {
        m_Redraws.m_Count = 0;
        setters[i]();
        // The same call again changes nothing and must not ask for another redraw, so the count
        // stays at 1 after both calls.
        setters[i]();
        EXPECT_EQ(m_Redraws.m_Count, 1) << "setter " << i;
    }
}

} // namespace
} // namespace Morvane::Tests
