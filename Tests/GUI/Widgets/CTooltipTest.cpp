/*
 * Checks CTooltip against the simulated AppKit world, which records the tooltip rectangles of a
 * view and plays the pointer and the clock. The fixture gives each test a 400 x 300 host widget
 * and a tooltip with the text "hello". Tests attach it with Create, change the target, and compare
 * the rectangles registered on the target's or the host's view. Where the shown text matters,
 * RestAt moves the pointer, advances the clock and returns the answer. A target that is local to a
 * test is let go before it dies, through Detach, through reset, or through a later Create that
 * fails.
 */
#include "Morvane/GUI/Widgets/CTooltip.h"

#include "../LightWidgetTestSupport.h"
#include "../WidgetTestSupport.h"
#include "Morvane/Graphics/IFont.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::GUI::Widgets::CTooltip;
using Morvane::Tests::CFakeWindow;
using Morvane::Tests::CTestLightWidget;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::LightLog;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

// Rectangles compare and print whole in these tests.
namespace MvPlatform
{
// Must live in this namespace: the vector comparison behind EXPECT_EQ finds it by
// argument-dependent lookup. Exact comparison is enough because the expected coordinates are whole
// numbers.
static bool operator==(const NSRect& a, const NSRect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

static std::ostream& operator<<(std::ostream& out, const NSRect& rect)
{
    return out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
               << rect.size.height << ")";
}
} // namespace MvPlatform

namespace
{

using Rects = std::vector<NSRect>;

// Holds the host, a spare target and the tooltip. A fatal failure in SetUp skips the test body but
// still runs TearDown, where resetting a null tooltip does nothing.
class CTooltipTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // A host of 300 points' height: top-left y becomes 300 - y - height in its unflipped view.
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
        m_Tooltip = std::make_unique<CTooltip>();
        m_Tooltip->SetText("hello");
    }

    void TearDown() override
    {
        // The tooltip goes while the host's native view still exists, since it may have a
        // rectangle registered there; the base class is torn down last.
        m_Tooltip.reset();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    Rects HostRects() { return World::ToolTipRects(ViewOf(m_Host)); }

    // Moves the pointer out of the window, then rests it at the host's top-left point long enough
    // for the system to ask.
    std::string RestAt(int x, int y)
    {
        // Leaving first makes every call a new arrival, so that two nearby points such as (10, 10)
        // and (12, 12) each lead to a request of their own.
        Input::MouseMove(NSPoint{1, 1});
        Input::MouseMove(Input::At(ViewOf(m_Host), x, y));
        World::Advance(1000);
        const auto shown = World::CurrentTooltip();
        // The marker keeps "no tooltip on screen" apart from any text the tests set.
        return shown ? shown->text : "<none>";
    }

    CTestWidget m_Host;
    // What the tests attach to; the tooltip goes first, in TearDown.
    CTestWidget m_Target;
    std::unique_ptr<CTooltip> m_Tooltip;
    LightLog m_Log;
};

TEST_F(CTooltipTest, AWidgetsRectangleFollowsItsSizeAndPosition)
{
    CTestWidget& target = m_Target;
    ASSERT_TRUE(CreateAt(target, C2DRectangle(20, 20, 100, 50), ViewOf(m_Host)));
    // The cast picks the overload of Create for widgets; others take a light widget or a window.
    EXPECT_TRUE(m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&target)));
    EXPECT_NE(-1, m_Tooltip->GetTooltipTag());
    // The rectangle is in the target's own view, so it starts at (0, 0) and not at the target's
    // position (20, 20).
    EXPECT_EQ(Rects{NSMakeRect(0, 0, 100, 50)}, World::ToolTipRects(ViewOf(target)));

    target.SetSize(C2DSize(120, 60));
    EXPECT_EQ(Rects{NSMakeRect(0, 0, 120, 60)}, World::ToolTipRects(ViewOf(target)));
    // A move leaves the size alone, so only a changed tag shows that the rectangle was registered
    // anew; the count of one shows that the old one was removed.
    const long tag = m_Tooltip->GetTooltipTag();
    target.SetPosition(C2DPoint(30, 20));
    EXPECT_NE(tag, m_Tooltip->GetTooltipTag());
    EXPECT_EQ(1U, World::ToolTipRects(ViewOf(target)).size());

    // In host coordinates the target now covers x 30 to 150 and y 20 to 80, so (50, 40) lies
    // inside it.
    EXPECT_EQ("hello", RestAt(50, 40));
    EXPECT_EQ(static_cast<NSView*>(ViewOf(target)), World::CurrentTooltip()->view);

    m_Tooltip->Detach();
    EXPECT_EQ(-1, m_Tooltip->GetTooltipTag());
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));
    // Detached, it follows nothing.
    target.SetSize(C2DSize(80, 60));
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));
}

TEST_F(CTooltipTest, AZeroSizeWidgetRegistersNothingUntilItIsResized)
{
    CTestWidget& target = m_Target;
    ASSERT_TRUE(CreateAt(target, C2DRectangle(20, 20, 0, 0), ViewOf(m_Host)));
    m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&target));
    // A tag of -1 stands for "nothing registered". The tooltip still follows the widget, as the
    // resizes below show.
    EXPECT_EQ(-1, m_Tooltip->GetTooltipTag());
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));

    // One zero side is enough to keep the rectangle out; 30 x 1 is the first size here with an
    // area.
    target.SetSize(C2DSize(30, 0));
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));
    target.SetSize(C2DSize(30, 1));
    EXPECT_EQ(Rects{NSMakeRect(0, 0, 30, 1)}, World::ToolTipRects(ViewOf(target)));
}

TEST_F(CTooltipTest, DestroyingTheTooltipRemovesItsRectangleAndStopsFollowing)
{
    CTestWidget& target = m_Target;
    ASSERT_TRUE(CreateAt(target, C2DRectangle(20, 20, 100, 50), ViewOf(m_Host)));
    m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&target));
    // The target outlives the tooltip here, so the resize below would reach a dead follower if the
    // destructor had not disconnected it.
    m_Tooltip.reset();
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));
    target.SetSize(C2DSize(10, 10));
    EXPECT_EQ(Rects{}, World::ToolTipRects(ViewOf(target)));
}

TEST_F(CTooltipTest, AWindowsTooltipGoesOnItsContentWidget)
{
    CFakeWindow window(&m_Host);
    EXPECT_TRUE(m_Tooltip->Create(&window));
    EXPECT_EQ(Rects{NSMakeRect(0, 0, 400, 300)}, HostRects());

    // A window without a content widget offers nothing to attach to, so Create fails, but only
    // after giving up the earlier target.
    CFakeWindow empty(nullptr);
    EXPECT_FALSE(m_Tooltip->Create(&empty));
    // Attaching again detached it from the host first.
    EXPECT_EQ(Rects{}, HostRects());
}

TEST_F(CTooltipTest, SetTextChangesWhatTheNextRequestGets)
{
    m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&m_Host));
    EXPECT_EQ("hello", RestAt(10, 10));
    m_Tooltip->SetText("changed");
    // A tooltip already on screen keeps its text; the new one is fetched with the next request.
    EXPECT_EQ("hello", World::CurrentTooltip()->text);
    EXPECT_EQ("changed", RestAt(12, 12));
    // Null is taken as the empty string, so GetText still returns a valid pointer.
    m_Tooltip->SetText(nullptr);
    EXPECT_STREQ("", m_Tooltip->GetText());
    // An empty answer shows nothing.
    EXPECT_EQ("<none>", RestAt(14, 14));
}

TEST_F(CTooltipTest, AHiddenWidgetGivesNoText)
{
    CTestWidget& target = m_Target;
    ASSERT_TRUE(CreateAt(target, C2DRectangle(20, 20, 100, 50), ViewOf(m_Host)));
    m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&target));
    target.Show(false);
    // The point lies inside the target's area, x 20 to 120 and y 20 to 70, so it is the hidden
    // state that leaves it without text.
    EXPECT_EQ("<none>", RestAt(50, 40));
}

// A light widget's tooltip is registered on the host's view, so its rectangle must be clipped to
// the parent, moved to host coordinates and turned upside down.
TEST_F(CTooltipTest, ALightWidgetsRectangleIsItsVisibleRectangleInTheHost)
{
    CTestLightWidget parent(m_Log, "parent", C2DRectangle(40, 30, 200, 100));
    parent.SetHost(&m_Host, nullptr);
    // Partly outside its parent: the visible part is (50, 40) to (240, 70).
    CTestLightWidget light(m_Log, "light", C2DRectangle(10, 10, 250, 30));
    parent.AddChild(&light, false, nullptr);

    EXPECT_TRUE(m_Tooltip->Create(static_cast<Morvane::GUI::ILightWidget*>(&light)));
    // The right edge is cut from 300 to the parent's 240, which leaves a width of 190; y is 300 -
    // 40 - 30 = 230.
    EXPECT_EQ(Rects{NSMakeRect(50, 230, 190, 30)}, HostRects());

    struct Step
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the widgets
        // as arguments.
        void (*change)(CTestLightWidget& parent, CTestLightWidget& light, CTestWidget& host);
        Rects expected;
    };
    // The steps build on each other, so their order matters. After the resize the light widget is
    // 50 x 20 at top 40, giving y = 300 - 40 - 20 = 240. With the parent at (0, 0) its top is 10
    // and y is 270; a host of height 320 makes that 290, although the light widget itself has not
    // moved.
    const Step steps[] = {
        {"light moves",
         [](CTestLightWidget&, CTestLightWidget& l, CTestWidget&) { l.SetPosition(C2DPoint(20, 10)); },
         {NSMakeRect(60, 230, 180, 30)}},
        {"light resizes",
         [](CTestLightWidget&, CTestLightWidget& l, CTestWidget&) { l.SetSize(C2DSize(50, 20)); },
         {NSMakeRect(60, 240, 50, 20)}},
        {"parent moves",
         [](CTestLightWidget& p, CTestLightWidget&, CTestWidget&) { p.SetPosition(C2DPoint(0, 0)); },
         {NSMakeRect(20, 270, 50, 20)}},
        {"light hides", [](CTestLightWidget&, CTestLightWidget& l, CTestWidget&) { l.Show(false); }, {}},
        {"light shows",
         [](CTestLightWidget&, CTestLightWidget& l, CTestWidget&) { l.Show(true); },
         {NSMakeRect(20, 270, 50, 20)}},
        {"parent hides", [](CTestLightWidget& p, CTestLightWidget&, CTestWidget&) { p.Show(false); }, {}},
        {"parent shows",
         [](CTestLightWidget& p, CTestLightWidget&, CTestWidget&) { p.Show(true); },
         {NSMakeRect(20, 270, 50, 20)}},
        {"host grows",
         [](CTestLightWidget&, CTestLightWidget&, CTestWidget& h) { h.SetSize(C2DSize(400, 320)); },
         {NSMakeRect(20, 290, 50, 20)}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change(parent, light, m_Host);
        EXPECT_EQ(step.expected, HostRects());
    }

    m_Tooltip->Detach();
    EXPECT_EQ(Rects{}, HostRects());
    light.SetPosition(C2DPoint(5, 5));
    EXPECT_EQ(Rects{}, HostRects());
    // The child is declared last and so dies first; it leaves the parent while both still exist.
    parent.RemoveChild(&light);
}

TEST_F(CTooltipTest, ALightWidgetGivesItsTextOnlyWhereItIsHit)
{
    CTestLightWidget light(m_Log, "light", C2DRectangle(50, 40, 60, 30));
    light.SetHost(&m_Host, nullptr);
    m_Tooltip->Create(static_cast<Morvane::GUI::ILightWidget*>(&light));

    EXPECT_EQ("hello", RestAt(55, 45));
    EXPECT_EQ(static_cast<NSView*>(ViewOf(m_Host)), World::CurrentTooltip()->view);
    EXPECT_EQ("<none>", RestAt(20, 20));
    // The point (56, 46) is inside the rectangle, so the answer now depends on the graphic's hit
    // test alone.
    light.m_Graphic.m_Hits = false;
    EXPECT_EQ("<none>", RestAt(56, 46));
    m_Tooltip->Detach();
}

TEST_F(CTooltipTest, ALightWidgetWithoutHostIsFollowedUntilItHasOne)
{
    CTestLightWidget light(m_Log, "light", C2DRectangle(50, 40, 60, 30));
    // Create reports failure without a host, yet keeps following the light widget; the move after
    // SetHost then registers it at y = 300 - 50 - 30 = 220.
    EXPECT_FALSE(m_Tooltip->Create(static_cast<Morvane::GUI::ILightWidget*>(&light)));
    EXPECT_EQ(-1, m_Tooltip->GetTooltipTag());

    light.SetHost(&m_Host, nullptr);
    light.SetPosition(C2DPoint(50, 50));
    EXPECT_EQ(Rects{NSMakeRect(50, 220, 60, 30)}, HostRects());
    m_Tooltip.reset();
    EXPECT_EQ(Rects{}, HostRects());
}

TEST_F(CTooltipTest, AppearanceSettingsAreTheSystems)
{
    // The colour getters give black before and after the setters: the setters are accepted but
    // change nothing that can be read back.
    EXPECT_EQ((Morvane::Graphics::RGBColor{0, 0, 0}), m_Tooltip->GetTextColor());
    EXPECT_EQ((Morvane::Graphics::RGBColor{0, 0, 0}), m_Tooltip->GetBackgroundColor());
    m_Tooltip->SetTextColor(Morvane::Graphics::RGBColor{255, 255, 255});
    m_Tooltip->SetBackgroundColor(Morvane::Graphics::RGBColor{255, 0, 0});
    m_Tooltip->SetDelay(10);
    m_Tooltip->SetShowTime(10);
    m_Tooltip->SetShowOnClick(true);
    EXPECT_EQ((Morvane::Graphics::RGBColor{0, 0, 0}), m_Tooltip->GetTextColor());
    EXPECT_EQ((Morvane::Graphics::RGBColor{0, 0, 0}), m_Tooltip->GetBackgroundColor());
    EXPECT_EQ(nullptr, m_Tooltip->GetFont().GetNativeFont());

    // The system still asks after a second of rest, whatever delay was set.
    m_Tooltip->Create(static_cast<Morvane::GUI::IWidget*>(&m_Host));
    EXPECT_EQ("hello", RestAt(30, 30));
}

} // namespace
