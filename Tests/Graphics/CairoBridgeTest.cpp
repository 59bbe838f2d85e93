/*
 * Exercises the bridge between native graphics contexts and cairo: cairo contexts and draw
 * surfaces made on a native bitmap, bitmaps and cairo surfaces made from each other, and the
 * transform and clip copied from cairo to the native side. The fixture keeps one native context,
 * which the tests create as they need it, and At reads its memory directly. Most checks draw
 * through one side and look at the pixels or the state of the other. Cairo objects made on the
 * native context are destroyed within the test, before TearDown frees the memory they draw on.
 */
#include "Morvane/Graphics/CairoBridge.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <cairo.h>

#include <cmath>
#include <memory>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;

namespace
{
class CairoBridgeTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        // Runs with null as well, since not every test creates a context.
        FreeNativeBitmapContext(m_Context);
        NativeWorldTest::TearDown();
    }

    // Reads one pixel of a 32-bit context, with row 0 at the start of its memory. Rows are stepped
    // by the context's own bytes per row, which may be more than four times the width.
    uint32_t At(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(GetNativeBitmapContextData(m_Context))
                          + size_t(y) * MvPlatform::CGBitmapContextGetBytesPerRow(m_Context);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    NativeContext m_Context = nullptr;
};
} // namespace

TEST_F(CairoBridgeTest, DeviceScaleMovesIntoCairo)
{
    m_Context = CreateTopDownNativeBitmapContext({200, 100}, 32);
    // With a scale of 2 the 200 by 100 pixel context is 100 by 50 user units, the size passed in
    // the next call. Cairo's image must be in pixels again: 100 * 2 = 200 and 50 * 2 = 100.
    MvPlatform::CGContextScaleCTM(m_Context, 2, 2);
    cairo_t* cr = CreateCairoContextOnNativeContext(m_Context, 100, 50);
    ASSERT_NE(cr, nullptr);
    cairo_surface_t* target = cairo_get_target(cr);
    EXPECT_EQ(cairo_image_surface_get_width(target), 200);
    EXPECT_EQ(cairo_image_surface_get_height(target), 100);
    EXPECT_DOUBLE_EQ(MvPlatform::CGContextGetCTM(m_Context).a, 1); // scaled by 0.5 back to pixels
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    EXPECT_DOUBLE_EQ(matrix.xx, 2);

    // A fill of the user rectangle (0, 0, 10, 10) lands in the top twenty rows, top-down.
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_fill(cr);
    // Cairo may hold drawing back until a flush, and At goes to the memory without asking cairo.
    cairo_surface_flush(target);
    // Ten user units at scale 2 are twenty pixels, so index 19 is the last one filled and index 20
    // the first one left clear.
    EXPECT_EQ(At(19, 19), 0xFF00FF00u);
    EXPECT_EQ(At(20, 19), 0u);
    EXPECT_EQ(At(19, 20), 0u);
    cairo_destroy(cr);
}

TEST_F(CairoBridgeTest, ZeroScaleLeavesAnInvalidMatrix)
{
    m_Context = CreateTopDownNativeBitmapContext({10, 10}, 32);
    // A zero x scale makes a matrix that cannot be inverted. The caller gets a context in an error
    // state instead of null, and still has to destroy it.
    MvPlatform::CGContextScaleCTM(m_Context, 0, 1);
    cairo_t* cr = CreateCairoContextOnNativeContext(m_Context, 10, 10);
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_INVALID_MATRIX);
    cairo_destroy(cr);
}

TEST_F(CairoBridgeTest, SurfaceOnNativeContextKeepsTheNativeStateBalanced)
{
    EXPECT_EQ(CreateDrawSurfaceOnNativeContext(nullptr, 10, 10), nullptr);

    m_Context = CreateTopDownNativeBitmapContext({40, 20}, 32);
    MvPlatform::CGContextScaleCTM(m_Context, 2, 2);
    // Taken before the surface exists and compared after it is gone: whatever the surface saves,
    // it must restore.
    const size_t depth = MvPlatform::CGContextGetSavedStateCount(m_Context);
    std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurfaceOnNativeContext(m_Context, 20, 10));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDeviceScale().GetX(), 2);
    EXPECT_EQ(surface->GetDeviceScale().GetY(), 2);
    const char* key = Morvane::Runtime::TTypeInfo<MvPlatform::CGContext>::GetInstance().GetGUID();
    EXPECT_STREQ(key, "{C2CE2AC1-241E-42EF-8AE6-A24463B7B392}");
    // The GUID of the native context type is the key under which the surface hands out its
    // context.
    EXPECT_EQ(surface->GetInterface(key), m_Context);

    const size_t inside = MvPlatform::CGContextGetSavedStateCount(m_Context);
    const MvPlatform::CGAffineTransform before = MvPlatform::CGContextGetCTM(m_Context);
    // A transform change made directly on the native context, past the surface. Flush takes it
    // back and leaves the number of saved states as it was.
    MvPlatform::CGContextTranslateCTM(m_Context, 5, 5);
    surface->Flush();
    EXPECT_EQ(MvPlatform::CGContextGetSavedStateCount(m_Context), inside);
    EXPECT_DOUBLE_EQ(MvPlatform::CGContextGetCTM(m_Context).tx, before.tx); // undone

    surface->GetSource().SetRGB(1, 0, 0);
    // One user unit at scale 2 covers pixels 0 and 1 on each axis, so (1, 1) is red and (2, 2)
    // stays clear.
    surface->GetPath().Rectangle(0, 0, 1, 1);
    surface->FillPath();
    EXPECT_EQ(surface->Detach(), m_Context);
    surface.reset();
    EXPECT_EQ(MvPlatform::CGContextGetSavedStateCount(m_Context), depth);
    EXPECT_EQ(At(1, 1), 0xFFFF0000u);
    EXPECT_EQ(At(2, 2), 0u);
}

TEST_F(CairoBridgeTest, BitmapsOfSurfacesAndSurfacesOfBitmaps)
{
    CDIBBitmap grey({5, 2}, k8Bits);
    cairo_surface_t* greySurface = CreateCairoSurfaceForBitmap(grey, nullptr);
    ASSERT_NE(greySurface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(greySurface), CAIRO_FORMAT_A8);
    // The cairo surface uses the bitmap's own pixel memory, so the bitmap has to stay alive as
    // long as the surface is used.
    EXPECT_EQ(cairo_image_surface_get_data(greySurface), grey.GetPixels());
    EXPECT_EQ(MvPlatform::cairo_quartz_surface_get_cg_context(greySurface), nullptr);

    std::unique_ptr<IBitmap> fromImage(CreateBitmapForCairoSurface(greySurface));
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(fromImage->GetBitsPerPixel(), 8);
    cairo_surface_destroy(greySurface);

    // A recording surface stores drawing operations and has no pixels that a bitmap could show.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    EXPECT_EQ(CreateBitmapForCairoSurface(recording), nullptr);
    cairo_surface_destroy(recording);
}

namespace
{
struct ImageContext
{
    ImageContext() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30)), cr(cairo_create(surface)) {}
    ~ImageContext()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Declared before cr because members are initialised in this order and cr is created from the
    // surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

MvPlatform::CGRect ClipBox(NativeContext context)
{
    return MvPlatform::CGContextGetClipBoundingBox(context);
}
} // namespace

TEST_F(CairoBridgeTest, TransformIsConcatenatedInSinglePrecision)
{
    m_Context = CreateTopDownNativeBitmapContext({40, 30}, 32); // identity transform
    // This offset shows the order of the two matrices. With cairo's first, tx is 0.1 * 1 + 1 =
    // 1.1; the other way round it would be 1 * 2 + 0.1 = 2.1.
    MvPlatform::CGContextTranslateCTM(m_Context, 1, 0);
    ImageContext image;
    cairo_translate(image.cr, 0.1, 3);
    cairo_scale(image.cr, 2, 0.5);
    CopyTransformToNativeContext(image.cr, m_Context);
    const MvPlatform::CGAffineTransform t = MvPlatform::CGContextGetCTM(m_Context);
    EXPECT_EQ(t.a, 2);
    EXPECT_EQ(t.d, 0.5);
    EXPECT_EQ(t.tx, double(float(0.1)) + 1); // cairo's matrix first, then the native one
    EXPECT_NE(t.tx, 0.1 + 1);
    EXPECT_EQ(t.ty, 3);

    // Null on either side copies nothing, so the native scale is still 2 and not 4.
    CopyTransformToNativeContext(nullptr, m_Context);
    CopyTransformToNativeContext(image.cr, nullptr);
    EXPECT_EQ(MvPlatform::CGContextGetCTM(m_Context).a, 2);
}

TEST_F(CairoBridgeTest, ClipIsCopiedAsRectanglesOrTheirBoundingBox)
{
    struct Case
    {
        const char* name;
        void (*clip)(cairo_t*);
        MvPlatform::CGRect expected; // the native clip box afterwards
    };
    const Case cases[] = {
        {"rectangle",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 2, 3, 10, 6);
             cairo_clip(cr);
         },
         MvPlatform::CGRectMake(2, 3, 10, 6)},
        {"two rectangles",
         [](cairo_t* cr) {
             // The box runs from (2, 3) to (24, 14), the far corner of the second rectangle, which
             // gives 22 by 11.
             cairo_rectangle(cr, 2, 3, 4, 4);
             cairo_rectangle(cr, 20, 10, 4, 4);
             cairo_clip(cr);
         },
         MvPlatform::CGRectMake(2, 3, 22, 11)},
        {"rounded rectangle",
         [](cairo_t* cr) {
             // Four quarter circles of radius 2 around (10, 8), (20, 8), (20, 16) and (10, 16)
             // reach from 8 to 22 across and from 6 to 18 down: 14 by 12.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 10, 8, 2, M_PI, 1.5 * M_PI);
             cairo_arc(cr, 20, 8, 2, 1.5 * M_PI, 2 * M_PI);
             cairo_arc(cr, 20, 16, 2, 0, 0.5 * M_PI);
             cairo_arc(cr, 10, 16, 2, 0.5 * M_PI, M_PI);
             cairo_close_path(cr);
             cairo_clip(cr);
         },
         MvPlatform::CGRectMake(8, 6, 14, 12)},
        {"empty",
         [](cairo_t* cr) {
             // A rectangle without width clips everything away in cairo, yet the native clip keeps
             // its full 40 by 30. The case outside the surface ends the same way.
             cairo_rectangle(cr, 5, 5, 0, 10);
             cairo_clip(cr);
         },
         MvPlatform::CGRectMake(0, 0, 40, 30)},
        {"outside the surface",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 100, 100, 5, 5);
             cairo_clip(cr);
         },
         MvPlatform::CGRectMake(0, 0, 40, 30)},
    };
    for (const Case& c : cases)
    {
        // A native clip can only shrink, so each case needs a new context.
        FreeNativeBitmapContext(m_Context);
        m_Context = CreateTopDownNativeBitmapContext({40, 30}, 32);
        ImageContext image;
        c.clip(image.cr);
        CopyClipToNativeContext(image.cr, m_Context);
        const MvPlatform::CGRect box = ClipBox(m_Context);
        EXPECT_EQ(box.origin.x, c.expected.origin.x) << c.name;
        EXPECT_EQ(box.origin.y, c.expected.origin.y) << c.name;
        EXPECT_EQ(box.size.width, c.expected.size.width) << c.name;
        EXPECT_EQ(box.size.height, c.expected.size.height) << c.name;
    }

    // The native clip is narrowed, never widened.
    MvPlatform::CGContextClipToRect(m_Context, MvPlatform::CGRectMake(0, 0, 5, 5));
    ImageContext image;
    cairo_rectangle(image.cr, 2, 3, 10, 6);
    cairo_clip(image.cr);
    CopyClipToNativeContext(image.cr, m_Context);
    EXPECT_EQ(ClipBox(m_Context).size.width, 3);
    EXPECT_EQ(ClipBox(m_Context).size.height, 2);
    CopyClipToNativeContext(nullptr, m_Context);
    CopyClipToNativeContext(image.cr, nullptr);
}

TEST_F(CairoBridgeTest, BitmapsOfBridgeSurfacesLeaveTheContextToItsOwner)
{
    m_Context = CreateTopDownNativeBitmapContext({4, 3}, 32);
    cairo_surface_t* bridge = MvPlatform::cairo_quartz_surface_create_for_cg_context(m_Context, 4, 3);
    ASSERT_EQ(cairo_surface_status(bridge), CAIRO_STATUS_SUCCESS);
    {
        std::unique_ptr<IBitmap> bitmap(CreateBitmapForCairoSurface(bridge));
        auto* adapter = dynamic_cast<CBitmapAdapter*>(bitmap.get());
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetNativeContext(), m_Context);
        EXPECT_EQ(adapter->GetPixels(), GetNativeBitmapContextData(m_Context));
        EXPECT_EQ(adapter->GetSize(), C2DSize(4, 3));
    }
    // Deleting the adapter freed nothing: the context still works (ASan would see a freed buffer).
    std::unique_ptr<IBitmap> again(CreateBitmapForCairoSurface(bridge));
    // Writes the last pixel of the 4 by 3 image through the adapter and reads it back from the
    // context's memory, which shows that both share it.
    std::unique_ptr<IRGBPixelAccess>(again->CreatePixelAccess())->SetPixel({3, 2}, {1, 2, 3});
    EXPECT_EQ(At(3, 2), 0xFF010203u);
    again.reset();
    cairo_surface_destroy(bridge);

    // A context stored on a plain image surface counts as well.
    ImageContext image;
    SetNativeContextOfCairoSurface(image.surface, m_Context);
    EXPECT_EQ(GetNativeContextOfCairoContext(image.cr), m_Context);
    std::unique_ptr<IBitmap> stored(CreateBitmapForCairoContext(image.cr));
    EXPECT_NE(dynamic_cast<CBitmapAdapter*>(stored.get()), nullptr);
    // With the stored context removed, the same image surface gives a plain cairo bitmap instead
    // of an adapter.
    SetNativeContextOfCairoSurface(image.surface, nullptr);
    std::unique_ptr<IBitmap> plain(CreateBitmapForCairoContext(image.cr));
    EXPECT_NE(dynamic_cast<CCairoBitmap*>(plain.get()), nullptr);
    EXPECT_EQ(CreateBitmapForCairoSurface(nullptr), nullptr);
}

TEST_F(CairoBridgeTest, X555AndXRGBBitmapsBecomeQuartzSourcesShowingTheirPixels)
{
    CDIBBitmap x555({3, 1}, 16);
    std::unique_ptr<IRGBPixelAccess> access(x555.CreatePixelAccess());
    // Five bits per channel keep 255 as 31, 128 as 16 and 7 as 0. Widened again, these are 248,
    // 128 and 0, the values expected below.
    access->SetPixel({1, 0}, {255, 128, 7});
    CDIBBitmap xrgb({3, 1}, k24Bits); // zero-filled

    struct Case
    {
        const IBitmap* bitmap;
        uint32_t pixel1;
    };
    for (const Case& c : {Case{&x555, 0xFFF88000u}, Case{&xrgb, 0xFF000000u}})
    {
        cairo_surface_t* source = CreateCairoSurfaceForBitmap(*c.bitmap, nullptr);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(MvPlatform::cairo_quartz_surface_get_cg_context(source), c.bitmap->GetNativeContext());
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1);
        cairo_t* cr = cairo_create(target);
        // The target is white first. The zero-filled bitmap must cover it with opaque black, so
        // its unused byte is not taken as zero alpha.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target))[1], c.pixel1);
        cairo_surface_destroy(target);
        cairo_surface_destroy(source);
    }
    EXPECT_EQ(access->GetPixel({1, 0}), (RGBColor{248, 128, 0})); // reading left the pixels alone
}

TEST_F(CairoBridgeTest, DefaultUserSpaceIsBottomLeftAndTheTopDownSetUpFlipsIt)
{
    for (const bool topDown : {false, true})
    {
        SCOPED_TRACE(topDown);
        m_Context = topDown ? CreateTopDownNativeBitmapContext({20, 20}, 32) : CreateNativeBitmapContext({20, 20}, 32);
        cairo_t* cr = CreateCairoContextOnNativeContext(m_Context, 20, 20);
        ASSERT_NE(cr, nullptr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 10, 10);
        cairo_fill(cr);
        cairo_destroy(cr);
        // At counts rows from the top. In the default space the square's y range 0 to 10 is
        // measured from the bottom of 20 rows, so it lands in rows 10 to 19; the top-down set-up
        // puts it in rows 0 to 9.
        const int first = topDown ? 0 : 10;
        EXPECT_EQ(At(0, first), 0xFFFF0000u);
        EXPECT_EQ(At(9, first + 9), 0xFFFF0000u);
        EXPECT_EQ(At(0, topDown ? 10 : 9), 0u);
        EXPECT_EQ(At(10, first), 0u);
        FreeNativeBitmapContext(m_Context);
        // Freed inside the loop, so the pointer is cleared to keep TearDown from freeing it again.
        m_Context = nullptr;
    }
}
