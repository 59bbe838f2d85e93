#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace
{
using CGImageTest = Morvane::Tests::NativeWorldTest;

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
    EXPECT_EQ(CGImageCreate(3, 3, 8, 32, 12, rgb, 8194, provider, nullptr, true, kCGRenderingIntentDefault), nullptr)
        << "more rows than the provider holds";
    EXPECT_EQ(CGImageCreate(3, 2, 8, 32, 12, rgb, 8193, provider, nullptr, true, kCGRenderingIntentDefault), nullptr);
    CGDataProviderRelease(provider);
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
