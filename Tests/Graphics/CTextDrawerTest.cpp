/*
 * Compares a text drawer with the text layout it builds on: the drawer paints one bitmap,
 * DrawTextInRectangle paints the expected text on a second, and SamePixels checks them pixel by
 * pixel. The fixture owns the text value, the font, the drawer and both bitmaps, and connects
 * counting commands to the drawer's redraw and size events. Tests change a setter or the text,
 * then look at the counters, the size or the pixels. A comparison needs UseTestStyle first and the
 * same size for the drawer and for DrawExpected, because the reference is laid out in the
 * rectangle that the test passes.
 */
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/DrawingHelpers.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Core::CCharString;
using Morvane::Core::ICommand;
using Morvane::Tests::PixelAt;
using Morvane::Tests::CRedrawCounter;

namespace
{

constexpr RGBColor kWhiteText{255, 255, 255};
constexpr int kTargetSize = 200;

// The text the drawer follows: a value and its change event.
class CText : public Morvane::Core::TIConstValue<const char*>
{
public:
    explicit CText(const char* text) : m_Text(text) {}
    // The pointer refers to the characters inside m_Text, so it holds only until the next Set.
    const char* GetValue() const override { return m_Text.c_str(); }
    Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_Event; }

    void Set(const char* text)
    {
        // The text is stored before the event fires, so a listener that reads GetValue while it is
        // notified gets the new text.
        m_Text = text;
        m_Event.Notify();
    }

private:
    std::string m_Text;
    // Mutable because the const getter hands out a non-const reference to the event.
    mutable Morvane::Core::CEventProvider m_Event;
};

class CSizeCounter : public ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

CFontDescription Sans13()
{
    CFontDescription description;
    description.SetName("DejaVu Sans");
    description.SetSize(13, kFontSizeModeCharacter);
    return description;
}

// Draws the drawer on one bitmap and the expected text, through the text layout alone, on another.
class TextDrawerTest : public ::testing::Test
{
protected:
    TextDrawerTest()
    {
        // The drawer already exists here, so events raised during its construction are not counted
        // and both counters start the test at 0.
        m_Drawer->GetRedrawRequestEvent().Connect(&m_Redraws);
        m_Drawer->GetSizeChangedEvent().Connect(&m_SizeChanges);
    }

    // A transparent white drawer in the test font at the given size.
    void UseTestStyle(const C2DSize& size)
    {
        m_Drawer->SetFont(m_Font);
        m_Drawer->SetTransparent(true);
        m_Drawer->SetTextColor(kWhiteText);
        // Automatic sizing goes off before the size is set. Otherwise a later text change would
        // measure the text again and replace the size that the reference is drawn with.
        m_Drawer->SetAutoSize(false);
        m_Drawer->SetSize(size);
    }

    void DrawDrawer()
    {
        // A transparent drawer leaves the pixels around its glyphs alone, so ink from an earlier
        // draw in the same test would stay visible without this.
        m_Drawn.Clear();
        m_Drawer->Draw(*m_DrawnSurface);
    }

    void DrawExpected(const char* text, const C2DSize& size, double opacity = 1.0,
                      const STextFormat& format = STextFormat())
    {
        m_Expected.Clear();
        m_ExpectedSurface->SaveState();
        // The opacity goes into the source colour alone; the layout call knows nothing of it.
        SetSourceColor(*m_ExpectedSurface, kWhiteText, opacity);
        m_ExpectedSurface->GetFont().SetFont(&m_Font);
        DrawTextInRectangle(*m_ExpectedSurface, text, C2DRectangle(C2DPoint(0, 0), size), format);
        m_ExpectedSurface->RestoreState();
    }

    double Width(const char* text)
    {
        // The font is selected on every call because DrawExpected restores the surface's state
        // after drawing.
        m_ExpectedSurface->GetFont().SetFont(&m_Font);
        return m_ExpectedSurface->GetFont().GetTextSize(text, 1).GetWidth();
    }

    // The width of the text in the test font, rounded half up as the shortening rounds.
    int RoundedWidth(const char* text) { return static_cast<int>(Width(text) + 0.5); }

    // Counts pixels with any bit set, so opaque black (0xFF000000) is ink as well.
    int Ink(const IBitmap& bitmap) const
    {
        int count = 0;
        for (int y = 0; y < kTargetSize; ++y)
        {
            for (int x = 0; x < kTargetSize; ++x)
            {
                count += PixelAt(bitmap, x, y) != 0 ? 1 : 0;
            }
        }
        return count;
    }

    // Whether the drawer drew exactly the expected text's pixels.
    ::testing::AssertionResult SamePixels() const
    {
        for (int y = 0; y < kTargetSize; ++y)
        {
            for (int x = 0; x < kTargetSize; ++x)
            {
                // Scans the whole bitmap, so ink outside the drawer's rectangle fails too. Two
                // blank bitmaps compare equal, which is why the tests also check Ink on the
                // expected one.
                if (PixelAt(m_Drawn, x, y) != PixelAt(m_Expected, x, y))
                {
                    return ::testing::AssertionFailure()
                           << "first difference at " << x << "," << y << " of " << Ink(m_Drawn)
                           << " drawn and " << Ink(m_Expected) << " expected ink pixels";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Declared before m_Drawer, which is built on it, so the text exists first and is destroyed
    // after the drawer.
    CText m_Text{"Phaser 3"};
    CFont m_Font{Sans13()};
    std::unique_ptr<CTextDrawer> m_Drawer = std::make_unique<CTextDrawer>(m_Text);
    CRedrawCounter m_Redraws;
    CSizeCounter m_SizeChanges;
    CDIBBitmap m_Drawn{C2DSize(kTargetSize, kTargetSize), k32Bits};
    CDIBBitmap m_Expected{C2DSize(kTargetSize, kTargetSize), k32Bits};
    std::unique_ptr<IDrawSurface> m_DrawnSurface{m_Drawn.CreateDrawSurface(nullptr)};
    std::unique_ptr<IDrawSurface> m_ExpectedSurface{m_Expected.CreateDrawSurface(nullptr)};
};

} // namespace

TEST_F(TextDrawerTest, ANewDrawerShowsBlackOnOpaqueBlackCentredInACopyOfTheDefaultFont)
{
    const STextFormat format = m_Drawer->GetTextFormat();
    EXPECT_EQ(format.m_SingleLine, 1u);
    EXPECT_EQ(format.m_WordBreak, 0u);
    EXPECT_EQ(format.m_VerticalAlignment, 1);
    EXPECT_EQ(format.m_HorizontalAlignment, 1);
    EXPECT_EQ(format.m_Angle, 0.0);
    EXPECT_NE(&m_Drawer->GetFont(), &GetDefaultFont());
    EXPECT_STREQ(m_Drawer->GetFont().GetDescription().GetName(), GetDefaultFont().GetDescription().GetName());
    EXPECT_FALSE(m_Drawer->IsTransparent());
    // The point lies left of the drawer and far below it: the hit test of a new drawer does not
    // depend on its bounds.
    EXPECT_TRUE(m_Drawer->HitTest(C2DPoint(-50, 1000)));

    const C2DSize size = m_Drawer->GetSize();
    EXPECT_EQ(size, GetTextBoundingSize("Phaser 3", STextFormat(), 0, &GetDefaultFont(), nullptr));
    DrawDrawer();
    for (int y = 0; y < size.GetHeight(); ++y)
    {
        for (int x = 0; x < size.GetWidth(); ++x)
        {
            // Text and background are both black, so glyphs cannot be told from the fill and every
            // pixel of the box has one value.
            ASSERT_EQ(PixelAt(m_Drawn, x, y), 0xFF000000u) << x << "," << y;
        }
    }
    // The first column right of the box is still clear, so the fill ends at the drawer's width.
    EXPECT_EQ(PixelAt(m_Drawn, size.GetWidth(), 0), 0u);
}

TEST_F(TextDrawerTest, OnlyATransparentDrawerAppliesAnOpacity)
{
    const C2DSize size(120, 30);
    UseTestStyle(size);
    EXPECT_TRUE(m_Drawer->SetOpacity(0.5));
    DrawDrawer();
    DrawExpected("Phaser 3", size, 0.5);
    // Without ink here, the comparison below would also pass for a drawer that draws nothing.
    EXPECT_GT(Ink(m_Expected), 0);
    EXPECT_TRUE(SamePixels());

    m_Drawer->SetTransparent(false);
    m_Drawer->SetBackgroundColor(RGBColor{255, 0, 0});
    // The return value tells whether the opacity was taken. An opaque drawer refuses it, and its
    // corners (0, 0) and (119, 29) of the 120 by 30 box keep full alpha.
    EXPECT_FALSE(m_Drawer->SetOpacity(0.5));
    DrawDrawer();
    EXPECT_EQ(PixelAt(m_Drawn, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(m_Drawn, 119, 29), 0xFFFF0000u);
}

TEST_F(TextDrawerTest, SettersRedrawAndResizeAsTheyShould)
{
    CFont large(Sans13());
    large.GetDescription().SetSize(30, kFontSizeModeCharacter);
    const C2DSize before = m_Drawer->GetSize();
    m_Drawer->SetFont(large);
    EXPECT_EQ(m_Redraws.m_Count, 1);
    EXPECT_GT(m_Drawer->GetSize().GetHeight(), before.GetHeight());
    // The drawer keeps its own copy.
    EXPECT_NE(&m_Drawer->GetFont(), &large);
    // Setting an equal font or format still redraws: one earlier redraw plus these two calls makes
    // 3.
    m_Drawer->SetFont(large);
    m_Drawer->SetTextFormat(m_Drawer->GetTextFormat());
    EXPECT_EQ(m_Redraws.m_Count, 3);

    // These four calls set what the drawer already has, so the count stays at 3. The three real
    // changes after them bring it to 6.
    m_Drawer->SetTextColor(RGBColor{0, 0, 0});
    m_Drawer->SetBackgroundColor(RGBColor{0, 0, 0});
    m_Drawer->SetTransparent(false);
    m_Drawer->SetTextFitting(CTextDrawer::kFitNone);
    EXPECT_EQ(m_Redraws.m_Count, 3);
    m_Drawer->SetTextColor(RGBColor{0, 0, 1});
    m_Drawer->SetBackgroundColor(RGBColor{0, 1, 0});
    m_Drawer->SetTransparent(true);
    EXPECT_EQ(m_Redraws.m_Count, 6);

    // The font and format calls may already have raised size events, so the fitting mode is
    // checked against the count at this point.
    const int sizeChanges = m_SizeChanges.m_Count;
    m_Drawer->SetTextFitting(CTextDrawer::kFitEllipsis);
    EXPECT_EQ(m_Redraws.m_Count, 7);
    EXPECT_EQ(m_SizeChanges.m_Count, sizeChanges);

    // A new format is measured again: a rotated text is the rotated box.
    STextFormat rotated = m_Drawer->GetTextFormat();
    rotated.m_Angle = 90.0;
    m_Drawer->SetTextFormat(rotated);
    const C2DSize size = m_Drawer->GetSize();
    EXPECT_EQ(size, GetTextBoundingSize("Phaser 3", rotated, 0, &large, nullptr));
    EXPECT_GT(size.GetHeight(), size.GetWidth());
}

TEST_F(TextDrawerTest, AutoSizeFollowsOnlyTheAutomaticAxes)
{
    const C2DSize textSize = m_Drawer->GetSize();
    m_Drawer->SetSize(C2DSize(50, 5));
    // Only the height becomes automatic: it goes from 5 back to the text's height, while the width
    // of 50 stays.
    m_Drawer->SetAutoSize(false, true);
    EXPECT_EQ(m_Drawer->GetSize(), C2DSize(50, textSize.GetHeight()));

    m_Drawer->SetAutoSize(false);
    m_Drawer->SetSize(C2DSize(7, 7));
    m_Drawer->SetFont(m_Font);
    EXPECT_EQ(m_Drawer->GetSize(), C2DSize(7, 7));

    // Back to automatic: the text's own size.
    m_Drawer->SetFont(GetDefaultFont());
    // The default font is back before this call, since textSize was measured with it.
    m_Drawer->SetAutoSize(true);
    EXPECT_EQ(m_Drawer->GetSize(), textSize);
}

TEST_F(TextDrawerTest, ATextChangeRedrawsAndResizesWhileAutoSizing)
{
    const C2DSize before = m_Drawer->GetSize();
    m_Text.Set("Phaser 3 Stereo");
    EXPECT_EQ(m_Redraws.m_Count, 1);
    EXPECT_EQ(m_SizeChanges.m_Count, 1);
    EXPECT_GT(m_Drawer->GetSize().GetWidth(), before.GetWidth());

    m_Drawer->SetAutoSize(false, false);
    m_Text.Set("Mono");
    EXPECT_EQ(m_Redraws.m_Count, 2);
    EXPECT_EQ(m_SizeChanges.m_Count, 1);

    // Once the drawer is gone, its text reaches nothing.
    m_Drawer.reset();
    // The counter outlives the drawer, so a redraw request raised through a leftover connection
    // would show up as 3.
    m_Text.Set("Gone");
    EXPECT_EQ(m_Redraws.m_Count, 2);
}

TEST_F(TextDrawerTest, FitsATooLongTextByItsMode)
{
    // The width that the whole text needs, rounded up: it fits exactly.
    const int exact = static_cast<int>(std::ceil(Width("Resonance")));
    // The expected abbreviation is computed by ShortenName for 8 characters, and the row's width
    // is then measured from that result.
    const std::string abbreviated = ShortenName(CCharString("Resonance Filter"), 8, true).GetString();
    // Each row gives a mode, a text, a drawer width and the text that should remain. At a width of
    // 2 the ellipsis mode still draws its three dots, while truncation leaves nothing.
    const struct
    {
        const char* name;
        int32_t mode;
        const char* text;
        int width;
        std::string expected;
    } cases[] = {
        {"ellipsis, exact fit", CTextDrawer::kFitEllipsis, "Resonance", exact, "Resonance"},
        {"ellipsis, no room", CTextDrawer::kFitEllipsis, "Resonance", 2, "..."},
        {"truncate, no room", CTextDrawer::kFitTruncate, "Resonance", 2, ""},
        {"truncate, five letters", CTextDrawer::kFitTruncate, "Resonance", RoundedWidth("Reson"), "Reson"},
        {"ellipsis, three letters", CTextDrawer::kFitEllipsis, "Resonance", RoundedWidth("Res..."), "Res..."},
        {"abbreviate", CTextDrawer::kFitAbbreviate, "Resonance Filter", RoundedWidth(abbreviated.c_str()),
         abbreviated},
        // Unknown modes never shorten.
        {"mode 7", 7, "Resonance", 20, "Resonance"},
        {"mode -1", -1, "Resonance", 20, "Resonance"},
        // Whole characters go: a byte cut would leave text that draws nothing.
        {"UTF-8 truncate", CTextDrawer::kFitTruncate, "Größenänderung", RoundedWidth("Grö"), "Grö"},
        {"UTF-8 ellipsis", CTextDrawer::kFitEllipsis, "Größenänderung", RoundedWidth("Grö..."), "Grö..."},
        {"UTF-8 abbreviate", CTextDrawer::kFitAbbreviate, "Größenänderung", RoundedWidth("Göß"), "Göß"},
    };
    for (const auto& c : cases)
    {
        const C2DSize size(c.width, 30);
        // One drawer serves all rows, so each pass sets the style, size, mode and text again
        // before drawing.
        UseTestStyle(size);
        m_Drawer->SetTextFitting(c.mode);
        m_Text.Set(c.text);
        DrawDrawer();
        DrawExpected(c.expected.c_str(), size);
        // An empty expectation must give no ink and any other must give some, so a blank reference
        // cannot pass unnoticed.
        EXPECT_EQ(Ink(m_Expected) > 0, !c.expected.empty()) << c.name;
        EXPECT_TRUE(SamePixels()) << c.name;
    }
}
