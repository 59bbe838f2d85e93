/*
 * Creates graphics contexts through the C API and checks the accepted bitmap layouts, the mapping
 * from user space to device rows, the saved state, clipping and the type numbers. Bitmap contexts
 * come from the fixture's helper; the window context is laid over memory the test supplies and is
 * then the model for a layer. A test releases the contexts it made, but for a layer it releases
 * only the layer.
 */
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace MvPlatform;

namespace
{
class CGContextTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Returns a context the caller must release, or null when the combination is refused. Null
    // data and zero bytes per row leave the storage and the row length to the library.
    CGContextRef Make(size_t width, size_t height, size_t bpc, CGBitmapInfo info, bool grey = false)
    {
        CGColorSpaceRef space = grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        CGContextRef context = CGBitmapContextCreate(nullptr, width, height, bpc, 0, space, info);
        CGColorSpaceRelease(space);
        return context;
    }
};

void ExpectTransform(const CGAffineTransform& t, CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    EXPECT_DOUBLE_EQ(t.a, a);
    EXPECT_DOUBLE_EQ(t.b, b);
    EXPECT_DOUBLE_EQ(t.c, c);
    EXPECT_DOUBLE_EQ(t.d, d);
    EXPECT_DOUBLE_EQ(t.tx, tx);
    EXPECT_DOUBLE_EQ(t.ty, ty);
}
} // namespace

TEST_F(CGContextTest, AcceptsExactlyTheFourLayouts)
{
    struct Case
    {
        bool grey;
        size_t bpc;
        CGBitmapInfo info;
        size_t bitsPerPixel; // 0: refused
    };
    // Depth, colour space and info are judged together: info 8194 with 8 bits works in RGB but is
    // refused in grey, and 4102 needs 5 bits as well as RGB.
    const Case cases[] = {
        {true, 8, 0, 8},       {false, 5, 4102, 16},  {false, 8, 8198, 32}, {false, 8, 8194, 32},
        {false, 8, 0, 0},      {true, 8, 8194, 0},    {false, 5, 8198, 0},  {false, 8, 4102, 0},
        {false, 8, 8193, 0},   {true, 5, 4102, 0},
    };
    for (const Case& c : cases)
    {
        CGContextRef context = Make(3, 2, c.bpc, c.info, c.grey);
        SCOPED_TRACE(c.info);
        if (c.bitsPerPixel == 0)
        {
            EXPECT_EQ(context, nullptr);
            continue;
        }
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context), c.bitsPerPixel);
        // Rows are packed without padding: three pixels of 16 bits take 6 bytes, not a rounded-up
        // 8.
        EXPECT_EQ(CGBitmapContextGetBytesPerRow(context), 3 * c.bitsPerPixel / 8);
        EXPECT_EQ(CGContextGetType(context), 4);
        CGContextRelease(context);
    }
}

TEST_F(CGContextTest, DefaultUserSpaceIsBottomLeftOverTopDownRows)
{
    CGContextRef context = Make(20, 30, 8, 8194);
    ExpectTransform(CGContextGetCTM(context), 1, 0, 0, -1, 0, 30);
    // Device y is 30 minus user y, so user 0 to 10 becomes 30 to 20, and the result is normalised
    // to origin 20 with a positive height.
    const CGRect device = CGRectApplyAffineTransform(CGRectMake(0, 0, 10, 10), CGContextGetCTM(context));
    EXPECT_DOUBLE_EQ(device.origin.y, 20); // the bottom ten rows
    EXPECT_DOUBLE_EQ(device.size.height, 10);
    CGContextRelease(context);
}

TEST_F(CGContextTest, TransformsComposeAndSaveRestoreCarryTheState)
{
    CGContextRef context = Make(100, 100, 8, 8194);
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 10, 20);
    CGContextScaleCTM(context, 2, 3);
    CGContextConcatCTM(context, CGAffineTransformMake(1, 0, 0, 1, 1, 1));
    CGContextSetTextMatrix(context, CGAffineTransformMake(2, 0, 0, 2, 0, 0));
    CGContextClipToRect(context, CGRectMake(0, 0, 10, 10));
    // The point (0, 0) goes through (1, 1) → (2, 3) → (12, 23) in user space → device (12, 100 − 23).
    const CGPoint p = CGPointApplyAffineTransform({0, 0}, CGContextGetUserSpaceToDeviceSpaceTransform(context));
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 77);
    // The box comes back through the inverse matrix. The clip sits on device x 12 to 32 and y 47
    // to 77, and dividing by the scales of 2 and 3 can round, hence the tolerance.
    const CGRect clip = CGContextGetClipBoundingBox(context);
    EXPECT_NEAR(clip.origin.x, 0, 1e-9);
    EXPECT_NEAR(clip.origin.y, 0, 1e-9);
    EXPECT_NEAR(clip.size.width, 10, 1e-9);
    EXPECT_NEAR(clip.size.height, 10, 1e-9);
    EXPECT_EQ(CGContextGetSavedStateCount(context), 1u);

    CGContextRestoreGState(context);
    ExpectTransform(CGContextGetCTM(context), 1, 0, 0, -1, 0, 100);
    ExpectTransform(CGContextGetTextMatrix(context), 1, 0, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(CGContextGetClipBoundingBox(context).size.width, 100);
    CGContextRestoreGState(context); // nothing saved: no change
    EXPECT_EQ(CGContextGetSavedStateCount(context), 0u);
    CGContextRelease(context);
}

TEST_F(CGContextTest, ClipToRectsIntersectsWithTheClip)
{
    CGContextRef context = Make(100, 100, 8, 8194);
    CGContextClipToRect(context, CGRectMake(0, 0, 50, 50));
    const CGRect rects[] = {CGRectMake(10, 10, 10, 10), CGRectMake(40, 40, 30, 30)};
    CGContextClipToRects(context, rects, 2);
    // The two rectangles are joined before they cut the old clip: 10 to 20 stays, 40 to 70 ends at
    // 50, and the box runs from 10 to 50.
    const CGRect clip = CGContextGetClipBoundingBox(context);
    EXPECT_DOUBLE_EQ(clip.origin.x, 10);
    EXPECT_DOUBLE_EQ(clip.origin.y, 10);
    EXPECT_DOUBLE_EQ(clip.size.width, 40);
    EXPECT_DOUBLE_EQ(clip.size.height, 40);
    CGContextRelease(context);
}

TEST_F(CGContextTest, WindowAndLayerContextsHaveTheirOwnTypesAndNoBitmapData)
{
    std::vector<unsigned char> store(40 * 20 * 4);
    CGContextRef window = CGWindowContextCreate(store.data(), 40, 20, 160, 2, false);
    EXPECT_EQ(CGContextGetType(window), kCGContextTypeWindow);
    EXPECT_EQ(CGBitmapContextGetData(window), nullptr);
    // The size is given in pixels and the scale is 2, so the 20 rows hold 10 points and the origin
    // lies 20 pixels down.
    ExpectTransform(CGContextGetCTM(window), 2, 0, 0, -2, 0, 20);

    CGLayerRef layer = CGLayerCreateWithContext(window, {5, 4}, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_DOUBLE_EQ(CGLayerGetSize(layer).width, 5);
    EXPECT_EQ(CGContextGetType(CGLayerGetContext(layer)), kCGContextTypeLayer);
    // The layer takes over the window's scale: 5 points make 10 pixels.
    EXPECT_EQ(CGBitmapContextGetWidth(CGLayerGetContext(layer)), 10u);
    CGLayerRelease(layer);
    CGContextRelease(window);
}

TEST_F(CGContextTest, GetTypeIsFoundUnderItsPlainName)
{
    using GetType = int (*)(CGContextRef);
    // Finding the function by its unmangled name needs C linkage and an exported symbol; otherwise
    // dlsym gives null.
    auto found = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "CGContextGetType"));
    ASSERT_NE(found, nullptr);
    CGContextRef context = Make(1, 1, 8, 0, true);
    EXPECT_EQ(found(context), 4);
    CGContextRelease(context);
}
