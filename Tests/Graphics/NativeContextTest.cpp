/*
 * Checks the queries that turn a native context's fractional geometry into whole numbers, and the
 * default values they give for null. The fixture owns one context at a time: Translated() replaces
 * it, and TearDown() frees the last one before the base class finishes.
 */
#include "Morvane/Graphics/NativeContext.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

using namespace Morvane::Graphics;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Core::C2DVector;

namespace
{
class NativeContextTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        FreeNativeBitmapContext(m_Context);
        NativeWorldTest::TearDown();
    }

    // A context whose transform is a plain translation, for the origin queries.
    NativeContext Translated(double tx, double ty)
    {
        // Frees the context of the previous call, so a pointer returned earlier must not be used
        // after this.
        FreeNativeBitmapContext(m_Context);
        m_Context = CreateTopDownNativeBitmapContext({20, 20}, 32);
        MvPlatform::CGContextTranslateCTM(m_Context, tx, ty);
        return m_Context;
    }

    NativeContext m_Context = nullptr;
};
} // namespace

TEST_F(NativeContextTest, OriginsRoundHalfAwayFromZero)
{
    struct Case
    {
        double tx, ty;
        C2DVector origin;
        // The flip comes before the rounding: 10 - 2.5 = 7.5 gives 8, while rounding 2.5 to 3
        // first would give 7.
        C2DVector flippedAt10;
    };
    const Case cases[] = {
        {2.5, 2.5, {3, 3}, {3, 8}},      // 10 - 2.5 = 7.5 rounds up
        {-2.5, -2.5, {-3, -3}, {-3, 13}}, // 12.5
        {2.4, 2.6, {2, 3}, {2, 7}},      // 7.4
        {-2.6, 11.5, {-3, 12}, {-3, -2}}, // -1.5 rounds away from zero
    };
    for (const Case& c : cases)
    {
        NativeContext context = Translated(c.tx, c.ty);
        EXPECT_EQ(GetNativeContextOrigin(context), c.origin) << c.tx << ", " << c.ty;
        EXPECT_EQ(GetNativeContextFlippedOrigin(context, 10), c.flippedAt10) << c.tx << ", " << c.ty;
    }
    EXPECT_EQ(GetNativeContextOrigin(nullptr), C2DVector());
    EXPECT_EQ(GetNativeContextFlippedOrigin(nullptr, 10), C2DVector());
}

TEST_F(NativeContextTest, ClipRectangleTruncatesTheOriginAndRoundsTheExtents)
{
    NativeContext context = Translated(5, 5);
    MvPlatform::CGContextClipToRect(context, MvPlatform::CGRectMake(-1.7, 2.2, 3.4, 4.6));
    // The origin -1.7 becomes -1 by truncation, where rounding would give -2. The extents 3.4 and
    // 4.6 round to 3 and 5.
    EXPECT_EQ(GetNativeContextClipRectangle(context), C2DRectangle(-1, 2, 3, 5));
    EXPECT_EQ(GetNativeContextClipRectangle(nullptr), C2DRectangle());

    // The default clip is the whole context, read in its current user space.
    context = Translated(-4, 0);
    // With a translation of -4, the context's left edge lies at x = 4 in user space.
    EXPECT_EQ(GetNativeContextClipRectangle(context), C2DRectangle(4, 0, 20, 20));
}

TEST_F(NativeContextTest, ImageAndLayerSizes)
{
    // Stored in the fixture, so TearDown() frees it.
    m_Context = CreateTopDownNativeBitmapContext({3, 2}, 32);
    MvPlatform::CGImageRef image = MvPlatform::CGBitmapContextCreateImage(m_Context);
    EXPECT_EQ(GetNativeImageSize(image), C2DSize(3, 2));
    MvPlatform::CGImageRelease(image);
    EXPECT_EQ(GetNativeImageSize(nullptr), C2DSize());

    MvPlatform::CGLayerRef layer = MvPlatform::CGLayerCreateWithContext(m_Context, {10.4, 10.5}, nullptr);
    EXPECT_EQ(GetNativeLayerSize(layer), C2DSize(10, 11));
    MvPlatform::CGLayerRelease(layer);
    EXPECT_EQ(GetNativeLayerSize(nullptr), C2DSize());
}
