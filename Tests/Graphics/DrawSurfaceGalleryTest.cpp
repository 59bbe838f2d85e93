#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace Morvane::Graphics;

namespace
{

class DrawSurfaceGalleryTest : public Morvane::Tests::NativeWorldTest
{
protected:
    static constexpr int kCell = 50;

    DrawSurfaceGalleryTest()
        : m_Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * kCell, 3 * kCell)),
          m_Context(cairo_create(m_Image))
    {
        m_Surface = std::make_unique<CairoDrawSurface>(m_Context);
        // The surface keeps its own references: the gallery works through it alone.
        cairo_destroy(m_Context);
    }

    ~DrawSurfaceGalleryTest() override
    {
        m_Surface.reset();
        cairo_surface_destroy(m_Image);
    }

    // Draws into one cell: the path is cleared and the state restored afterwards.
    template <class Draw>
    void InCell(int column, int row, Draw draw)
    {
        m_Surface->SaveState();
        m_Surface->GetPath().Clear();
        m_Surface->GetPath().Rectangle(column * kCell, row * kCell, kCell, kCell);
        m_Surface->ClipWithPath();
        m_Surface->GetPath().Clear();
        draw(column * kCell, row * kCell);
        m_Surface->GetPath().Clear();
        m_Surface->RestoreState();
    }

    // Premultiplied (a, r, g, b).
    std::uint32_t Pixel(int x, int y) const
    {
        cairo_surface_flush(m_Image);
        const unsigned char* row = cairo_image_surface_get_data(m_Image) + y * cairo_image_surface_get_stride(m_Image);
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        return pixel;
    }

    static int Alpha(std::uint32_t pixel) { return int(pixel >> 24); }
    static int Red(std::uint32_t pixel) { return int((pixel >> 16) & 0xFF); }
    static int Green(std::uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
    static int Blue(std::uint32_t pixel) { return int(pixel & 0xFF); }

    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                count += Alpha(Pixel(x, y)) != 0 ? 1 : 0;
            }
        }
        return count;
    }

    cairo_surface_t* m_Image;
    cairo_t* m_Context;
    std::unique_ptr<CairoDrawSurface> m_Surface;
};

TEST_F(DrawSurfaceGalleryTest, RendersEveryKindOfDrawingIntoAPicture)
{
    IDrawPath& path = m_Surface->GetPath();
    IDrawPatternFactory& patterns = m_Surface->GetPatterns();

    // Row 0: a filled rectangle, a stroked triangle, a mask, a group painted with alpha.
    InCell(0, 0, [&](double x, double y) {
        m_Surface->GetSource().SetRGB(1, 0, 0);
        path.Rectangle(x + 5, y + 5, 40, 40);
        m_Surface->FillPath();
    });
    InCell(1, 0, [&](double x, double y) {
        m_Surface->GetSource().SetRGB(0, 0, 1);
        m_Surface->GetSettings().SetLineWidth(4);
        m_Surface->GetSettings().SetLineJoin(kLineJoinRound);
        path.MoveTo(x + 5, y + 45);
        path.LineTo(x + 45, y + 45);
        path.LineTo(x + 25, y + 8);
        path.Close();
        m_Surface->StrokePath();
    });
    InCell(2, 0, [&](double, double) {
        m_Surface->GetSource().SetRGB(0, 1, 0);
        m_Surface->GetMask().SetRGBA(0, 0, 0, 0.5);
        m_Surface->PaintWithMask();
    });
    InCell(3, 0, [&](double x, double y) {
        m_Surface->PushGroup();
        m_Surface->GetSource().SetRGB(1, 0, 1);
        path.Rectangle(x + 5, y + 5, 40, 40);
        m_Surface->FillPath();
        path.Clear();
        m_Surface->GetSource().SetRGB(1, 1, 0);
        path.Arc(x + 25, y + 25, 12, 0, 360);
        m_Surface->FillPath();
        std::unique_ptr<IDrawPattern> group(m_Surface->PopGroup());
        ASSERT_NE(group, nullptr);
        group->SelectAsSource();
        m_Surface->PaintWithAlpha(0.5);
    });

    // Row 1: a linear ramp from red at x + 15 to blue at x + 35, with each extend.
    const PatternExtend extends[] = {kExtendNone, kExtendRepeat, kExtendReflect, kExtendPad};
    for (int column = 0; column < 4; ++column)
    {
        InCell(column, 1, [&](double x, double y) {
            std::unique_ptr<IGradientDrawPattern> ramp(patterns.NewLinearGradient(x + 15, y, x + 35, y));
            ASSERT_NE(ramp, nullptr);
            ramp->AddColorStopRGB(0, 1, 0, 0);
            ramp->AddColorStopRGB(1, 0, 0, 1);
            ramp->SetExtend(extends[column]);
            ramp->SelectAsSource();
            m_Surface->Paint();
        });
    }

    // Row 2: radial discs with no extend and reflected, then rotated text.
    for (int column = 0; column < 2; ++column)
    {
        InCell(column, 2, [&](double x, double y) {
            std::unique_ptr<IGradientDrawPattern> disc(
                patterns.NewRadialGradient(x + 25, y + 25, 2, x + 25, y + 25, 12));
            ASSERT_NE(disc, nullptr);
            disc->AddColorStopRGBA(0, 1, 1, 1, 1);
            disc->AddColorStopRGBA(1, 0, 0.5, 0, 1);
            disc->SetExtend(column == 0 ? kExtendNone : kExtendReflect);
            disc->SelectAsSource();
            m_Surface->Paint();
        });
    }
    m_Surface->SaveState();
    m_Surface->GetSource().SetRGB(0, 0, 0);
    m_Surface->GetFont().SelectFontFace("DejaVu Sans", kFontSlantNormal, kFontWeightBold);
    m_Surface->GetFont().SetFontSize(16);
    m_Surface->GetTransform().Translate(110, 140);
    m_Surface->GetTransform().Rotate(-30);
    path.MoveTo(0, 0);
    m_Surface->WriteText("Morvane");
    path.Clear();
    m_Surface->RestoreState();
    m_Surface->Flush();

    const std::filesystem::path folder = MV_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "DrawSurfaceGallery.png").string();
    EXPECT_EQ(cairo_surface_write_to_png(m_Image, file.c_str()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    EXPECT_EQ(Pixel(25, 25), 0xFFFF0000u);   // filled rectangle
    EXPECT_EQ(Pixel(2, 2), 0u);              // outside it
    EXPECT_EQ(Pixel(75, 45), 0xFF0000FFu);   // on the triangle's base, 4 wide
    EXPECT_EQ(Pixel(75, 35), 0u);            // inside the triangle: stroked, not filled
    EXPECT_NEAR(Alpha(Pixel(125, 25)), 128, 1);
    EXPECT_NEAR(Green(Pixel(125, 25)), 128, 1);
    EXPECT_NEAR(Alpha(Pixel(158, 8)), 128, 1); // the group's corner, magenta at half
    EXPECT_NEAR(Red(Pixel(158, 8)), 128, 1);
    EXPECT_NEAR(Blue(Pixel(158, 8)), 128, 1);
    EXPECT_NEAR(Green(Pixel(175, 25)), 128, 1); // its yellow disc at half

    EXPECT_EQ(Pixel(2, 75), 0u);                        // no extend: nothing before the ramp
    EXPECT_EQ(Pixel(150 + 2, 75), 0xFFFF0000u);         // pad: the first stop
    EXPECT_EQ(Pixel(150 + 47, 75), 0xFF0000FFu);        // pad: the last stop
    // The pixel centre x + 2.5 lies at t = (2.5 - 15) / 20 = -0.625 on the ramp: repeated that is
    // 0.375, reflected 0.625.
    EXPECT_NEAR(Red(Pixel(50 + 2, 75)), 255 * 0.625, 2);
    EXPECT_NEAR(Blue(Pixel(50 + 2, 75)), 255 * 0.375, 2);
    EXPECT_NEAR(Red(Pixel(100 + 2, 75)), 255 * 0.375, 2);
    EXPECT_NEAR(Blue(Pixel(100 + 2, 75)), 255 * 0.625, 2);

    EXPECT_EQ(Pixel(2, 102), 0u);              // no extend: nothing outside the disc
    EXPECT_EQ(Alpha(Pixel(50 + 2, 102)), 255); // reflected: everywhere
    EXPECT_GT(InkIn(105, 100, 200, 150), 50);  // the rotated text rises to the right
    EXPECT_GT(InkIn(150, 100, 200, 125), 0);
}

} // namespace
