#include "Morvane/Graphics/CairoBridge.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Support/NativeWorldTest.h"

#include <cairo.h>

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
        FreeNativeBitmapContext(m_Context);
        NativeWorldTest::TearDown();
    }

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
    cairo_surface_flush(target);
    EXPECT_EQ(At(19, 19), 0xFF00FF00u);
    EXPECT_EQ(At(20, 19), 0u);
    EXPECT_EQ(At(19, 20), 0u);
    cairo_destroy(cr);
}

TEST_F(CairoBridgeTest, ZeroScaleLeavesAnInvalidMatrix)
{
    m_Context = CreateTopDownNativeBitmapContext({10, 10}, 32);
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
    const size_t depth = MvPlatform::CGContextGetSavedStateCount(m_Context);
    std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurfaceOnNativeContext(m_Context, 20, 10));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDeviceScale().GetX(), 2);
    EXPECT_EQ(surface->GetDeviceScale().GetY(), 2);
    const char* key = Morvane::Runtime::TTypeInfo<MvPlatform::CGContext>::GetInstance().GetGUID();
    EXPECT_STREQ(key, "{C2CE2AC1-241E-42EF-8AE6-A24463B7B392}");
    EXPECT_EQ(surface->GetInterface(key), m_Context);

    const size_t inside = MvPlatform::CGContextGetSavedStateCount(m_Context);
    const MvPlatform::CGAffineTransform before = MvPlatform::CGContextGetCTM(m_Context);
    MvPlatform::CGContextTranslateCTM(m_Context, 5, 5);
    surface->Flush();
    EXPECT_EQ(MvPlatform::CGContextGetSavedStateCount(m_Context), inside);
    EXPECT_DOUBLE_EQ(MvPlatform::CGContextGetCTM(m_Context).tx, before.tx); // undone

    surface->GetSource().SetRGB(1, 0, 0);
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
    EXPECT_EQ(cairo_image_surface_get_data(greySurface), grey.GetPixels());
    EXPECT_EQ(MvPlatform::cairo_quartz_surface_get_cg_context(greySurface), nullptr);

    std::unique_ptr<IBitmap> fromImage(CreateBitmapForCairoSurface(greySurface));
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(fromImage->GetBitsPerPixel(), 8);
    cairo_surface_destroy(greySurface);

    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    EXPECT_EQ(CreateBitmapForCairoSurface(recording), nullptr);
    cairo_surface_destroy(recording);
}

TEST_F(CairoBridgeTest, X555AndXRGBBitmapsBecomeQuartzSourcesShowingTheirPixels)
{
    CDIBBitmap x555({3, 1}, 16);
    std::unique_ptr<IRGBPixelAccess> access(x555.CreatePixelAccess());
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
        const int first = topDown ? 0 : 10;
        EXPECT_EQ(At(0, first), 0xFFFF0000u);
        EXPECT_EQ(At(9, first + 9), 0xFFFF0000u);
        EXPECT_EQ(At(0, topDown ? 10 : 9), 0u);
        EXPECT_EQ(At(10, first), 0u);
        FreeNativeBitmapContext(m_Context);
        m_Context = nullptr;
    }
}
