#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

using namespace MvPlatform;

namespace
{

// A pixel is ink when every channel is darker than this: darker than any frame the controls draw
// (0.3 grey, 77), so only glyphs count.
constexpr int kInk = 64;

int Luminance(uint32_t pixel)
{
    return std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
}

// The bounding box of the pixels darker than the threshold within a rectangle of the window, in
// top-left backing pixels, and the darkest value there.
struct InkBox
{
    int left = INT32_MAX;
    int top = INT32_MAX;
    int right = -1;
    int bottom = -1;
    int darkest = 255;

    bool Empty() const { return right < 0; }
    double CentreX() const { return (left + right + 1) / 2.0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

InkBox FindInk(NSWindow* window, int left, int top, int right, int bottom, int threshold)
{
    InkBox box;
    // The backing store itself, read once: the window is opaque, so its premultiplied words are
    // the colours a person sees.
    cairo_surface_t* store = CGWindowServer::BackingStore(static_cast<int>(window->windowNumber()));
    if (store == nullptr)
    {
        return box;
    }
    cairo_surface_flush(store);
    const unsigned char* data = cairo_image_surface_get_data(store);
    const int stride = cairo_image_surface_get_stride(store);
    right = std::min(right, cairo_image_surface_get_width(store) - 1);
    bottom = std::min(bottom, cairo_image_surface_get_height(store) - 1);
    for (int y = std::max(top, 0); y <= bottom; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = std::max(left, 0); x <= right; ++x)
        {
            const int value = Luminance(row[x]);
            if (value < threshold)
            {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
            box.darkest = std::min(box.darkest, value);
        }
    }
    return box;
}

constexpr double kContentWidth = 200;
constexpr double kContentHeight = 100;
// Every control of the table sits in this frame of the unflipped content view.
constexpr NSRect kFrame{{20, 40}, {120, 24}};

struct KindCase
{
    const char* name;
    std::function<NSView*(NSRect frame, bool enabled)> make;
    // Where the text starts, in points from the frame's left edge; negative: centred in the frame.
    double textLeft;
};

NSButton* MakeButton(NSRect frame, const char* title, NSButtonType type, bool enabled)
{
    NSButton* button = NSButton::alloc()->initWithFrame(frame);
    button->setButtonType(type);
    button->setTitle(NSString::stringWithUTF8String(title));
    button->setEnabled(enabled ? YES : NO);
    return button;
}

NSTextField* MakeField(NSRect frame, const char* text, bool editable, bool enabled)
{
    NSTextField* field = NSTextField::alloc()->initWithFrame(frame);
    field->setStringValue(NSString::stringWithUTF8String(text));
    field->setEditable(editable ? YES : NO);
    field->setBordered(editable ? YES : NO);
    field->setEnabled(enabled ? YES : NO);
    return field;
}

const KindCase kKinds[] = {
    {"PushButton", [](NSRect frame, bool enabled) { return MakeButton(frame, "Cancel", NSMomentaryPushInButton, enabled); },
     -1},
    // The box (2 + 12 points) and a gap of 4 come before the title.
    {"CheckBox", [](NSRect frame, bool enabled) { return MakeButton(frame, "Learn", NSSwitchButton, enabled); }, 18},
    {"RadioButton", [](NSRect frame, bool enabled) { return MakeButton(frame, "Browse", NSRadioButton, enabled); },
     18},
    // A frame of one point, then an inset of two.
    {"EditableField", [](NSRect frame, bool enabled) { return MakeField(frame, "50", true, enabled); }, 3},
    {"Label", [](NSRect frame, bool enabled) { return MakeField(frame, "Rate", false, enabled); }, 2},
    {"PopUpButton",
     [](NSRect frame, bool enabled)
     {
         NSPopUpButton* popUp = NSPopUpButton::alloc()->initWithFrame(frame);
         popUp->addItemWithTitle(MV_NSSTR("Default"));
         popUp->selectItemAtIndex(0);
         popUp->setEnabled(enabled ? YES : NO);
         return static_cast<NSView*>(popUp);
     },
     8},
};

struct TextCase
{
    const KindCase* kind;
    double scale;
};

std::string Name(const ::testing::TestParamInfo<TextCase>& info)
{
    return std::string(info.param.kind->name) + "AtScale" + std::to_string(static_cast<int>(info.param.scale));
}

class ControlTextTest : public Morvane::Tests::NativeWorldTest, public ::testing::WithParamInterface<TextCase>
{
protected:
    void TearDown() override
    {
        if (m_Window != nil)
        {
            m_Window->close();
            m_Window->release();
        }
        NativeWorldTest::TearDown();
    }

    // Shows the control in a fresh window at the case's scale, and reads the whole window's ink.
    InkBox Show(bool enabled)
    {
        if (m_Window != nil)
        {
            m_Window->close();
            m_Window->release();
        }
        World::SetScreens({World::Screen{1920, 1080, GetParam().scale}});
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, kContentWidth, kContentHeight), NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
        m_Window->setReleasedWhenClosed(NO);
        NSView* control = GetParam().kind->make(kFrame, enabled);
        m_Window->contentView()->addSubview(control);
        control->release();
        m_Window->orderFront(nil);
        World::Display();
        const double s = GetParam().scale;
        return FindInk(m_Window, 0, 0, static_cast<int>(kContentWidth * s) - 1,
                       static_cast<int>(kContentHeight * s) - 1, kInk);
    }

    NSWindow* m_Window = nil;
};

// The words are inked inside the control's frame where its kind puts them, and nowhere else in the
// window; a disabled control shows the same words, lighter.
TEST_P(ControlTextTest, TheTextIsInkedInTheTitlesBoxAndDimmedWhenDisabled)
{
    const double s = GetParam().scale;
    const InkBox ink = Show(true);
    ASSERT_FALSE(ink.Empty()) << "no text drawn";

    // The frame in top-left backing pixels.
    const double frameLeft = kFrame.origin.x * s;
    const double frameTop = (kContentHeight - kFrame.origin.y - kFrame.size.height) * s;
    EXPECT_GT(ink.left, frameLeft);
    EXPECT_LT(ink.right, (kFrame.origin.x + kFrame.size.width) * s);
    EXPECT_GT(ink.top, frameTop);
    EXPECT_LT(ink.bottom, frameTop + kFrame.size.height * s);
    // One line of 13-point text: capitals about 9.5 points high (their anti-aliased ends lighter
    // than ink), the line centred in the frame.
    EXPECT_GE(ink.Height(), 7 * s);
    EXPECT_LE(ink.Height(), 16 * s);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, frameTop + kFrame.size.height * s / 2, 3 * s);
    if (GetParam().kind->textLeft < 0)
    {
        EXPECT_NEAR(ink.CentreX(), frameLeft + kFrame.size.width * s / 2, 2 * s);
    }
    else
    {
        // A glyph's ink starts at most a point or two after its origin.
        EXPECT_GE(ink.left, frameLeft + GetParam().kind->textLeft * s);
        EXPECT_LE(ink.left, frameLeft + (GetParam().kind->textLeft + 2) * s);
    }

    // Disabled: nothing reaches the ink's darkness, but the same words still stand out from the
    // face (0.8 grey or lighter), where the enabled ones were.
    EXPECT_TRUE(Show(false).Empty());
    const InkBox dimmed = FindInk(m_Window, ink.left - 1, ink.top - 1, ink.right + 1, ink.bottom + 1, 170);
    EXPECT_GT(dimmed.darkest, kInk + 20);
    EXPECT_NEAR(dimmed.left, ink.left, 1);
    EXPECT_NEAR(dimmed.right, ink.right, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlTextTest,
                         ::testing::Values(TextCase{&kKinds[0], 1}, TextCase{&kKinds[0], 2}, TextCase{&kKinds[1], 1},
                                           TextCase{&kKinds[1], 2}, TextCase{&kKinds[2], 1}, TextCase{&kKinds[3], 1},
                                           TextCase{&kKinds[3], 2}, TextCase{&kKinds[4], 1}, TextCase{&kKinds[5], 1},
                                           TextCase{&kKinds[5], 2}),
                         Name);

} // namespace

namespace
{

using TabLabelTextTest = Morvane::Tests::NativeWorldTest;

// Each label's words are inked inside its own rectangle of the strip; the content area below the
// strip, where the selected page goes, holds no ink of the labels.
TEST_F(TabLabelTextTest, EachLabelIsInkedInItsOwnRectangleOfTheStrip)
{
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(100, 100, 300, 200), NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    window->setReleasedWhenClosed(NO);
    NSTabView* tabs = NSTabView::alloc()->initWithFrame(NSMakeRect(0, 0, 300, 200));
    for (const char* label : {"General", "Control Input"})
    {
        NSTabViewItem* item = NSTabViewItem::alloc()->initWithIdentifier(nil);
        item->setLabel(NSString::stringWithUTF8String(label));
        tabs->addTabViewItem(item);
        item->release();
    }
    window->contentView()->addSubview(tabs);
    tabs->release();
    window->orderFront(nil);
    World::Display();

    // The strip is the top 24 points: rows 0 to 23 of the backing store at scale 1.
    int right = 0;
    for (NSInteger index = 0; index < 2; ++index)
    {
        const NSRect label = tabs->LabelRect(index);
        EXPECT_EQ(label.origin.y, 200 - 24);
        const int left = static_cast<int>(label.origin.x);
        right = static_cast<int>(label.origin.x + label.size.width) - 1;
        const InkBox ink = FindInk(window, left, 0, right, 23, kInk);
        ASSERT_FALSE(ink.Empty()) << "label " << index;
        // Centred: the text width plus 20 points, so about 10 points clear on each side.
        EXPECT_NEAR(ink.left - left, 10, 2) << "label " << index;
        EXPECT_NEAR(right - ink.right, 10, 2) << "label " << index;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 12, 3) << "label " << index;
    }
    EXPECT_TRUE(FindInk(window, right + 1, 0, 299, 23, kInk).Empty()) << "ink after the last label";
    EXPECT_TRUE(FindInk(window, 0, 24, 299, 199, kInk).Empty()) << "ink in the content area";
    window->close();
    window->release();
}

} // namespace
