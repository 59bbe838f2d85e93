/*
 * Checks how dirty views reach the pixels of a window: which views draw, in what order, under
 * which transform and clip, and what then lands in backing stores, cached bitmaps and PNG files.
 * The views are instances of an NSView subclass registered at run time; its drawRect: looks up
 * what to paint in a global map keyed by the view and notes what it saw in two more globals. A
 * test builds painters, shows them in a window, runs a display pass, then compares pixels and
 * notes. Those globals outlive a test, so tests that use painters end with Forget.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

using DisplayPassTest = Morvane::Tests::NativeWorldTest;

// Colours are 32-bit words of alpha, red, green and blue, highest byte first, the form that
// World::PixelAt is compared with. A plain 0 in the tests is therefore fully transparent, or no
// pixel at all.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWindowGrey = 0xFFEDEDED;

// What a painter view does in drawRect:: fills rectangles of its own coordinates, and writes what it
// saw into the calls.
struct Paint
{
    // Also the key into seen, so two painters with the same name would overwrite each other's
    // record.
    std::string name;
    bool flipped = false;
    std::vector<std::pair<NSRect, uint32_t>> fills;
    // The view caches this view's display and draws it at this point of its own coordinates.
    NSView* mirrored = nil;
    NSPoint mirrorAt{};
};

std::map<id, Paint> paints;
std::vector<std::string> calls;

// What drawRect: last saw of its context, per view name.
struct Seen
{
    CGAffineTransform ctm{};
    BOOL contextFlipped = NO;
    // Starts as true so that a check for false fails unless drawRect: really ran.
    bool hasBitmapData = true;
    int type = 0;
    // A copy, because the array from getRectsBeingDrawn is valid only while the view draws.
    std::vector<NSRect> rects;
    NSRect dirty{};
};
std::map<std::string, Seen> seen;

// Splits the word into components from 0 to 1: kBlue gives red 0, green 0, blue 1 and alpha 1. The
// fill goes to the current graphics context, so one has to be set, as it is during drawRect:.
void Fill(NSRect rect, uint32_t color)
{
    NSColor::colorWithDeviceRed_green_blue_alpha((color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                                                 (color & 0xFF) / 255.0, (color >> 24) / 255.0)
        ->setFill();
    NSRectFill(rect);
}

void DrawPainter(id self, SEL, NSRect dirty)
{
    // This reference and the one to the record below stay good throughout: a mirrored view's own
    // drawRect: may add entries to paints and seen, and std::map does not move existing ones.
    Paint& paint = paints[self];
    calls.push_back("drawRect: " + paint.name);
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    auto* port = static_cast<CGContextRef>(current->graphicsPort());
    Seen& record = seen[paint.name];
    record.ctm = CGContextGetCTM(port);
    record.contextFlipped = current->isFlipped();
    record.hasBitmapData = CGBitmapContextGetData(port) != nullptr;
    record.type = CGContextGetType(port);
    record.dirty = dirty;
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    static_cast<NSView*>(self)->getRectsBeingDrawn_count(&rects, &count);
    record.rects.assign(rects, rects + count);
    // Keeps the painter's fill colour from leaking into what is drawn after it.
    NSGraphicsContext::saveGraphicsState();
    for (const auto& [rect, color] : paint.fills)
    {
        Fill(rect, color);
    }
    NSGraphicsContext::restoreGraphicsState();
    if (paint.mirrored != nil)
    {
        // A whole second display runs inside this one: the other view and its subviews draw into a
        // bitmap, adding their own entries to calls, and the bitmap is then composited here. The
        // other view is held as a plain pointer, so it has to outlive the host's last draw.
        NSView* other = paint.mirrored;
        NSBitmapImageRep* rep = other->bitmapImageRepForCachingDisplayInRect(other->bounds());
        other->cacheDisplayInRect_toBitmapImageRep(other->bounds(), rep);
        NSImage* image = static_cast<NSImage*>(NSImage::alloc()->init());
        image->addRepresentation(rep);
        image->drawAtPoint_fromRect_operation_fraction(paint.mirrorAt, NSZeroRect, NSCompositeSourceOver,
                                                       1.0);
        image->release();
    }
}

Class PainterClass()
{
    // Registered once per process, since a second class pair of the same name cannot be allocated.
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "DisplayPassTest_Painter", 0);
        // The encoding has to agree with DrawPainter: void return, object, selector, then a
        // rectangle of four doubles.
        class_addMethod(made, sel_registerName("drawRect:"), &DrawPainter,
                        "v@:{NSRect={NSPoint=dd}{NSSize=dd}}");
        class_addMethod(
            made, sel_registerName("isFlipped"),
            +[](id self, SEL) -> BOOL { return paints[self].flipped ? YES : NO; }, "c@:");
        // This override and the next replace NSView's versions without calling them; they just
        // log, which lets a test see that the pass brackets each drawRect: with the pair.
        class_addMethod(
            made, sel_registerName("lockFocus"),
            +[](id self, SEL) { calls.push_back("lockFocus " + paints[self].name); }, "v@:");
        class_addMethod(
            made, sel_registerName("unlockFocus"),
            +[](id self, SEL) { calls.push_back("unlockFocus " + paints[self].name); }, "v@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Stores the paint under the raw instance before initWithFrame, so that isFlipped already has its
// answer if initialisation asks. The caller owns the returned view and must release it or hand it
// to MakeWindow.
NSView* MakePainter(NSRect frame, Paint paint)
{
    auto* view = static_cast<NSView*>(class_createInstance(PainterClass(), 0));
    paints[view] = std::move(paint);
    return view->initWithFrame(frame);
}

// A shown, borderless window whose content is a flipped or unflipped painter of the given size.
NSWindow* MakeWindow(NSSize size, NSView* content = nil, NSPoint origin = NSPoint{100, 100})
{
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSRect{origin, size}, NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    // Closing must not drop a reference, as the tests release the window themselves.
    window->setReleasedWhenClosed(NO);
    if (content != nil)
    {
        window->setContentView(content);
        // The window holds the content now, so the caller's reference is given up here; a test may
        // use its view pointer until it releases the window.
        content->release();
    }
    window->orderFront(nil);
    return window;
}

// Called after the windows are released: a painter still alive would get an empty entry again as
// soon as its isFlipped looked itself up in paints.
void Forget()
{
    paints.clear();
    calls.clear();
    seen.clear();
}

struct ScaleCase
{
    bool flipped;
    double scale;
};

class DisplayPassScaleTest : public DisplayPassTest, public ::testing::WithParamInterface<ScaleCase>
{
};

// A 20 x 10 fill at the view's origin lands at the bottom-left of an unflipped view and at the
// top-left of a flipped one, in backing pixels, through the context the pass hands to drawRect:.
TEST_P(DisplayPassScaleTest, FillsLandWhereTheViewsCoordinatesPutThem)
{
    const auto [flipped, scale] = GetParam();
    // Set before the window is made, so that it opens on a screen of this scale.
    World::SetScreens({World::Screen{1920, 1080, scale}});
    NSView* view =
        MakePainter(NSMakeRect(0, 0, 100, 80), Paint{"v", flipped, {{NSMakeRect(0, 0, 20, 10), kRed}}});
    NSWindow* window = MakeWindow(NSSize{100, 80}, view);
    World::Display();

    const int s = static_cast<int>(scale);
    // Store rows count from the top. At scale 2 the unflipped fill begins at row (80 - 10) * 2 =
    // 140 and ends at 159, while the flipped one takes rows 0 to 19.
    const int top = flipped ? 0 : (80 - 10) * s;
    EXPECT_EQ(World::PixelAt(window, 0, top), kRed);
    EXPECT_EQ(World::PixelAt(window, 20 * s - 1, top + 10 * s - 1), kRed);
    EXPECT_EQ(World::PixelAt(window, 20 * s, top), kWindowGrey);
    EXPECT_EQ(World::PixelAt(window, 0, flipped ? 10 * s : top - 1), kWindowGrey);
    EXPECT_EQ(World::PixelAt(window, 100 * s, 0), 0u) << "outside the content";

    const Seen& v = seen["v"];
    EXPECT_EQ(v.ctm.a, scale);
    // The unflipped transform turns y over: at scale 2, y = 10 maps to 10 * -2 + 160 = 140, the
    // top row found above.
    EXPECT_EQ(v.ctm.d, flipped ? scale : -scale);
    EXPECT_EQ(v.ctm.ty, flipped ? 0 : 80 * scale);
    EXPECT_EQ(v.contextFlipped, flipped ? YES : NO);
    EXPECT_FALSE(v.hasBitmapData);
    EXPECT_EQ(v.type, kCGContextTypeWindow);
    EXPECT_EQ(view->convertSizeToBacking(NSSize{20, 10}).width, 20 * scale);
    EXPECT_EQ(window->backingScaleFactor(), scale);
    window->release();
    Forget();
}

INSTANTIATE_TEST_SUITE_P(FlippingAndScale, DisplayPassScaleTest,
                         ::testing::Values(ScaleCase{false, 1}, ScaleCase{true, 1}, ScaleCase{false, 2},
                                           ScaleCase{true, 2}));

// Two separate marks must give one drawRect: call with two rectangles, painted under a clip that
// leaves the rest as it was.
TEST_F(DisplayPassTest, APartialInvalidationRepaintsOnlyThatPart)
{
    NSView* view =
        MakePainter(NSMakeRect(0, 0, 60, 40), Paint{"v", true, {{NSMakeRect(0, 0, 60, 40), kRed}}});
    NSWindow* window = MakeWindow(NSSize{60, 40}, view);
    World::Display();
    ASSERT_EQ(World::PixelAt(window, 50, 30), kRed);

    calls.clear();
    // The new fill covers the whole view, so red pixels left afterwards show the clip at work and
    // not the painter's restraint.
    paints[view].fills = {{NSMakeRect(0, 0, 60, 40), kBlue}};
    view->setNeedsDisplayInRect(NSMakeRect(10, 5, 20, 10));
    view->setNeedsDisplayInRect(NSMakeRect(40, 30, 10, 10));
    EXPECT_TRUE(view->needsDisplay());
    World::Display();

    EXPECT_FALSE(view->needsDisplay());
    EXPECT_EQ(calls, (std::vector<std::string>{"lockFocus v", "drawRect: v", "unlockFocus v"}));
    const Seen& v = seen["v"];
    ASSERT_EQ(v.rects.size(), 2u);
    EXPECT_EQ(v.rects[0].origin.x, 10);
    EXPECT_EQ(v.rects[0].size.width, 20);
    EXPECT_EQ(v.rects[1].origin.y, 30);
    EXPECT_EQ(v.dirty.size.width, 40) << "the bounding box of both";
    EXPECT_EQ(World::PixelAt(window, 10, 5), kBlue);
    EXPECT_EQ(World::PixelAt(window, 29, 14), kBlue);
    EXPECT_EQ(World::PixelAt(window, 45, 35), kBlue);
    EXPECT_EQ(World::PixelAt(window, 30, 5), kRed);
    EXPECT_EQ(World::PixelAt(window, 9, 14), kRed);
    EXPECT_EQ(World::PixelAt(window, 0, 39), kRed);

    calls.clear();
    World::Display();
    EXPECT_TRUE(calls.empty()) << "nothing is dirty any more";

    // Many separate marks fold together, and still cover every one of them.
    paints[view].fills = {{NSMakeRect(0, 0, 60, 40), kGreen}};
    for (int i = 0; i < 50; ++i)
    {
        // Marks alternate between the top and bottom rows, so no two of them touch.
        view->setNeedsDisplayInRect(NSMakeRect(i, i % 2 == 0 ? 0 : 39, 1, 1));
    }
    World::Display();
    EXPECT_LE(seen["v"].rects.size(), 32u);
    EXPECT_EQ(World::PixelAt(window, 0, 0), kGreen);
    EXPECT_EQ(World::PixelAt(window, 49, 39), kGreen);
    window->release();
    Forget();
}

// Parents draw before children, subviews back to front, each clipped to what its ancestors show;
// a hidden subview draws nothing, and hiding one repaints what it covered.
TEST_F(DisplayPassTest, SubviewsDrawInOrderInsideTheirParents)
{
    NSView* root =
        MakePainter(NSMakeRect(0, 0, 100, 100), Paint{"root", true, {{NSMakeRect(0, 0, 100, 100), kRed}}});
    // Paints nothing, so the root's red shows through, yet it still gets its drawRect: call.
    NSView* box = MakePainter(NSMakeRect(10, 10, 50, 50), Paint{"box", true, {}});
    // In window terms a spans x 40 to 80 and y 10 to 30, and b spans x 30 to 50 and y 20 to 40;
    // the points checked below follow from these.
    NSView* a =
        MakePainter(NSMakeRect(30, 0, 40, 20), Paint{"a", false, {{NSMakeRect(0, 0, 40, 20), kGreen}}});
    NSView* b =
        MakePainter(NSMakeRect(20, 10, 20, 20), Paint{"b", true, {{NSMakeRect(0, 0, 20, 20), kBlue}}});
    NSView* hidden =
        MakePainter(NSMakeRect(0, 0, 50, 50), Paint{"hidden", true, {{NSMakeRect(0, 0, 50, 50), kBlue}}});
    hidden->setHidden(YES);
    root->addSubview(box);
    box->addSubview(a);
    box->addSubview(b);
    box->addSubview(hidden);
    NSWindow* window = MakeWindow(NSSize{100, 100}, root);
    World::Display();

    EXPECT_EQ(calls, (std::vector<std::string>{"lockFocus root", "drawRect: root", "unlockFocus root",
                                               "lockFocus box", "drawRect: box", "unlockFocus box",
                                               "lockFocus a", "drawRect: a", "unlockFocus a", "lockFocus b",
                                               "drawRect: b", "unlockFocus b"}));
    // a: box (10, 10) + (30, 0) in the flipped box; it reaches x = 80 but the box ends at 60.
    EXPECT_EQ(World::PixelAt(window, 40, 10), kGreen);
    EXPECT_EQ(World::PixelAt(window, 59, 10), kGreen);
    EXPECT_EQ(World::PixelAt(window, 60, 10), kRed) << "clipped to the box";
    // b lies on top of a where they meet.
    EXPECT_EQ(World::PixelAt(window, 35, 25), kBlue);
    EXPECT_EQ(World::PixelAt(window, 45, 25), kBlue);
    EXPECT_EQ(World::PixelAt(window, 55, 25), kGreen);
    EXPECT_EQ(World::PixelAt(window, 5, 5), kRed);

    calls.clear();
    b->setHidden(YES);
    World::Display();
    EXPECT_EQ(World::PixelAt(window, 45, 25), kGreen) << "a shows where b was";
    EXPECT_EQ(World::PixelAt(window, 35, 25), kRed);
    // The area b leaves is repainted from the root down, since the views behind have to restore
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"lockFocus root", "drawRect: root", "unlockFocus root",
                                               "lockFocus box", "drawRect: box", "unlockFocus box",
                                               "lockFocus a", "drawRect: a", "unlockFocus a"}));

    calls.clear();
    a->setFrameOrigin(NSPoint{0, 30});
    World::Display();
    EXPECT_EQ(World::PixelAt(window, 40, 10), kRed) << "the old place is repainted";
    EXPECT_EQ(World::PixelAt(window, 10, 40), kGreen) << "and the new one";

    for (NSView* view : {box, a, b, hidden})
    {
        view->release();
    }
    window->release();
    Forget();
}

// One pass over the single view logs three calls, lockFocus, drawRect: and unlockFocus, so a count
// of 3 means exactly one pass.
TEST_F(DisplayPassTest, TheRunLoopAndDisplayIfNeededRunThePass)
{
    NSView* view =
        MakePainter(NSMakeRect(0, 0, 10, 10), Paint{"v", false, {{NSMakeRect(0, 0, 10, 10), kRed}}});
    NSWindow* window = MakeWindow(NSSize{10, 10}, view);
    World::RunUntilIdle();
    EXPECT_EQ(calls.size(), 3u) << "the end of a run-loop turn displays";

    calls.clear();
    view->setNeedsDisplay(YES);
    view->displayIfNeeded();
    EXPECT_EQ(calls.size(), 3u) << "at once";

    // An ordered-out window is not displayed by the turn, but by its own pass.
    calls.clear();
    window->orderOut(nil);
    view->setNeedsDisplay(YES);
    World::Display();
    EXPECT_TRUE(calls.empty());
    window->displayIfNeeded();
    EXPECT_EQ(calls.size(), 3u);
    window->release();
    Forget();
}

// No display is requested between a change and the read after it, so these checks need PixelAt to
// show the new state at once.
TEST_F(DisplayPassTest, BackingStoresClearToTheWindowBackground)
{
    NSWindow* window = MakeWindow(NSSize{20, 20});
    EXPECT_EQ(World::PixelAt(window, 5, 5), kWindowGrey);
    window->setBackgroundColor(NSColor::colorWithDeviceRed_green_blue_alpha(0, 0, 1, 1));
    EXPECT_EQ(World::PixelAt(window, 5, 5), kBlue);
    window->setOpaque(NO);
    EXPECT_EQ(World::PixelAt(window, 5, 5), 0u);

    // A new content size gives a new store at the new size, repainted in full.
    NSView* view =
        MakePainter(NSMakeRect(0, 0, 20, 20), Paint{"v", true, {{NSMakeRect(0, 0, 40, 40), kRed}}});
    window->setContentView(view);
    view->release();
    // The view was made 20 x 20 with a 40 x 40 fill, so red at (39, 29) also shows that it grew
    // with the window.
    window->setContentSize(NSSize{40, 30});
    EXPECT_EQ(World::PixelAt(window, 39, 29), kRed);
    EXPECT_EQ(World::PixelAt(window, 40, 29), 0u);
    window->release();
    Forget();
}

// cacheDisplayInRect draws a view tree into a bitmap at the backing scale, which an NSImage then
// composites into another view.
TEST_F(DisplayPassTest, CachedDisplaysDrawThroughImages)
{
    World::SetScreens({World::Screen{1920, 1080, 2}});
    NSView* source =
        MakePainter(NSMakeRect(0, 0, 20, 10), Paint{"source", false, {{NSMakeRect(0, 0, 10, 10), kGreen}}});
    NSView* child =
        MakePainter(NSMakeRect(10, 0, 10, 5), Paint{"child", true, {{NSMakeRect(0, 0, 10, 5), kBlue}}});
    source->addSubview(child);

    NSBitmapImageRep* rep = source->bitmapImageRepForCachingDisplayInRect(source->bounds());
    ASSERT_NE(rep, nil);
    EXPECT_EQ(rep->pixelsWide(), 40);
    EXPECT_EQ(rep->pixelsHigh(), 20);
    source->cacheDisplayInRect_toBitmapImageRep(source->bounds(), rep);
    EXPECT_TRUE(seen["source"].hasBitmapData) << "a bitmap context, not a window's";
    // Steps by bytesPerRow, which may be more than 4 bytes times the width, and copies the bytes
    // out so that alignment does not matter.
    auto word = [&](int x, int y)
    {
        uint32_t value;
        std::memcpy(&value, rep->bitmapData() + y * rep->bytesPerRow() + x * 4, 4);
        return value;
    };
    EXPECT_EQ(word(0, 0), kGreen);
    EXPECT_EQ(word(19, 19), kGreen);
    // The unflipped source puts its child's frame (10, 0, 10, 5) at its bottom-right.
    EXPECT_EQ(word(20, 19), kBlue);
    // The child covers rows 10 to 19; row 9 just above it was painted by nobody and stays
    // transparent.
    EXPECT_EQ(word(20, 9), 0u);

    Paint host{"host", true, {}};
    host.mirrored = source;
    host.mirrorAt = NSPoint{5, 5};
    NSView* view = MakePainter(NSMakeRect(0, 0, 40, 30), host);
    NSWindow* window = MakeWindow(NSSize{40, 30}, view);
    World::Display();
    // The image covers the points (5, 5, 20, 10); in a flipped view it stands upside down, as on the
    // platform: the child, at the bottom of the source, shows at the top. Pixels are twice the points.
    EXPECT_EQ(World::PixelAt(window, 2 * 10, 2 * 10), kGreen);
    // Point (20, 6) is 15 across and 1 down in the image, within the child's half; 8 down, at y =
    // 13, the image is transparent and the window shows.
    EXPECT_EQ(World::PixelAt(window, 2 * 20, 2 * 6), kBlue);
    EXPECT_EQ(World::PixelAt(window, 2 * 20, 2 * 13), kWindowGrey);
    EXPECT_EQ(World::PixelAt(window, 2 * 4, 2 * 10), kWindowGrey);
    EXPECT_EQ(World::PixelAt(window, 2 * 26, 2 * 6), kWindowGrey);
    window->release();
    child->release();
    source->release();
    Forget();
}

// Returns the pixels row after row without padding, so (x, y) is at y * width + x. A file that
// cannot be read gives an empty vector and zero sizes.
std::vector<uint32_t> ReadPNG(const std::string& path, int& width, int& height)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    std::vector<uint32_t> pixels;
    width = height = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS)
    {
        width = cairo_image_surface_get_width(image);
        height = cairo_image_surface_get_height(image);
        for (int y = 0; y < height; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                                y * cairo_image_surface_get_stride(image));
            pixels.insert(pixels.end(), row, row + width);
        }
    }
    // Needed on failure too: cairo returns an error surface, not null.
    cairo_surface_destroy(image);
    return pixels;
}

// The window, a view and the screen as PNG files, one of them in the build tree for a person.
TEST_F(DisplayPassTest, WritersPutWhatIsShownIntoPNGFiles)
{
    World::SetScreens({World::Screen{300, 200, 1}});
    NSView* view = MakePainter(
        NSMakeRect(0, 0, 60, 40),
        Paint{"v", true, {{NSMakeRect(0, 0, 30, 20), kRed}, {NSMakeRect(30, 20, 30, 20), kBlue}}});
    // The child's bottom-left is 50 right of and 30 above the window's, so with heights 40 and 10
    // it covers columns 50 to 59 and rows 0 to 9 of it.
    NSWindow* window = MakeWindow(NSSize{60, 40}, view, NSPoint{100, 50});
    NSWindow* child = MakeWindow(NSSize{10, 10}, nil, NSPoint{150, 80});
    child->setBackgroundColor(NSColor::colorWithDeviceRed_green_blue_alpha(0, 1, 0, 1));
    window->addChildWindow_ordered(child, NSWindowAbove);

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/Platform";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/display-pass-window.png";
    ASSERT_TRUE(World::WriteWindowPNG(window, path, {true}));
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = ReadPNG(path, width, height);
    ASSERT_EQ(width, 60);
    ASSERT_EQ(height, 40);
    EXPECT_EQ(pixels[0], kRed);
    EXPECT_EQ(pixels[39 * 60 + 35], kBlue);
    // The child's content is at (50, 0) of the parent's, from its top-left corner.
    EXPECT_EQ(pixels[0 * 60 + 55], kGreen);
    EXPECT_EQ(pixels[15 * 60 + 55], kWindowGrey);

    Morvane::Tests::TemporaryFolder temporary;
    ASSERT_TRUE(World::WriteViewPNG(view, temporary.Path() + "/view.png"));
    pixels = ReadPNG(temporary.Path() + "/view.png", width, height);
    ASSERT_EQ(width, 60);
    EXPECT_EQ(pixels[39 * 60 + 59], kBlue);

    ASSERT_TRUE(World::WriteScreenPNG(temporary.Path() + "/screen.png"));
    pixels = ReadPNG(temporary.Path() + "/screen.png", width, height);
    ASSERT_EQ(width, 300);
    ASSERT_EQ(height, 200);
    EXPECT_EQ(pixels[0], 0xFF808080u);
    // The window's content top-left is at (100, 200 - 90) of the screen.
    EXPECT_EQ(pixels[110 * 300 + 100], kRed);
    EXPECT_EQ(pixels[110 * 300 + 155], kGreen);
    // The writer does not create the missing folder and reports failure.
    EXPECT_FALSE(World::WriteWindowPNG(window, temporary.Path() + "/missing/window.png"));

    window->removeChildWindow(child);
    child->release();
    window->release();
    Forget();
}

TEST_F(DisplayPassTest, SnapshotsWriteEveryWindowIntoTheSnapshotFolder)
{
    Morvane::Tests::TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/snapshots";
    NSWindow* window = MakeWindow(NSSize{8, 8});
    {
        // Unsets the variable for this scope, whatever the caller's environment holds; without it
        // no folder may appear.
        Morvane::Tests::CScopedEnvironment environment({{"MV_PLATFORM_SNAPSHOT_DIR", std::nullopt}});
        World::WriteSnapshots("Suite.Test");
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    Morvane::Tests::CScopedEnvironment environment({{"MV_PLATFORM_SNAPSHOT_DIR", folder}});
    // The folder does not exist yet, so the call has to create it, and to read the variable afresh
    // after the earlier call.
    World::WriteSnapshots("Suite.Test");
    int width = 0, height = 0;
    const std::string file = folder + "/Suite.Test-window" + std::to_string(window->windowNumber()) + ".png";
    const std::vector<uint32_t> pixels = ReadPNG(file, width, height);
    EXPECT_EQ(width, 8);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], kWindowGrey);
    window->release();
}

TEST_F(DisplayPassTest, BackingAreasLocateViewsInTheStore)
{
    World::SetScreens({World::Screen{1920, 1080, 2}});
    NSView* root = MakePainter(NSMakeRect(0, 0, 100, 50), Paint{"root", false, {}});
    NSView* inner = MakePainter(NSMakeRect(80, 10, 40, 20), Paint{"inner", false, {}});
    root->addSubview(inner);
    NSWindow* window = MakeWindow(NSSize{100, 50}, root);
    NSViewBackingArea area;
    ASSERT_TRUE(NSViewGetBackingArea(inner, &area));
    EXPECT_EQ(area.store, CGWindowServer::BackingStore(static_cast<int>(window->windowNumber())));
    EXPECT_EQ(area.scale, 2);
    // Unflipped root: y 10..30 from the bottom of 50 is 20..40 from the top, times 2.
    EXPECT_EQ(area.bounds.origin.x, 160);
    EXPECT_EQ(area.bounds.origin.y, 40);
    EXPECT_EQ(area.bounds.size.width, 80);
    EXPECT_EQ(area.visible.size.width, 40) << "cut at the root's right edge";
    EXPECT_EQ(area.visible.size.height, 40);
    inner->removeFromSuperview();
    // Out of the tree there is no window and so no store to locate. inner is still alive through
    // the test's own reference.
    EXPECT_FALSE(NSViewGetBackingArea(inner, &area));
    inner->release();
    window->release();
    Forget();
}

} // namespace
