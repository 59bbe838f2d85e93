/*
 * Checks two graphics that draw one image picked by index from a catalog, the second showing a
 * single frame of a film strip. Both run on fixtures that draw into a cleared 64 × 64 bitmap and
 * count redraw requests. The tests fill the catalog, choose slot, frame and size, then look at
 * pixels, hit tests and the redraw count. For strips, the frame count and direction determine the
 * frame's size and its offset into the image, and that offset is used by both drawing and hit
 * testing.
 */
#include "Morvane/Graphics/CMultiImageDrawer.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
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
using Morvane::Tests::kBlack;
using Morvane::Tests::kRed;

// A transparent 64 × 64 target and a redraw counter on the graphic under test.
class DrawerTest : public ::testing::Test
{
protected:
    void Draw(const I2DGraphics& graphics)
    {
        // Clearing first makes InkPixels count the latest drawing alone.
        m_Target.Clear();
        graphics.Draw(*m_Surface);
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    int InkPixels() const { return Morvane::Tests::InkPixels(m_Target); }

    CDIBBitmap m_Target{C2DSize(64, 64), k32Bits};
    // Created from m_Target, so it must be declared after it; it is then also destroyed before it.
    std::unique_ptr<IDrawSurface> m_Surface{m_Target.CreateDrawSurface(nullptr)};
    CRedrawCounter m_Redraws;
};

class MultiImageDrawerTest : public DrawerTest
{
protected:
    // The counter belongs to the base class and therefore outlives m_Drawer, which is destroyed
    // first.
    MultiImageDrawerTest() { m_Drawer.GetRedrawRequestEvent().Connect(&m_Redraws); }

    CMultiImageDrawer m_Drawer;
};

class FilmStripTest : public DrawerTest
{
protected:
    FilmStripTest() { m_Strip.GetRedrawRequestEvent().Connect(&m_Redraws); }

    CMultiFilmStripDrawer m_Strip;
};

} // namespace

TEST_F(MultiImageDrawerTest, DrawsTheSelectedSlotFromItsCornerCutToTheSize)
{
    m_Drawer.GetCatalog().SetCount(2);
    // The filled bitmap is a temporary that is gone when Draw runs, so the catalog itself must
    // keep the pixels alive.
    m_Drawer.GetCatalog().SetImage(0, *Filled(C2DSize(10, 10), kWhite), nullptr);
    m_Drawer.GetCatalog().SetImage(1, *Filled(C2DSize(10, 10), kRed), nullptr);
    m_Drawer.SetSize(C2DSize(4, 3));
    Draw(m_Drawer);
    // A 4 × 3 size shows 12 pixels of the 10 × 10 image, cut and not scaled.
    EXPECT_EQ(InkPixels(), 12);
    EXPECT_EQ(At(3, 2), kWhite);

    m_Drawer.SetImageIndex(1);
    m_Drawer.SetImageIndex(1);
    // The second call repeats the index and asks for nothing. Filling the catalog and setting the
    // size have not asked either.
    EXPECT_EQ(m_Redraws.m_Count, 1);
    Draw(m_Drawer);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(InkPixels(), 12);

    // Half opacity reaches the element.
    EXPECT_TRUE(m_Drawer.SetOpacity(0.5));
    Draw(m_Drawer);
    EXPECT_EQ(At(0, 0) >> 24, 0x80u);
}

TEST_F(MultiImageDrawerTest, HitsAboveTheThresholdAndIsTransparentAsItsSlot)
{
    // Brightness 50 / 255 is below 0.2 and does not hit; 52 / 255 does.
    auto hitTest = Filled(C2DSize(4, 1), kBlack);
    // 0x32 is 50 and 0x34 is 52, one on each side of 51, the byte that equals 0.2.
    SetPixelAt(*hitTest, 0, 0, 0xFF323232u);
    SetPixelAt(*hitTest, 1, 0, 0xFF343434u);
    const auto image = Filled(C2DSize(4, 1), kWhite);
    m_Drawer.GetCatalog().SetCount(3);
    m_Drawer.GetCatalog().SetImage(0, *image, hitTest.get());
    // This slot has no hit-test bitmap and still hits below; its alpha of 128 makes it
    // transparent. Slot 2 stays empty on purpose.
    m_Drawer.GetCatalog().SetImageWithAlpha(1, *image, nullptr, 128);
    EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(1, 0)));
    EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(2, 0)));
    EXPECT_FALSE(m_Drawer.IsTransparent());

    m_Drawer.SetImageIndex(1);
    EXPECT_TRUE(m_Drawer.IsTransparent());
    EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(3, 0)));
    // An empty slot and one outside the catalog show nothing and never hit.
    for (const int index : {2, 7})
    {
        m_Drawer.SetImageIndex(index);
        EXPECT_TRUE(m_Drawer.IsTransparent()) << index;
        EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(0, 0))) << index;
    }
}

TEST_F(MultiImageDrawerTest, FitsToTheLargestWidthAndHeightTakenSeparately)
{
    EXPECT_EQ(m_Drawer.GetMaxImageSize(), C2DSize(0, 0));
    m_Drawer.GetCatalog().SetCount(3);
    m_Drawer.GetCatalog().SetImage(0, *Filled(C2DSize(10, 30), kWhite), nullptr);
    // Slot 1 is left empty and must not disturb the result. The width comes from this image and
    // the height from the other, so 20 × 30 matches neither.
    m_Drawer.GetCatalog().SetImage(2, *Filled(C2DSize(20, 5), kWhite), nullptr);
    m_Drawer.FitSizeToImages();
    EXPECT_EQ(m_Drawer.GetSize(), C2DSize(20, 30));
}

TEST_F(FilmStripTest, ShowsTheFrameOfAVerticalStrip)
{
    // 64 frames of 64 × 64, each filled with its number in the red byte.
    auto strip = std::make_unique<CDIBBitmap>(C2DSize(64, 4096), k32Bits);
    for (int y = 0; y < 4096; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            SetPixelAt(*strip, x, y, kBlack | (std::uint32_t(y / 64) << 16));
        }
    }
    m_Strip.GetCatalog().SetCount(1);
    m_Strip.GetCatalog().SetImage(0, *strip, nullptr);
    m_Strip.SetFrameCount(64);
    m_Strip.FitSizeToFrame();
    EXPECT_EQ(m_Strip.GetSize(), C2DSize(64, 64));

    m_Strip.SetFrame(10);
    m_Strip.SetFrame(10);
    EXPECT_EQ(m_Redraws.m_Count, 1);
    Draw(m_Strip);
    EXPECT_EQ(At(0, 0), kBlack | (10u << 16));
    // Frame 10 starts at row 640, so this corner reads row 703, the last one that still belongs to
    // it; a wrong offset or frame height would show another number.
    EXPECT_EQ(At(63, 63), kBlack | (10u << 16));
}

TEST_F(FilmStripTest, DrawsFromAFractionalOffsetButHitTestsAtATruncatedOne)
{
    // 100 rows in 3 frames: frame 1 starts at 33.333 when drawn, at 33 when hit-tested. Rows up to 33
    // are black, the rest white; only row 33 of the hit-test bitmap is bright.
    auto strip = Filled(C2DSize(1, 100), kBlack);
    for (int y = 34; y < 100; ++y)
    {
        SetPixelAt(*strip, 0, y, kWhite);
    }
    auto hitTest = Filled(C2DSize(1, 100), kBlack);
    SetPixelAt(*hitTest, 0, 33, kWhite);
    m_Strip.GetCatalog().SetCount(1);
    m_Strip.GetCatalog().SetImage(0, *strip, hitTest.get());
    m_Strip.SetFrameCount(3);
    m_Strip.FitSizeToFrame();
    // 100 / 3 is 33.333, and the frame height drops the fraction.
    EXPECT_EQ(m_Strip.GetSize(), C2DSize(1, 33));
    m_Strip.SetFrame(1);

    Draw(m_Strip);
    // The first row mixes rows 33 and 34 of the strip, a third of the way to white.
    const std::uint32_t red = (At(0, 0) >> 16) & 0xFF;
    // Offset 33.333 takes two thirds of black row 33 and one third of white row 34, so about 255 /
    // 3 = 85; the bounds leave room for the filter's rounding.
    EXPECT_GT(red, 70u);
    EXPECT_LT(red, 100u);
    // The truncated offset 33 maps y = 0 to the bright row 33 and y = 1 to the dark row 34.
    EXPECT_TRUE(m_Strip.HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(m_Strip.HitTest(C2DPoint(0, 1)));
}

TEST_F(FilmStripTest, NeverHitsOutsideItsArea)
{
    m_Strip.GetCatalog().SetCount(1);
    m_Strip.GetCatalog().SetImage(0, *Filled(C2DSize(64, 128), kWhite), nullptr);
    m_Strip.SetFrameCount(2);
    m_Strip.SetSize(C2DSize(32, 64));
    EXPECT_TRUE(m_Strip.HitTest(C2DPoint(31, 0)));
    // The strip is 64 wide and would hit at x = 32.
    EXPECT_FALSE(m_Strip.HitTest(C2DPoint(32, 0)));
    // Row 64 of the strip is white, as it belongs to the second frame, so the area check alone
    // prevents a hit here.
    EXPECT_FALSE(m_Strip.HitTest(C2DPoint(0, 64)));
    EXPECT_FALSE(m_Strip.HitTest(C2DPoint(-1, 0)));
    EXPECT_FALSE(m_Strip.HitTest(C2DPoint(0, -1)));
}

TEST_F(FilmStripTest, ASlotWithTheSameBitmapChangesTheIndexWithoutARedraw)
{
    const auto first = Filled(C2DSize(8, 8), kWhite);
    m_Strip.GetCatalog().SetCount(3);
    m_Strip.GetCatalog().SetImage(0, *first, nullptr);
    m_Strip.GetCatalog().SetImage(1, *first, nullptr);
    // Has the same pixels as the first bitmap but is another object. The redraw expected for it
    // shows that bitmaps are compared by identity, not by content.
    m_Strip.GetCatalog().SetImage(2, *Filled(C2DSize(8, 8), kWhite), nullptr);

    m_Strip.SetImageIndex(1);
    EXPECT_EQ(m_Strip.GetImageIndex(), 1);
    EXPECT_EQ(m_Redraws.m_Count, 0);
    m_Strip.SetImageIndex(2);
    EXPECT_EQ(m_Redraws.m_Count, 1);
    m_Strip.SetImageIndex(2);
    EXPECT_EQ(m_Redraws.m_Count, 1);
}

TEST_F(FilmStripTest, FitsOneFrameAlongTheStripAndTreatsNoFramesAsOne)
{
    m_Strip.GetCatalog().SetCount(2);
    m_Strip.GetCatalog().SetImage(0, *Filled(C2DSize(300, 40), kWhite), nullptr);
    m_Strip.GetCatalog().SetImage(1, *Filled(C2DSize(200, 50), kRed), nullptr);
    m_Strip.SetVertical(false);
    m_Strip.SetFrameCount(3);
    m_Strip.FitSizeToFrame();
    // The width is 300 / 3 from the widest image; the height is the larger of 40 and 50, not
    // divided because the strip runs horizontally.
    EXPECT_EQ(m_Strip.GetSize(), C2DSize(100, 50));

    for (const int count : {0, -3})
    {
        m_Strip.SetFrameCount(count);
        m_Strip.FitSizeToFrame();
        // Zero and negative counts act as one frame, so the whole 300 is the frame width.
        EXPECT_EQ(m_Strip.GetSize(), C2DSize(300, 50)) << count;
        m_Strip.SetFrame(1);
        // Matches the height of slot 0 and fits the target, so that (63, 39) below is the last
        // pixel drawn.
        m_Strip.SetSize(C2DSize(64, 40));
        Draw(m_Strip);
        // One frame: every frame offset is a whole strip length, past the image.
        EXPECT_EQ(InkPixels(), 0) << count;
        EXPECT_FALSE(m_Strip.HitTest(C2DPoint(0, 0))) << count;
        // Frame 0 has offset 0, so the image shows again even with a count of zero or less.
        m_Strip.SetFrame(0);
        Draw(m_Strip);
        EXPECT_EQ(At(63, 39), kWhite) << count;
        EXPECT_TRUE(m_Strip.HitTest(C2DPoint(0, 0))) << count;
    }
}
