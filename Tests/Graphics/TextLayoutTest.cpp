#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Morvane/Graphics/TextLayout.h"
#include "Support/CairoPixels.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;

namespace
{

constexpr const char* kText = "Phaser 3";

// The box of the inked pixels of one colour channel within an area; empty when there are none.
struct InkBox
{
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < 0; }
    bool Inside(const C2DRectangle& r) const
    {
        return !Empty() && left >= r.GetX() && top >= r.GetY() && right < r.GetRight() && bottom < r.GetBottom();
    }
};

std::ostream& operator<<(std::ostream& out, const InkBox& box)
{
    return out << "ink " << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
}

class TextLayoutTest : public Morvane::Tests::NativeWorldTest
{
protected:
    explicit TextLayoutTest(int width = 200, int height = 200)
        : m_Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_Context(cairo_create(m_Image)),
          m_Surface(std::make_unique<CairoDrawSurface>(m_Context))
    {
        m_Surface->SetFont(&m_Font);
    }
    ~TextLayoutTest() override
    {
        m_Surface.reset();
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }

    static CFontDescription Sans13()
    {
        CFontDescription description;
        description.SetName("DejaVu Sans");
        description.SetSize(13, kFontSizeModeCharacter);
        return description;
    }

    static STextFormat Format(double angle, int vertical = 0, int horizontal = 0)
    {
        STextFormat format;
        format.m_Angle = angle;
        format.m_VerticalAlignment = vertical;
        format.m_HorizontalAlignment = horizontal;
        return format;
    }

    void Clear()
    {
        cairo_save(m_Context);
        cairo_set_operator(m_Context, CAIRO_OPERATOR_CLEAR);
        cairo_paint(m_Context);
        cairo_restore(m_Context);
        cairo_new_path(m_Context);
    }

    // The pen after the text: where the next glyph would start, in device pixels.
    std::pair<double, double> Pen() const
    {
        double x, y;
        cairo_get_current_point(m_Context, &x, &y);
        return {x, y};
    }

    // Ink of the channel shift (16 red, 0 blue) within the area.
    InkBox Ink(const C2DRectangle& area, int shift = 16) const
    {
        cairo_surface_flush(m_Image);
        InkBox box;
        for (int y = area.GetY(); y < area.GetBottom(); ++y)
        {
            for (int x = area.GetX(); x < area.GetRight(); ++x)
            {
                const std::uint32_t pixel = Morvane::Tests::CairoPixelAt(m_Image, x, y);
                if (((pixel >> shift) & 0xFF) != 0)
                {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }

    InkBox InkAll() const
    {
        return Ink(C2DRectangle(0, 0, cairo_image_surface_get_width(m_Image), cairo_image_surface_get_height(m_Image)));
    }

    CFont m_Font{Sans13()};
    cairo_surface_t* m_Image;
    cairo_t* m_Context;
    std::unique_ptr<CairoDrawSurface> m_Surface;
};

// DejaVu Sans at 13 points with hinted metrics: ascent 13, descent 4.
constexpr double kAscent = 13;
constexpr double kDescent = 4;

} // namespace

TEST_F(TextLayoutTest, MeasuresWithAMarginOnAScratchBitmapOrTheGivenSurface)
{
    const double advance = m_Surface->GetTextSize(kText, 1).GetWidth();
    EXPECT_EQ(MeasureText("", &m_Font, nullptr), C2DSize(3, int(std::lround(3 + kAscent + kDescent))));
    const C2DSize measured = MeasureText(kText, &m_Font, nullptr);
    EXPECT_EQ(measured, C2DSize(int(std::lround(advance + 3)), 20));
    EXPECT_EQ(MeasureText(kText, &m_Font, m_Surface.get()), measured);

    // Measuring leaves the surface's font as it was.
    CFontDescription large = Sans13();
    large.SetSize(40, kFontSizeModeCharacter);
    CFont largeFont(large);
    EXPECT_GT(MeasureText(kText, &largeFont, m_Surface.get()).GetWidth(), measured.GetWidth());
    EXPECT_EQ(m_Surface->GetTextSize(kText, 1).GetWidth(), advance);
    EXPECT_EQ(MeasureText(kText, nullptr, m_Surface.get()), measured) << "the surface's current font";
}

// A measuring scope measures every text on one surface, which keeps the faces of the last few fonts:
// whatever came before, each size is the one a scratch surface of its own gives. The fonts are more
// than the surface keeps, so that faces go and come back, and two of them differ in quality only.
TEST_F(TextLayoutTest, AMeasuringScopeGivesTheSizesOfAScratchSurface)
{
    std::vector<std::unique_ptr<CFont>> fonts;
    for (const int size : {9, 13, 20, 40})
    {
        CFontDescription description = Sans13();
        description.SetSize(size, kFontSizeModeCharacter);
        fonts.push_back(std::make_unique<CFont>(description));
    }
    CFontDescription bold = Sans13();
    bold.SetWeight(kFontWeightBoldValue);
    fonts.push_back(std::make_unique<CFont>(bold));
    CFontDescription italic = Sans13();
    italic.SetItalic(true);
    fonts.push_back(std::make_unique<CFont>(italic));
    CFontDescription serif = Sans13();
    serif.SetName("DejaVu Serif");
    serif.SetQuality(kFontQualityNoAntiAlias);
    fonts.push_back(std::make_unique<CFont>(serif));
    serif.SetQuality(kFontQualityAntiAlias);
    fonts.push_back(std::make_unique<CFont>(serif));
    std::vector<const IFont*> measured{nullptr};
    for (const auto& font : fonts)
    {
        measured.push_back(font.get());
    }
    const char* const texts[] = {"", kText, "Wide WWW", "Cafe\xCC\x81 \xC3\xA9t\xC3\xA9"};

    std::vector<C2DSize> expected;
    for (const char* text : texts)
    {
        for (const IFont* font : measured)
        {
            expected.push_back(MeasureText(text, font, nullptr));
        }
    }
    {
        const CTextMeasuringScope scope;
        const CTextMeasuringScope nested;
        // The fonts changing at each text, more of them than the surface keeps, and then one font
        // for all texts after the other: faces go, come back and serve again.
        const std::size_t fontCount = measured.size();
        for (const bool fontsFirst : {false, true})
        {
            for (std::size_t outer = 0; outer < (fontsFirst ? fontCount : std::size(texts)); ++outer)
            {
                for (std::size_t inner = 0; inner < (fontsFirst ? std::size(texts) : fontCount); ++inner)
                {
                    const std::size_t text = fontsFirst ? inner : outer;
                    const std::size_t font = fontsFirst ? outer : inner;
                    EXPECT_EQ(MeasureText(texts[text], measured[font], nullptr), expected[text * fontCount + font])
                        << "text " << text << ", font " << font << (fontsFirst ? ", fonts first" : "");
                }
            }
        }
    }
    // The scope's surface has gone with its fonts; a measurement makes its own surface again.
    EXPECT_EQ(MeasureText(kText, measured[2], nullptr), expected[measured.size() + 2]);
}

TEST_F(TextLayoutTest, BoundingSizesGrowWithTheRotation)
{
    const C2DSize size = MeasureText(kText, &m_Font, nullptr);
    const double w = size.GetWidth();
    const double h = size.GetHeight();
    // cos and sin of 45 degrees in single precision.
    const double diagonal = 0.7071067690849304;
    const struct
    {
        double angle;
        C2DSize expected;
    } cases[] = {
        {0, size},
        {std::nan(""), size},
        // Infinite angles are no rotation, as not a number is.
        {HUGE_VAL, size},
        {-HUGE_VAL, size},
        {90, C2DSize(size.GetHeight(), size.GetWidth())},
        {-90, C2DSize(size.GetHeight(), size.GetWidth())},
        {180, size},
        {45, C2DSize(int(diagonal * w + 0.5 + diagonal * h), int(diagonal * h + 0.5 + diagonal * w))},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(GetTextBoundingSize(kText, Format(each.angle), 1000, &m_Font, nullptr), each.expected) << each.angle;
    }
    EXPECT_EQ(GetTextBoundingSize(kText, Format(45), 10, &m_Font, nullptr),
              GetTextBoundingSize(kText, Format(45), 1000, &m_Font, nullptr))
        << "the available width takes no part";

    // Huge angles are some turn: each side lies between the text's shorter side and the sum of both
    // (beyond single precision they came out as INT_MIN).
    for (const double angle : {1e40, -1e40, 1e300, -1.7976931348623157e308, 2147483647.0 * 360})
    {
        const C2DSize rotated = GetTextBoundingSize(kText, Format(angle), 1000, &m_Font, nullptr);
        for (const int side : {rotated.GetWidth(), rotated.GetHeight()})
        {
            EXPECT_GE(side, std::min(size.GetWidth(), size.GetHeight())) << angle;
            EXPECT_LE(side, size.GetWidth() + size.GetHeight() + 1) << angle;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentsPlaceTheFontBoxInTheRectangle)
{
    const double advance = m_Surface->GetTextSize(kText, 1).GetWidth();
    const C2DRectangle rectangle(10, 20, 150, 60);
    const struct
    {
        int vertical;
        int horizontal;
        double penX;
        double baseline;
    } cases[] = {
        {0, 0, 10 + advance, 20 + kAscent},
        {2, 2, 160, 80 - kDescent},
        {1, 1, 10 + (150 - advance) * 0.5 + advance, 20 + (60 - kAscent - kDescent) * 0.5 + kAscent},
        {7, 7, 10 + advance, 20 + (60 - kAscent - kDescent) * 0.5 + kAscent},
    };
    cairo_set_source_rgb(m_Context, 1, 0, 0);
    for (const auto& each : cases)
    {
        Clear();
        DrawTextInRectangle(*m_Surface, kText, rectangle, Format(0, each.vertical, each.horizontal));
        EXPECT_NEAR(Pen().first, each.penX, 1e-9) << each.vertical << each.horizontal;
        EXPECT_NEAR(Pen().second, each.baseline, 1e-9) << each.vertical << each.horizontal;
        EXPECT_TRUE(Ink(C2DRectangle(0, 0, 200, 200)).Inside(rectangle)) << InkAll();
    }
}

TEST_F(TextLayoutTest, QuarterTurnReadsBottomToTopInsideTheRectangle)
{
    const double advance = m_Surface->GetTextSize(kText, 1).GetWidth();
    const C2DRectangle rectangle(50, 40, 20, 100);
    cairo_set_source_rgb(m_Context, 1, 0, 0);
    DrawTextInRectangle(*m_Surface, kText, rectangle, Format(90, 0, 0));
    // The box's top edge is the rectangle's left edge and the text starts at its bottom.
    EXPECT_NEAR(Pen().first, 50 + kAscent, 1e-9);
    EXPECT_NEAR(Pen().second, 140 - advance, 1e-9);
    const InkBox ink = InkAll();
    EXPECT_TRUE(ink.Inside(rectangle)) << ink;
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "laid along the rectangle's height";
}

TEST_F(TextLayoutTest, DiagonalBoxIsAsHighAsTheText)
{
    const C2DRectangle square(20, 20, 100, 100);
    cairo_set_source_rgb(m_Context, 1, 0, 0);
    DrawTextInRectangle(*m_Surface, kText, square, Format(45, 0, 0));
    // The box is text high: its start sits s × boxW below the top, with boxW = H / c − text height.
    const double c = std::cos(M_PI / 4);
    const double boxWidth = 100 / c - (kAscent + kDescent);
    const double startY = 20 + c * boxWidth;
    // The pen starts on the baseline, ascent below the box's top along the rotated normal.
    const double advance = m_Surface->GetTextSize(kText, 1).GetWidth();
    // cairo keeps the pen in fixed point (1/256 of a pixel) once the text is rotated.
    EXPECT_NEAR(Pen().first, 20 + c * kAscent + c * advance, 0.01);
    EXPECT_NEAR(Pen().second, startY + c * kAscent - c * advance, 0.01);
    EXPECT_TRUE(InkAll().Inside(square)) << InkAll();
}

TEST_F(TextLayoutTest, AnglesBelowMinus360LandWhereTheirRemainderDoes)
{
    const C2DRectangle rectangle(30, 30, 120, 60);
    cairo_set_source_rgb(m_Context, 1, 0, 0);
    DrawTextInRectangle(*m_Surface, kText, rectangle, Format(-10, 1, 1));
    const auto pen = Pen();
    const InkBox ink = InkAll();
    EXPECT_TRUE(ink.Inside(rectangle)) << ink;
    for (double angle : {-370.0, -730.0, 350.0})
    {
        Clear();
        DrawTextInRectangle(*m_Surface, kText, rectangle, Format(angle, 1, 1));
        EXPECT_NEAR(Pen().first, pen.first, 1e-6) << angle;
        EXPECT_NEAR(Pen().second, pen.second, 1e-6) << angle;
        EXPECT_TRUE(InkAll().Inside(rectangle)) << angle << ": " << InkAll();
    }
}

TEST_F(TextLayoutTest, NonFiniteAnglesDrawUnrotatedAndKeepTheContextWorking)
{
    const C2DRectangle rectangle(10, 10, 150, 40);
    cairo_set_source_rgb(m_Context, 1, 0, 0);
    // An infinite rotation put the context into cairo's error state, and nothing drew after it.
    for (const double angle : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        Clear();
        DrawTextInRectangle(*m_Surface, kText, rectangle, Format(angle, 0, 0));
        ASSERT_EQ(cairo_status(m_Context), CAIRO_STATUS_SUCCESS) << angle;
        EXPECT_NEAR(Pen().second, 10 + kAscent, 1e-9) << angle;
        EXPECT_TRUE(InkAll().Inside(rectangle)) << angle;
    }
    // Huge finite angles are reduced to a turn and still land inside the rectangle.
    for (const double angle : {1e40, -1e300})
    {
        Clear();
        DrawTextInRectangle(*m_Surface, kText, rectangle, Format(angle, 1, 1));
        ASSERT_EQ(cairo_status(m_Context), CAIRO_STATUS_SUCCESS) << angle;
    }
}

namespace
{
class TextLayoutSheetTest : public TextLayoutTest
{
protected:
    TextLayoutSheetTest() : TextLayoutTest(480, 180) {}
};
} // namespace

// A sheet for a person to look at: the text at six angles in outlined rectangles. The test checks
// that each text's ink lies inside its rectangle.
TEST_F(TextLayoutSheetTest, WritesRotatedTextsInOutlinedRectangles)
{
    const struct
    {
        double angle;
        C2DRectangle rectangle;
    } cells[] = {
        {0, {10, 10, 120, 40}},   {30, {150, 10, 100, 70}},  {90, {270, 10, 30, 110}},
        {180, {320, 10, 120, 40}}, {225, {10, 80, 90, 90}}, {270, {150, 90, 30, 80}},
    };
    cairo_set_source_rgb(m_Context, 1, 1, 1);
    cairo_paint(m_Context);
    for (const auto& cell : cells)
    {
        const C2DRectangle& r = cell.rectangle;
        // Blue outlines just outside the rectangles, red text inside.
        cairo_set_source_rgb(m_Context, 0, 0, 1);
        cairo_set_line_width(m_Context, 1);
        cairo_rectangle(m_Context, r.GetX() - 0.5, r.GetY() - 0.5, r.GetWidth() + 1, r.GetHeight() + 1);
        cairo_stroke(m_Context);
        cairo_set_source_rgb(m_Context, 1, 0, 0);
        DrawTextInRectangle(*m_Surface, kText, r, Format(cell.angle, 1, 1));
    }
    const std::filesystem::path folder = MV_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "TextLayoutSheet.png").string();
    EXPECT_EQ(cairo_surface_write_to_png(m_Image, file.c_str()), CAIRO_STATUS_SUCCESS);

    for (const auto& cell : cells)
    {
        const C2DRectangle& r = cell.rectangle;
        // Text pixels are red over white: full red with less green and blue than the paper.
        const C2DRectangle around(r.GetX() - 8, r.GetY() - 8, r.GetWidth() + 16, r.GetHeight() + 16);
        InkBox text;
        cairo_surface_flush(m_Image);
        for (int y = std::max(0, around.GetY()); y < std::min(180, around.GetBottom()); ++y)
        {
            for (int x = std::max(0, around.GetX()); x < std::min(480, around.GetRight()); ++x)
            {
                const std::uint32_t pixel = Morvane::Tests::CairoPixelAt(m_Image, x, y);
                const bool red = ((pixel >> 16) & 0xFF) == 0xFF && ((pixel >> 8) & 0xFF) < 0xF0 && (pixel & 0xFF) < 0xF0;
                if (red)
                {
                    text.left = std::min(text.left, x);
                    text.top = std::min(text.top, y);
                    text.right = std::max(text.right, x);
                    text.bottom = std::max(text.bottom, y);
                }
            }
        }
        EXPECT_TRUE(text.Inside(r)) << cell.angle << ": " << text;
    }
}
