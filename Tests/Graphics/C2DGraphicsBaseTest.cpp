/*
 * Checks how graphics notify listeners of size changes and redraw requests, and what the outline
 * and the colour fill paint through a cairo surface. Listeners count or record their calls; a size
 * change reaches the size event alone, while a changed colour or line style asks for a redraw of
 * the whole area. The drawing tests share a fixture whose small cairo image is read back pixel by
 * pixel, and some also inspect the state left in the cairo context.
 */
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CairoDrawSurface.h"

#include "Support/CairoPixels.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Graphics;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Core::TIArgCommand;
using Morvane::Tests::CFunctionCommand;

namespace
{

// A listener of redraw requests that runs a test's function with each rectangle.
class CRedrawListener : public TIArgCommand<const C2DRectangle&>
{
public:
    explicit CRedrawListener(std::function<void(const C2DRectangle&)> function) : m_Function(std::move(function)) {}
    void Execute(const C2DRectangle& rectangle) override { m_Function(rectangle); }

private:
    // The function captures test locals by reference, so those locals must outlive every
    // notification.
    std::function<void(const C2DRectangle&)> m_Function;
};

// A graphic that keeps the base's behaviour.
class CPlainGraphics : public C2DGraphicsBase
{
public:
    void Draw(IDrawSurface&) const override {}
    bool HitTest(const C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return false; }
};

// Draws on a 16 × 16 ARGB32 cairo image whose pixels start transparent.
class GraphicsDrawTest : public ::testing::Test
{
protected:
    ~GraphicsDrawTest() override
    {
        // The surface works on m_Context, so it has to go before the context. Left to its own
        // destructor, it would be destroyed after this body, when the context is already released.
        m_Surface.reset();
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }

    std::uint32_t At(int x, int y) const { return Morvane::Tests::CairoPixelAt(m_Image, x, y); }
    int InkPixels() const { return Morvane::Tests::CairoInkPixels(m_Image); }

    // The initialisers of these three members depend on each other: the context needs the image
    // and the surface needs the context, so their order must not change.
    cairo_surface_t* m_Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* m_Context = cairo_create(m_Image);
    std::unique_ptr<CairoDrawSurface> m_Surface = std::make_unique<CairoDrawSurface>(m_Context);
};

} // namespace

TEST(C2DGraphicsBaseTest, SizeChangesNotifyOnceAndNeverAskForARedraw)
{
    CPlainGraphics graphics;
    EXPECT_EQ(graphics.GetSize(), C2DSize(0, 0));
    // Has no function to run; it serves for its run count.
    CFunctionCommand sizeListener(nullptr);
    int redraws = 0;
    CRedrawListener redrawListener([&](const C2DRectangle&) { ++redraws; });
    graphics.GetSizeChangedEvent().Connect(&sizeListener);
    graphics.GetRedrawRequestEvent().Connect(&redrawListener);

    // Equals the initial size, so it is no change and must not notify.
    graphics.SetSize(C2DSize(0, 0));
    EXPECT_EQ(sizeListener.GetRunCount(), 0);
    graphics.SetSize(C2DSize(4, 3));
    EXPECT_EQ(sizeListener.GetRunCount(), 1);
    EXPECT_EQ(graphics.GetSize(), C2DSize(4, 3));
    graphics.SetSize(C2DSize(4, 3));
    // One differing dimension is enough to notify. The repeated 4 × 3 just before adds nothing, so
    // the count goes from 1 to 2.
    graphics.SetSize(C2DSize(4, 5));
    EXPECT_EQ(sizeListener.GetRunCount(), 2);
    EXPECT_EQ(redraws, 0);
    // The base refuses an opacity by returning false; graphics that support one return true.
    EXPECT_FALSE(graphics.SetOpacity(0.5));
}

TEST(C2DGraphicsBaseTest, RedrawListenersRunInOrderAndARunningOneIsSkipped)
{
    C2DRectangleGraphics graphics;
    graphics.SetSize(C2DSize(7, 9));
    std::vector<std::string> calls;
    CRedrawListener first([&](const C2DRectangle& rectangle) {
        calls.push_back("first " + std::to_string(rectangle.GetWidth()) + "x" + std::to_string(rectangle.GetHeight()));
        // Asks for another redraw from inside the notification: this listener must not run again.
        graphics.SetColor(RGBColor{1, 2, 3});
    });
    CRedrawListener second([&](const C2DRectangle& rectangle) {
        calls.push_back("second " + std::to_string(rectangle.GetX()) + "," + std::to_string(rectangle.GetY()));
    });
    // The order of connection is the order in which the listeners run.
    graphics.GetRedrawRequestEvent().Connect(&first);
    graphics.GetRedrawRequestEvent().Connect(&second);

    // Trace: the outer round runs first, whose SetColor starts a nested round. There first is
    // still running and is skipped, so second runs; back in the outer round second runs again. The
    // inner colour must differ from this one, or no nested request would be made.
    graphics.SetColor(RGBColor{9, 9, 9});

    EXPECT_EQ(calls, (std::vector<std::string>{"first 7x9", "second 0,0", "second 0,0"}));
}

TEST(C2DGraphicsBaseTest, DestroyingAGraphicLeavesItsListenersAlive)
{
    // Declared outside the block below, so the listeners outlive the graphic and the flag can tell
    // whether the graphic destroyed one.
    bool destroyed = false;
    CFunctionCommand sizeListener(nullptr, &destroyed);
    CRedrawListener redrawListener([](const C2DRectangle&) {});
    {
        auto graphics = std::make_unique<CColorDrawer>(RGBColor{}, false);
        graphics->GetSizeChangedEvent().Connect(&sizeListener);
        graphics->GetRedrawRequestEvent().Connect(&redrawListener);
    }
    EXPECT_FALSE(destroyed);
    // Running the listener after the graphic is gone shows that it still works, beyond the flag
    // not being set.
    sizeListener.Execute();
    EXPECT_EQ(sizeListener.GetRunCount(), 1);
}

TEST(C2DGraphicsBaseTest, SettersAskForOneFullRedrawOnlyOnAChange)
{
    C2DRectangleGraphics outline;
    CColorDrawer fill(RGBColor{10, 20, 30}, true);
    std::vector<C2DRectangle> requests;
    CRedrawListener listener([&](const C2DRectangle& rectangle) { requests.push_back(rectangle); });
    outline.GetRedrawRequestEvent().Connect(&listener);
    fill.GetRedrawRequestEvent().Connect(&listener);
    // The sizes are set after connecting, yet add no request, so the list is still empty at the
    // first check.
    outline.SetSize(C2DSize(5, 6));
    fill.SetSize(C2DSize(8, 2));

    // These three calls repeat the current values: an outline starts white with line style 0, and
    // the fill was built with this colour.
    outline.SetColor(RGBColor{255, 255, 255});
    outline.SetLineStyle(0);
    fill.SetColor(RGBColor{10, 20, 30});
    EXPECT_TRUE(requests.empty());

    // A single colour byte that differs by one already counts as a change.
    outline.SetColor(RGBColor{255, 254, 255});
    outline.SetLineStyle(3);
    fill.SetColor(RGBColor{10, 20, 31});
    // Each rectangle starts at 0, 0 and has the size of the graphic that asked, in the order of
    // the setter calls.
    EXPECT_EQ(requests, (std::vector<C2DRectangle>{C2DRectangle(0, 0, 5, 6), C2DRectangle(0, 0, 5, 6),
                                                   C2DRectangle(0, 0, 8, 2)}));
}

TEST(C2DGraphicsBaseTest, HitTestsTransparencyAndOpacity)
{
    C2DRectangleGraphics outline;
    outline.SetSize(C2DSize(10, 10));
    // An outline does not hit even on its own ring, where (0, 0) lies.
    EXPECT_FALSE(outline.HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(outline.HitTest(C2DPoint(5, 5)));
    EXPECT_TRUE(outline.IsTransparent());
    EXPECT_TRUE(outline.SetOpacity(0.25));

    for (const bool hitTestable : {false, true})
    {
        CColorDrawer fill(RGBColor{}, hitTestable);
        fill.SetSize(C2DSize(10, 10));
        // The last two points lie outside the 10 × 10 area: a colour fill answers with its flag
        // whatever the point, so callers must check the area themselves.
        for (const C2DPoint point : {C2DPoint(0, 0), C2DPoint(9, 9), C2DPoint(10, 3), C2DPoint(-1, -1)})
        {
            EXPECT_EQ(fill.HitTest(point), hitTestable) << point.GetX() << "," << point.GetY();
        }
    }

    // A translucent fill must have what lies beneath drawn first.
    CColorDrawer fill(RGBColor{}, false);
    EXPECT_FALSE(fill.IsTransparent());
    EXPECT_TRUE(fill.SetOpacity(0.5));
    EXPECT_TRUE(fill.IsTransparent());
    EXPECT_TRUE(fill.SetOpacity(1.0));
    EXPECT_FALSE(fill.IsTransparent());
}

TEST_F(GraphicsDrawTest, AnEmptyOutlineLeavesTheSurfaceUntouched)
{
    // Gives the context a recognisable source, line width and current point, so that any change
    // made by Draw shows up below.
    cairo_set_source_rgb(m_Context, 0.2, 0.4, 0.6);
    cairo_pattern_t* source = cairo_get_source(m_Context);
    cairo_set_line_width(m_Context, 7);
    cairo_move_to(m_Context, 3, 4);

    C2DRectangleGraphics outline;
    outline.Draw(*m_Surface);

    // Compares the pattern object itself, so setting even an equal colour anew would be noticed.
    EXPECT_EQ(cairo_get_source(m_Context), source);
    EXPECT_EQ(cairo_get_line_width(m_Context), 7);
    double x = 0;
    double y = 0;
    cairo_get_current_point(m_Context, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(InkPixels(), 0);
}

TEST_F(GraphicsDrawTest, AnOutlineWithoutWidthSetsItsColourAndLineButStrokesNothing)
{
    cairo_set_line_width(m_Context, 7);
    C2DRectangleGraphics outline;
    // Zero in one dimension only: unlike the 0 × 0 outline above, this one still gets as far as
    // setting up the context.
    outline.SetSize(C2DSize(0, 10));
    outline.Draw(*m_Surface);

    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(m_Context), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 1.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(cairo_get_line_width(m_Context), 1.0);
    EXPECT_EQ(InkPixels(), 0);
}

TEST_F(GraphicsDrawTest, AnOutlineColoursExactlyTheOuterRingOfPixels)
{
    C2DRectangleGraphics outline;
    outline.SetSize(C2DSize(10, 10));
    outline.Draw(*m_Surface);

    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool inside = x < 10 && y < 10;
            // The line is one unit wide. Placed on whole coordinates it would, with antialiasing,
            // half cover two pixels and leave grey, so exact white on rows and columns 0 and 9
            // requires a path through pixel centres.
            const bool ring = inside && (x == 0 || y == 0 || x == 9 || y == 9);
            EXPECT_EQ(At(x, y), ring ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST_F(GraphicsDrawTest, AColourAreaFillsItsAreaWithItsOpacity)
{
    CColorDrawer fill(RGBColor{255, 0, 0}, false);
    fill.SetSize(C2DSize(4, 3));
    fill.Draw(*m_Surface);
    // The last pixel of the 4 × 3 area; the next two checks lie one step past its right and bottom
    // edges.
    EXPECT_EQ(At(3, 2), 0xFFFF0000u);
    EXPECT_EQ(At(4, 2), 0u);
    EXPECT_EQ(At(3, 3), 0u);

    fill.SetOpacity(0.5);
    fill.SetSize(C2DSize(8, 8));
    cairo_set_operator(m_Context, CAIRO_OPERATOR_SOURCE);
    fill.Draw(*m_Surface);
    // This pixel was outside the first fill and so still clear. Opacity 0.5 gives alpha 0x80, and
    // red is premultiplied to 0x80 instead of 0xFF.
    EXPECT_EQ(At(7, 7), 0x80800000u);
}
