/*
 * Drives the cairo draw surface through its abstract interfaces and checks the result on the cairo
 * side: in the state of the shared context, in the pixels of an image surface, or in pattern
 * reference counts. CairoImage owns the surface and the context, and the fixture builds one
 * CairoDrawSurface on that context, so a call through either is seen by the other. Paths stay in
 * place after a stroke, fill or clip, which is why tests clear them between shapes. The text
 * fixture adds a fixed font and a black source. Expected alpha values follow from 255 times the
 * opacity, with a tolerance of 1 where rounding matters.
 */
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace Morvane::Graphics;
using Morvane::Core::C2DDoublePoint;
using Morvane::Core::C2DDoubleRectangle;
using Morvane::Core::C2DDoubleSize;

namespace
{

// A premultiplied ARGB32 pixel split into its channels.
struct Argb
{
    // Each channel is 0 to 255 and the colours already carry the alpha: half-opaque pure blue
    // reads as a = 128, b = 128.
    int a, r, g, b;
};

// An ARGB32 image surface with a cairo context on it, as a bitmap gives one to the draw surface.
class CairoImage
{
public:
    // Tests rely on the default side of 40, for example in the clip extents and in lines drawn
    // across the whole image.
    explicit CairoImage(int size = 40)
        : m_Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)), m_Context(cairo_create(m_Image))
    {
    }
    ~CairoImage()
    {
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }
    // The destructor releases both cairo objects, so a copy would release them a second time.
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    cairo_t* Context() const { return m_Context; }
    cairo_surface_t* Image() const { return m_Image; }

    Argb Pixel(int x, int y) const
    {
        // Cairo wants a flush before its pixel memory is read directly, otherwise pending drawing
        // may be missing.
        cairo_surface_flush(m_Image);
        const unsigned char* row = cairo_image_surface_get_data(m_Image) + y * cairo_image_surface_get_stride(m_Image);
        std::uint32_t pixel;
        // Cairo stores ARGB32 as a 32-bit word in the machine's byte order. Copying the word and
        // shifting it gives alpha in the top byte on any machine.
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        return {int(pixel >> 24), int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    }

    int InkPixels() const
    {
        int count = 0;
        // The images are square, so the width serves as the height too.
        const int size = cairo_image_surface_get_width(m_Image);
        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                count += Pixel(x, y).a != 0 ? 1 : 0;
            }
        }
        return count;
    }

    // Byte-for-byte comparison. The byte count comes from this image alone, so both images must
    // have the same size.
    bool SamePixels(const CairoImage& other) const
    {
        cairo_surface_flush(m_Image);
        cairo_surface_flush(other.m_Image);
        const std::size_t bytes =
            std::size_t(cairo_image_surface_get_stride(m_Image)) * cairo_image_surface_get_height(m_Image);
        return std::memcmp(cairo_image_surface_get_data(m_Image), cairo_image_surface_get_data(other.m_Image), bytes) ==
               0;
    }

private:
    // Declared before m_Context, whose initialiser creates the context on this surface.
    cairo_surface_t* m_Image;
    cairo_t* m_Context;
};

class CairoDrawSurfaceTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Declared before m_Surface, so the context exists when the draw surface is built on it and is
    // still there when the surface is destroyed.
    CairoImage m_Image;
    std::unique_ptr<CairoDrawSurface> m_Surface = std::make_unique<CairoDrawSurface>(m_Image.Context());
};

TEST_F(CairoDrawSurfaceTest, SubInterfacesAreTheSurfaceAndTheCairoKeyGivesTheContext)
{
    CairoDrawSurface& surface = *m_Surface;
    // The casts move the pointer to the right base class, so equal addresses mean that the getter
    // returned the surface itself and not a helper object.
    EXPECT_EQ(&surface.GetSettings(), static_cast<IDrawSettings*>(&surface));
    EXPECT_EQ(&surface.GetTransform(), static_cast<IDrawTransform*>(&surface));
    EXPECT_EQ(&surface.GetClipping(), static_cast<IDrawClipping*>(&surface));
    EXPECT_EQ(&surface.GetFont(), static_cast<IDrawFont*>(&surface));
    EXPECT_EQ(&surface.GetPatterns(), static_cast<IDrawPatternFactory*>(&surface));

    const Morvane::Runtime::IRTTypeInfo& key = Morvane::Runtime::TTypeInfo<_cairo>::GetInstance();
    EXPECT_STREQ(key.GetName(), "cairo_t");
    EXPECT_STREQ(key.GetGUID(), "{EFF15238-B378-4259-BF2A-958202B7F8A2}");

    IDrawSurface& drawSurface = surface;
    const IDrawSurface& constSurface = surface;
    EXPECT_EQ(drawSurface.GetInterface("{EFF15238-B378-4259-BF2A-958202B7F8A2}"), m_Image.Context());
    EXPECT_EQ(constSurface.GetInterface("{EFF15238-B378-4259-BF2A-958202B7F8A2}"), m_Image.Context());
    // None of these may match: the right GUID in lower case, the GUID of another type, the type's
    // name, an empty string and null. The lookup is exact and respects case.
    for (const char* other : {"{eff15238-b378-4259-bf2a-958202b7f8a2}", "{C2CE2AC1-241E-42EF-8AE6-A24463B7B392}",
                              "cairo_t", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(drawSurface.GetInterface(other), nullptr) << (other != nullptr ? other : "null");
        EXPECT_EQ(constSurface.GetInterface(other), nullptr) << (other != nullptr ? other : "null");
    }
}

TEST_F(CairoDrawSurfaceTest, SurfacePathAndSourceSelectorEachHoldOneContextReference)
{
    cairo_t* context = m_Image.Context();
    // One reference each for CairoImage, the draw surface, its path and its source selector. After
    // the reset only the image's own is left.
    EXPECT_EQ(cairo_get_reference_count(context), 4u);
    m_Surface.reset();
    EXPECT_EQ(cairo_get_reference_count(context), 1u);
}

TEST_F(CairoDrawSurfaceTest, SettingsReachCairoUnchanged)
{
    IDrawSettings& settings = m_Surface->GetSettings();
    cairo_t* context = m_Image.Context();
    // The values differ from cairo's defaults (line width 2, tolerance 0.1, butt caps, miter
    // joins), so a setter that did nothing would be noticed.
    settings.SetAntialias(kAntialiasNone);
    settings.SetCompositingOperator(kDrawOpDifference);
    settings.SetFillRule(kFillRuleEvenOdd);
    settings.SetTolerance(0.25);
    settings.SetLineWidth(3.5);
    settings.SetLineCap(kLineCapSquare);
    settings.SetLineJoin(kLineJoinRound);
    const double dashes[] = {4.0, 1.5, 2.0};
    settings.SetDash(dashes, 3, 0.75);

    EXPECT_EQ(cairo_get_antialias(context), CAIRO_ANTIALIAS_NONE);
    EXPECT_EQ(cairo_get_operator(context), CAIRO_OPERATOR_DIFFERENCE);
    EXPECT_EQ(cairo_get_fill_rule(context), CAIRO_FILL_RULE_EVEN_ODD);
    EXPECT_EQ(cairo_get_tolerance(context), 0.25);
    EXPECT_EQ(cairo_get_line_width(context), 3.5);
    EXPECT_EQ(cairo_get_line_cap(context), CAIRO_LINE_CAP_SQUARE);
    EXPECT_EQ(cairo_get_line_join(context), CAIRO_LINE_JOIN_ROUND);
    // Has to stop the test on failure, because cairo_get_dash writes that many values into an
    // array of three.
    ASSERT_EQ(cairo_get_dash_count(context), 3);
    double readDashes[3];
    double offset = 0.0;
    cairo_get_dash(context, readDashes, &offset);
    EXPECT_EQ(readDashes[0], 4.0);
    EXPECT_EQ(readDashes[1], 1.5);
    EXPECT_EQ(readDashes[2], 2.0);
    EXPECT_EQ(offset, 0.75);

    // Operators without a name of their own pass through as well.
    settings.SetCompositingOperator(static_cast<CompositingOperator>(CAIRO_OPERATOR_SOURCE));
    EXPECT_EQ(cairo_get_operator(context), CAIRO_OPERATOR_SOURCE);
    settings.SetCompositingOperator(kDrawOpAdd);
    EXPECT_EQ(cairo_get_operator(context), CAIRO_OPERATOR_ADD);
    EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
}

TEST_F(CairoDrawSurfaceTest, QuarterTurnsAreExactMatrices)
{
    struct Case
    {
        double degrees;
        // (xx, yx) is where the x axis ends up. A turn of 90 takes (1, 0) to (0, 1), which is
        // clockwise on a surface whose y grows downwards. 450 = 360 + 90 behaves like 90, and -450
        // like -90.
        double xx, yx, xy, yy;
    } const cases[] = {
        {90, 0, 1, -1, 0},    {450, 0, 1, -1, 0},   {180, -1, 0, 0, -1}, {-180, -1, 0, 0, -1},
        {270, 0, -1, 1, 0},   {-90, 0, -1, 1, 0},   {360, 1, 0, 0, 1},   {-360, 1, 0, 0, 1},
        {0, 1, 0, 0, 1},      {720, 1, 0, 0, 1},    {-450, 0, -1, 1, 0},
    };
    for (const Case& c : cases)
    {
        // Rotations accumulate in the context, so every case starts from the identity.
        cairo_identity_matrix(m_Image.Context());
        m_Surface->GetTransform().Rotate(c.degrees);
        cairo_matrix_t matrix;
        cairo_get_matrix(m_Image.Context(), &matrix);
        // Exact: a cos/sin quarter turn leaves 6e-17 in the matrix.
        EXPECT_EQ(matrix.xx, c.xx) << c.degrees;
        EXPECT_EQ(matrix.yx, c.yx) << c.degrees;
        EXPECT_EQ(matrix.xy, c.xy) << c.degrees;
        EXPECT_EQ(matrix.yy, c.yy) << c.degrees;
        EXPECT_EQ(matrix.x0, 0.0) << c.degrees;
        EXPECT_EQ(matrix.y0, 0.0) << c.degrees;
    }

    cairo_identity_matrix(m_Image.Context());
    m_Surface->GetTransform().Translate(3, 4);
    m_Surface->GetTransform().Rotate(30);
    cairo_matrix_t expected;
    // Angles other than quarter turns go through the ordinary rotation. The radians are formed
    // with the same factor, because the matrices are compared byte by byte below.
    cairo_matrix_init_rotate(&expected, 30 * 0.017453292519943295);
    cairo_matrix_t translation;
    cairo_matrix_init_translate(&translation, 3, 4);
    // The first operand is applied first: a point is rotated and then moved, although Translate
    // was called before Rotate.
    cairo_matrix_multiply(&expected, &expected, &translation);
    cairo_matrix_t matrix;
    cairo_get_matrix(m_Image.Context(), &matrix);
    EXPECT_EQ(std::memcmp(&matrix, &expected, sizeof matrix), 0);
}

TEST_F(CairoDrawSurfaceTest, DeviceScaleIsTheSignedSizeOfOneUserUnit)
{
    EXPECT_EQ(m_Surface->GetDeviceScale(), C2DDoublePoint(1, 1));
    m_Surface->GetTransform().Scale(2, -3);
    // The sign survives, so a mirrored axis can be told from a plain one.
    EXPECT_EQ(m_Surface->GetDeviceScale(), C2DDoublePoint(2, -3));
    // Translation does not change a distance.
    m_Surface->GetTransform().Translate(7, 9);
    EXPECT_EQ(m_Surface->GetDeviceScale(), C2DDoublePoint(2, -3));
}

TEST_F(CairoDrawSurfaceTest, StrokeFillAndClipKeepThePathUntilCleared)
{
    IDrawPath& path = m_Surface->GetPath();
    m_Surface->GetSettings().SetLineWidth(4);
    m_Surface->GetSource().SetRGBA(0, 0, 0, 0.5);
    path.MoveTo(0, 10);
    path.LineTo(40, 10);
    m_Surface->StrokePath();
    // The line is 4 wide and so covers y from 8 to 12. One coat gives 0.5 * 255, about 128.
    EXPECT_NEAR(m_Image.Pixel(20, 10).a, 128, 1);
    // No new path is set before this call; a second coat appears only if the first stroke kept the
    // path.
    m_Surface->StrokePath();
    // Two coats of 0.5: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    EXPECT_NEAR(m_Image.Pixel(20, 10).a, 191, 1);
    EXPECT_EQ(m_Image.Pixel(20, 20).a, 0);

    path.Clear();
    m_Surface->StrokePath();
    // The path was cleared, so that stroke added nothing: a third coat would have raised the value
    // to about 223.
    EXPECT_NEAR(m_Image.Pixel(20, 10).a, 191, 1);

    path.Rectangle(0, 20, 10, 10);
    m_Surface->FillPath();
    // Filling keeps the path as well, so this adds a second coat and gives the same 191 as the two
    // strokes.
    m_Surface->FillPath();
    EXPECT_NEAR(m_Image.Pixel(5, 25).a, 191, 1);

    // The clip keeps the rectangle as the path, so a paint and a fill both stay inside it.
    path.Clear();
    path.Rectangle(30, 30, 5, 5);
    m_Surface->ClipWithPath();
    // The four numbers are the corners (30, 30) and (35, 35), not an origin with a size.
    EXPECT_EQ(path.GetExtents(), C2DDoubleRectangle(30, 30, 35, 35));
    m_Surface->GetSource().SetRGB(1, 0, 0);
    m_Surface->FillPath();
    EXPECT_EQ(m_Image.Pixel(32, 32).r, 255);
    EXPECT_EQ(m_Image.Pixel(36, 36).a, 0);
}

TEST_F(CairoDrawSurfaceTest, ExtentsOfPathAndClipAndWhatIsInTheClip)
{
    IDrawPath& path = m_Surface->GetPath();
    EXPECT_EQ(m_Surface->GetClipExtents(), C2DDoubleRectangle(0, 0, 40, 40));
    path.Rectangle(5, 6, 10, 20);
    // Corners for the path, origin and size for the clip.
    EXPECT_EQ(path.GetExtents(), C2DDoubleRectangle(5, 6, 15, 26));
    m_Surface->ClipWithPath();
    m_Surface->EmptyOperation();
    // The same area as the path's box above, now with a size: 15 - 5 = 10 and 26 - 6 = 20.
    EXPECT_EQ(m_Surface->GetClipExtents(), C2DDoubleRectangle(5, 6, 10, 20));
    EXPECT_TRUE(m_Surface->IsInClip(6, 7));
    // Just inside the right and bottom edges at 15 and 26. The two points after it lie left of the
    // clip and below it.
    EXPECT_TRUE(m_Surface->IsInClip(14.5, 25.5));
    EXPECT_FALSE(m_Surface->IsInClip(4, 7));
    EXPECT_FALSE(m_Surface->IsInClip(6, 27));
}

TEST_F(CairoDrawSurfaceTest, ArcAnglesAreDegrees)
{
    IDrawPath& path = m_Surface->GetPath();
    struct Case
    {
        bool negative;
        double from, to;
        // Holds the left, top, right and bottom edges, as GetExtents does for paths. GetWidth and
        // GetHeight therefore compare the right and bottom edges here, not a size.
        C2DDoubleRectangle corners;
    } const cases[] = {
        {false, 0, 90, {20, 20, 30, 30}},   // (30, 20) clockwise on screen to (20, 30)
        {true, 0, -90, {20, 10, 30, 20}},   // (30, 20) back to (20, 10)
        {false, 180, 270, {10, 10, 20, 20}},
        {true, 90, 0, {20, 20, 30, 30}},
    };
    for (const Case& c : cases)
    {
        // Without this the arc would be joined to the one before, and the extents would cover
        // both.
        path.Clear();
        c.negative ? path.ArcNegative(20, 20, 10, c.from, c.to) : path.Arc(20, 20, 10, c.from, c.to);
        const C2DDoubleRectangle extents = path.GetExtents();
        // Cairo approximates arcs by curves, so the extents are compared with a tolerance.
        EXPECT_NEAR(extents.GetX(), c.corners.GetX(), 0.01) << c.from << " " << c.to;
        EXPECT_NEAR(extents.GetY(), c.corners.GetY(), 0.01) << c.from << " " << c.to;
        EXPECT_NEAR(extents.GetWidth(), c.corners.GetWidth(), 0.01) << c.from << " " << c.to;
        EXPECT_NEAR(extents.GetHeight(), c.corners.GetHeight(), 0.01) << c.from << " " << c.to;
    }
}

TEST_F(CairoDrawSurfaceTest, SolidPatternsAreNewCallerOwnedSources)
{
    std::unique_ptr<IDrawPattern> red(m_Surface->GetPatterns().NewRGB(1, 0, 0));
    std::unique_ptr<IDrawPattern> halfBlue(m_Surface->GetPatterns().NewRGBA(0, 0, 1, 0.5));
    ASSERT_NE(red, nullptr);
    ASSERT_NE(halfBlue, nullptr);
    EXPECT_NE(red.get(), halfBlue.get());

    red->SelectAsSource();
    m_Surface->GetPath().Rectangle(0, 0, 10, 10);
    m_Surface->FillPath();
    halfBlue->SelectAsSource();
    // The red square is still in the path after its fill; without the clear, blue would be painted
    // over it too.
    m_Surface->GetPath().Clear();
    m_Surface->GetPath().Rectangle(20, 0, 10, 10);
    m_Surface->FillPath();
    const Argb redPixel = m_Image.Pixel(5, 5);
    EXPECT_EQ(redPixel.a, 255);
    EXPECT_EQ(redPixel.r, 255);
    EXPECT_EQ(redPixel.b, 0);
    const Argb bluePixel = m_Image.Pixel(25, 5);
    EXPECT_NEAR(bluePixel.a, 128, 1);
    EXPECT_NEAR(bluePixel.b, 128, 1); // premultiplied
    EXPECT_EQ(bluePixel.r, 0);

    // The source keeps its own reference: the pattern object may go first.
    auto* cairoPattern = dynamic_cast<CairoPattern*>(halfBlue.get());
    ASSERT_NE(cairoPattern, nullptr);
    // The extra reference lets the test read the count after the pattern object is gone.
    cairo_pattern_t* pattern = cairo_pattern_reference(cairoPattern->GetCairoPattern());
    EXPECT_EQ(cairo_pattern_get_reference_count(pattern), 3u); // the test, the object, the source
    halfBlue.reset();
    EXPECT_EQ(cairo_pattern_get_reference_count(pattern), 2u);
    // Gives back the test's own reference; the source still holds the last one.
    cairo_pattern_destroy(pattern);
}

TEST_F(CairoDrawSurfaceTest, GradientsFollowTheirStopsAndExtend)
{
    // A linear ramp from red at x = 10 to blue at x = 30; pixel centres sit at x + 0.5.
    struct Case
    {
        PatternExtend extend;
        int x;
        int alpha;
        // Comes from (x + 0.5 - 10) / 20. At x = 20 that is 0.525. At x = 35 it is 1.275, which
        // repeats as 0.275 and reflects as 2 - 1.275 = 0.725. At x = 5 it is -0.225, which
        // reflects as 0.225 and pads to 0.
        double t; // position on the ramp when painted
    } const cases[] = {
        {kExtendNone, 5, 0, 0},         {kExtendNone, 20, 255, 0.525},  {kExtendPad, 5, 255, 0.0},
        {kExtendPad, 35, 255, 1.0},     {kExtendRepeat, 35, 255, 0.275}, {kExtendReflect, 35, 255, 0.725},
        {kExtendReflect, 5, 255, 0.225},
    };
    for (const Case& c : cases)
    {
        // Wipes the image left by the previous case. The clear operator is set between save and
        // restore, so the ramp is painted with the usual one.
        cairo_save(m_Image.Context());
        cairo_set_operator(m_Image.Context(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(m_Image.Context());
        cairo_restore(m_Image.Context());

        std::unique_ptr<IGradientDrawPattern> ramp(m_Surface->GetPatterns().NewLinearGradient(10, 0, 30, 0));
        ASSERT_NE(ramp, nullptr);
        ramp->AddColorStopRGB(0, 1, 0, 0);
        ramp->AddColorStopRGBA(1, 0, 0, 1, 1);
        ramp->SetExtend(c.extend);
        ramp->SelectAsSource();
        m_Surface->Paint();
        const Argb pixel = m_Image.Pixel(c.x, 20);
        EXPECT_EQ(pixel.a, c.alpha) << c.extend << " at " << c.x;
        // A transparent pixel has no colour to compare.
        if (c.alpha != 0)
        {
            // Red fades as blue grows: at t = 0.525 red is about 121 and blue about 134.
            EXPECT_NEAR(pixel.r, 255 * (1 - c.t), 2) << c.extend << " at " << c.x;
            EXPECT_NEAR(pixel.b, 255 * c.t, 2) << c.extend << " at " << c.x;
        }
    }

    // A radial ramp from white at the centre to black at radius 10.
    std::unique_ptr<IGradientDrawPattern> disc(m_Surface->GetPatterns().NewRadialGradient(20, 20, 0, 20, 20, 10));
    ASSERT_NE(disc, nullptr);
    disc->AddColorStopRGB(0, 1, 1, 1);
    disc->AddColorStopRGB(1, 0, 0, 0);
    disc->SetExtend(kExtendNone);
    disc->SetFilter(kFilterNearest);
    auto* cairoDisc = dynamic_cast<CairoPattern*>(disc.get());
    ASSERT_NE(cairoDisc, nullptr);
    // The filter and the extend are read from the cairo pattern itself, as painting this disc
    // would not show the filter.
    EXPECT_EQ(cairo_pattern_get_filter(cairoDisc->GetCairoPattern()), CAIRO_FILTER_NEAREST);
    EXPECT_EQ(cairo_pattern_get_extend(cairoDisc->GetCairoPattern()), CAIRO_EXTEND_NONE);
    // The last ramp left the image opaque. The source operator replaces pixels instead of
    // blending, so places the disc does not cover become transparent.
    cairo_set_operator(m_Image.Context(), CAIRO_OPERATOR_SOURCE);
    disc->SelectAsSource();
    m_Surface->Paint();
    EXPECT_EQ(m_Image.Pixel(36, 20).a, 0); // 16.5 from the centre
    const Argb halfway = m_Image.Pixel(24, 20); // 4.5 from the centre, t = 0.45 (two pixel centres off axis)
    EXPECT_EQ(halfway.a, 255);
    // The distance is hypot(4.5, 0.5), about 4.53, so t is about 0.453 and green about 140.
    EXPECT_NEAR(halfway.g, 255 * (1 - std::hypot(4.5, 0.5) / 10), 2);
    // The pattern is already the source and is not selected again; the new extend reaches the next
    // paint because the context refers to the same pattern object. Beyond the radius it now
    // continues the outer black.
    disc->SetExtend(kExtendPad);
    m_Surface->Paint();
    EXPECT_EQ(m_Image.Pixel(36, 20).a, 255);
    EXPECT_EQ(m_Image.Pixel(36, 20).g, 0);
}

TEST_F(CairoDrawSurfaceTest, MaskPaintsThroughAndOutlivesRestoreState)
{
    m_Surface->GetSource().SetRGB(0, 1, 0);
    // No mask yet: a plain paint.
    m_Surface->PaintWithMask();
    EXPECT_EQ(m_Image.Pixel(3, 3).a, 255);

    // A new image, since the first one is already fully opaque and a half mask would not show on
    // it.
    CairoImage second;
    CairoDrawSurface surface(second.Context());
    surface.GetSource().SetRGB(0, 1, 0);
    surface.SaveState();
    // The mask is set between save and restore. The restore does not bring back the state without
    // a mask, so the paint below still comes out at half alpha.
    surface.GetMask().SetRGBA(0, 0, 0, 0.5);
    surface.RestoreState();
    surface.PaintWithMask();
    EXPECT_NEAR(second.Pixel(3, 3).a, 128, 1);
    EXPECT_NEAR(second.Pixel(3, 3).g, 128, 1);
}

TEST_F(CairoDrawSurfaceTest, SelectingAMaskReleasesThePreviousOneAndKeepsOneReference)
{
    std::unique_ptr<IDrawPattern> first(m_Surface->GetPatterns().NewRGBA(0, 0, 0, 0.25));
    std::unique_ptr<IDrawPattern> second(m_Surface->GetPatterns().NewRGBA(0, 0, 0, 0.75));
    // References of the test's own keep both patterns alive, so their counts can be read after the
    // objects and the mask have let go.
    cairo_pattern_t* firstPattern = cairo_pattern_reference(dynamic_cast<CairoPattern&>(*first).GetCairoPattern());
    cairo_pattern_t* secondPattern = cairo_pattern_reference(dynamic_cast<CairoPattern&>(*second).GetCairoPattern());

    first->SelectAsMask();
    first->SelectAsMask(); // again: still one reference
    // The test, the pattern object and the surface's mask hold one each.
    EXPECT_EQ(cairo_pattern_get_reference_count(firstPattern), 3u);
    first.reset(); // a pattern's destructor drops its reference
    EXPECT_EQ(cairo_pattern_get_reference_count(firstPattern), 2u);

    second->SelectAsMask();
    // The new mask has pushed out the first pattern, and only the test still holds it.
    EXPECT_EQ(cairo_pattern_get_reference_count(firstPattern), 1u);
    second.reset();
    EXPECT_EQ(cairo_pattern_get_reference_count(secondPattern), 2u); // the test and the surface

    m_Surface->GetSource().SetRGB(1, 1, 1);
    m_Surface->PaintWithMask();
    // The second pattern's alpha of 0.75 is the mask, so white arrives with 0.75 * 255, about 191.
    EXPECT_NEAR(m_Image.Pixel(0, 0).a, 191, 1);

    m_Surface->GetMask().SetRGB(0, 0, 0);
    // A solid colour set through GetMask takes the place of the selected pattern and drops its
    // reference.
    EXPECT_EQ(cairo_pattern_get_reference_count(secondPattern), 1u);
    cairo_pattern_destroy(firstPattern);
    cairo_pattern_destroy(secondPattern);
}

TEST_F(CairoDrawSurfaceTest, PopGroupGivesAPatternThatPaintsTheGroup)
{
    // From here to PopGroup drawing goes to a temporary surface, not to the image.
    m_Surface->PushGroup();
    m_Surface->GetSource().SetRGB(1, 0, 0);
    m_Surface->GetPath().Rectangle(0, 0, 10, 10);
    m_Surface->FillPath();
    std::unique_ptr<IDrawPattern> group(m_Surface->PopGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(m_Image.Pixel(5, 5).a, 0); // nothing reached the target yet
    auto& cairoGroup = dynamic_cast<CairoPattern&>(*group);
    // The returned object holds the only reference, so deleting it frees the group.
    EXPECT_EQ(cairo_pattern_get_reference_count(cairoGroup.GetCairoPattern()), 1u);

    group->SelectAsSource();
    // The alpha applies to the group as a whole: the opaque red square arrives at about 128, and
    // the area outside it stays empty.
    m_Surface->PaintWithAlpha(0.5);
    EXPECT_NEAR(m_Image.Pixel(5, 5).a, 128, 1);
    EXPECT_NEAR(m_Image.Pixel(5, 5).r, 128, 1);
    EXPECT_EQ(m_Image.Pixel(15, 15).a, 0);

    // A pop without a push yields a pattern in error.
    CairoImage other;
    // Uses an image of its own because an unmatched pop puts the cairo context into an error
    // state, which would stop later drawing. The surface turns the failed pattern into null.
    CairoDrawSurface unbalanced(other.Context());
    EXPECT_EQ(unbalanced.PopGroup(), nullptr);
}

// Fixes family, size and colour, so that the tests can give positions in pixels and compare with
// cairo's own measurements.
class CairoDrawSurfaceTextTest : public CairoDrawSurfaceTest
{
protected:
    void SetUp() override
    {
        CairoDrawSurfaceTest::SetUp();
        m_Surface->GetFont().SelectFontFace("DejaVu Sans", kFontSlantNormal, kFontWeightNormal);
        m_Surface->GetFont().SetFontSize(20);
        m_Surface->GetSource().SetRGB(0, 0, 0);
    }

    // Reads the family back from the cairo context, and copies it because the string belongs to
    // the font face, which a later selection may release.
    std::string Family() const
    {
        return cairo_toy_font_face_get_family(cairo_get_font_face(m_Image.Context()));
    }
};

TEST_F(CairoDrawSurfaceTextTest, WriteTextInksAtTheCurrentPointInTheSelectedFamily)
{
    EXPECT_EQ(Family(), "DejaVu Sans");
    m_Surface->GetPath().MoveTo(20, 30);
    m_Surface->WriteText("H");
    EXPECT_GT(m_Image.InkPixels(), 20);
    // All ink right of and above the pen, within one em.
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            if (m_Image.Pixel(x, y).a != 0)
            {
                EXPECT_GE(x, 20);
                // The baseline is at y = 30 and the H has no descender, so row 30 is the last that
                // may hold ink. One em of 20 above it gives the upper limit of 10.
                EXPECT_LT(y, 31);
                EXPECT_GE(y, 10);
            }
        }
    }
}

TEST_F(CairoDrawSurfaceTextTest, ExtentsAreTheInkBoxOrTheFontBoxFromThePenToTheAdvance)
{
    cairo_font_extents_t font;
    cairo_font_extents(m_Image.Context(), &font);
    // Covers plain text, descenders, a glyph with ink left of the pen, a space inside the text and
    // no text at all.
    for (const char* text : {"Hello", "jump", "j", "fi .", ""})
    {
        cairo_text_extents_t ink;
        cairo_text_extents(m_Image.Context(), text, &ink);
        // Only ink left of the pen moves the box's left edge. A glyph that starts right of the pen
        // keeps it at 0.
        const double left = ink.x_bearing < 0 ? ink.x_bearing : 0.0;
        const C2DDoubleRectangle inkBox = m_Surface->GetTextExtents(text, 0);
        // The width runs from that left edge to the advance: with a bearing of -1 and an advance
        // of 6 it would be 6 - (-1) = 7. Top and height come from the ink.
        EXPECT_EQ(inkBox, C2DDoubleRectangle(left, ink.y_bearing, ink.x_advance - left, ink.height)) << text;
        // Mode 1 keeps the horizontal range and takes the height from the font, so it is the same
        // for every text.
        const C2DDoubleRectangle fontBox = m_Surface->GetTextExtents(text, 1);
        EXPECT_EQ(fontBox, C2DDoubleRectangle(left, -font.ascent, ink.x_advance - left, font.ascent + font.descent))
            << text;
        EXPECT_EQ(m_Surface->GetTextSize(text, 0), C2DDoubleSize(inkBox.GetWidth(), inkBox.GetHeight())) << text;
        EXPECT_EQ(m_Surface->GetTextSize(text, 1), C2DDoubleSize(fontBox.GetWidth(), fontBox.GetHeight())) << text;
    }
    cairo_text_extents_t j;
    cairo_text_extents(m_Image.Context(), "j", &j);
    ASSERT_LT(j.x_bearing, 0) << "the case of ink left of the pen needs a glyph that has it";
    // An empty text has no advance but still the height of a line.
    EXPECT_EQ(m_Surface->GetTextSize("", 1), C2DDoubleSize(0, font.ascent + font.descent));
}

TEST_F(CairoDrawSurfaceTextTest, CombiningAccentsMeasureAndDrawAsThePrecomposedCharacter)
{
    // The left string is an e followed by the combining acute accent U+0301, the right one the
    // single character U+00E9.
    EXPECT_EQ(m_Surface->GetTextExtents("e\xCC\x81", 0), m_Surface->GetTextExtents("\xC3\xA9", 0));
    CairoImage composed;
    CairoDrawSurface other(composed.Context());
    other.GetFont().SelectFontFace("DejaVu Sans", kFontSlantNormal, kFontWeightNormal);
    other.GetFont().SetFontSize(20);
    m_Surface->GetPath().MoveTo(5, 30);
    m_Surface->WriteText("e\xCC\x81");
    other.GetPath().MoveTo(5, 30);
    other.WriteText("\xC3\xA9");
    // Makes sure that the comparison below is not between two blank images.
    EXPECT_GT(composed.InkPixels(), 0);
    EXPECT_TRUE(m_Image.SamePixels(composed));

    // The path's text goes through its own conversion.
    m_Surface->GetPath().Clear();
    m_Surface->GetPath().MoveTo(0, 30);
    m_Surface->GetPath().Text("e\xCC\x81");
    const C2DDoubleRectangle decomposed = m_Surface->GetPath().GetExtents();
    m_Surface->GetPath().Clear();
    m_Surface->GetPath().MoveTo(0, 30);
    m_Surface->GetPath().Text("\xC3\xA9");
    // Both texts start at the same pen position, so equal outlines give equal extents.
    EXPECT_EQ(m_Surface->GetPath().GetExtents(), decomposed);
}

TEST_F(CairoDrawSurfaceTextTest, TextThatIsNotUTF8DrawsAndMeasuresNothingAndDrawingGoesOn)
{
    m_Surface->GetPath().MoveTo(5, 30);
    // The byte 0xFF never occurs in UTF-8. The later strings have a lead byte without its
    // continuation and a three-byte sequence cut after two. One bad byte drops the whole text: the
    // valid H is not drawn either.
    m_Surface->WriteText("H\xFF");
    m_Surface->GetPath().Text("\xC3(");
    EXPECT_EQ(m_Surface->GetTextExtents("\xFF", 1), C2DDoubleRectangle());
    EXPECT_EQ(m_Surface->GetTextSize("ab\xE2\x82", 0), C2DDoubleSize());
    EXPECT_EQ(m_Image.InkPixels(), 0);
    // Cairo reports invalid UTF-8 as an error that stays on the context and blocks all further
    // drawing, so the text must be stopped before it reaches cairo.
    EXPECT_EQ(cairo_status(m_Image.Context()), CAIRO_STATUS_SUCCESS);

    // No new MoveTo comes first, so the pen must still be usable after the rejected texts.
    m_Surface->WriteText("H");
    EXPECT_GT(m_Image.InkPixels(), 0);
}

TEST_F(CairoDrawSurfaceTextTest, AFamilyCairoCannotTakeSelectsTheDefaultFamily)
{
    // A valid family is selected first, so a rejected name that merely kept the old font would be
    // found out.
    m_Surface->GetFont().SelectFontFace("DejaVu Serif", kFontSlantItalic, kFontWeightBold);
    EXPECT_EQ(Family(), "DejaVu Serif");
    for (const char* family : {"Deja\xFFVu", "\xC3", static_cast<const char*>(nullptr)})
    {
        m_Surface->GetFont().SelectFontFace(family, kFontSlantItalic, kFontWeightBold);
        EXPECT_EQ(cairo_status(m_Image.Context()), CAIRO_STATUS_SUCCESS);
        cairo_font_face_t* face = cairo_get_font_face(m_Image.Context());
        EXPECT_EQ(std::string(cairo_toy_font_face_get_family(face)), "");
        // Only the family is replaced; the slant and weight asked for still apply.
        EXPECT_EQ(cairo_toy_font_face_get_slant(face), CAIRO_FONT_SLANT_ITALIC);
        EXPECT_EQ(cairo_toy_font_face_get_weight(face), CAIRO_FONT_WEIGHT_BOLD);
    }
    m_Surface->GetPath().MoveTo(5, 30);
    m_Surface->WriteText("H");
    EXPECT_GT(m_Image.InkPixels(), 0);
}

TEST_F(CairoDrawSurfaceTextTest, NullFontsRestoreTheDefaultFace)
{
    CairoImage fresh;
    // The default is read from an untouched context, since its name depends on how cairo was
    // built.
    const std::string defaultFamily = cairo_toy_font_face_get_family(cairo_get_font_face(fresh.Context()));

    EXPECT_EQ(Family(), "DejaVu Sans");
    m_Surface->GetFont().SetNativeFont(nullptr);
    EXPECT_EQ(Family(), defaultFamily);
    // The family is selected again so that SetFont(nullptr) has something to undo; the call before
    // had already restored the default.
    m_Surface->GetFont().SelectFontFace("DejaVu Sans", kFontSlantNormal, kFontWeightNormal);
    m_Surface->GetFont().SetFont(nullptr);
    EXPECT_EQ(Family(), defaultFamily);
    EXPECT_EQ(cairo_status(m_Image.Context()), CAIRO_STATUS_SUCCESS);
}

} // namespace
