/*
 * Exercises image catalogs whose numbered slots share the bitmaps given to them instead of copying
 * their pixels. Sharing is checked through the reference counts of the test's own handles,
 * painting by reading pixels back from a 32-bit target, and hit testing with points on both sides
 * of an edge or threshold. Google Test builds the drawing fixture afresh for each test, so ink
 * from one test never reaches another. An index outside the slots and an empty slot are expected
 * to answer alike: no ink, no hit and a size of 0 × 0.
 */
#include "Morvane/Graphics/ImageCatalog.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Morvane::Graphics;
using Morvane::Core::C2DDoublePoint;
using Morvane::Core::C2DDoubleRectangle;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::SetPixelAt;
using Morvane::Tests::Filled;

namespace
{

using Morvane::Tests::kWhite;

// A 32-bit bitmap of one colour word.
// Draws catalog slots onto a transparent 16 × 16 bitmap.
class ImageCatalogDrawTest : public ::testing::Test
{
protected:
    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    CDIBBitmap m_Target{C2DSize(16, 16), k32Bits};
    // Must stay declared after m_Target: members are initialised in declaration order, and the
    // surface is created from that bitmap.
    std::unique_ptr<IDrawSurface> m_Surface{m_Target.CreateDrawSurface(nullptr)};
};

} // namespace

TEST(ImageCatalogTest, IndexesOutsideTheSlotsAreIgnoredAndShareNothing)
{
    const auto bitmap = Filled(C2DSize(2, 2), kWhite);
    const auto hitTest = Filled(C2DSize(2, 2), kWhite);
    CImageCatalog catalog(2);
    CDIBBitmap target(C2DSize(4, 4), k32Bits);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(nullptr));

    // With two slots the valid indexes are 0 and 1, so these are one below, the first past the end
    // and one well past it.
    for (const int index : {-1, 2, 5})
    {
        catalog.SetImage(index, *bitmap, hitTest.get());
        catalog.SetImageWithAlpha(index, *bitmap, hitTest.get(), 128);
        // The one share left is the local handle's: a refused set must not keep a share of either
        // bitmap.
        EXPECT_EQ(bitmap->GetReferenceCount(), 1) << index;
        EXPECT_EQ(hitTest->GetReferenceCount(), 1) << index;
        catalog.Draw(index, *surface, C2DPoint(0, 0), 1.0);
        catalog.DrawPart(index, *surface, C2DRectangle(0, 0, 2, 2), C2DPoint(0, 0), 1.0);
        catalog.DrawRegion(index, *surface, C2DDoubleRectangle(0, 0, 2, 2), C2DDoublePoint(0, 0), 1.0);
        EXPECT_FALSE(catalog.HitTest(index, C2DPoint(0, 0), 0.2f, C2DPoint(0, 0)));
        // Without an image the answer is "has alpha", so a caller does not take the slot for one
        // that covers its background.
        EXPECT_TRUE(catalog.HasAlpha(index));
        EXPECT_EQ(catalog.GetImageSize(index), C2DSize(0, 0));
        EXPECT_EQ(catalog.GetImage(index), nullptr);
        // Equal indexes are not enough: two slots without an image do not count as showing the
        // same one.
        EXPECT_FALSE(catalog.IsSameImage(index, index));
    }
    EXPECT_EQ(catalog.GetCount(), 2);
    EXPECT_EQ(PixelAt(target, 0, 0), 0u);
}

TEST_F(ImageCatalogDrawTest, AnEmptySlotDrawsNothingAndCountsAsTransparent)
{
    CImageCatalog catalog(1);
    catalog.Draw(0, *m_Surface, C2DPoint(0, 0), 1.0);
    catalog.DrawRegion(0, *m_Surface, C2DDoubleRectangle(0, 0, 4, 4), C2DDoublePoint(0, 0), 1.0);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_TRUE(catalog.HasAlpha(0));
    EXPECT_EQ(catalog.GetImageSize(0), C2DSize(0, 0));
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(0, 0), 0.0f, C2DPoint(0, 0)));
    EXPECT_EQ(catalog.GetImage(0), nullptr);
}

TEST(ImageCatalogTest, ElementsHoldTheirOwnSharesUntilReplacedCutOrDestroyed)
{
    const auto first = Filled(C2DSize(3, 2), kWhite);
    const auto second = Filled(C2DSize(1, 1), kWhite);
    {
        CDynamicImageCatalog catalog(5);
        for (int index = 0; index < 5; ++index)
        {
            catalog.SetImage(index, *first, index == 4 ? second.get() : nullptr);
        }
        // One share for the local handle and one for each of the five slots make 6. The second
        // bitmap is only slot 4's hit-test bitmap, hence 2.
        EXPECT_EQ(first->GetReferenceCount(), 6);
        EXPECT_EQ(second->GetReferenceCount(), 2);
        EXPECT_TRUE(catalog.IsSameImage(0, 3));
        EXPECT_FALSE(catalog.HasAlpha(1));

        // Cutting to two slots destroys elements 2, 3 and 4: the first bitmap goes from 6 shares
        // to 3, and the second loses its hit-test share.
        catalog.SetCount(2);
        EXPECT_EQ(catalog.GetCount(), 2);
        EXPECT_EQ(first->GetReferenceCount(), 3);
        EXPECT_EQ(second->GetReferenceCount(), 1);

        // Growing keeps elements 0 and 1 and adds empty slots, which take no share.
        catalog.SetCount(4);
        EXPECT_EQ(catalog.GetCount(), 4);
        EXPECT_EQ(catalog.GetImageSize(1), C2DSize(3, 2));
        EXPECT_EQ(catalog.GetImage(2), nullptr);
        EXPECT_EQ(catalog.GetImage(3), nullptr);
        EXPECT_FALSE(catalog.IsSameImage(1, 2));

        // The slot's own handle given back to it: the new element must share it before the old goes.
        catalog.SetImageWithAlpha(0, *catalog.GetImage(0), nullptr, 100);
        catalog.SetImage(0, *catalog.GetImage(0), catalog.GetImage(1));
        // The shares are the local handle, slot 0's image, slot 0's hit-test bitmap (taken from
        // slot 1's image) and slot 1's image. The replaced alpha element has given its share back.
        EXPECT_EQ(first->GetReferenceCount(), 4);
        EXPECT_EQ(catalog.GetImageSize(0), C2DSize(3, 2));

        // Only slot 1's share of the first bitmap goes, leaving the local handle and slot 0's two.
        catalog.SetImage(1, *second, nullptr);
        EXPECT_FALSE(catalog.IsSameImage(0, 1));
        EXPECT_EQ(first->GetReferenceCount(), 3);
    }
    // The catalog's destructor has released what the slots still held, so only the local handles
    // remain.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);
}

TEST(ImageCatalogTest, WithoutAHitTestBitmapTheImageAreaHits)
{
    CImageCatalog catalog(1);
    // The pixels are all zero, so a hit can only come from the image's extent. The temporary
    // handle dies with this statement and the slot's own share keeps the bitmap alive.
    catalog.SetImage(0, *Filled(C2DSize(10, 10), 0), nullptr);
    // The origin is subtracted first, and the right and bottom edges are exclusive: (12, 12) from
    // (3, 3) is (9, 9) and hits, while (13, 3) from (3, 0) is (10, 3) and misses.
    const struct
    {
        C2DPoint point;
        C2DPoint origin;
        bool hits;
    } cases[] = {
        {{9, 9}, {0, 0}, true},   {{0, 0}, {0, 0}, true},    {{10, 5}, {0, 0}, false},
        {{5, 10}, {0, 0}, false}, {{-1, 0}, {0, 0}, false},  {{12, 12}, {3, 3}, true},
        {{2, 5}, {3, 0}, false},  {{13, 3}, {3, 0}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(catalog.HitTest(0, c.point, 0.2f, c.origin), c.hits)
            << c.point.GetX() << "," << c.point.GetY() << " from " << c.origin.GetX() << "," << c.origin.GetY();
    }
}

TEST(ImageCatalogTest, AHitTestBitmapHitsWhereItsBrightnessBeatsTheThreshold)
{
    // Grey levels one pixel each, in the brightness's own single precision: 51 / 255 lies just above 0.2.
    const std::uint8_t levels[] = {102, 51, 50, 0};
    // At a threshold of 0.2, 102 / 255 = 0.4 hits and 50 / 255 ≈ 0.196 misses.
    const bool hits[] = {true, true, false, false};
    CDIBBitmap hitTest(C2DSize(4, 1), k32Bits);
    for (int x = 0; x < 4; ++x)
    {
        const std::uint32_t level = levels[x];
        SetPixelAt(hitTest, x, 0, 0xFF000000u | level << 16 | level << 8 | level);
    }
    CImageCatalog catalog(2);
    // The image is larger than the hit-test bitmap, whose own size bounds the test.
    catalog.SetImage(0, *Filled(C2DSize(8, 8), kWhite), &hitTest);
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(catalog.HitTest(0, C2DPoint(x, 0), 0.2f, C2DPoint(0, 0)), hits[x]) << int(levels[x]);
    }
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(5, 0), 0.2f, C2DPoint(0, 0)));

    // Green counts twice: (0, 102, 0) is 51.
    SetPixelAt(hitTest, 3, 0, 0xFF006600u);
    // This pixel was black and missed in the loop above. It was changed after SetImage, so the hit
    // also shows that the catalog reads the shared pixels at the time of the test.
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(3, 0), 0.2f, C2DPoint(0, 0)));

    // A hit-test bitmap without pixels is not the same as none: it misses even at threshold 0,
    // with no fallback to the image's area.
    const CSharedBitmap withoutPixels;
    catalog.SetImage(1, *Filled(C2DSize(8, 8), kWhite), &withoutPixels);
    EXPECT_FALSE(catalog.HitTest(1, C2DPoint(0, 0), 0.0f, C2DPoint(0, 0)));
}

TEST_F(ImageCatalogDrawTest, ElementsPaintWithTheirAlphaByte)
{
    const auto white = Filled(C2DSize(1, 1), kWhite);
    const struct
    {
        int alpha; // -1 for a normal element
        double opacity;
        // Colours are premultiplied, so white at alpha 64 has 64 (0x40) in all four bytes.
        std::uint32_t pixel;
    } cases[] = {
        {128, 0.5, 0x40404040u},  // (int)(128 × 0.5 + 0.5) = 64
        {-1, 1.0, kWhite},        // plain
        {-1, 0.999, kWhite},      // (int)(0.999 × 255 + 0.5) = 255
        {-1, 0.5, 0x80808080u},   // 128
        {-1, -0.1, 0u},           // clamped to 0, not wrapped to nearly opaque
        {255, 1.2, kWhite},       // clamped to 1, not wrapped to dim
        {128, -0.1, 0u},
    };
    int x = 0;
    for (const auto& c : cases)
    {
        CImageCatalog catalog(1);
        if (c.alpha < 0)
        {
            catalog.SetImage(0, *white, nullptr);
        }
        else
        {
            catalog.SetImageWithAlpha(0, *white, nullptr, std::uint8_t(c.alpha));
        }
        // Each case paints its own column, so no translucent result is blended over an earlier
        // one.
        catalog.Draw(0, *m_Surface, C2DPoint(x, 0), c.opacity);
        EXPECT_EQ(At(x, 0), c.pixel) << "alpha " << c.alpha << " at opacity " << c.opacity;
        ++x;
    }
}

TEST_F(ImageCatalogDrawTest, PartsAreCutToTheImageAndRegionsTakeFractions)
{
    CDIBBitmap image(C2DSize(4, 4), k32Bits);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // Green encodes the column and blue the row, so each pixel is unique: (2, 3) is
            // 0xFF002030.
            SetPixelAt(image, x, y, 0xFF000000u | std::uint32_t(x * 16) << 8 | std::uint32_t(y * 16));
        }
    }
    CImageCatalog catalog(1);
    catalog.SetImage(0, image, nullptr);

    // The source runs past the image's right and bottom edges: only its 2 × 2 corner is drawn.
    catalog.DrawPart(0, *m_Surface, C2DRectangle(2, 2, 10, 10), C2DPoint(5, 5), 1.0);
    // Source (2, 2) lands on the destination point, and (3, 3), the image's last pixel, one step
    // further. The zeros after that check the pixels just outside the 2 × 2 block.
    EXPECT_EQ(At(5, 5), PixelAt(image, 2, 2));
    EXPECT_EQ(At(6, 6), PixelAt(image, 3, 3));
    EXPECT_EQ(At(7, 6), 0u);
    EXPECT_EQ(At(6, 7), 0u);
    EXPECT_EQ(At(4, 4), 0u);

    // Half a pixel of the source moves the image by half a pixel: the bilinear filter mixes columns.
    catalog.DrawRegion(0, *m_Surface, C2DDoubleRectangle(0.5, 0, 2, 1), C2DDoublePoint(10, 10), 1.0);
    // Source columns 0 and 1 hold green 0 and 16, so an even mix is near 8. The strict bounds
    // leave room for the filter's rounding but reject either column unmixed.
    const std::uint32_t green = (At(10, 10) >> 8) & 0xFF;
    EXPECT_GT(green, 0u);
    EXPECT_LT(green, 16u);
    EXPECT_EQ(At(10, 11), 0u);
    EXPECT_EQ(At(12, 10), 0u);

    // An alpha element paints its region with its alpha times the opacity.
    catalog.SetImageWithAlpha(0, *Filled(C2DSize(2, 2), kWhite), nullptr, 128);
    catalog.DrawRegion(0, *m_Surface, C2DDoubleRectangle(0, 0, 1, 1), C2DDoublePoint(0, 0), 0.5);
    // 128 × 0.5 = 64, or 0x40 in each byte. Nothing was painted at (0, 0) earlier in this test, so
    // the value is not a blend.
    EXPECT_EQ(At(0, 0), 0x40404040u);
}
