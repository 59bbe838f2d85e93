/*
 * Checks how images share, copy and draw pixel memory. A provider wraps the test's own bytes and
 * an image keeps that provider alive, whereas an image taken from a bitmap context has bytes of
 * its own. The drawing test paints a small image into a context and reads the result back word by
 * word. Arrays behind a provider must outlive the image.
 */
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace
{
using CGImageTest = Morvane::Tests::NativeWorldTest;

// Atomic because the last release, and with it the callback, happens on another thread.
std::atomic<int> releases{0};
void CountRelease(void*, const void*, size_t)
{
    ++releases;
}
} // namespace

TEST_F(CGImageTest, ImageSharesTheBytesAndReleasesThemOnceFromAnyThread)
{
    std::vector<uint8_t> bytes(4 * 3 * 2, 0x11);
    releases = 0;
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), CountRelease);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(3, 2, 8, 32, 12, rgb, 8194, provider, nullptr, true, kCGRenderingIntentDefault);
    ASSERT_NE(image, nullptr);
    // Three rows of 12 bytes need 36, and the provider has 24. Refused calls must not keep a
    // reference to the provider, or the count below would never reach 1.
    EXPECT_EQ(CGImageCreate(3, 3, 8, 32, 12, rgb, 8194, provider, nullptr, true, kCGRenderingIntentDefault), nullptr)
        << "more rows than the provider holds";
    EXPECT_EQ(CGImageCreate(3, 2, 8, 32, 12, rgb, 8193, provider, nullptr, true, kCGRenderingIntentDefault), nullptr);
    CGDataProviderRelease(provider);
    // The image holds its own reference, so giving up the test's one frees nothing yet.
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(CGImageGetHeight(image), 2u);
    std::thread([image] { CGImageRelease(image); }).join();
    EXPECT_EQ(releases, 1);
    CGColorSpaceRelease(rgb);
}

TEST_F(CGImageTest, BitmapContextImageIsACopy)
{
    CGColorSpaceRef grey = CGColorSpaceCreateDeviceGray();
    CGContextRef context = CGBitmapContextCreate(nullptr, 4, 1, 8, 0, grey, 0);
    CGColorSpaceRelease(grey);
    static_cast<uint8_t*>(CGBitmapContextGetData(context))[0] = 5;
    CGImageRef image = CGBitmapContextCreateImage(context);
    ASSERT_NE(image, nullptr);
    static_cast<uint8_t*>(CGBitmapContextGetData(context))[0] = 6;
    EXPECT_EQ(static_cast<const uint8_t*>(image->provider->data)[0], 5);
    EXPECT_EQ(CGImageGetBitsPerPixel(image), 8u);
    CGImageRelease(image);
    CGContextRelease(context);
}

namespace
{
// A 4 × 4 premultiplied ARGB context with the default bottom-left user space, and its pixel words.
struct DrawTarget
{
    DrawTarget()
    {
        CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
        context = CGBitmapContextCreate(nullptr, 4, 4, 8, 0, rgb, 8194);
        CGColorSpaceRelease(rgb);
    }
    ~DrawTarget() { CGContextRelease(context); }
    // Row 0 is the top row in memory; the index relies on rows of exactly four words.
    uint32_t At(int x, int y) const { return static_cast<const uint32_t*>(CGBitmapContextGetData(context))[y * 4 + x]; }
    CGContextRef context;
};
} // namespace

TEST_F(CGImageTest, DrawImagePutsTheTopRowAtTheTopUnderTheClipAndFiltersBilinearly)
{
    // Red, green / blue, white, top row first.
    std::vector<uint32_t> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // There is no callback: the vector stays the owner, and the 16 bytes are its four words.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, pixels.data(), 16, nullptr);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(2, 2, 8, 32, 8, rgb, 8194, provider, nullptr, true, kCGRenderingIntentDefault);
    CGColorSpaceRelease(rgb);
    CGDataProviderRelease(provider);

    {
        DrawTarget target;
        CGContextClipToRect(target.context, CGRectMake(0, 0, 1, 4));
        CGContextDrawImage(target.context, CGRectMake(0, 0, 2, 2), image);
        // User y 0 to 2 are the bottom two rows; the image's top row lands on row 2.
        EXPECT_EQ(target.At(0, 2), 0xFFFF0000u);
        EXPECT_EQ(target.At(0, 3), 0xFF0000FFu);
        EXPECT_EQ(target.At(1, 2), 0u) << "clipped";
        EXPECT_EQ(target.At(0, 1), 0u);
        // Drawing must leave no saved state behind.
        EXPECT_EQ(CGContextGetSavedStateCount(target.context), 0u);
    }
    {
        DrawTarget target;
        // Doubling the size puts the centre of column 1 at (1 + 0.5) / 2 − 0.5 = 0.25 between the
        // source centres, so red is 0.75 × 255 ≈ 191 and green about 64. The corners fall outside
        // the source centres and take the edge colour, not a blend with transparent.
        CGContextDrawImage(target.context, CGRectMake(0, 0, 4, 4), image);
        EXPECT_EQ(target.At(0, 0), 0xFFFF0000u);
        // A quarter of the way from red to green.
        const uint32_t between = target.At(1, 0);
        EXPECT_NEAR(int(between >> 16 & 0xFF), 191, 1);
        EXPECT_NEAR(int(between >> 8 & 0xFF), 64, 1);
        EXPECT_EQ(target.At(3, 3), 0xFFFFFFFFu);
    }
    CGImageRelease(image);
}
