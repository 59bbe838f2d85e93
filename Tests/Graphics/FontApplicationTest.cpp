/*
 * Checks what applying a font to a CairoDrawSurface does to the cairo context below it. The
 * fixture lays the draw surface over a context on a small image, the tests set fonts through the
 * draw surface, and the helpers read face, size and antialias option back from the context itself.
 * A font reaches cairo as a native face, or by family name once its native font has been handed
 * over.
 */
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Platform/CoreText/CoreText.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace Morvane::Graphics;

namespace
{

class FontApplicationTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // The draw surface was made over the context, so it is reset first; left to member destruction
    // it would go after the context had been destroyed.
    ~FontApplicationTest() override
    {
        m_Surface.reset();
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }

    CFontDescription Described(const char* name, int size, int quality = kFontQualityAntiAlias)
    {
        CFontDescription description;
        description.SetName(name);
        description.SetSize(size, kFontSizeModeCharacter);
        description.SetQuality(quality);
        return description;
    }

    cairo_antialias_t Antialias() const
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_get_font_options(m_Context, options);
        const cairo_antialias_t antialias = cairo_font_options_get_antialias(options);
        cairo_font_options_destroy(options);
        return antialias;
    }

    // The x scale of the font matrix equals the font size as long as the matrix is a plain scale.
    double FontSize() const
    {
        cairo_matrix_t matrix;
        cairo_get_font_matrix(m_Context, &matrix);
        return matrix.xx;
    }

    cairo_font_type_t FaceType() const { return cairo_font_face_get_type(cairo_get_font_face(m_Context)); }

    // Members initialise in declaration order, and the context needs the image just as the draw
    // surface needs the context.
    cairo_surface_t* m_Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 30);
    cairo_t* m_Context = cairo_create(m_Image);
    std::unique_ptr<CairoDrawSurface> m_Surface = std::make_unique<CairoDrawSurface>(m_Context);
};

} // namespace

TEST_F(FontApplicationTest, FontSetsItsFaceAndPointSizeAndNullRestoresTheDefault)
{
    CFont font(Described("DejaVu Sans", 13));
    m_Surface->SetFont(&font);
    EXPECT_EQ(FaceType(), CAIRO_FONT_TYPE_FT);
    EXPECT_EQ(FontSize(), 13.0);
    // DejaVu Sans at 13 points, hinted metrics: ascent 13 and descent 4.
    const Morvane::Core::C2DDoubleRectangle box = m_Surface->GetTextExtents("x", 1);
    // The box is measured from the baseline with y pointing down: its top is at -13, and 13 above
    // plus 4 below make the height of 17.
    EXPECT_EQ(box.GetY(), -13.0);
    EXPECT_EQ(box.GetHeight(), 17.0);

    m_Surface->SetFont(nullptr);
    EXPECT_EQ(FaceType(), CAIRO_FONT_TYPE_TOY);
    m_Surface->SetNativeFont(font.GetNativeFont());
    EXPECT_EQ(FaceType(), CAIRO_FONT_TYPE_FT);
    m_Surface->SetNativeFont(nullptr);
    EXPECT_EQ(FaceType(), CAIRO_FONT_TYPE_TOY);
}

TEST_F(FontApplicationTest, QualitySetsTheAntialiasOption)
{
    const struct
    {
        int quality;
        cairo_antialias_t antialias;
    } cases[] = {
        {0, CAIRO_ANTIALIAS_SUBPIXEL}, {1, CAIRO_ANTIALIAS_GRAY},  {2, CAIRO_ANTIALIAS_SUBPIXEL},
        {3, CAIRO_ANTIALIAS_NONE},     {4, CAIRO_ANTIALIAS_FAST}, {-1, CAIRO_ANTIALIAS_FAST},
    };
    for (const auto& each : cases)
    {
        // Each round starts at FAST, which qualities 0 to 3 do not yield, so FAST read back for 4
        // and -1 means the option was left alone. Without this reset, 4 would see the NONE of the
        // case before it.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_FAST);
        cairo_set_font_options(m_Context, options);
        cairo_font_options_destroy(options);
        CFont font(Described("DejaVu Serif", 10, each.quality));
        m_Surface->SetFont(&font);
        EXPECT_EQ(Antialias(), each.antialias) << each.quality;
    }
}

TEST_F(FontApplicationTest, WithoutANativeFontTheFamilyIsSelectedByName)
{
    // Once its native font is handed over, a font has none until it changes: the description's
    // family, slant and weight (any weight above 400 counts as bold) select a cairo face instead.
    CFontDescription description = Described("DejaVu Sans Mono", 20);
    // 600 selects bold by name, although a native font made at weight 600 gets no bold trait.
    description.SetWeight(600);
    description.SetItalic(true);
    CFont font(description);
    // Detaching passes the reference to the caller, who has to release it.
    NativeFont detached = font.DetachNativeFont();
    MvPlatform::CFRelease(detached);
    cairo_set_font_size(m_Context, 9);
    m_Surface->SetFont(&font);
    cairo_font_face_t* face = cairo_get_font_face(m_Context);
    ASSERT_EQ(cairo_font_face_get_type(face), CAIRO_FONT_TYPE_TOY);
    EXPECT_STREQ(cairo_toy_font_face_get_family(face), "DejaVu Sans Mono");
    EXPECT_EQ(cairo_toy_font_face_get_slant(face), CAIRO_FONT_SLANT_ITALIC);
    EXPECT_EQ(cairo_toy_font_face_get_weight(face), CAIRO_FONT_WEIGHT_BOLD);
    EXPECT_EQ(FontSize(), 9.0) << "the size is left as it was";
}
