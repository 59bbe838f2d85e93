/*
 * Draws with cairo through a surface made over a graphics context and compares the pixels that end
 * up in the bitmap. The fixture owns one 20 × 20 context with a chosen store and mapping; a test
 * may add a matrix or a clip before it creates the surface. Results are read after a flush or
 * after the surface is destroyed. While a surface exists it holds a saved state on the context,
 * which must be gone once the surface is.
 */
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

using namespace MvPlatform;

namespace
{
enum class Store
{
    Grey,
    X555,
    XRGB,
    ARGB
};

class CairoQuartzTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        // The context is null in a test that has released it already, which the call accepts.
        CGContextRelease(m_Context);
        NativeWorldTest::TearDown();
    }

    // A 20 × 20 context of the store, every byte preset to 0x15 so that untouched pixels show.
    void Make(Store store, bool topDown)
    {
        const bool grey = store == Store::Grey;
        CGColorSpaceRef space = grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        const size_t bpc = store == Store::X555 ? 5 : 8;
        const CGBitmapInfo info = store == Store::Grey ? 0 : store == Store::X555 ? 4102 : store == Store::XRGB ? 8198 : 8194;
        m_Context = CGBitmapContextCreate(nullptr, 20, 20, bpc, 0, space, info);
        CGColorSpaceRelease(space);
        ASSERT_NE(m_Context, nullptr);
        // The byte pattern reads as 0x15, 0x1515 or 0x15151515, depending on the pixel size.
        std::memset(CGBitmapContextGetData(m_Context), 0x15, 20 * CGBitmapContextGetBytesPerRow(m_Context));
        if (topDown)
        {
            // The default matrix gives row = 20 − y; after this shift and flip it is 20 − (20 − y)
            // = y.
            CGContextTranslateCTM(m_Context, 0, 20);
            CGContextScaleCTM(m_Context, 1, -1);
        }
    }

    // The stored value of a pixel: the byte, the 16-bit word or the 32-bit word.
    uint32_t At(int x, int y) const
    {
        // Rows count from the top of the memory, whatever the mapping of user space.
        const auto* row = static_cast<const uint8_t*>(CGBitmapContextGetData(m_Context))
                          + size_t(y) * CGBitmapContextGetBytesPerRow(m_Context);
        switch (CGBitmapContextGetBitsPerPixel(m_Context))
        {
        case 8: return row[x];
        case 16: return uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8;
        default:
        {
            uint32_t word;
            std::memcpy(&word, row + 4 * x, 4);
            return word;
        }
        }
    }

    static void Fill(cairo_t* cr, double r, double g, double b, double a, double x, double y, double w, double h)
    {
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }

    CGContextRef m_Context = nullptr;
};
} // namespace

TEST_F(CairoQuartzTest, EveryStoreAndMappingReceivesTheFillAndKeepsTheRest)
{
    struct Case
    {
        Store store;
        bool topDown;
        double r, g, b;
        uint32_t drawn;
        uint32_t untouched;
    };
    const uint32_t x555Preset = 0x1515;
    // In grey, green gives half of 255 and red or blue a quarter, rounded down: 127 and 63. In the
    // 16-bit store each colour at full strength fills its own five bits.
    const Case cases[] = {
        {Store::Grey, true, 1, 0, 0, 63, 0x15},
        {Store::Grey, true, 0, 1, 0, 127, 0x15},
        {Store::Grey, true, 0, 0, 1, 63, 0x15},
        {Store::Grey, false, 0, 1, 0, 127, 0x15},
        {Store::X555, true, 1, 0, 0, 0x7C00, x555Preset},
        {Store::X555, false, 0, 0, 1, 0x001F, x555Preset},
        {Store::X555, false, 0, 1, 0, 0x03E0, x555Preset},
        {Store::XRGB, false, 0, 1, 0, 0x00FF00, 0x151515},
        {Store::ARGB, false, 1, 0, 0, 0xFFFF0000, 0x15151515},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.store) << (c.topDown ? " top-down " : " bottom-left ") << c.r
                                        << c.g << c.b);
        Make(c.store, c.topDown);
        // The top byte of XRGB carries no colour, so it is left out of the comparison.
        const uint32_t mask = c.store == Store::XRGB ? 0xFFFFFF : 0xFFFFFFFF;
        cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(m_Context, 20, 20);
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_quartz_surface_get_cg_context(surface), m_Context);
        cairo_t* cr = cairo_create(surface);
        Fill(cr, c.r, c.g, c.b, 1, 0, 0, 10, 10);
        cairo_surface_flush(surface);
        // User y runs up from the bottom row by default, down from the top row after the flip.
        const int drawnRow = c.topDown ? 0 : 19;
        const int otherRow = c.topDown ? 19 : 0;
        EXPECT_EQ(At(0, drawnRow) & mask, c.drawn);
        // This is the far corner of the 10 × 10 fill: row 9 counted from the top, or 19 − 9 = 10
        // when y runs up.
        EXPECT_EQ(At(9, c.topDown ? 9 : 10) & mask, c.drawn);
        EXPECT_EQ(At(10, drawnRow) & mask, c.untouched);
        EXPECT_EQ(At(0, otherRow) & mask, c.untouched);
        // This fill has no flush after it, so destroying the surface has to deliver it. The cairo
        // context goes first, because it holds a reference that would keep the surface from
        // finishing.
        Fill(cr, c.r, c.g, c.b, 1, 10, 0, 1, 1);
        cairo_destroy(cr);
        cairo_surface_destroy(surface); // finishing writes back too
        EXPECT_EQ(At(10, drawnRow) & mask, c.drawn);
        EXPECT_EQ(At(11, drawnRow) & mask, c.untouched);
        EXPECT_EQ(CGContextGetSavedStateCount(m_Context), 0u);
        CGContextRelease(m_Context);
        // Keeps TearDown from releasing the context a second time.
        m_Context = nullptr;
    }
}

TEST_F(CairoQuartzTest, ShadowBlendsOnceAcrossFlushes)
{
    Make(Store::ARGB, false);
    // A row is 80 bytes, 20 pixels of 4. Starting from zero makes the stored alpha that of the
    // fill alone.
    std::memset(CGBitmapContextGetData(m_Context), 0, 20 * 80);
    cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(m_Context, 20, 20);
    EXPECT_EQ(CGContextGetSavedStateCount(m_Context), 1u);
    cairo_t* cr = cairo_create(surface);
    Fill(cr, 1, 0, 0, 0.5, 0, 0, 20, 20);
    cairo_surface_flush(surface);
    const uint32_t once = At(5, 5);
    EXPECT_EQ(once >> 24, 0x80u);
    // Nothing was drawn since the last flush. Blending the same half-transparent red again would
    // raise the alpha from 0x80 to about 0xC0.
    cairo_surface_flush(surface);
    EXPECT_EQ(At(5, 5), once);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_EQ(At(5, 5), once);
    EXPECT_EQ(CGContextGetSavedStateCount(m_Context), 0u);
}

TEST_F(CairoQuartzTest, ShadowFollowsARotationAndTheClip)
{
    Make(Store::ARGB, true);
    std::memset(CGBitmapContextGetData(m_Context), 0, 20 * 80);
    // A quarter turn: user (x, y) lands on device (20 - y, x) in the top-down context.
    CGContextTranslateCTM(m_Context, 20, 0);
    CGContextConcatCTM(m_Context, CGAffineTransformMake(0, 1, -1, 0, 0, 0));
    CGContextClipToRect(m_Context, CGRectMake(0, 0, 20, 8)); // device columns 12 to 19
    cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(m_Context, 20, 20);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_t* cr = cairo_create(surface);
    // On the device the rectangle covers columns 10 to 19 and rows 0 to 4. The clip takes away
    // columns 10 and 11, so (11, 2) stays empty because of the clip and (15, 5) because of the
    // fill.
    Fill(cr, 0, 0, 1, 1, 0, 0, 5, 10);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_EQ(At(15, 2), 0xFF0000FFu);
    EXPECT_EQ(At(12, 4), 0xFF0000FFu);
    EXPECT_EQ(At(11, 2), 0u) << "outside the clip";
    EXPECT_EQ(At(15, 5), 0u) << "outside the rectangle";
}

TEST_F(CairoQuartzTest, EmptyClipDrawsNothing)
{
    Make(Store::ARGB, true);
    // The clip lies wholly outside the 20 × 20 bitmap, so even a paint without bounds must change
    // nothing.
    CGContextClipToRect(m_Context, CGRectMake(30, 30, 5, 5));
    cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(m_Context, 20, 20);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(At(i, i), 0x15151515u);
        EXPECT_EQ(At(19, i), 0x15151515u);
    }
}

TEST_F(CairoQuartzTest, ClipOfTwoRectanglesKeepsTheGapBetweenThem)
{
    for (const Store store : {Store::ARGB, Store::Grey})
    {
        SCOPED_TRACE(int(store));
        Make(store, true);
        const CGRect rects[] = {CGRectMake(0, 0, 5, 20), CGRectMake(15, 0, 5, 20)};
        CGContextClipToRects(m_Context, rects, 2);
        const CGRect box = CGContextGetClipBoundingBox(m_Context);
        // The box spans both rectangles and hides the gap. A surface that clipped to the box alone
        // would also fill columns 5 to 14.
        EXPECT_DOUBLE_EQ(box.size.width, 20);
        cairo_surface_t* surface = cairo_quartz_surface_create_for_cg_context(m_Context, 20, 20);
        cairo_t* cr = cairo_create(surface);
        Fill(cr, 1, 1, 1, 1, 0, 0, 20, 20);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        const uint32_t white = store == Store::Grey ? 0xFF : 0xFFFFFFFF;
        const uint32_t preset = store == Store::Grey ? 0x15 : 0x15151515;
        EXPECT_EQ(At(4, 10), white);
        EXPECT_EQ(At(15, 10), white);
        EXPECT_EQ(At(5, 10), preset);
        EXPECT_EQ(At(14, 10), preset);
        CGContextRelease(m_Context);
        m_Context = nullptr;
    }
}
