/*
 * Checks how image handles, the native image under them and the pixel memory below that keep each
 * other alive. Handles made with Share() raise one common count, and an image made from a bitmap
 * counts as one more user of that bitmap. The counts are read through GetReferenceCount(), while a
 * release callback on the data provider shows when the pixel data itself is let go. The order of
 * deletes and releases inside a test is the thing under test, so it must not be rearranged.
 */
#include "Morvane/Graphics/Image.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <cairo.h>

#include <memory>
#include <thread>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;

namespace
{
using ImageTest = Morvane::Tests::NativeWorldTest;

int releases = 0;
void CountRelease(void*, const void*, size_t)
{
    ++releases;
}
} // namespace

TEST_F(ImageTest, HandlesShareOneImageAndTheLastReleasesIt)
{
    static const uint32_t pixels[6] = {};
    releases = 0;
    MvPlatform::CGDataProviderRef provider =
        MvPlatform::CGDataProviderCreateWithData(nullptr, pixels, sizeof pixels, CountRelease);
    MvPlatform::CGColorSpaceRef space = MvPlatform::CGColorSpaceCreateDeviceRGB();
    MvPlatform::CGImageRef native = MvPlatform::CGImageCreate(
        3, 2, 8, 32, 12, space, MvPlatform::kCGBitmapByteOrder32Little | MvPlatform::kCGImageAlphaPremultipliedFirst,
        provider, nullptr, true, MvPlatform::kCGRenderingIntentDefault);
    // The image holds its own references to the colour space and the provider, so after these two
    // releases CountRelease can run only when the image goes.
    MvPlatform::CGColorSpaceRelease(space);
    MvPlatform::CGDataProviderRelease(provider);
    ASSERT_NE(native, nullptr);

    auto* image = new CSharedImage(native);
    EXPECT_EQ(image->GetReferenceCount(), 1);
    EXPECT_EQ(image->GetSize(), C2DSize(3, 2));
    EXPECT_EQ(image->GetBitsPerPixel(), 32);
    std::unique_ptr<ISharedImage> share(static_cast<const CSharedImage*>(image)->Share());
    EXPECT_EQ(share->GetReferenceCount(), 2);
    EXPECT_EQ(share->GetNativeImage(), native);
    // The first handle goes on another thread, and join() ends the delete before the count is
    // read.
    std::thread([image] { delete image; }).join();
    EXPECT_EQ(share->GetReferenceCount(), 1);
    EXPECT_EQ(releases, 0);
    share.reset();
    EXPECT_EQ(releases, 1);

    const CSharedImage empty;
    EXPECT_EQ(empty.GetNativeImage(), nullptr);
    EXPECT_EQ(empty.GetSize(), C2DSize());
    EXPECT_EQ(empty.GetBitsPerPixel(), 0);
}

TEST_F(ImageTest, BitmapImagesHoldThePixelsUntilThePlatformLetsGo)
{
    auto* bitmap = new CDIBBitmap({3, 2}, k32Bits);
    // The temporary access object dies with this statement, so the count of 2 below is the bitmap
    // and the image alone.
    std::unique_ptr<IRGBPixelAccess>(bitmap->CreatePixelAccess())->SetPixel({2, 1}, {7, 8, 9});
    std::unique_ptr<ISharedImage> image(bitmap->CreateImage());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetNativeImage(), nullptr);
    EXPECT_EQ(bitmap->GetReferenceCount(), 2);
    EXPECT_EQ(image->GetSize(), C2DSize(3, 2));
    EXPECT_EQ(image->GetNativeImage()->provider->data, bitmap->GetConstPixels()); // no copy

    // A second image handle shares the native image: the bitmap's count does not move.
    std::unique_ptr<ISharedImage> share(image->Share());
    EXPECT_EQ(bitmap->GetReferenceCount(), 2);
    share.reset();
    EXPECT_EQ(bitmap->GetReferenceCount(), 2);

    // The platform keeping the native image keeps the reference after the handle goes.
    MvPlatform::CGImageRef kept = image->GetNativeImage();
    kept->retain();
    image.reset();
    EXPECT_EQ(bitmap->GetReferenceCount(), 2);
    delete bitmap;
    // The pixels stay valid until the image goes, and are freed then (ASan checks both).
    const auto* words = static_cast<const uint32_t*>(kept->provider->data);
    // Word 5 is pixel (2, 1), as 1 × 3 + 2 = 5.
    EXPECT_EQ(words[5], 0xFF070809u);
    MvPlatform::CGImageRelease(kept);
}

TEST_F(ImageTest, BitmapsWithoutLendablePixelsGiveEmptyOrNoImages)
{
    CDIBBitmap empty({0, 10}, k32Bits);
    std::unique_ptr<ISharedImage> image(empty.CreateImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetNativeImage(), nullptr);
    EXPECT_EQ(empty.GetReferenceCount(), 1);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    CCairoBitmap cairoBitmap(surface);
    cairo_surface_destroy(surface);
    EXPECT_EQ(cairoBitmap.CreateImage(), nullptr);
}

TEST_F(ImageTest, HandlesSharedAndDeletedOnTwoThreadsKeepTheCountExact)
{
    const CSharedImage image;
    // Each round raises the count and lowers it again. After 40000 pairs on two threads it must be
    // back at 1, which lost updates would spoil.
    auto churn = [&image] {
        for (int round = 0; round < 20000; ++round)
        {
            delete image.Share();
        }
    };
    std::thread first(churn);
    std::thread second(churn);
    first.join();
    second.join();
    EXPECT_EQ(image.GetReferenceCount(), 1);
}
