/*
 * Drives one image graphic through its three draw modes and checks the result on a 32 × 32 bitmap:
 * the image once at the origin, tiled over the area, or stretched through a scaled cache. The
 * graphic keeps its image, mode, size and opacity between draws, so later steps of a test build on
 * earlier ones. Redraw clears the target first, which makes the ink counts describe the last draw
 * alone.
 */
#include "Morvane/Graphics/ImageGraphics.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

using namespace Morvane::Graphics;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::SetPixelAt;
using Morvane::Tests::CRedrawCounter;
using Morvane::Tests::Filled;

namespace
{

using Morvane::Tests::kWhite;
using Morvane::Tests::kRed;

// Draws the graphic onto a transparent 32 × 32 bitmap.
class ImageGraphicsTest : public ::testing::Test
{
protected:
    // Without the clear, ink from an earlier, larger draw would remain and spoil the counts, such
    // as 12 pixels after a draw of 100.
    void Redraw()
    {
        m_Target.Clear();
        m_Graphics.Draw(*m_Surface);
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    // The call is qualified because the member's own name hides the helper inside the class.
    int InkPixels() const { return Morvane::Tests::InkPixels(m_Target); }

    CImageGraphics m_Graphics;
    CDIBBitmap m_Target{C2DSize(32, 32), k32Bits};
    // Created from m_Target, so it has to be declared after it.
    std::unique_ptr<IDrawSurface> m_Surface{m_Target.CreateDrawSurface(nullptr)};
};

} // namespace

TEST_F(ImageGraphicsTest, ANewGraphicShowsNothingAndIsTransparent)
{
    m_Graphics.SetSize(C2DSize(20, 20));
    // The area has a size but there is no image, so repeat mode has to cope with a 0 × 0 tile.
    for (const int32_t mode : {CImageGraphics::kDrawNormal, CImageGraphics::kDrawRepeat, CImageGraphics::kDrawStretch})
    {
        m_Graphics.SetDrawMode(mode);
        Redraw();
        EXPECT_EQ(InkPixels(), 0) << mode;
    }
    EXPECT_TRUE(m_Graphics.IsTransparent());
    EXPECT_EQ(m_Graphics.GetImageSize(), C2DSize(0, 0));
}

TEST_F(ImageGraphicsTest, NormalModeDrawsTheImageOnceAtTheOrigin)
{
    m_Graphics.SetImage(*Filled(C2DSize(10, 10), kWhite), nullptr);
    EXPECT_FALSE(m_Graphics.IsTransparent());
    m_Graphics.SetSize(C2DSize(30, 30));
    Redraw();
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(9, 9), kWhite);
    EXPECT_EQ(InkPixels(), 100);
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(9, 9)));
    // The point lies inside the 30 × 30 area but outside the 10 × 10 image: in normal mode the
    // image decides, not the area.
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(15, 15)));

    // A larger image is cut to the area; an unknown mode draws as normal.
    m_Graphics.SetSize(C2DSize(4, 3));
    m_Graphics.SetDrawMode(7);
    Redraw();
    EXPECT_EQ(InkPixels(), 12);
}

TEST_F(ImageGraphicsTest, RepeatModeTilesTheAreaAndCutsTheLastTiles)
{
    // White with a red last column, and a hit-test bitmap bright at (4, 4) only.
    auto image = Filled(C2DSize(10, 10), kWhite);
    // The red column marks where each tile ends.
    for (int y = 0; y < 10; ++y)
    {
        SetPixelAt(*image, 9, y, kRed);
    }
    auto hitTest = Filled(C2DSize(10, 10), 0xFF000000u);
    SetPixelAt(*hitTest, 4, 4, kWhite);
    m_Graphics.SetImage(*image, hitTest.get());
    m_Graphics.SetDrawMode(CImageGraphics::kDrawRepeat);
    // 25 × 15 takes three tiles across and two down, the last ones cut to 5 pixels.
    m_Graphics.SetSize(C2DSize(25, 15));
    Redraw();

    EXPECT_EQ(InkPixels(), 25 * 15);
    for (const int y : {0, 9, 10, 14})
    {
        // Columns 9 and 19 end the two whole tiles. Column 24 is only column 4 of the third, so it
        // is white; the rows cover both tile rows.
        EXPECT_EQ(At(9, y), kRed) << y;
        EXPECT_EQ(At(19, y), kRed) << y;
        EXPECT_EQ(At(24, y), kWhite) << y;
        EXPECT_EQ(At(20, y), kWhite) << y;
    }

    // Points are reduced to one tile: 24 % 10 and 14 % 10 are both 4, the bright pixel, while 23
    // gives column 3, which is black.
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(24, 14)));
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(4, 4)));
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(23, 14)));
    // -6 leaves the remainder -6, not 4.
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(-6, -6)));
}

TEST_F(ImageGraphicsTest, StretchModePaintsItsCacheWithTheOpacityAndHitsEverywhere)
{
    const auto white = Filled(C2DSize(1, 1), kWhite);
    const struct
    {
        int alpha; // -1 for a normal element
        double opacity;
        std::uint32_t pixel;
    } cases[] = {
        {-1, 0.5, 0x80808080u},
        {-1, 1.0, kWhite},
        {100, 1.0, kWhite}, // the cache is painted with the opacity's byte, 255
        {100, 0.5, 0x80808080u},
    };
    m_Graphics.SetDrawMode(CImageGraphics::kDrawStretch);
    m_Graphics.SetSize(C2DSize(4, 4));
    // Mode and size stay the same across the cases, so each new image has to renew the cache by
    // itself.
    for (const auto& c : cases)
    {
        if (c.alpha < 0)
        {
            m_Graphics.SetImage(*white, nullptr);
        }
        else
        {
            m_Graphics.SetImageWithAlpha(*white, nullptr, std::uint8_t(c.alpha));
        }
        m_Graphics.SetOpacity(c.opacity);
        Redraw();
        // The element's alpha of 100 plays no part here, unlike in a direct draw: opacity 0.5
        // gives 0x80 with or without it.
        EXPECT_EQ(At(0, 0), c.pixel) << c.alpha << " at " << c.opacity;
        EXPECT_EQ(At(3, 3), c.pixel) << c.alpha << " at " << c.opacity;
        EXPECT_EQ(At(4, 4), 0u);
    }
    // Two of these points lie outside the 4 × 4 area and still hit.
    for (const C2DPoint point : {C2DPoint(0, 0), C2DPoint(100, 100), C2DPoint(-5, 2)})
    {
        EXPECT_TRUE(m_Graphics.HitTest(point));
    }
}

TEST_F(ImageGraphicsTest, StretchModeRescalesItsCacheOnlyWhenTheSizeOrImageChanges)
{
    auto image = Filled(C2DSize(2, 2), kWhite);
    m_Graphics.SetImage(*image, nullptr);
    m_Graphics.SetDrawMode(CImageGraphics::kDrawStretch);
    m_Graphics.SetSize(C2DSize(6, 6));
    Redraw();
    EXPECT_EQ(InkPixels(), 36);

    // Pixels changed behind the graphic's back stay unseen while the cache is reused.
    FillPixels(*image, kRed);
    Redraw();
    EXPECT_EQ(At(5, 5), kWhite);

    // A new size forces a rescale from the shared pixels, so the red filled in earlier appears
    // now, over 8 × 4 = 32 pixels.
    m_Graphics.SetSize(C2DSize(8, 4));
    Redraw();
    EXPECT_EQ(InkPixels(), 32);
    EXPECT_EQ(At(7, 3), kRed);
}

TEST_F(ImageGraphicsTest, AStretchedImageWithTransparencyShowsOnlyItself)
{
    m_Graphics.SetImage(*Filled(C2DSize(2, 2), kRed), nullptr);
    m_Graphics.SetDrawMode(CImageGraphics::kDrawStretch);
    m_Graphics.SetSize(C2DSize(4, 4));
    Redraw();
    // The cache must really hold red first, or the check for leftovers below would prove nothing.
    ASSERT_EQ(At(0, 0), kRed);

    auto holes = Filled(C2DSize(2, 2), 0);
    SetPixelAt(*holes, 1, 1, kWhite);
    m_Graphics.SetImage(*holes, nullptr);
    Redraw();
    // The new image has the same size as the old, so red would show through here if it were scaled
    // over the old cache contents. The white source pixel (1, 1) covers the lower right quarter.
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(3, 3), kWhite);
}

TEST_F(ImageGraphicsTest, OnlyANewDrawModeAsksForARedraw)
{
    CRedrawCounter counter;
    m_Graphics.GetRedrawRequestEvent().Connect(&counter);
    // Normal is already the mode, so setting it again raises no request.
    m_Graphics.SetDrawMode(CImageGraphics::kDrawNormal);
    m_Graphics.SetImage(*Filled(C2DSize(3, 2), kWhite), nullptr);
    m_Graphics.SetImageWithAlpha(*Filled(C2DSize(3, 2), kWhite), nullptr, 9);
    // Setting an image raises no request either; code that swaps images has to ask for the redraw
    // itself.
    EXPECT_EQ(counter.m_Count, 0);
    m_Graphics.SetDrawMode(CImageGraphics::kDrawRepeat);
    EXPECT_EQ(counter.m_Count, 1);

    m_Graphics.FitSizeToImage();
    EXPECT_EQ(m_Graphics.GetSize(), C2DSize(3, 2));
    // The bitmap is opaque white, but the element last set carries alpha 9.
    EXPECT_TRUE(m_Graphics.IsTransparent());
}
