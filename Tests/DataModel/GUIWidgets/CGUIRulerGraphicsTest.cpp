// The ruler's graphic on the axis of a ruler widget: which labels it writes, in which order, and
// where their text pixels lie.

#include "Morvane/DataModel/GUIWidgets/CGUIRuler.h"

#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"

#include "DataModel/GUIWidgets/RecordingDrawSurface.h"
#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CGUIRuler;
using DataModel::GUIWidgets::CGUIRulerGraphics;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::Real;

// Where the graphic's origin lies in the bitmap, so that labels hanging over its edges still show.
constexpr int kOffsetX = 40;
constexpr int kOffsetY = 20;

// The runs of inked columns (or rows) of a bitmap, as first and last index in graphic coordinates.
std::vector<std::pair<int, int>> InkRuns(const Graphics::IBitmap& bitmap, bool columns)
{
    const C2DSize size = bitmap.GetSize();
    const int along = columns ? size.GetWidth() : size.GetHeight();
    const int across = columns ? size.GetHeight() : size.GetWidth();
    const int offset = columns ? kOffsetX : kOffsetY;
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int i = 0; i < along; ++i)
    {
        bool inked = false;
        for (int j = 0; j < across && !inked; ++j)
        {
            inked = (columns ? PixelAt(bitmap, i, j) : PixelAt(bitmap, j, i)) != 0;
        }
        if (inked && !inRun)
        {
            runs.emplace_back(i - offset, i - offset);
        }
        if (inked)
        {
            runs.back().second = i - offset;
        }
        inRun = inked;
    }
    return runs;
}

double Centre(const std::pair<int, int>& run)
{
    return (run.first + run.second + 1) / 2.0;
}

// A ruler on a real axis from 0 to 4 with five positions, whose labels are the values as whole
// numbers ("0" to "4"), drawn into a 200 x 160 bitmap at (40, 20) through a recording surface.
class RulerGraphicsTest : public ::testing::Test
{
protected:
    RulerGraphicsTest()
    {
        m_Ruler.GetAxis().SetParamInfo(&m_Info);
        m_Ruler.GetAxis().SetPositionsCount(5);
        Graphics().GetLabelText().GetTextObject().SetTemplate("{text_value}");
        Graphics().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    ~RulerGraphicsTest() override { Graphics().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CGUIRulerGraphics& Graphics() { return m_Ruler.GetRulerGraphics(); }

    // The texts written, in order.
    std::vector<std::string> Draw(const C2DSize& size)
    {
        Graphics().SetSize(size);
        m_Target.Clear();
        m_Surface = std::make_unique<CRecordingDrawSurface>(m_Target);
        m_Surface->GetTransform().Translate(kOffsetX, kOffsetY);
        Graphics().Draw(*m_Surface);
        m_Surface->Flush();
        return m_Surface->m_Texts;
    }

    CParamInfo m_Info{Real,   0.0,     4.0,     0.0,
                      "axis", nullptr, nullptr, new CParamValueToText("%.0f", false, "{value}")};
    CGUIRuler m_Ruler;
    CRedrawCounter m_Redraws;
    Morvane::Graphics::CDIBBitmap m_Target{C2DSize(200, 160), Morvane::Graphics::k32Bits};
    std::unique_ptr<CRecordingDrawSurface> m_Surface;
};

TEST_F(RulerGraphicsTest, HorizontalLabelsRunUpThenDownFromTheDefaultPosition)
{
    const struct
    {
        const char* name;
        double defaultValue;
        int margin;
        bool centred;
        std::vector<std::string> texts;
        std::vector<int> places; // label centres, or starts when not centred, left to right
    } cases[] = {
        {"from 0", 0.0, 0, true, {"0", "1", "2", "3", "4"}, {0, 25, 50, 75, 100}},
        {"from the middle", 2.0, 0, true, {"2", "3", "4", "1", "0"}, {0, 25, 50, 75, 100}},
        {"margins", 0.0, 10, true, {"0", "1", "2", "3", "4"}, {10, 30, 50, 70, 90}},
        {"starting at the ticks", 0.0, 0, false, {"0", "1", "2", "3", "4"}, {0, 25, 50, 75, 100}},
    };
    for (const auto& c : cases)
    {
        m_Info.SetDefault(c.defaultValue);
        Graphics().SetMargin(c.margin);
        Graphics().SetCentered(c.centred);
        EXPECT_EQ(Draw(C2DSize(101, 20)), c.texts) << c.name;
        const std::vector<std::pair<int, int>> runs = InkRuns(m_Target, true);
        ASSERT_EQ(runs.size(), c.places.size()) << c.name;
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            if (c.centred)
            {
                EXPECT_NEAR(Centre(runs[i]), c.places[i], 1.5) << c.name << ": label " << i;
            }
            else
            {
                // The glyph's ink starts a little after its pen position ("1" the most, by 3).
                EXPECT_GE(runs[i].first, c.places[i]) << c.name << ": label " << i;
                EXPECT_LE(runs[i].first, c.places[i] + 3) << c.name << ": label " << i;
            }
        }
    }
}

TEST_F(RulerGraphicsTest, VerticalLabelsRunBottomToTop)
{
    m_Ruler.GetAxis().SetPositionsCount(3);
    Graphics().SetVertical(1);
    EXPECT_EQ(Draw(C2DSize(30, 101)), (std::vector<std::string>{"0", "2", "4"}));
    const std::vector<std::pair<int, int>> runs = InkRuns(m_Target, false);
    ASSERT_EQ(runs.size(), 3U);
    // Top to bottom: "4" at row 0, "2" at row 50, "0" at row 100.
    EXPECT_NEAR(Centre(runs[0]), 0, 2.0);
    EXPECT_NEAR(Centre(runs[1]), 50, 2.0);
    EXPECT_NEAR(Centre(runs[2]), 100, 2.0);
    EXPECT_EQ(runs[2].first - runs[1].first, 50) << "the same glyph height at every label";
}

TEST_F(RulerGraphicsTest, AnAxisWithoutTwoPositionsOrInformationWritesNoLabel)
{
    const struct
    {
        const char* name;
        std::function<void()> setUp;
        C2DSize size;
    } cases[] = {
        {"one position", [&] { m_Ruler.GetAxis().SetPositionsCount(1); }, C2DSize(101, 20)},
        {"continuous, one pixel wide", [&] { m_Ruler.GetAxis().SetPositionsCount(-1); }, C2DSize(1, 20)},
        {"no information", [&] { m_Ruler.GetAxis().SetParamInfo(nullptr); }, C2DSize(101, 20)},
    };
    for (const auto& c : cases)
    {
        c.setUp();
        EXPECT_TRUE(Draw(c.size).empty()) << c.name;
        EXPECT_EQ(InkPixels(m_Target), 0) << c.name;
    }
}

TEST_F(RulerGraphicsTest, AnAxisScrolledFarAwayEndsItsPasses)
{
    // An offset of 1e30 puts the default position so far left that a step no longer moves it.
    m_Ruler.GetAxis().SetZoom(2.0);
    m_Ruler.GetAxis().SetOffset(1e30);
    EXPECT_EQ(Draw(C2DSize(101, 20)).size(), 1U) << "one label, far off the strip";
}

TEST_F(RulerGraphicsTest, ALabelReadsTheParametersValueTextAndUnit)
{
    CParamInfo frequency(Real, 440.0, 880.0, 440.0, "frequency", "Hz", nullptr,
                         new CParamValueToText("%.1f", false, "{value}"));
    CGUIRuler ruler(&frequency);
    ruler.GetAxis().SetPositionsCount(2);
    ruler.GetRulerGraphics().SetSize(C2DSize(200, 20));
    m_Surface = std::make_unique<CRecordingDrawSurface>(m_Target);
    ruler.GetRulerGraphics().Draw(*m_Surface);
    EXPECT_EQ(m_Surface->m_Texts, (std::vector<std::string>{"440.0 Hz", "880.0 Hz"}));
}

TEST_F(RulerGraphicsTest, AdjustingTheHeightMakesTheGraphicOneLabelHigh)
{
    Graphics().SetSize(C2DSize(101, 3));
    Graphics().AdjustHeightToText();
    const int height = Graphics().GetSize().GetHeight();
    EXPECT_EQ(Graphics().GetSize().GetWidth(), 101);
    EXPECT_EQ(height, Graphics().GetLabelDrawer().ComputeTextSize(0, nullptr).GetHeight());
    EXPECT_GT(height, 10) << "a line of the default font";
}

TEST_F(RulerGraphicsTest, TheOpacityAndTextColourReachTheLabels)
{
    Graphics().SetTextColor({0, 0, 255});
    EXPECT_TRUE(Graphics().SetOpacity(0.5));
    Draw(C2DSize(101, 20));
    int inked = 0;
    for (int y = 0; y < 160; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            const std::uint32_t pixel = PixelAt(m_Target, x, y);
            if (pixel != 0)
            {
                ++inked;
                EXPECT_LE(pixel >> 24, 128U);
                EXPECT_EQ(pixel & 0xFFFF00U, 0U) << "blue only";
            }
        }
    }
    EXPECT_GT(inked, 0);
}

TEST_F(RulerGraphicsTest, SettersAndAxisChangesRedrawTheWholeArea)
{
    Graphics().SetSize(C2DSize(30, 20));
    const struct
    {
        std::function<void()> set;
        int redraws; // after two identical calls
    } cases[] = {
        {[&] {
             Graphics().SetTextColor({1, 2, 3});
         },
         1},
        {[&] { Graphics().SetVertical(1); }, 1},
        {[&] { Graphics().SetMargin(4); }, 1},
        {[&] { Graphics().SetCentered(false); }, 1},
        {[&] { Graphics().SetFont(Graphics().GetLabelDrawer().GetFont()); }, 2},
        {[&] { m_Ruler.GetAxis().SetZoom(2.0); }, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        m_Redraws.m_Count = 0;
        cases[i].set();
        cases[i].set();
        EXPECT_EQ(m_Redraws.m_Count, cases[i].redraws) << "case " << i;
    }
}

} // namespace
} // namespace Morvane::Tests
