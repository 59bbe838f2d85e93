/*
 * Draws small SVG documents onto a Cairo surface that records what the renderer asks for, then
 * checks those records and the resulting pixels. The fixture's Render parses the text, draws it
 * and flushes, while the recording surface notes solid colours and the state at each fill or
 * stroke before passing the call on to Cairo. Records pile up until Recreate replaces the surface,
 * so a test that loops starts each pass with it. Other tests write documents to a temporary folder
 * and send them through the bitmap loaders or the script converter, which do not touch the
 * recording surface.
 */
#include "Morvane/Graphics/SVGImage.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/CairoDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/CairoPixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DSize;
using Morvane::Tests::PixelAt;
using Morvane::Tests::TemporaryFolder;

namespace
{

// Kept as the doubles the renderer passed, since a pixel holds only the value rounded to a byte.
struct SSource
{
    double r, g, b, a;
};

// What the renderer selected and drew, read back from cairo when each path is painted.
struct SPainted
{
    // True for a fill, false for a stroke.
    bool fill;
    cairo_pattern_type_t type;
    cairo_extend_t extend;
    double circles[6]; // focal x, y, radius, centre x, y, radius of a radial source
    double line[4];    // the points of a linear source
    // The width in force on the context when the path was painted. It is read for fills too, where
    // it has no effect on the result.
    double lineWidth;
};

// Stands in for the normal surface and watches the renderer from outside: apart from gradient
// creation when m_NoPatterns is set, the overrides forward to the base class, so the pixels come
// out as usual.
class CRecordingSurface : public CairoDrawSurface
{
public:
    explicit CRecordingSurface(cairo_t* context) : CairoDrawSurface(context), m_Recorder(*this) {}

    // Hands out the recorder instead of the base class's selector, so solid colours pass through
    // m_Sources on their way to Cairo.
    IDrawPatternSelect& GetSource() override { return m_Recorder; }
    IGradientDrawPattern* NewLinearGradient(double x0, double y0, double x1, double y1) override
    {
        // A null pattern plays the part of a failed creation, which a test could not easily
        // provoke in Cairo itself.
        return m_NoPatterns ? nullptr : CairoDrawSurface::NewLinearGradient(x0, y0, x1, y1);
    }
    IGradientDrawPattern* NewRadialGradient(double cx0, double cy0, double radius1, double cx1, double cy1,
                                            double radius2) override
    {
        return m_NoPatterns ? nullptr : CairoDrawSurface::NewRadialGradient(cx0, cy0, radius1, cx1, cy1, radius2);
    }
    void FillPath() override
    {
        // Recorded before the base call, so the entry shows the source and line width the paint is
        // about to use.
        Record(true);
        CairoDrawSurface::FillPath();
    }
    void StrokePath() override
    {
        Record(false);
        CairoDrawSurface::StrokePath();
    }

    // Solid colours only, in the order they were set. Gradients show up in m_Painted instead, and
    // bitmaps are not recorded.
    std::vector<SSource> m_Sources;
    // One entry for each FillPath or StrokePath call, so an empty list means that nothing was
    // painted.
    std::vector<SPainted> m_Painted;
    // Belongs to this surface object: Recreate makes a new surface with the flag off again.
    bool m_NoPatterns = false;

private:
    class CSourceRecorder : public IDrawPatternSelect
    {
    public:
        explicit CSourceRecorder(CRecordingSurface& owner) : m_Owner(owner) {}
        // Goes through SetRGBA so that an opaque colour is recorded once, with alpha 1.
        void SetRGB(double r, double g, double b) override { SetRGBA(r, g, b, 1.0); }
        void SetRGBA(double r, double g, double b, double a) override
        {
            m_Owner.m_Sources.push_back({r, g, b, a});
            // The qualified name is essential. A plain GetSource call is virtual and would return
            // this recorder, which would then call itself without end.
            m_Owner.CairoDrawSurface::GetSource().SetRGBA(r, g, b, a);
        }
        void SetBitmap(const IBitmap& bitmap, double x, double y, PatternExtend extend, PatternFilter filter) override
        {
            m_Owner.CairoDrawSurface::GetSource().SetBitmap(bitmap, x, y, extend, filter);
        }

    private:
        CRecordingSurface& m_Owner;
    };

    // Reads the state back from Cairo instead of trusting the arguments, so it shows what the
    // context really holds, including the extend set on a pattern after its creation.
    void Record(bool fill)
    {
        // The geometry arrays start at zero and stay so unless the source is of the matching
        // gradient type.
        SPainted painted{fill, CAIRO_PATTERN_TYPE_SOLID, CAIRO_EXTEND_NONE, {}, {}, cairo_get_line_width(GetContext())};
        // Cairo keeps ownership of the source returned here, so it is not destroyed.
        cairo_pattern_t* source = cairo_get_source(GetContext());
        painted.type = cairo_pattern_get_type(source);
        painted.extend = cairo_pattern_get_extend(source);
        // Cairo's geometry getters work only on a pattern of their own type and otherwise report a
        // mismatch, hence the check of the type first.
        if (painted.type == CAIRO_PATTERN_TYPE_RADIAL)
        {
            double* c = painted.circles;
            cairo_pattern_get_radial_circles(source, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
        }
        else if (painted.type == CAIRO_PATTERN_TYPE_LINEAR)
        {
            double* l = painted.line;
            cairo_pattern_get_linear_points(source, &l[0], &l[1], &l[2], &l[3]);
        }
        m_Painted.push_back(painted);
    }

    // Holds a reference to the surface that contains it, so the two live and die together.
    CSourceRecorder m_Recorder;
};

// A transparent ARGB32 image and a recording surface on it.
class SVGImageTest : public ::testing::Test
{
protected:
    void SetUp() override { Recreate(8, 8); }
    void TearDown() override { Destroy(); }

    // Gives a test a blank image of another size along with empty records. Releasing the old
    // objects first lets it be called any number of times in a test; SetUp itself has already made
    // an 8 by 8 image.
    void Recreate(int width, int height)
    {
        Destroy();
        m_Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        m_Context = cairo_create(m_Image);
        m_Surface = std::make_unique<CRecordingSurface>(m_Context);
    }
    // Releases in reverse order of creation: the recording surface uses the context, and the
    // context draws on the image.
    void Destroy()
    {
        m_Surface.reset();
        // The context pointer alone tells whether there is anything to release. It is null on the
        // first call from SetUp and is cleared below, so a second call in a row does nothing.
        if (m_Context != nullptr)
        {
            cairo_destroy(m_Context);
            cairo_surface_destroy(m_Image);
        }
        m_Context = nullptr;
    }
    void Render(const std::string& text)
    {
        const std::unique_ptr<CNanoSVGImage> image(CreateSVGImageFromText(text.c_str()));
        // A fatal check leaves only this function, not the calling test. Tests that index the
        // records therefore check their count first.
        ASSERT_NE(image, nullptr) << text;
        image->Draw(*m_Surface);
        // Cairo may hold back drawing, so it must be flushed before pixels are read straight from
        // the image memory.
        cairo_surface_flush(m_Image);
    }
    uint32_t Pixel(int x, int y) const { return Morvane::Tests::CairoPixelAt(m_Image, x, y); }
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder.Path() + "/" + name;
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TemporaryFolder m_Folder;
    cairo_surface_t* m_Image = nullptr;
    cairo_t* m_Context = nullptr;
    std::unique_ptr<CRecordingSurface> m_Surface;
};

// Puts the raw context returned by a loader into a bitmap, through which a test reads size and
// pixels. The context may be null after a failed load, so tests check GetNativeContext before
// reading pixels.
struct SOwnedContext
{
    explicit SOwnedContext(NativeContext context) : m_Bitmap(context) {}
    CBitmap m_Bitmap;
};

} // namespace

TEST_F(SVGImageTest, ASolidFillCarriesTheShapesOpacityIntoThePremultipliedPixel)
{
    Recreate(1, 1);
    // The two opacities take different roads: fill-opacity is stored in a byte, 0.5019 × 255 =
    // 127.98 and so 128, while the shape's opacity multiplies it later.
    Render("<svg width='1' height='1'><rect width='1' height='1' fill='#0000ff' fill-opacity='0.5019' "
           "opacity='0.5'/></svg>");
    ASSERT_EQ(m_Surface->m_Sources.size(), 1u);
    const SSource& source = m_Surface->m_Sources[0];
    EXPECT_EQ(source.r, 0.0);
    EXPECT_EQ(source.g, 0.0);
    EXPECT_EQ(source.b, 1.0);
    EXPECT_NEAR(source.a, 0.5 * 128.0 / 255.0, 1e-7); // the alpha byte 128 at the shape's opacity 0.5
    // The alpha is 0.5 × 128 / 255 = 0.251, which is 64 or 0x40 as a byte. The pixel is
    // premultiplied, so full blue is scaled down to 0x40 as well.
    EXPECT_EQ(Pixel(0, 0), 0x40000040u);
}

TEST_F(SVGImageTest, HiddenAndPaintlessShapesDrawNothing)
{
    // Four ways to draw nothing: no paint, display none, hidden in spite of a stroke, and a fill
    // that names a gradient the document does not define.
    Render("<svg width='8' height='8'><rect width='8' height='8' fill='none'/><rect width='8' height='8' display='none'/>"
           "<rect width='8' height='8' visibility='hidden' stroke='red'/><rect width='8' height='8' fill='url(#none)'/></svg>");
    EXPECT_TRUE(m_Surface->m_Painted.empty());
    EXPECT_EQ(Pixel(4, 4), 0u);
    // The converter has to skip the same shapes. The second rect has no fill attribute and would
    // be black by default, so only the hidden group keeps it out.
    const std::string path =
        WriteFile("hidden.svg", "<svg width='8' height='8'><rect width='8' height='8' fill='none'/>"
                                "<g visibility='hidden'><rect width='8' height='8'/></g></svg>");
    // The script arrives as a character array owned by the caller, and the array form of
    // unique_ptr releases it with delete[].
    const std::unique_ptr<char[]> script(ConvertSVGFileToScript(path.c_str()));
    ASSERT_NE(script, nullptr);
    // Just the opening lines remain: the size and the first clearing of the path. Drawn shapes
    // would add their own statements after these.
    EXPECT_STREQ(script.get(), "double svg_width=8.000000;\ndouble svg_height=8.000000;\nctx.path.Clear();\n");
}

TEST_F(SVGImageTest, FillAndStrokeKeepOnePathWithTheStrokeWidthSetFirst)
{
    Recreate(20, 20);
    Render("<svg width='20' height='20'><rect x='5' y='5' width='10' height='10' fill='red' stroke='lime' "
           "stroke-width='4' fill-rule='evenodd'/></svg>");
    ASSERT_EQ(m_Surface->m_Painted.size(), 2u);
    EXPECT_TRUE(m_Surface->m_Painted[0].fill);
    EXPECT_FALSE(m_Surface->m_Painted[1].fill);
    // The width is captured at the moment of stroking, so 4 here proves that it was set before the
    // stroke and not after it.
    EXPECT_EQ(m_Surface->m_Painted[1].lineWidth, 4.0);
    EXPECT_EQ(cairo_get_fill_rule(m_Context), CAIRO_FILL_RULE_EVEN_ODD);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u); // the fill
    // The stroke of 4 is centred on the edge at x = 5 and reaches from 3 to 7, on top of the fill
    // painted earlier.
    EXPECT_EQ(Pixel(5, 10), 0xFF00FF00u);  // the stroke over the edge
    EXPECT_EQ(Pixel(1, 1), 0u);
    // The path is cleared after the shape.
    cairo_path_t* rest = cairo_copy_path(m_Context);
    // Cairo returns a copy that the caller must destroy, even when it is empty.
    EXPECT_EQ(rest->num_data, 0);
    cairo_path_destroy(rest);
}

TEST_F(SVGImageTest, GradientsGiveTheirGeometryAndEachSpreadItsExtend)
{
    struct Case
    {
        const char* spread;
        cairo_extend_t extend;
    };
    const Case cases[] = {{"pad", CAIRO_EXTEND_PAD}, {"reflect", CAIRO_EXTEND_REFLECT}, {"repeat", CAIRO_EXTEND_REPEAT}};
    for (const Case& c : cases)
    {
        // New records for each spread, so the linear fill is at index 0 and the radial stroke at
        // index 1 in each pass.
        Recreate(8, 8);
        const std::string spread = std::string(" spreadMethod='") + c.spread + "'";
        // One shape uses both gradients, the linear one as fill and the radial one as stroke.
        // Coordinates are in user space, so the numbers in the markup are the ones expected back.
        Render("<svg width='8' height='8'><linearGradient id='l' gradientUnits='userSpaceOnUse' x1='1' x2='5'" + spread +
               "/><radialGradient id='r' gradientUnits='userSpaceOnUse' cx='4' cy='4' r='2'" + spread +
               "/><rect width='8' height='8' fill='url(#l)' stroke='url(#r)'/></svg>");
        ASSERT_EQ(m_Surface->m_Painted.size(), 2u);
        const SPainted& linear = m_Surface->m_Painted[0];
        EXPECT_EQ(linear.type, CAIRO_PATTERN_TYPE_LINEAR);
        EXPECT_EQ(linear.extend, c.extend) << c.spread;
        // The y values are not given in the markup and default to 0, so the line runs from (1, 0)
        // to (5, 0).
        EXPECT_NEAR(linear.line[0], 1, 1e-5);
        EXPECT_NEAR(linear.line[1], 0, 1e-5);
        EXPECT_NEAR(linear.line[2], 5, 1e-5);
        EXPECT_NEAR(linear.line[3], 0, 1e-5);
        const SPainted& radial = m_Surface->m_Painted[1];
        EXPECT_EQ(radial.type, CAIRO_PATTERN_TYPE_RADIAL);
        EXPECT_EQ(radial.extend, c.extend) << c.spread;
        // Focal circle first, then the outer one. Without fx and fy the focal point is the centre
        // (4, 4), with a radius of 0.
        const double expected[6] = {4, 4, 0, 4, 4, 2};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_NEAR(radial.circles[i], expected[i], 1e-5) << i;
        }
    }
}

TEST_F(SVGImageTest, AFocalPointOutsideTheCircleMovesJustInside)
{
    // The focal point lies 20 units right of the centre, while the radius is only 5.
    Render("<svg width='8' height='8'><radialGradient id='r' gradientUnits='userSpaceOnUse' cx='10' cy='10' r='5' "
           "fx='30' fy='10'/><rect width='8' height='8' fill='url(#r)'/></svg>");
    ASSERT_EQ(m_Surface->m_Painted.size(), 1u);
    const double* c = m_Surface->m_Painted[0].circles;
    const double distanceSquared = (c[0] - 10) * (c[0] - 10) + (c[1] - 10) * (c[1] - 10);
    // The squared distance is limited to 0.999 × 25 = 24.975, so the point ends up about 4.9975
    // from the centre, near x = 14.9975. The comparison uses squares because the limit applies to
    // the squared distance.
    EXPECT_NEAR(distanceSquared, 0.999 * 25, 1e-4);
    EXPECT_GT(c[0], 10); // on the side it was
    EXPECT_NEAR(c[1], 10, 1e-5);
    EXPECT_EQ(c[2], 0.0);
    EXPECT_NEAR(c[5], 5, 1e-5);
}

TEST_F(SVGImageTest, LongGradientsKeepTheirLengthAndDegenerateOnesCollapse)
{
    // A gradient 5000 pixels long has a stored determinant of about 1 / 5000²; it is not singular.
    Render("<svg width='8' height='8'><linearGradient id='l' gradientUnits='userSpaceOnUse' x2='5000'/>"
           "<linearGradient id='d' x1='0.5' x2='0.5'/><radialGradient id='z' r='0'/>"
           "<rect width='8' height='8' fill='url(#l)'/><rect width='8' height='8' fill='url(#d)' stroke='url(#z)'/></svg>");
    // In drawing order: the long gradient as a fill, the linear one without length as a fill, and
    // the radial one with radius 0 as a stroke.
    ASSERT_EQ(m_Surface->m_Painted.size(), 3u);
    EXPECT_NEAR(m_Surface->m_Painted[0].line[2], 5000, 1e-2);
    for (const double value : m_Surface->m_Painted[1].line)
    {
        // Both ends collapse onto the origin, exactly and not just nearly. The shape is still
        // painted, as the count of three shows.
        EXPECT_EQ(value, 0.0);
    }
    for (const double value : m_Surface->m_Painted[2].circles)
    {
        EXPECT_EQ(value, 0.0);
    }
}

TEST_F(SVGImageTest, APaintWhosePatternCannotBeMadeIsSkipped)
{
    // Set on the surface made by SetUp, and before Render, because the patterns are requested
    // while drawing.
    m_Surface->m_NoPatterns = true;
    Render("<svg width='8' height='8'><linearGradient id='l'><stop offset='0'/></linearGradient>"
           "<rect width='8' height='8' fill='url(#l)' stroke='red'/></svg>");
    // The single entry is the red stroke: a paint that fails is left out on its own and does not
    // stop the rest of the shape.
    ASSERT_EQ(m_Surface->m_Painted.size(), 1u);
    EXPECT_FALSE(m_Surface->m_Painted[0].fill);
}

TEST_F(SVGImageTest, ImagesAnswerTheirSizeAndNeverWriteTheCallersText)
{
    const std::string text = "<svg width='24' height='16'><rect width='24' height='16'/></svg>";
    // A separate copy to compare with, since the parser works destructively on its buffer and must
    // be given one of its own.
    const std::string copy = text;
    const std::unique_ptr<CNanoSVGImage> image(CreateSVGImageFromText(text.c_str()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(text, copy);
    EXPECT_EQ(image->GetWidth(), 24.0);
    EXPECT_EQ(image->GetHeight(), 16.0);
    const std::unique_ptr<CNanoSVGImage> fromFile(CreateSVGImageFromFile(WriteFile("a.svg", text).c_str()));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->GetWidth(), 24.0);

    // Null, cut-off markup and a document with another root element all give null from the text or
    // file functions, never an image of size 0.
    EXPECT_EQ(CreateSVGImageFromText(nullptr), nullptr);
    EXPECT_EQ(CreateSVGImageFromText("<svg"), nullptr);
    EXPECT_EQ(CreateSVGImageFromFile(nullptr), nullptr);
    EXPECT_EQ(CreateSVGImageFromFile(WriteFile("bad.svg", "<html/>").c_str()), nullptr);

    // An image object around no parsed data is valid: it answers 0 for both sizes and draws
    // nothing.
    const CNanoSVGImage empty(nullptr);
    EXPECT_EQ(empty.GetWidth(), 0.0);
    EXPECT_EQ(empty.GetHeight(), 0.0);
    empty.Draw(*m_Surface);
    EXPECT_TRUE(m_Surface->m_Painted.empty());
}

TEST_F(SVGImageTest, TheLoaderRasterisesAtItsScale)
{
    const std::string path = WriteFile("a.svg", "<svg width='24' height='16'><rect width='24' height='16' fill='#fff'/></svg>");
    // Starts as false, so a true value afterwards must have been written by the loader.
    bool transparent = false;
    SOwnedContext loaded(LoadSVGFile(path.c_str(), 1.5, &transparent));
    // The flag is true although the white rect covers the whole picture, so it does not report
    // whether the pixels are in fact opaque.
    EXPECT_TRUE(transparent);
    ASSERT_NE(loaded.m_Bitmap.GetNativeContext(), nullptr);
    // 24 × 1.5 = 36 and 16 × 1.5 = 24.
    EXPECT_EQ(loaded.m_Bitmap.GetSize(), C2DSize(36, 24));
    // The four corners and the middle. The far corner (35, 23) shows that the drawing is scaled
    // along with the bitmap and does not stop at 24 by 16.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{35, 0}, std::pair{0, 23}, std::pair{35, 23}, std::pair{18, 12}})
    {
        EXPECT_EQ(PixelAt(loaded.m_Bitmap, x, y), 0xFFFFFFFFu) << x << "," << y;
    }
    // The image file loader takes the same road at scale 1.
    bool flag = false;
    SOwnedContext viaFile(LoadImageFile(path.c_str(), &flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(viaFile.m_Bitmap.GetSize(), C2DSize(24, 16));
    EXPECT_EQ(PixelAt(viaFile.m_Bitmap, 23, 15), 0xFFFFFFFFu);
}

TEST_F(SVGImageTest, TheLoaderGivesNoneForNothingAndSizesItCannotMake)
{
    struct Case
    {
        const char* name;
        const char* text;
        double scale;
    };
    // A width of 0.4 gives no whole pixel and a scale of 0 gives no size at all. The third text
    // does not parse. The next two ask for far too much: 1e8 pixels, and 100 × 1e300, which fits
    // no integer. NaN compares false with any number, so a check such as "smaller than 1" alone
    // would not catch it.
    const Case cases[] = {
        {"small.svg", "<svg width='0.4' height='10'/>", 1.0},
        {"zero.svg", "<svg width='10' height='10'/>", 0.0},
        {"bad.svg", "<svg width='10'", 1.0},
        {"huge.svg", "<svg width='1e8' height='10'/>", 1.0},
        {"scaled.svg", "<svg width='100' height='10'/>", 1e300},
        {"nan.svg", "<svg width='100' height='10'/>", std::nan("")},
    };
    for (const Case& c : cases)
    {
        bool transparent = false;
        EXPECT_EQ(LoadSVGFile(WriteFile(c.name, c.text).c_str(), c.scale, &transparent), nullptr) << c.name;
        // The flag is set on failure as well, so a caller finds it written whatever the result.
        EXPECT_TRUE(transparent) << c.name;
    }
    bool transparent = false;
    EXPECT_EQ(LoadSVGFile(nullptr, 1.0, &transparent), nullptr);
    EXPECT_TRUE(transparent);
}

TEST_F(SVGImageTest, TheConverterWritesTheScriptStatements)
{
    // The paths cover the solid, reflected, repeated and radial cases in turn. Gradient p takes
    // its points and stops from r through href and replaces only the spread, so the second and
    // third paths differ in their closing and their extend.
    const std::string path = WriteFile(
        "script.svg",
        "<svg width='100' height='50'>"
        "<path d='M0 0 L3 0' fill='#ff0000' stroke='#0000ff' stroke-width='2' opacity='0.5'/>"
        "<linearGradient id='r' gradientUnits='userSpaceOnUse' x2='10' spreadMethod='reflect'>"
        "<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/></linearGradient>"
        "<linearGradient id='p' href='#r' spreadMethod='repeat'/>"
        "<radialGradient id='c' gradientUnits='userSpaceOnUse' cx='5' cy='5' r='5'>"
        "<stop offset='0.5' stop-color='#f00'/></radialGradient>"
        "<path d='M0 0 L3 0Z' fill='url(#r)'/>"
        "<path d='M0 0 L3 0' fill='url(#p)'/>"
        "<path d='M0 0' fill='url(#c)'/>"
        "</svg>");
    const std::unique_ptr<char[]> script(ConvertSVGFileToScript(path.c_str()));
    ASSERT_NE(script, nullptr);
    // Compared as a whole, so the order and the spelling of each statement matter. Lines appear as
    // cubic curves with control points at the thirds: from 0 to 3 they are 1 and 2. Closing with Z
    // adds a curve back to the start before Close. A stroke sets its width before its colour, and
    // each shape ends by clearing the path.
    const char* expected =
        "double svg_width=100.000000;\n"
        "double svg_height=50.000000;\n"
        "ctx.path.Clear();\n"
        // solid fill and stroke at the shape's opacity
        "ctx.path.NewSubPath();\n"
        "ctx.path.MoveTo(0.000000,0.000000);\n"
        "ctx.path.CurveTo(1.000000,0.000000,2.000000,0.000000,3.000000,0.000000);\n"
        "ctx.source.SetRGBA(1.000000,0.000000,0.000000,0.500000);\n"
        "ctx.FillPath();\n"
        "ctx.settings.lineWidth=2.000000;\n"
        "ctx.source.SetRGBA(0.000000,0.000000,1.000000,0.500000);\n"
        "ctx.StrokePath();\n"
        "ctx.path.Clear();\n"
        // a closed path and a reflected linear gradient
        "ctx.path.NewSubPath();\n"
        "ctx.path.MoveTo(0.000000,0.000000);\n"
        "ctx.path.CurveTo(1.000000,0.000000,2.000000,0.000000,3.000000,0.000000);\n"
        "ctx.path.CurveTo(2.000000,0.000000,1.000000,0.000000,0.000000,0.000000);\n"
        "ctx.path.Close();\n"
        "{\n"
        "  auto@ pattern=ctx.patterns.NewLinearGradient(0.000000,0.000000,10.000000,0.000000);\n"
        "  pattern.AddColorStopRGBA(0.000000,0.000000,0.000000,0.000000,1.000000);\n"
        "  pattern.AddColorStopRGBA(1.000000,1.000000,1.000000,1.000000,1.000000);\n"
        "  pattern.SetExtend(Mv::Graphics::kExtendReflect);;\n"
        "  pattern.SelectAsSource();\n"
        "}\n"
        "ctx.FillPath();\n"
        "ctx.path.Clear();\n"
        // a repeated linear gradient
        "ctx.path.NewSubPath();\n"
        "ctx.path.MoveTo(0.000000,0.000000);\n"
        "ctx.path.CurveTo(1.000000,0.000000,2.000000,0.000000,3.000000,0.000000);\n"
        "{\n"
        "  auto@ pattern=ctx.patterns.NewLinearGradient(0.000000,0.000000,10.000000,0.000000);\n"
        "  pattern.AddColorStopRGBA(0.000000,0.000000,0.000000,0.000000,1.000000);\n"
        "  pattern.AddColorStopRGBA(1.000000,1.000000,1.000000,1.000000,1.000000);\n"
        "  pattern.SetExtend(Mv::Graphics::kExtendRepeat);;\n"
        "  pattern.SelectAsSource();\n"
        "}\n"
        "ctx.FillPath();\n"
        "ctx.path.Clear();\n"
        // a path of one point and a radial gradient, whose focal radius is the integer 0
        "ctx.path.NewSubPath();\n"
        "{\n"
        "  auto@ pattern=ctx.patterns.NewRadialGradient(5.000000,5.000000,0,5.000000,5.000000,5.000000);\n"
        "  pattern.AddColorStopRGBA(0.500000,1.000000,0.000000,0.000000,1.000000);\n"
        "  pattern.SetExtend(Mv::Graphics::kExtendPad);\n"
        "  pattern.SelectAsSource();\n"
        "}\n"
        "ctx.FillPath();\n"
        "ctx.path.Clear();\n";
    EXPECT_STREQ(script.get(), expected);

    // No path and a document with an unclosed group both give null, not an empty script.
    EXPECT_EQ(ConvertSVGFileToScript(nullptr), nullptr);
    EXPECT_EQ(ConvertSVGFileToScript(WriteFile("broken.svg", "<svg><g></svg>").c_str()), nullptr);
}

// Pictures for a person to look at, under the build tree; a few pixels of each are checked.
TEST_F(SVGImageTest, PicturesOfSmallDocuments)
{
    // The coordinates x and y name the pixel to check, and pixel is its expected ARGB value.
    struct Case
    {
        const char* name;
        const char* text;
        int x, y;
        uint32_t pixel;
    };
    // Each checked pixel sits where its feature decides the colour. In the linear picture x = 1
    // lies before the gradient's start at 8, so padding keeps it red. In the radial one the radius
    // is 0.25 × 32 = 8, and (1, 1) is about 20 from the centre, so it takes the last stop, black.
    // The rotation turns about (32, 32), which stays inside the square. The viewBox scales by 32 /
    // 10 = 3.2 to 32 by 32 and is pushed right, covering x 32 to 63 with its middle at (48, 16).
    const Case cases[] = {
        {"SVGShapes", "<svg width='64' height='64'><rect x='4' y='4' width='24' height='24' rx='4' fill='red'/>"
                      "<circle cx='46' cy='18' r='12' fill='none' stroke='blue' stroke-width='4'/>"
                      "<polygon points='4,60 28,36 28,60' fill='lime'/>"
                      "<path d='M36 60 Q48 30 60 60 Z' fill='#ff0' stroke='black'/></svg>",
         16, 16, 0xFFFF0000u},
        {"SVGLinearSpreads", "<svg width='96' height='32'>"
                             "<linearGradient id='a' gradientUnits='userSpaceOnUse' x1='8' x2='24'><stop offset='0' "
                             "stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
                             "<linearGradient id='b' href='#a' spreadMethod='reflect'/>"
                             "<linearGradient id='c' href='#a' spreadMethod='repeat'/>"
                             "<rect width='32' height='32' fill='url(#a)'/>"
                             "<rect x='32' width='32' height='32' fill='url(#b)' transform='translate(-32,0)' "
                             "opacity='0'/>"
                             "<g transform='translate(32,0)'><rect width='32' height='32' fill='url(#b)'/></g>"
                             "<g transform='translate(64,0)'><rect width='32' height='32' fill='url(#c)'/></g></svg>",
         1, 16, 0xFFFF0000u},
        {"SVGRadialSpreads", "<svg width='96' height='32'>"
                             "<radialGradient id='a' r='0.25'><stop offset='0' stop-color='white'/>"
                             "<stop offset='1' stop-color='black'/></radialGradient>"
                             "<radialGradient id='b' href='#a' spreadMethod='reflect'/>"
                             "<radialGradient id='c' href='#a' spreadMethod='repeat' fx='0.6'/>"
                             "<rect width='32' height='32' fill='url(#a)'/>"
                             "<rect x='32' width='32' height='32' fill='url(#b)'/>"
                             "<rect x='64' width='32' height='32' fill='url(#c)'/></svg>",
         1, 1, 0xFF000000u},
        {"SVGTransformedGroup", "<svg width='64' height='64'><g transform='rotate(45 32 32)' fill='green'>"
                                "<rect x='22' y='22' width='20' height='20'/></g></svg>",
         32, 32, 0xFF008000u},
        {"SVGViewBox", "<svg width='64' height='32' viewBox='0 0 10 10' preserveAspectRatio='xMaxYMid meet'>"
                       "<rect width='10' height='10' fill='blue'/></svg>",
         48, 16, 0xFF0000FFu},
    };
    const std::filesystem::path folder = MV_TEST_OUTPUT_DIR;
    // Succeeds without change if the folder is already there, so the pictures of an earlier run
    // are simply overwritten.
    std::filesystem::create_directories(folder);
    for (const Case& c : cases)
    {
        bool transparent = false;
        SOwnedContext loaded(LoadSVGFile(WriteFile(std::string(c.name) + ".svg", c.text).c_str(), 1.0, &transparent));
        // A fatal check, because the pixels are read and wrapped directly afterwards.
        ASSERT_NE(loaded.m_Bitmap.GetNativeContext(), nullptr) << c.name;
        const C2DSize size = loaded.m_Bitmap.GetSize();
        EXPECT_EQ(PixelAt(loaded.m_Bitmap, c.x, c.y), c.pixel) << c.name;
        // Cairo does not copy the pixels here but uses the bitmap's own memory, so loaded must
        // outlive png. The row length of width × 4 assumes four bytes a pixel and rows without
        // padding.
        cairo_surface_t* png = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(loaded.m_Bitmap.GetPixels()), CAIRO_FORMAT_ARGB32, size.GetWidth(),
            size.GetHeight(), size.GetWidth() * 4);
        EXPECT_EQ(cairo_surface_write_to_png(png, (folder / (std::string(c.name) + ".png")).c_str()), CAIRO_STATUS_SUCCESS);
        // Releases only Cairo's wrapper; the pixel memory still belongs to the bitmap.
        cairo_surface_destroy(png);
    }
}
