/*
 * These tests set the orientation, margins, value and images of a linear gauge, draw it into a 128
 * x 128 bitmap and read single pixels back. The gauge shows a filled image up to the value and an
 * empty image past it, each from its own catalog, so a pixel's colour tells which catalog it came
 * from. The fixture holds the drawer, target and surface; UseImages loads slot 0 of both catalogs
 * and sets the size, and Draw has to run before At reads anything. Hit testing, redraw requests,
 * transparency and fitted size are checked on the drawer directly, without drawing.
 */
#include "Morvane/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using namespace Morvane::Graphics;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::SetPixelAt;
using Morvane::Tests::CRedrawCounter;
using Morvane::Tests::Filled;

namespace
{

constexpr std::uint32_t kEmpty = 0xFF0000FFu;  // blue
constexpr std::uint32_t kFilled = 0xFF00FF00u; // green
constexpr std::uint32_t kDark = 0xFF000000u;
constexpr std::uint32_t kBright = 0xFFFFFFFFu;

// The drawer with one slot in each catalog, images of the graphic's size in two solid colours.
class LinearDrawerTest : public ::testing::Test
{
protected:
    LinearDrawerTest()
    {
        // UseImages writes slot 0 of both catalogs, so each gets its one slot here.
        m_Drawer.GetEmptyCatalog().SetCount(1);
        m_Drawer.GetFilledCatalog().SetCount(1);
        m_Drawer.GetRedrawRequestEvent().Connect(&m_Redraws);
    }

    void UseImages(const C2DSize& size, const ISharedBitmap* emptyHitTest = nullptr,
                   const ISharedBitmap* filledHitTest = nullptr)
    {
        // The size is set on its own after the images, so the geometry the probes rely on does not
        // depend on FitSizeToImages.
        m_Drawer.GetEmptyCatalog().SetImage(0, *Filled(size, kEmpty), emptyHitTest);
        m_Drawer.GetFilledCatalog().SetImage(0, *Filled(size, kFilled), filledHitTest);
        m_Drawer.SetSize(size);
    }

    void Draw()
    {
        // The surface and bitmap are reused by each draw. Clearing first removes the previous
        // case's pixels and leaves 0 wherever the drawer paints nothing.
        m_Target.Clear();
        m_Drawer.Draw(*m_Surface);
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    CMultiBitmapLinearDrawer m_Drawer;
    CRedrawCounter m_Redraws;
    CDIBBitmap m_Target{C2DSize(128, 128), k32Bits};
    // Declared after m_Target because its initializer draws from it; it is also destroyed first,
    // while the bitmap still exists.
    std::unique_ptr<IDrawSurface> m_Surface{m_Target.CreateDrawSurface(nullptr)};
};

} // namespace

TEST_F(LinearDrawerTest, SplitsTheTrackAtTheValue)
{
    struct Probe
    {
        int position; // along the track
        std::uint32_t color;
    };
    const struct
    {
        const char* name;
        bool horizontal;
        int margin; // both margins
        float value;
        // Swaps the images, not the direction of the track: at 0.5, pixels 0 to 49 then come from
        // the empty catalog and 50 to 99 from the filled one.
        bool reversed;
        // With margins the value spans only the track between the caps: 100 - 2 * 10 = 80 pixels,
        // so 0.5 fills 40 of them. The cap at the start is already filled at 0.5 but empty at 0;
        // the cap at the end is filled only at 1.
        std::vector<Probe> probes;
    } cases[] = {
        // Caps 0 to 9 and 90 to 99, level 40 pixels from 10.
        {"half",
         true,
         10,
         0.5f,
         false,
         {{0, kFilled}, {9, kFilled}, {49, kFilled}, {50, kEmpty}, {89, kEmpty}, {99, kEmpty}}},
        {"zero", true, 10, 0.0f, false, {{0, kEmpty}, {10, kEmpty}, {99, kEmpty}}},
        {"full", true, 10, 1.0f, false, {{0, kFilled}, {89, kFilled}, {90, kFilled}, {99, kFilled}}},
        // Filled from the bottom: rows 75 to 99.
        {"vertical", false, 0, 0.25f, false, {{0, kEmpty}, {74, kEmpty}, {75, kFilled}, {99, kFilled}}},
        {"vertical margins",
         false,
         10,
         0.5f,
         false,
         {{9, kEmpty}, {49, kEmpty}, {50, kFilled}, {99, kFilled}}},
        // Reversed: the caps and the empty part from the filled catalog.
        {"reversed", true, 10, 0.0f, true, {{0, kFilled}, {50, kFilled}, {99, kFilled}}},
        {"reversed half", true, 10, 0.5f, true, {{0, kEmpty}, {49, kEmpty}, {50, kFilled}, {99, kFilled}}},
    };
    // One drawer serves all the cases, so every property is set again in each round; one left out
    // would leak in from the case before.
    for (const auto& c : cases)
    {
        m_Drawer.SetHorizontal(c.horizontal);
        UseImages(c.horizontal ? C2DSize(100, 10) : C2DSize(10, 100));
        m_Drawer.SetStartMargin(c.margin);
        m_Drawer.SetEndMargin(c.margin);
        m_Drawer.SetValue(c.value);
        m_Drawer.SetReversed(c.reversed);
        Draw();
        for (const Probe& probe : c.probes)
        {
            // The graphic is 10 pixels thick, so 5 keeps the probe well inside it across the
            // track.
            const int x = c.horizontal ? probe.position : 5;
            const int y = c.horizontal ? 5 : probe.position;
            EXPECT_EQ(At(x, y), probe.color) << c.name << " at " << probe.position;
        }
        // Position 100 is the first one past the graphic and must still hold the cleared 0, which
        // shows that nothing is painted beyond the size.
        EXPECT_EQ(At(c.horizontal ? 100 : 5, c.horizontal ? 5 : 100), 0u) << c.name;
    }
}

TEST_F(LinearDrawerTest, AWiderFilledImageIsTakenFromItsRightPart)
{
    // Columns carry their x in the red byte; the image is 20 wider than the graphic.
    auto wide = std::make_unique<CDIBBitmap>(C2DSize(120, 10), k32Bits);
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 120; ++x)
        {
            // The largest x is 119, which fits in the one byte, so each column can be identified
            // from its red value alone.
            SetPixelAt(*wide, x, y, kDark | (std::uint32_t(x) << 16));
        }
    }
    m_Drawer.SetHorizontal(true);
    UseImages(C2DSize(100, 10));
    // Replaces only the filled image. The drawer's size stays 100 x 10 from UseImages, which is
    // what makes the image 20 pixels too wide.
    m_Drawer.GetFilledCatalog().SetImage(0, *wide, nullptr);
    m_Drawer.SetStartMargin(10);
    m_Drawer.SetEndMargin(10);
    m_Drawer.SetValue(0.5f);
    Draw();
    // The level is read 20 columns further right, 120 - 100: x 10 shows column 30 and x 49 column
    // 69.
    EXPECT_EQ((At(10, 0) >> 16) & 0xFF, 30u);
    EXPECT_EQ((At(49, 0) >> 16) & 0xFF, 69u);
    // The start cap is not shifted.
    EXPECT_EQ((At(9, 0) >> 16) & 0xFF, 9u);
}

TEST_F(LinearDrawerTest, HitTestsTheImageShownAtThePoint)
{
    // The empty images hit everywhere, the filled ones nowhere.
    const auto bright = Filled(C2DSize(100, 100), kBright);
    const auto dark = Filled(C2DSize(100, 100), kDark);
    UseImages(C2DSize(100, 100), bright.get(), dark.get());
    for (const bool reversed : {false, true})
    {
        m_Drawer.SetReversed(reversed);
        m_Drawer.SetHorizontal(true);
        m_Drawer.SetValue(0.5f);
        // No margin is set, so 0.5 of 100 pixels puts the boundary between x 49 and x 50.
        EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(49, 20))) << reversed;
        EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(50, 20))) << reversed;

        // Vertical: the filled quarter is at the bottom, where it is drawn.
        m_Drawer.SetHorizontal(false);
        // A quarter of 100 rows is 25, rows 75 to 99, so 74 and 75 are the two sides of the
        // boundary.
        m_Drawer.SetValue(0.25f);
        EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(5, 20))) << reversed;
        EXPECT_TRUE(m_Drawer.HitTest(C2DPoint(5, 74))) << reversed;
        EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(5, 75))) << reversed;
        EXPECT_FALSE(m_Drawer.HitTest(C2DPoint(5, 80))) << reversed;
    }
}

TEST_F(LinearDrawerTest, EverySetterRedrawsOnlyOnAChange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::function<void()>> setters = {
        [&] { m_Drawer.SetHorizontal(true); }, [&] { m_Drawer.SetStartMargin(3); },
        [&] { m_Drawer.SetEndMargin(4); },     [&] { m_Drawer.SetValue(0.5f); },
        [&] { m_Drawer.SetImageIndex(2); },    [&] { m_Drawer.SetReversed(true); },
    };
    for (std::size_t i = 0; i < setters.size(); ++i)
    {
        // Each setter runs twice with the same value: the first call must request one redraw, the
        // second none. This needs values that differ from the drawer's initial ones. Index 2 lies
        // past the single slot and still counts as a change.
        const int before = m_Redraws.m_Count;
        setters[i]();
        setters[i]();
        EXPECT_EQ(m_Redraws.m_Count, before + 1) << i;
    }
    const int before = m_Redraws.m_Count;
    // NaN compares unequal even to itself, so a plain test for a difference would see a change on
    // each call. It has to be dropped, with the 0.5 from the loop kept and no redraw.
    m_Drawer.SetValue(nan);
    EXPECT_EQ(m_Drawer.GetValue(), 0.5f);
    EXPECT_EQ(m_Redraws.m_Count, before);
}

TEST_F(LinearDrawerTest, TransparencyAndSizeCoverBothCatalogs)
{
    m_Drawer.GetEmptyCatalog().SetImage(0, *Filled(C2DSize(10, 30), kEmpty), nullptr);
    m_Drawer.GetFilledCatalog().SetImage(0, *Filled(C2DSize(20, 5), kFilled), nullptr);
    EXPECT_FALSE(m_Drawer.IsTransparent());
    m_Drawer.FitSizeToImages();
    // Width and height are maximised separately over both catalogs: 20 from the filled image, 30
    // from the empty one.
    EXPECT_EQ(m_Drawer.GetSize(), C2DSize(20, 30));

    m_Drawer.GetFilledCatalog().SetImageWithAlpha(0, *Filled(C2DSize(20, 5), kFilled), nullptr, 200);
    EXPECT_TRUE(m_Drawer.IsTransparent());
    // Makes the filled image opaque again, so that the next result can come from the empty catalog
    // alone.
    m_Drawer.GetFilledCatalog().SetImage(0, *Filled(C2DSize(20, 5), kFilled), nullptr);
    m_Drawer.GetEmptyCatalog().SetImageWithAlpha(0, *Filled(C2DSize(10, 30), kEmpty), nullptr, 200);
    EXPECT_TRUE(m_Drawer.IsTransparent());
}
