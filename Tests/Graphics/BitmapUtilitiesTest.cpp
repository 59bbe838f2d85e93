/*
 * Checks reader choice by file extension, pixel reads, drawing, masking and scaling of bitmaps,
 * mostly against exact pixel words in 0xAARRGGBB order. The reader choice runs on fake loaders
 * that leave their name in a shared string and return marker handles, so it touches no file; two
 * more tests write a real PNG and a real JPEG into a temporary folder and load them back. The
 * other tests build small bitmaps in memory, call the function under test and compare single
 * pixels. Colour bytes of translucent results are premultiplied, so a colour byte above its alpha
 * byte would be wrong in an expected word.
 */
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

#include "Support/BitmapPixels.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

using namespace Morvane::Graphics;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::SetPixelAt;

namespace
{

// The reader LoadImageFile called last, and the contexts the fake readers hand back.
std::string lastReader;
// Distinct non-null marker values, compared with the returned handle and pointing at no real
// object, so nothing may dereference them.
NativeContext const kPNGContext = reinterpret_cast<NativeContext>(0x10);
NativeContext const kNativeContext = reinterpret_cast<NativeContext>(0x20);

NativeContext FakePNG(const char*, bool* hasTransparency)
{
    lastReader = "png";
    *hasTransparency = true;
    return kPNGContext;
}

NativeContext FakeNative(const char*, bool* hasTransparency)
{
    // Recording the name shows which reader ran, and an empty string shows that none did.
    lastReader = "native";
    // A loader that says more than it knows: the choice still reports an opaque image.
    *hasTransparency = true;
    return kNativeContext;
}

} // namespace

TEST(BitmapUtilitiesTest, LoadImageFilePicksTheReaderByTheLowerCasedExtension)
{
    // The middle loader is null. The "shape.svg" row expects no context, no reader call and an
    // untouched flag.
    const detail::ImageFileLoaders loaders{&FakePNG, nullptr, &FakeNative};
    const struct
    {
        const char* path;
        const char* reader;
        NativeContext result;
        int flag; // -1: left as it was
    } cases[] = {
        {"a.PNG", "png", kPNGContext, 1},
        {"dir.d/a.png", "png", kPNGContext, 1},
        {"image", "native", kNativeContext, 0},
        {"photo.jpg", "native", kNativeContext, 0},
        {"a.png.jpg", "native", kNativeContext, 0},
        {"shape.svg", "", nullptr, -1},
        {"", "", nullptr, -1},
        {nullptr, "", nullptr, -1},
    };
    for (const auto& c : cases)
    {
        // Both start values are needed: with just one, a flag left alone could not be told from a
        // flag set to that same value.
        for (const bool start : {false, true})
        {
            // The string outlives each call, so without this the rows that expect no reader would
            // see the name from an earlier row.
            lastReader.clear();
            bool hasTransparency = start;
            EXPECT_EQ(detail::LoadImageFile(c.path, &hasTransparency, loaders), c.result);
            EXPECT_EQ(lastReader, c.reader) << (c.path ? c.path : "null");
            EXPECT_EQ(hasTransparency, c.flag < 0 ? start : c.flag == 1) << (c.path ? c.path : "null");
        }
    }
}

TEST(BitmapUtilitiesTest, LoadImageFileReadsPNGFilesWhateverTheCaseOfTheirExtension)
{
    Morvane::Tests::TemporaryFolder folder;
    CDIBBitmap bitmap(C2DSize(2, 1), k32Bits);
    SetPixelAt(bitmap, 0, 0, 0xFF102030u);
    SetPixelAt(bitmap, 1, 0, 0x80404040u);
    const std::string path = folder / "picture.PNG";
    ASSERT_TRUE(SaveBitmapToPNGFile(bitmap, path.c_str()));

    bool hasTransparency = false;
    CSharedBitmap loaded(LoadImageFile(path.c_str(), &hasTransparency));
    // The size is asserted first because a failed load would leave no pixels for the reads below.
    ASSERT_EQ(loaded.GetSize(), C2DSize(2, 1));
    EXPECT_TRUE(hasTransparency);
    EXPECT_EQ(PixelAt(loaded, 0, 0), 0xFF102030u);

    // Starting from true proves that a failed PNG read resets the flag, unlike an unsupported
    // extension, which leaves it as it was.
    hasTransparency = true;
    EXPECT_EQ(LoadImageFile((folder / "missing.png").c_str(), &hasTransparency), nullptr);
    EXPECT_FALSE(hasTransparency);
}

TEST(BitmapUtilitiesTest, LoadImageFileReadsOtherFilesThroughTheNativeLoader)
{
    Morvane::Tests::TemporaryFolder folder;
    const std::string path = folder / "photo.jpg";
    Morvane::Tests::WriteRGBJPEG(path, 8, 8, Morvane::Tests::TwoBands(8, 8, 3, {200, 100, 50}, {10, 20, 30}));

    // Starts as true, so the false expected below must have been written by the loader.
    bool hasTransparency = true;
    CSharedBitmap loaded(LoadImageFile(path.c_str(), &hasTransparency));
    ASSERT_EQ(loaded.GetSize(), C2DSize(8, 8));
    EXPECT_FALSE(hasTransparency);
    // JPEG is lossy, hence the tolerance. The top band 200, 100, 50 is C8 64 32 in hex, the bottom
    // band 10, 20, 30 is 0A 14 1E.
    Morvane::Tests::ExpectWordNear(PixelAt(loaded, 0, 0), 0xFFC86432u);
    Morvane::Tests::ExpectWordNear(PixelAt(loaded, 0, 7), 0xFF0A141Eu);
}

TEST(BitmapUtilitiesTest, PixelReadsAreBlackOrOpaqueWhereThereIsNothingToRead)
{
    CDIBBitmap bitmap(C2DSize(3, 2), k32Bits);
    // The one pixel written; the others keep the zero of a new bitmap, which is why the alpha at
    // (0, 0) is 0 below.
    SetPixelAt(bitmap, 2, 1, 0x80402010u);
    const CSharedBitmap empty;
    // Eight-bit pixels carry no alpha, so they must read as opaque even though the bitmap is
    // zeroed.
    CDIBBitmap grey(C2DSize(3, 2), 8);

    EXPECT_EQ(GetPixelColor(bitmap, C2DPoint(2, 1)), (RGBColor{0x40, 0x20, 0x10}));
    // The comparison is exact, so the expected value multiplies by the reciprocal; 128 / 255.0f
    // could differ in the last bit.
    EXPECT_EQ(GetPixelAlpha(bitmap, C2DPoint(2, 1)), 128 * (1.0f / 255.0f));
    EXPECT_EQ(GetPixelAlpha(bitmap, C2DPoint(0, 0)), 0.0f);
    // One point just past each of the four edges.
    for (const C2DPoint outside : {C2DPoint(3, 0), C2DPoint(0, 2), C2DPoint(-1, 0), C2DPoint(0, -1)})
    {
        EXPECT_EQ(GetPixelColor(bitmap, outside), RGBColor{});
        EXPECT_EQ(GetPixelAlpha(bitmap, outside), 1.0f);
    }
    EXPECT_EQ(GetPixelColor(empty, C2DPoint(0, 0)), RGBColor{});
    EXPECT_EQ(GetPixelAlpha(empty, C2DPoint(0, 0)), 1.0f);
    EXPECT_EQ(GetPixelAlpha(grey, C2DPoint(0, 0)), 1.0f);
}

TEST(BitmapUtilitiesTest, DrawingIntoABitmapPlacesTheSourceAtThePoint)
{
    CDIBBitmap source(C2DSize(2, 2), k32Bits);
    FillPixels(source, 0xFFFFFFFFu);
    CDIBBitmap destination(C2DSize(4, 4), k32Bits);

    // The 2 × 2 source lands on columns 1 to 2 and rows 2 to 3; the two zero checks sit directly
    // left of it and above it.
    DrawBitmapInto(source, destination, nullptr, C2DPoint(1, 2));
    EXPECT_EQ(PixelAt(destination, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(destination, 2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(destination, 0, 2), 0u);
    EXPECT_EQ(PixelAt(destination, 1, 1), 0u);

    // At x = 3 only the source's left column fits into the 4-wide destination. Alpha 51 is 0x33,
    // and white scaled by 51 / 255 over a clear pixel gives 0x33 in all four bytes.
    DrawBitmapIntoWithAlpha(source, destination, nullptr, C2DPoint(3, 0), 51);
    EXPECT_EQ(PixelAt(destination, 3, 0), 0x33333333u);

    // A destination without a draw surface is left alone.
    CSharedBitmap empty;
    DrawBitmapInto(source, empty, nullptr, C2DPoint(0, 0));
    EXPECT_EQ(empty.GetConstPixels(), nullptr);
}

TEST(BitmapUtilitiesTest, AMaskedBitmapTakesTheMaskBrightnessAsAlpha)
{
    // Colour bytes 128, 64, 32 with an alpha the result must not use.
    CDIBBitmap image(C2DSize(3, 1), k32Bits);
    FillPixels(image, 0x7F804020u);
    CDIBBitmap mask(C2DSize(3, 1), k32Bits);
    SetPixelAt(mask, 0, 0, 0xFFFFFFFFu);
    SetPixelAt(mask, 1, 0, 0xFF000000u);
    SetPixelAt(mask, 2, 0, 0xFF008000u);
    // The mask's green of 128 counts as brightness 64 (0x40), the midpoint of its largest and
    // smallest channel, where a plain average of the three would give about 43. The colours are
    // then premultiplied by that alpha: 128 * 64 / 255 is 32 (0x20), 64 becomes 16 and 32 becomes
    // 8.
    const std::uint32_t expected[] = {0xFF804020u, 0u, 0x40201008u};

    std::unique_ptr<CDIBBitmap> masked(CreateMaskedBitmap(image, mask));
    ASSERT_EQ(masked->GetSize(), C2DSize(3, 1));
    EXPECT_EQ(masked->GetBitsPerPixel(), 32);
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(PixelAt(*masked, x, 0), expected[x]) << x;
    }

    // An xRGB image goes through a 32-bit copy and gives the same.
    CDIBBitmap opaque(C2DSize(3, 1), k24Bits);
    FillPixels(opaque, 0x00804020u);
    std::unique_ptr<CDIBBitmap> fromOpaque(CreateMaskedBitmap(opaque, mask));
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(PixelAt(*fromOpaque, x, 0), expected[x]) << x;
    }
}

TEST(BitmapUtilitiesTest, AMaskOfAnotherSizeIsNeverReadBeyondItsPixels)
{
    CDIBBitmap image(C2DSize(4, 4), k32Bits);
    FillPixels(image, 0xFF804020u);
    CDIBBitmap mask(C2DSize(2, 1), k32Bits);
    FillPixels(mask, 0xFFFFFFFFu);

    std::unique_ptr<CDIBBitmap> masked(CreateMaskedBitmap(image, mask));
    ASSERT_EQ(masked->GetSize(), C2DSize(4, 4));
    // Inside the 2 × 1 mask the image survives. The next three points lie past its width, past its
    // height and past both, and come out fully transparent.
    EXPECT_EQ(PixelAt(*masked, 1, 0), 0xFF804020u);
    EXPECT_EQ(PixelAt(*masked, 2, 0), 0u);
    EXPECT_EQ(PixelAt(*masked, 0, 1), 0u);
    EXPECT_EQ(PixelAt(*masked, 3, 3), 0u);
}

TEST(BitmapUtilitiesTest, AnAlphaMaskIsTheGreyImageOfTheAlpha)
{
    CDIBBitmap bitmap(C2DSize(3, 2), k32Bits);
    SetPixelAt(bitmap, 0, 0, 0u);
    SetPixelAt(bitmap, 1, 0, 0xFF102030u);
    SetPixelAt(bitmap, 2, 0, 0x80101010u);
    // The second row, transparent but for its first pixel, keeps its place.
    SetPixelAt(bitmap, 0, 1, 0x40101010u);
    SetPixelAt(bitmap, 1, 1, 0u);
    SetPixelAt(bitmap, 2, 1, 0u);

    std::unique_ptr<CDIBBitmap> mask(CreateAlphaMask(bitmap));
    ASSERT_EQ(mask->GetSize(), C2DSize(3, 2));
    ASSERT_EQ(mask->GetBitsPerPixel(), 8);
    // Three pixels per row are padded to four bytes, so pixel (x, y) is grey[y * 4 + x]; grey[3]
    // is padding and is not checked.
    const auto* grey = static_cast<const std::uint8_t*>(mask->GetConstPixels());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey[0], 0);
    EXPECT_EQ(grey[1], 255);
    EXPECT_EQ(grey[2], 128);
    // Rows of a grey store are four-byte aligned.
    EXPECT_EQ(grey[4], 64);
    EXPECT_EQ(grey[5], 0);
    EXPECT_EQ(grey[6], 0);
}

TEST(BitmapUtilitiesTest, AScaledBitmapRoundsHalfAwayFromZeroAndKeepsTheFormat)
{
    for (const EPixelFormat format : {k32Bits, 16, k8Bits})
    {
        // Half of 3 × 5 is 1.5 × 2.5, which must give 2 × 3. Rounding half to even would give 2 ×
        // 2, so the height tells the two rules apart.
        CDIBBitmap bitmap(C2DSize(3, 5), format);
        std::unique_ptr<CDIBBitmap> scaled(CreateScaledBitmap(bitmap, 0.5));
        EXPECT_EQ(scaled->GetSize(), C2DSize(2, 3)) << format;
        EXPECT_EQ(scaled->GetBitsPerPixel(), format);
    }

    CDIBBitmap white(C2DSize(2, 2), k32Bits);
    FillPixels(white, 0xFFFFFFFFu);
    std::unique_ptr<CDIBBitmap> doubled(CreateScaledBitmap(white, 2.0));
    ASSERT_EQ(doubled->GetSize(), C2DSize(4, 4));
    // The corners must stay fully white: a filter that blends in transparent surroundings at the
    // border would lower them.
    EXPECT_EQ(PixelAt(*doubled, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*doubled, 3, 3), 0xFFFFFFFFu);

    // Extents beyond a native bitmap, below one pixel or not numbers make no bitmap.
    for (const double scale : {1e9, 8192.5, 0.2, 1e-9, -2.0, HUGE_VAL, std::nan("")})
    {
        // The temporary owner frees a bitmap that is returned against expectation.
        EXPECT_EQ(std::unique_ptr<CDIBBitmap>(CreateScaledBitmap(white, scale)), nullptr) << scale;
    }
}
