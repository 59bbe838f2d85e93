// The bitmap light widget and the graphic light widget: drawing the graphic, following its size and
// redraw requests, and owning or borrowing it.

#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"

#include "../LightWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace Morvane::Tests
{
namespace
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::LightWidgets::CBitmapLightWidget;
using GUI::LightWidgets::CGraphicsLightWidget;

// Counts the rectangles the widget's invalidated event reports.
class CInvalidationCount
{
public:
    // The event is given the address of m_Command, so the destructor must take it out again before
    // that member goes. The widget has to outlive this object, which the tests ensure by declaring
    // the counter after it.
    explicit CInvalidationCount(GUI::CLightWidget& widget) : m_Widget(widget)
    {
        m_Widget.GetInvalidatedEvent().Connect(&m_Command);
    }
    ~CInvalidationCount() { m_Widget.GetInvalidatedEvent().DisconnectAll(&m_Command); }

    std::vector<C2DRectangle> m_Rects;

private:
    void Add(const C2DRectangle& rect) { m_Rects.push_back(rect); }

    GUI::CLightWidget& m_Widget;
    Core::TArgCommand<CInvalidationCount, const C2DRectangle&> m_Command{this, &CInvalidationCount::Add};
};

// A solid graphic that counts how many of its kind are alive.
class CCountedGraphic : public CSolidGraphic
{
public:
    // Shared by all instances, so a test sets it to zero before it creates the graphic it wants to
    // count.
    static inline int s_Alive = 0;
    CCountedGraphic() : CSolidGraphic(C2DSize(10, 8), kBlue) { ++s_Alive; }
    ~CCountedGraphic() override { --s_Alive; }
};

// The widget is made larger than its image on purpose, 10 by 10 against 6 by 4, so that the pixels
// between the two sizes tell whether the image is drawn once, repeated or stretched.
TEST(CBitmapLightWidgetTest, ShowsTheImageSetThroughItsGraphic)
{
    CBitmapLightWidget widget;
    ASSERT_EQ(widget.GetGraphics(), &widget.GetImageGraphics());

    auto image = Filled(C2DSize(6, 4), kRed);
    widget.GetImageGraphics().SetImage(*image, nullptr);
    widget.SetSize(C2DSize(10, 10));
    EXPECT_EQ(widget.GetImageGraphics().GetSize(), C2DSize(10, 10)) << "the widget's size is the graphic's";

    CWhiteCanvas canvas(C2DSize(20, 20));
    widget.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(canvas.At(0, 0), kRed);
    // The last pixel of the 6 by 4 image is (5, 3); (6, 3) and (0, 4) are the first ones past its
    // right and bottom edges, still inside the widget.
    EXPECT_EQ(canvas.At(5, 3), kRed);
    EXPECT_EQ(canvas.At(6, 3), kWhite) << "normal mode draws the image once";
    EXPECT_EQ(canvas.At(0, 4), kWhite);
}

TEST(CBitmapLightWidgetTest, FollowsTheSizeAndRedrawRequestsOfItsGraphic)
{
    CBitmapLightWidget widget;
    auto image = Filled(C2DSize(12, 7), kRed);
    widget.GetImageGraphics().SetImage(*image, nullptr);

    // Connected after SetImage, so that what it collects comes from FitSizeToImage alone.
    CInvalidationCount invalidations(widget);
    widget.GetImageGraphics().FitSizeToImage();
    EXPECT_EQ(widget.GetSize(), C2DSize(12, 7));
    EXPECT_FALSE(invalidations.m_Rects.empty()) << "a resize of the graphic invalidates the widget";

    // Emptied so that the rectangles of the resize cannot satisfy the next check. Only the last
    // rectangle is compared then, which leaves the number of notifications open.
    invalidations.m_Rects.clear();
    widget.GetImageGraphics().SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
    ASSERT_FALSE(invalidations.m_Rects.empty()) << "the graphic's redraw request reaches the widget";
    EXPECT_EQ(invalidations.m_Rects.back(), C2DRectangle(0, 0, 12, 7));
}

TEST(CGraphicsLightWidgetTest, DrawsItsGraphicAndFollowsItsEvents)
{
    CSolidGraphic graphic(C2DSize(5, 5), kGreen);
    {
        // Borrowed, because the graphic is a local variable that must not be deleted by the
        // widget. The inner block ends the widget's life while the graphic lives on.
        CGraphicsLightWidget widget(&graphic, CGraphicsLightWidget::kBorrowed);
        EXPECT_EQ(widget.GetGraphics(), &graphic);
        EXPECT_EQ(widget.GetSize(), C2DSize(5, 5));

        CWhiteCanvas canvas(C2DSize(10, 10));
        widget.GetRecursiveGraphics().Draw(canvas.Surface());
        EXPECT_EQ(canvas.At(4, 4), kGreen);
        EXPECT_EQ(canvas.At(5, 5), kWhite);

        CInvalidationCount invalidations(widget);
        graphic.SetSize(C2DSize(7, 3));
        EXPECT_EQ(widget.GetSize(), C2DSize(7, 3));
        EXPECT_FALSE(invalidations.m_Rects.empty());
        invalidations.m_Rects.clear();
        // A rectangle smaller than the widget shows that the request is passed on unchanged and
        // just once, not widened to the whole 7 by 3 area.
        graphic.m_RedrawRequest.Notify(C2DRectangle(1, 1, 2, 2));
        ASSERT_EQ(invalidations.m_Rects.size(), 1U);
        EXPECT_EQ(invalidations.m_Rects[0], C2DRectangle(1, 1, 2, 2));
    }
    // The widget is gone; under ASan a command left connected would be a use after free here.
    graphic.SetSize(C2DSize(9, 9));
    graphic.m_RedrawRequest.Notify(C2DRectangle(0, 0, 9, 9));
}

// Who owns the graphic is said by its type: a number or a flag no longer picks a mode.
static_assert(!std::is_constructible_v<CGraphicsLightWidget, Graphics::I2DGraphics*, int>);
// Both types are checked because int and bool convert to each other, so a constructor taking
// either one would accept both.
static_assert(!std::is_constructible_v<CGraphicsLightWidget, Graphics::I2DGraphics*, bool>);

TEST(CGraphicsLightWidgetTest, OwnsItsGraphicOnlyWhenOwned)
{
    const struct
    {
        Core::Ownership mode;
        // The number of graphics still alive once the widget is deleted: 0 if the widget deleted
        // its graphic, 1 if it left it alone.
        int aliveAfter;
    } cases[] = {{CGraphicsLightWidget::kOwned, 0}, {CGraphicsLightWidget::kBorrowed, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode == CGraphicsLightWidget::kOwned ? "owned" : "borrowed");
        CCountedGraphic::s_Alive = 0;
        auto* graphic = new CCountedGraphic;
        // The widget lives only within this statement. In the owned case the graphic pointer is
        // dangling afterwards and must not be used.
        delete new CGraphicsLightWidget(graphic, c.mode);
        EXPECT_EQ(CCountedGraphic::s_Alive, c.aliveAfter);
        if (c.aliveAfter == 1)
        {
            // A borrowed graphic raises both events after the widget's death, which would reach
            // freed memory if a command were still connected. Then the test deletes the graphic,
            // since nobody else owns it.
            graphic->m_RedrawRequest.Notify(C2DRectangle(0, 0, 1, 1));
            graphic->SetSize(C2DSize(2, 2));
            delete graphic;
        }
    }
}

// Null is a valid graphic: size, drawing and destruction must cope with it. Passing kOwned also
// covers the destruction of an owner that has nothing to delete.
TEST(CGraphicsLightWidgetTest, AWidgetWithoutGraphicHasNoSizeAndDrawsNothing)
{
    CGraphicsLightWidget widget(nullptr, CGraphicsLightWidget::kOwned);
    EXPECT_EQ(widget.GetGraphics(), nullptr);
    EXPECT_EQ(widget.GetSize(), C2DSize(0, 0));
    CWhiteCanvas canvas(C2DSize(4, 4));
    widget.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

} // namespace
} // namespace Morvane::Tests
