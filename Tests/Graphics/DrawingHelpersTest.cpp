/*
 * Checks the drawing helpers against a real cairo context on a 32 x 32 image. Results are read
 * back in two ways: as the path a helper leaves in the context, compared element by element, and
 * as pixels, by value or by the count of inked ones. Path, source, clip and image persist between
 * calls within a test, so the order of the steps matters and some tests reset part of that state
 * on the way.
 */
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include "Support/CairoPixels.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DDoublePoint;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;

namespace
{

// One element of a path: its kind and its points.
struct PathStep
{
    cairo_path_data_type_t type;
    // Flat x, y pairs; empty for a close, which has no point.
    std::vector<double> points;
    // Compares the doubles exactly, without tolerance, which suits the whole and half coordinates
    // used here.
    friend bool operator==(const PathStep&, const PathStep&) = default;
};

// Lets gtest print a mismatching path readably. It has to stay in the namespace of PathStep to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const PathStep& step)
{
    out << "{" << step.type;
    for (double value : step.points)
    {
        out << " " << value;
    }
    return out << "}";
}

class DrawingHelpersTest : public ::testing::Test
{
protected:
    ~DrawingHelpersTest() override
    {
        m_Surface.reset();
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }

    // Flattens cairo's path array into steps. The header's length counts the header itself, so it
    // is the stride to the next element and the points start at index 1: a move has length 2 and
    // one point, a close length 1 and none. The copy belongs to the caller and is destroyed here.
    std::vector<PathStep> Path() const
    {
        cairo_path_t* path = cairo_copy_path(m_Context);
        std::vector<PathStep> steps;
        for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        {
            PathStep step{path->data[i].header.type, {}};
            for (int point = 1; point < path->data[i].header.length; ++point)
            {
                step.points.push_back(path->data[i + point].point.x);
                step.points.push_back(path->data[i + point].point.y);
            }
            steps.push_back(step);
        }
        cairo_path_destroy(path);
        return steps;
    }

    // The path cairo_rectangle gives: a move, three lines, the close and the move back.
    static std::vector<PathStep> RectanglePath(double x, double y, double width, double height)
    {
        return {{CAIRO_PATH_MOVE_TO, {x, y}},
                {CAIRO_PATH_LINE_TO, {x + width, y}},
                {CAIRO_PATH_LINE_TO, {x + width, y + height}},
                {CAIRO_PATH_LINE_TO, {x, y + height}},
                {CAIRO_PATH_CLOSE_PATH, {}},
                {CAIRO_PATH_MOVE_TO, {x, y}}};
    }

    std::uint32_t At(int x, int y) const { return Morvane::Tests::CairoPixelAt(m_Image, x, y); }
    int InkPixels() const { return Morvane::Tests::CairoInkPixels(m_Image); }

    cairo_surface_t* m_Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* m_Context = cairo_create(m_Image);
    std::unique_ptr<CairoDrawSurface> m_Surface = std::make_unique<CairoDrawSurface>(m_Context);
};

// A 4 × 4 bitmap whose pixel (x, y) is opaque (x × 16, y × 16, 0xFF).
class Checker
{
public:
    Checker()
    {
        // The accessor is released when the constructor ends, before a test draws the bitmap.
        std::unique_ptr<IRGBPixelAccess> access(m_Bitmap.CreatePixelAccess());
        for (int y = 0; y < 4; ++y)
        {
            for (int x = 0; x < 4; ++x)
            {
                access->SetPixel({x, y}, {std::uint8_t(x * 16), std::uint8_t(y * 16), 0xFF});
            }
        }
    }
    const IBitmap& Bitmap() const { return m_Bitmap; }
    // The value expected in the ARGB32 image for an unscaled, opaque draw: Pixel(2, 1) is
    // 0xFF2010FF.
    static std::uint32_t Pixel(int x, int y) { return 0xFF0000FFu | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16) << 8; }

private:
    CDIBBitmap m_Bitmap{C2DSize(4, 4), k32Bits};
};

} // namespace

TEST_F(DrawingHelpersTest, SourceColorsScaleBytesInSinglePrecision)
{
    // The factor is a float, so 128 * 0.003921569f is rounded to single precision before it widens
    // to double. The comparison below is exact, and a division by 255.0 in double would miss it.
    // An opacity of 1.5 ends up as alpha 1.
    const struct
    {
        RGBColor color;
        double opacity;
        double red;
        double alpha;
    } cases[] = {
        {{255, 0, 0}, 1.0, 1.0, 1.0},
        {{255, 0, 0}, 1.5, 1.0, 1.0},
        {{255, 0, 0}, 0.5, 1.0, 0.5},
        {{128, 0, 0}, 1.0, double(128 * 0.003921569f), 1.0},
        {{1, 0, 0}, 0.25, double(0.003921569f), 0.25},
    };
    for (const auto& each : cases)
    {
        SetSourceColor(*m_Surface, each.color, each.opacity);
        double red, green, blue, alpha;
        ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(m_Context), &red, &green, &blue, &alpha), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(red, each.red) << int(each.color.R);
        EXPECT_EQ(alpha, each.alpha) << each.opacity;
    }
}

TEST_F(DrawingHelpersTest, LinesAndFramesSitOnPixelCentres)
{
    using Step = PathStep;
    // Integer points are moved towards pixel centres: the vertical line runs from (5.5, 0.5) to
    // (5.5, 10.5), while the horizontal one starts at x = 0 and ends at 10.5. Double points pass
    // unchanged. The frame is inset by half a pixel, so 10 x 10 becomes 9 x 9 at (0.5, 0.5).
    const struct
    {
        const char* name;
        void (*draw)(IDrawSurface&);
        std::vector<PathStep> path;
    } cases[] = {
        {"horizontal", [](IDrawSurface& s) { DrawLine(s, C2DPoint(0, 5), C2DPoint(10, 5)); },
         {Step{CAIRO_PATH_MOVE_TO, {0, 5.5}}, Step{CAIRO_PATH_LINE_TO, {10.5, 5.5}}}},
        {"vertical", [](IDrawSurface& s) { DrawLine(s, C2DPoint(5, 0), C2DPoint(5, 10)); },
         {Step{CAIRO_PATH_MOVE_TO, {5.5, 0.5}}, Step{CAIRO_PATH_LINE_TO, {5.5, 10.5}}}},
        {"doubles", [](IDrawSurface& s) { DrawLine(s, C2DDoublePoint(0, 5), C2DDoublePoint(10, 5)); },
         {Step{CAIRO_PATH_MOVE_TO, {0, 5}}, Step{CAIRO_PATH_LINE_TO, {10, 5}}}},
        {"frame", [](IDrawSurface& s) { StrokeRectangle(s, C2DRectangle(0, 0, 10, 10)); },
         RectanglePath(0.5, 0.5, 9, 9)},
        {"pixel", [](IDrawSurface& s) { FillPixel(s, C2DPoint(3, 4)); }, RectanglePath(3, 4, 1, 1)},
        {"double pixel", [](IDrawSurface& s) { FillPixel(s, C2DDoublePoint(3.5, 4)); }, RectanglePath(3.5, 4, 1, 1)},
        {"rectangle", [](IDrawSurface& s) { FillRectangle(s, C2DRectangle(2, 3, 4, 5)); }, RectanglePath(2, 3, 4, 5)},
        {"clip", [](IDrawSurface& s) { ClipToRectangle(s, C2DRectangle(2, 3, 4, 5)); }, RectanglePath(2, 3, 4, 5)},
    };
    for (const auto& each : cases)
    {
        each.draw(*m_Surface);
        // Nothing clears the path between cases, so equality also shows that each helper drops the
        // former path and leaves its own behind.
        EXPECT_EQ(Path(), each.path) << each.name;
        // Undoes the clip case, which would otherwise narrow whatever is drawn next.
        cairo_reset_clip(m_Context);
    }
}

TEST_F(DrawingHelpersTest, FramesAndPixelsColourTheirPixelsOnly)
{
    SetSourceColor(*m_Surface, {255, 0, 0}, 1.0);
    FillPixel(*m_Surface, C2DPoint(3, 4));
    EXPECT_EQ(At(3, 4), 0xFFFF0000u);
    EXPECT_EQ(InkPixels(), 1);

    // Wipes the image to transparent so that the ink count starts from zero. The operator must
    // return to OVER, or the stroke would erase instead of draw.
    cairo_set_operator(m_Context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(m_Context);
    cairo_set_operator(m_Context, CAIRO_OPERATOR_OVER);
    m_Surface->GetSettings().SetLineWidth(1);
    StrokeRectangle(*m_Surface, C2DRectangle(0, 0, 10, 10));
    EXPECT_EQ(At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(At(9, 9), 0xFFFF0000u);
    EXPECT_EQ(At(10, 10), 0u);
    EXPECT_EQ(At(5, 5), 0u);
    // The outline of a 10 x 10 square has 100 - 64 = 36 pixels. A line of width 1 centred on 0.5
    // covers whole pixels, so no half-covered neighbours add to the count.
    EXPECT_EQ(InkPixels(), 36) << "a one-pixel frame inside the rectangle";

    // A lone known point makes any change to the path visible. Zero width and negative height both
    // count as empty.
    m_Surface->GetPath().MoveTo(7, 7);
    const std::vector<PathStep> before = Path();
    StrokeRectangle(*m_Surface, C2DRectangle(0, 0, 0, 10));
    StrokeRectangle(*m_Surface, C2DRectangle(0, 0, 10, -1));
    EXPECT_EQ(Path(), before) << "an empty frame touches nothing";
    EXPECT_EQ(InkPixels(), 36);
}

TEST_F(DrawingHelpersTest, ClipRectangleRoundsOutwardAndEmptyClipsAreSeen)
{
    m_Surface->GetPath().Rectangle(1.7, 2.2, 3.1, 4.5);
    m_Surface->ClipWithPath();
    // The clip spans 1.7 to 4.8 and 2.2 to 6.7. Rounded outward that is 1 to 5 and 2 to 7, hence
    // size 4 x 5.
    EXPECT_EQ(GetClipRectangle(*m_Surface), C2DRectangle(1, 2, 4, 5));
    EXPECT_FALSE(IsClipEmpty(*m_Surface));

    // Intersecting can only shrink a clip, so the saved state is what brings the former one back.
    m_Surface->SaveState();
    ClipToRectangle(*m_Surface, C2DRectangle(2, 3, 0, 5));
    EXPECT_TRUE(IsClipEmpty(*m_Surface));
    m_Surface->RestoreState();
    EXPECT_FALSE(IsClipEmpty(*m_Surface));
}

TEST_F(DrawingHelpersTest, BitmapsDrawTheirPartAndLeaveTheClipAsPath)
{
    Checker checker;
    // Takes the 2 x 2 part at (1, 1) of the bitmap to (10, 10), so destination (11, 11) shows
    // source (2, 2).
    DrawBitmap(*m_Surface, checker.Bitmap(), C2DPoint(1, 1), C2DPoint(10, 10), C2DSize(2, 2));
    EXPECT_EQ(At(10, 10), Checker::Pixel(1, 1));
    EXPECT_EQ(At(11, 11), Checker::Pixel(2, 2));
    EXPECT_EQ(InkPixels(), 4);
    EXPECT_EQ(Path(), RectanglePath(10, 10, 2, 2));
    EXPECT_EQ(GetClipRectangle(*m_Surface), C2DRectangle(0, 0, 32, 32)) << "the clip is restored";

    DrawBitmapWithAlpha(*m_Surface, checker.Bitmap(), C2DPoint(0, 0), C2DPoint(20, 20), C2DSize(1, 1), 51);
    EXPECT_EQ(At(20, 20) >> 24, 51u) << "alpha byte × 1/255";
    EXPECT_EQ(Path(), RectanglePath(20, 20, 1, 1));
}

TEST_F(DrawingHelpersTest, StretchedBitmapsScaleTheSourceAndSkipEmptySizes)
{
    Checker checker;
    // Scales by 4 across and 2 down. Destination (7, 9) is offset (3, 1) and still falls in source
    // pixel (2, 0); (8, 10) is offset (4, 2) and falls in (3, 1). The nearest filter blends
    // nothing, so the values match exactly.
    DrawStretchedBitmap(*m_Surface, checker.Bitmap(), C2DRectangle(2, 0, 2, 2), C2DRectangle(4, 8, 8, 4),
                        kFilterNearest, 1.0);
    EXPECT_EQ(At(4, 8), Checker::Pixel(2, 0));
    EXPECT_EQ(At(7, 9), Checker::Pixel(2, 0));
    EXPECT_EQ(At(8, 10), Checker::Pixel(3, 1));
    EXPECT_EQ(At(11, 11), Checker::Pixel(3, 1));
    EXPECT_EQ(InkPixels(), 32);
    // The clip of the source rectangle, drawn scaled, is the path in device space.
    EXPECT_EQ(Path(), RectanglePath(4, 8, 8, 4));

    DrawStretchedBitmap(*m_Surface, checker.Bitmap(), C2DRectangle(0, 0, 1, 1), C2DRectangle(20, 20, 3, 3),
                        kFilterNearest, 0.2);
    // 0.2 * 255 = 51, read at the far corner of the 3 x 3 destination.
    EXPECT_EQ(At(22, 22) >> 24, 51u);

    // Each row zeroes one of the four dimensions. A zero source size would mean dividing by zero,
    // a zero destination size a scale of 0.
    const struct
    {
        C2DRectangle source;
        C2DRectangle destination;
    } empty[] = {
        {{0, 0, 0, 2}, {0, 0, 4, 4}},
        {{0, 0, 2, 0}, {0, 0, 4, 4}},
        {{0, 0, 2, 2}, {0, 0, 0, 4}},
        {{0, 0, 2, 2}, {0, 0, 4, 0}},
    };
    // Earlier draws remain in the image, so the count is compared with this value and not with
    // zero.
    const int ink = InkPixels();
    for (const auto& each : empty)
    {
        DrawStretchedBitmap(*m_Surface, checker.Bitmap(), each.source, each.destination, kFilterNearest, 1.0);
    }
    EXPECT_EQ(InkPixels(), ink);
    // A cairo context keeps its first error, so one check after the loop covers all the rows.
    EXPECT_EQ(cairo_status(m_Context), CAIRO_STATUS_SUCCESS) << "no zero scale reached cairo";
}
