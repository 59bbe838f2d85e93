/*
 * Exercises two graphics that show SVG drawings: one is handed a finished image, the other builds
 * its own document from markup, attributes, scale and margins. Tests set the state, then query it
 * through hit tests, transparency and drawing, and compare hits, generated text and bitmap pixels
 * with values worked out by hand. The building graphic makes its document only when it is next
 * used, so tests that read the document text first call something that uses it. Its fixture also
 * counts redraw requests, which lets a test tell a real change from a repeated value.
 */
#include "Morvane/Graphics/SVGGraphics.h"

#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace Morvane::Graphics;
using Morvane::Containers::CNamedAttributes;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::PixelAt;
using Morvane::Tests::CRedrawCounter;

namespace
{

// A failed parse is reported with its markup, but the null pointer is still returned, because only
// a non-fatal check can be used in a function that returns a value. Callers pass the result
// straight to SetSVGImage and keep no pointer of their own.
IConstSVGImage* Image(const std::string& text)
{
    IConstSVGImage* image = CreateSVGImageFromText(text.c_str());
    EXPECT_NE(image, nullptr) << text;
    return image;
}

// White on the left half, black on the right, of a 10 by 10 document.
constexpr const char* kWhiteAndBlack = "<svg width='10' height='10'><rect width='5' height='10' fill='white'/>"
                                       "<rect x='5' width='5' height='10' fill='black'/></svg>";

// Takes a braced list so that a test can write its attributes in place, as in {{"id", "knob"}}.
CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CNamedAttributes attributes;
    for (const auto& [name, value] : pairs)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

class SVGSourceGraphicsTest : public ::testing::Test
{
protected:
    // Connecting before the test body runs means that redraws from the first setter onwards are
    // counted.
    void SetUp() override { m_Graphics.GetRedrawRequestEvent().Connect(&m_Redraws); }
    // The counter is declared after the graphic and so is destroyed first. Disconnecting here
    // keeps the event from holding a pointer to a dead counter while the graphic is torn down.
    void TearDown() override { m_Graphics.GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CSVGSourceGraphics m_Graphics;
    // Tests compare m_Count before and after a call instead of expecting an absolute number.
    CRedrawCounter m_Redraws;
};

} // namespace

// Black is painted just as white is, yet it does not hit: brightness decides. The black half still
// counts as covered, so the graphic is not transparent.
TEST(SVGGraphicsTest, HitsFollowTheBrightnessOfTheDrawingInsideTheSize)
{
    CSVGGraphics graphics;
    graphics.SetSVGImage(Image(kWhiteAndBlack));
    graphics.SetSize(C2DSize(20, 10)); // stretched twice as wide
    // The 10 units of the document span 20 pixels, so white covers x 0 to 9 and black 10 to 19.
    // The points 9 and 10 sit on either side of that border.
    EXPECT_TRUE(graphics.HitTest(C2DPoint(9, 5)));
    EXPECT_FALSE(graphics.HitTest(C2DPoint(10, 5)));
    EXPECT_FALSE(graphics.HitTest(C2DPoint(19, 9)));
    // These three points lie one step outside the 20 by 10 area: left of it, right of it and below
    // it. The size is exclusive, so x = 20 and y = 10 already miss.
    EXPECT_FALSE(graphics.HitTest(C2DPoint(-1, 5)));
    EXPECT_FALSE(graphics.HitTest(C2DPoint(20, 5)));
    EXPECT_FALSE(graphics.HitTest(C2DPoint(0, 10)));
    EXPECT_FALSE(graphics.IsTransparent());
    EXPECT_FALSE(graphics.SetOpacity(0.5));
}

TEST(SVGGraphicsTest, TransparencyAndTheRasterFollowEveryNewImage)
{
    CSVGGraphics graphics;
    graphics.SetSize(C2DSize(4, 4));
    EXPECT_TRUE(graphics.IsTransparent()); // no image
    graphics.SetSVGImage(Image("<svg width='4' height='4'><rect width='4' height='4' fill='white'/></svg>"));
    EXPECT_FALSE(graphics.IsTransparent());
    EXPECT_TRUE(graphics.HitTest(C2DPoint(3, 3)));
    // A new image of the same size: the raster is cleared first, so the old drawing does not stay.
    graphics.SetSVGImage(Image("<svg width='4' height='4'><rect width='4' height='3' fill='white'/></svg>"));
    // The second drawing covers rows 0 to 2 only. Row 3 stays unpainted, which is enough to make
    // the whole graphic transparent and to make (3, 3) miss, while (3, 2) is in the last painted
    // row.
    EXPECT_TRUE(graphics.IsTransparent());
    EXPECT_FALSE(graphics.HitTest(C2DPoint(3, 3)));
    EXPECT_TRUE(graphics.HitTest(C2DPoint(3, 2)));
    graphics.SetSVGImage(nullptr);
    EXPECT_TRUE(graphics.IsTransparent());
    EXPECT_FALSE(graphics.HitTest(C2DPoint(3, 2)));
}

TEST(SVGGraphicsTest, DrawStretchesTheImageAndLeavesTheScaleApplied)
{
    CSVGGraphics graphics;
    graphics.SetSVGImage(Image("<svg width='2' height='2'><rect width='1' height='1' fill='red'/></svg>"));
    // Takes the size from the document, 2 by 2. The later SetSize to 8 by 8 then stretches by 4,
    // and the red unit square covers pixels 0 to 3 each way.
    graphics.FitSizeToImage();
    EXPECT_EQ(graphics.GetSize(), C2DSize(2, 2));
    graphics.SetSize(C2DSize(8, 8));
    CDIBBitmap target(C2DSize(8, 8), k32Bits);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(nullptr));
    graphics.Draw(*surface);
    EXPECT_EQ(PixelAt(target, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 4, 4), 0u);
    // A unit square drawn next is four pixels wide: the scale stays for the caller to restore.
    surface->GetPath().Rectangle(1, 1, 1, 1);
    // At the scale of 4 left by Draw, the square from (1, 1) to (2, 2) covers pixels 4 to 7, so
    // (7, 7) is its last one. Without the scale it would colour only pixel (1, 1).
    surface->GetSource().SetRGB(0, 0, 1);
    surface->FillPath();
    EXPECT_EQ(PixelAt(target, 7, 7), 0xFF0000FFu);
}

TEST_F(SVGSourceGraphicsTest, BuildsADocumentSizedToTheGraphic)
{
    m_Graphics.SetSVGSource("<rect width='100' height='50' fill='white'/>\n", Attributes({{"id", "knob"}}));
    m_Graphics.SetSize(C2DSize(100, 50));
    // The hit test comes before the text is read because it is the use that builds the document.
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(50, 25)));
    // Given attributes come first, then the size, then a viewBox made from that size. The single
    // line break before the closing tag is the one that ends the source.
    EXPECT_EQ(m_Graphics.GetDocumentText(), "<svg id=\"knob\" width=\"100.000000\" height=\"50.000000\" "
                                            "viewBox=\"0 0 100.000000 50.000000\">\n"
                                            "<rect width='100' height='50' fill='white'/>\n</svg>\n");
    EXPECT_FALSE(m_Graphics.IsTransparent());
}

TEST_F(SVGSourceGraphicsTest, AttributesAreEscapedAndASkinViewBoxIsKept)
{
    // The text in written is a fragment to find, not the whole document. Where it ends in ">" it
    // also proves that no attribute follows.
    struct Case
    {
        const char* name;
        const char* value;
        const char* written;
    };
    // An empty title is still written. A viewBox with a value suppresses the generated one, but an
    // empty viewBox does not: it is written and the generated one follows.
    const Case cases[] = {
        {"title", "a&b", " title=\"a&amp;b\" width="},
        {"title", "", " title=\"\" width="},
        {"viewBox", "0 0 10 10", " viewBox=\"0 0 10 10\" width=\"100.000000\" height=\"50.000000\">"},
        {"viewBox", "", " viewBox=\"\" width=\"100.000000\" height=\"50.000000\" viewBox=\"0 0 100.000000 50.000000\">"},
    };
    for (const Case& c : cases)
    {
        CSVGSourceGraphics graphics;
        graphics.SetSVGSource("", Attributes({{c.name, c.value}}));
        graphics.SetSize(C2DSize(100, 50));
        // The answer is ignored; the call is there to have the document built before its text is
        // read.
        graphics.IsTransparent();
        EXPECT_NE(graphics.GetDocumentText().find(c.written), std::string::npos) << graphics.GetDocumentText();
    }
}

TEST_F(SVGSourceGraphicsTest, ScaleAndMarginsShapeTheDocumentAndTheInnerArea)
{
    m_Graphics.SetSVGSource("<rect width='40' height='50' fill='white'/>", CNamedAttributes());
    m_Graphics.SetScale(2.0);
    m_Graphics.SetHorizontalMargin(10.0);
    m_Graphics.SetSize(C2DSize(100, 50));
    // The margin is taken from both sides: 100 - 2 × 10 = 80. The inner area therefore covers x 10
    // to 89, which the four hit tests probe at both edges.
    EXPECT_EQ(m_Graphics.GetInner().GetSize(), C2DSize(80, 50));
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(9, 10))); // in the margin
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(10, 10)));
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(89, 10)));
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(90, 10)));
    // The document is the inner area divided by the scale: 80 / 2 = 40 and 50 / 2 = 25.
    EXPECT_NE(m_Graphics.GetDocumentText().find(" width=\"40.000000\" height=\"25.000000\""), std::string::npos)
        << m_Graphics.GetDocumentText();

    // Margins wider than the graphic leave an empty inner area.
    m_Graphics.SetHorizontalMargin(60.0);
    // 101 - 2 × 60 would be -19, and the width stops at 0 instead. The height has no margin and
    // keeps its 50.
    m_Graphics.SetSize(C2DSize(101, 50));
    EXPECT_EQ(m_Graphics.GetInner().GetSize(), C2DSize(0, 50));

    // A scale of 0 gives a document the reader refuses: no image, nothing hits.
    m_Graphics.SetScale(0.0);
    // This call triggers the rebuild, so the null inner image checked next belongs to the scale of
    // 0 and not to the earlier document.
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(50, 25)));
    EXPECT_EQ(m_Graphics.GetInner().GetSVGImage(), nullptr);
    EXPECT_TRUE(m_Graphics.IsTransparent());
}

TEST_F(SVGSourceGraphicsTest, FitSizeToImageRoundsTheProductsAndTruncatesTheSums)
{
    m_Graphics.SetSVGSource("<rect width='30' height='20'/>", Attributes({{"viewBox", "0 0 30 20"}}));
    m_Graphics.SetScale(1.5);
    m_Graphics.SetHorizontalMargin(4.0);
    m_Graphics.SetVerticalMargin(2.0);
    m_Graphics.FitSizeToImage();
    // The viewBox gives 30 by 20. At the scale of 1.5 that is 45 by 30 for the inner area, and
    // margins on both sides add 8 and 4, giving 53 by 34.
    EXPECT_EQ(m_Graphics.GetSize(), C2DSize(53, 34));
    EXPECT_EQ(m_Graphics.GetInner().GetSize(), C2DSize(45, 30));
}

TEST_F(SVGSourceGraphicsTest, OnlyChangesMarkTheDocumentAndItIsBuiltAtTheNextUse)
{
    m_Graphics.SetSVGSource("<rect width='10' height='10' fill='white'/>", CNamedAttributes());
    m_Graphics.SetSize(C2DSize(10, 10));
    // Builds the document once, so the counts taken next describe a settled state.
    m_Graphics.IsTransparent();
    const int builds = m_Graphics.GetBuildCount();
    const int redraws = m_Redraws.m_Count;

    // The same values again: no redraw, no build.
    m_Graphics.SetScale(1.0);
    // No earlier call in this test set the scale or the margins, so this also shows that a new
    // graphic starts at scale 1 with margins of 0.
    m_Graphics.SetHorizontalMargin(0.0);
    m_Graphics.SetVerticalMargin(0.0);
    m_Graphics.SetSize(C2DSize(10, 10));
    m_Graphics.IsTransparent();
    EXPECT_EQ(m_Redraws.m_Count, redraws);
    EXPECT_EQ(m_Graphics.GetBuildCount(), builds);

    CDIBBitmap target(C2DSize(10, 10), k32Bits);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(nullptr));
    // Each setter gives a value that differs from the current one; a repeated value would ask for
    // no redraw and fail the check below.
    const std::function<void()> setters[] = {
        [&] { m_Graphics.SetScale(2.0); },
        [&] { m_Graphics.SetHorizontalMargin(1.0); },
        [&] { m_Graphics.SetVerticalMargin(1.0); },
        [&] { m_Graphics.SetSize(C2DSize(12, 12)); },
        [&] { m_Graphics.SetSVGSource("<rect width='1' height='1'/>", CNamedAttributes()); },
    };
    // Each of these must bring the document up to date, with exactly one build after a change.
    const std::function<void()> uses[] = {
        [&] { m_Graphics.Draw(*surface); },
        [&] { m_Graphics.HitTest(C2DPoint(0, 0)); },
        [&] { m_Graphics.SetOpacity(0.5); },
        [&] { m_Graphics.IsTransparent(); },
    };
    int use = 0;
    for (const auto& setter : setters)
    {
        const int before = m_Graphics.GetBuildCount();
        // Both counts are taken anew in each pass, so redraws or builds caused by the previous use
        // do not matter.
        const int redrawsBefore = m_Redraws.m_Count;
        setter();
        EXPECT_EQ(m_Graphics.GetBuildCount(), before); // lazily
        EXPECT_EQ(m_Redraws.m_Count, redrawsBefore + 1);
        // The index wraps because there are five setters and four uses: the last setter,
        // SetSVGSource, is paired with Draw again.
        uses[use++ % 4]();
        EXPECT_EQ(m_Graphics.GetBuildCount(), before + 1);
    }
}

TEST_F(SVGSourceGraphicsTest, DrawLeavesTheMarginsAndTheScaleApplied)
{
    m_Graphics.SetSVGSource("<rect width='1' height='1' fill='red'/>", Attributes({{"viewBox", "0 0 2 2"}}));
    m_Graphics.SetHorizontalMargin(2.0);
    m_Graphics.SetVerticalMargin(2.0);
    m_Graphics.SetScale(2.0);
    m_Graphics.SetSize(C2DSize(12, 12)); // an inner area of 8 by 8 for a document of 4 by 4
    CDIBBitmap target(C2DSize(12, 12), k32Bits);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(nullptr));
    m_Graphics.Draw(*surface);
    // The viewBox of 2 units fills the 8 pixel inner area, so the red unit square is 4 pixels
    // wide. Shifted by the margin of 2 it covers pixels 2 to 5.
    EXPECT_EQ(PixelAt(target, 1, 1), 0u);
    EXPECT_EQ(PixelAt(target, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 6, 6), 0u);
    // The transform left behind is the margin and the factor 8 / 4 = 2, without the viewBox's own
    // scaling. The blue square therefore covers only pixels 4 and 5, and (3, 3) stays red.
    surface->GetPath().Rectangle(1, 1, 1, 1);
    surface->GetSource().SetRGB(0, 0, 1);
    surface->FillPath();
    EXPECT_EQ(PixelAt(target, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 4, 4), 0xFF0000FFu); // (2 + 2 × 1, 2 + 2 × 1)
    EXPECT_EQ(PixelAt(target, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target, 6, 6), 0u);
}

TEST_F(SVGSourceGraphicsTest, ADocumentThatDoesNotParseShowsNothing)
{
    // The rect is never closed, so the closing svg tag added around the source does not match it.
    m_Graphics.SetSVGSource("<rect width='10' height='10' fill='white'>", CNamedAttributes());
    m_Graphics.SetSize(C2DSize(10, 10));
    CDIBBitmap target(C2DSize(10, 10), k32Bits);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(nullptr));
    // Drawing without an image must leave the target untouched; had the markup parsed, the white
    // rect would cover (5, 5).
    m_Graphics.Draw(*surface);
    EXPECT_EQ(PixelAt(target, 5, 5), 0u);
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(5, 5)));
    EXPECT_TRUE(m_Graphics.IsTransparent());
}
