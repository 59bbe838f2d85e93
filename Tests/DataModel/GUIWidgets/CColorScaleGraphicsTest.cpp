// The colour scale's graphic on the axis of a colour scale widget: the colours of its cells and how
// they are stretched over the area, read back from a bitmap.

#include "Morvane/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CColorScaleGraphics;
using DataModel::GUIWidgets::CGUIColorScaleViewer;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;

using Morvane::Tests::kBlack;
using Morvane::Tests::kWhite;
// The HSV midpoint of black and white: value 127.5, truncated.
constexpr std::uint32_t kMiddleGrey = 0xFF7F7F7FU;

// Takes bits 16 to 23 of the pixel, the shift being applied before the mask: 0xFF7F7F7F gives 127.
int Red(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 16 & 0xFF);
}

// A scale on a continuous real axis from 0 to 1, from black to white, drawn into a 128 x 128 bitmap.
class ColorScaleGraphicsTest : public ::testing::Test
{
protected:
    ColorScaleGraphicsTest()
    {
        m_Scale.GetAxis().SetParamInfo(&m_Info);
        Graphics().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    // The counter is declared after the scale and so destroyed first; it has to leave the event
    // while both still exist.
    ~ColorScaleGraphicsTest() override { Graphics().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CColorScaleGraphics& Graphics() { return m_Scale.GetColorScaleGraphics(); }

    void Draw(const C2DSize& size)
    {
        Graphics().SetSize(size);
        // Clearing first keeps the ink of an earlier draw from satisfying a later check.
        m_Target.Clear();
        std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
        Graphics().Draw(*surface);
        // Pending drawing must be in the bitmap before the tests read its pixels.
        surface->Flush();
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    // The axis is given this object's address, so it is declared before the scale and outlives it.
    CParamInfo m_Info{Real, 0.0, 1.0, 0.0, "level", nullptr, nullptr};
    CGUIColorScaleViewer m_Scale;
    CRedrawCounter m_Redraws;
    Morvane::Graphics::CDIBBitmap m_Target{C2DSize(128, 128), Morvane::Graphics::k32Bits};
};

TEST_F(ColorScaleGraphicsTest, AContinuousAxisGivesOneCellPerPixel)
{
    // With 101 pixels the last one lies at 100, so pixel 50 is exactly half way and pixel 25 a
    // quarter: 0.25 x 255 = 63.75.
    Draw(C2DSize(101, 10));
    EXPECT_EQ(At(0, 5), kBlack);
    EXPECT_EQ(At(50, 5), kMiddleGrey);
    EXPECT_EQ(At(100, 5), kWhite);
    EXPECT_EQ(Red(At(25, 0)), 63) << "a quarter of the way: value 63.75, truncated";
    EXPECT_EQ(At(101, 5), 0U) << "nothing outside the area";
}

TEST_F(ColorScaleGraphicsTest, VisiblePositionsAreCellsSmoothedOverTheLength)
{
    // Three cells over 101 pixels are 33.67 wide, with centres at 16.83, 50.5 and 84.17. Pixel 25
    // has its centre at 25.5, 0.26 of the way from black to 127, which gives about 33.
    m_Scale.GetAxis().SetPositionsCount(3);
    Draw(C2DSize(101, 10));
    EXPECT_EQ(At(0, 5), kBlack);
    EXPECT_EQ(At(50, 5), kMiddleGrey);
    EXPECT_EQ(At(100, 5), kWhite);
    // Pixel 25's centre lies a quarter of a cell past the first cell's centre.
    EXPECT_NEAR(Red(At(25, 5)), 33, 2);
    int previous = -1;
    for (int x = 0; x < 101; ++x)
    {
        EXPECT_GE(Red(At(x, 5)), previous) << x;
        previous = Red(At(x, 5));
    }
}

TEST_F(ColorScaleGraphicsTest, AVerticalScaleHasItsHighColourAtTheTop)
{
    // The low end of a vertical axis is at the bottom, so row 0 shows the high colour and row 100
    // the low one.
    Graphics().SetVertical(1);
    Draw(C2DSize(10, 101));
    EXPECT_EQ(At(5, 0), kWhite);
    EXPECT_EQ(At(5, 50), kMiddleGrey);
    EXPECT_EQ(At(5, 100), kBlack);

    // The blend runs through the hue: red is at 0 degrees and blue at 240, so the middle falls on
    // 120, pure green.
    Graphics().SetLowColor({255, 0, 0});
    Graphics().SetHighColor({0, 0, 255});
    Draw(C2DSize(10, 101));
    EXPECT_EQ(At(5, 0), 0xFF0000FFU);
    EXPECT_EQ(At(5, 100), 0xFFFF0000U);
    EXPECT_EQ(At(5, 50), 0xFF00FF00U) << "from red to blue through the hues: green in the middle";
}

TEST_F(ColorScaleGraphicsTest, ASinglePositionShowsTheStripAsItWas)
{
    // The first draw with three positions renders the strip that the draw with one position then
    // shows again.
    m_Scale.GetAxis().SetPositionsCount(3);
    Draw(C2DSize(101, 10));
    Graphics().SetLowColor({255, 0, 0});
    m_Scale.GetAxis().SetPositionsCount(1);
    Draw(C2DSize(101, 10));
    EXPECT_EQ(At(0, 5), kBlack) << "not re-rendered in the new low colour";

    // A second viewer, because the fixture's scale already holds a rendered strip.
    CGUIColorScaleViewer fresh(&m_Info);
    fresh.GetAxis().SetPositionsCount(1);
    fresh.GetColorScaleGraphics().SetSize(C2DSize(101, 10));
    m_Target.Clear();
    std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
    fresh.GetColorScaleGraphics().Draw(*surface);
    surface->Flush();
    EXPECT_EQ(InkPixels(m_Target), 0) << "a strip never rendered shows nothing";
}

TEST_F(ColorScaleGraphicsTest, WithoutInformationNothingIsDrawn)
{
    m_Scale.GetAxis().SetParamInfo(nullptr);
    Draw(C2DSize(101, 10));
    EXPECT_EQ(InkPixels(m_Target), 0);
}

TEST_F(ColorScaleGraphicsTest, HalfOpacityGivesPremultipliedCellsOfAlpha128)
{
    // Half of 255 is 127.5, giving an alpha of 128. White becomes 128 in each channel, and the
    // middle grey's 63.75 is rounded up to 64, or 0x40.
    EXPECT_TRUE(Graphics().SetOpacity(0.5));
    Draw(C2DSize(101, 10));
    for (int x = 0; x < 101; ++x)
    {
        const std::uint32_t pixel = At(x, 5);
        EXPECT_EQ(pixel >> 24, 128U) << x;
        EXPECT_LE(static_cast<std::uint32_t>(Red(pixel)), pixel >> 24) << x << ": no channel above the alpha";
    }
    EXPECT_EQ(At(0, 5), 0x80000000U);
    EXPECT_EQ(At(50, 5), 0x80404040U) << "127 x 128 / 255 = 63.75";
    EXPECT_EQ(At(100, 5), 0x80808080U);
}

TEST_F(ColorScaleGraphicsTest, ColoursAlwaysRedrawAndTheOrientationOnlyOnAChange)
{
    Graphics().SetSize(C2DSize(30, 20));
    // Black and white are the colours the scale already had, yet each call asks for a redraw. The
    // count of 2 also shows that setting the size asked for none.
    Graphics().SetLowColor({0, 0, 0});
    Graphics().SetHighColor({255, 255, 255});
    EXPECT_EQ(m_Redraws.m_Count, 2);
    Graphics().SetVertical(1);
    Graphics().SetVertical(1);
    EXPECT_EQ(m_Redraws.m_Count, 3);
    // A change of the axis reaches the graphic too and adds one request.
    m_Scale.GetAxis().SetReverse(true);
    EXPECT_EQ(m_Redraws.m_Count, 4);
}

} // namespace
} // namespace Morvane::Tests
