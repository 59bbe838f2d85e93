// Light widgets: drawing with opacity, operators and the cache, checked on pixels; invalidation up
// the tree with occlusion; the tree, the state, geometry and the move of drag-and-drop registrations.

#include "Morvane/GUI/CLightWidget.h"

#include "LightWidgetTestSupport.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Morvane::Tests
{
namespace
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::IWidgetBase;

// Collects the rectangles a widget's invalidated event reports.
class CInvalidations
{
public:
    // The widget's event refers to m_Command, so a recorder has to be destroyed before its widget.
    // Rectangles reported before the recorder exists are missed, and the tests rely on that to
    // leave out what their own setup invalidates.
    explicit CInvalidations(GUI::CLightWidget& widget) : m_Widget(widget)
    {
        m_Widget.GetInvalidatedEvent().Connect(&m_Command);
    }
    ~CInvalidations() { m_Widget.GetInvalidatedEvent().DisconnectAll(&m_Command); }

    std::vector<C2DRectangle> m_Rects;

private:
    void Add(const C2DRectangle& rect) { m_Rects.push_back(rect); }

    GUI::CLightWidget& m_Widget;
    // Bound to this object's address, so a copied recorder would still write into the one it was
    // copied from. The destructor body runs before this member goes, so the event lets go of the
    // command while it still exists.
    Core::TArgCommand<CInvalidations, const C2DRectangle&> m_Command{this, &CInvalidations::Add};
};

// Compares red, green and blue, taken at 16, 8 and 0 in the word; the top byte is not looked at.
// The tolerance of 2 absorbs rounding: half of 255 is 127.5, which a blend may store as 127 or as
// 128.
void ExpectColourNear(std::uint32_t word, int red, int green, int blue)
{
    EXPECT_LE(std::abs(Channel(word, 16) - red), 2) << std::hex << word;
    EXPECT_LE(std::abs(Channel(word, 8) - green), 2) << std::hex << word;
    EXPECT_LE(std::abs(Channel(word, 0) - blue), 2) << std::hex << word;
}

class CLightWidgetTest : public ::testing::Test
{
protected:
    // Declared before m_Root so that it is destroyed after it. The root deletes the children it
    // owns when it goes, and a test widget writes to this log when it is deleted.
    LightLog m_Log;
    CTestLightWidget m_Root{m_Log, "root", C2DRectangle(0, 0, 100, 100), kWhite};
};

// Blending per graphic would show the child's blue over half red; a group through a bitmap shows
// half blue over the white background.
TEST_F(CLightWidgetTest, AGroupAtHalfOpacityIsCompositedThroughABitmap)
{
    auto* group = new CTestLightWidget(m_Log, "group", C2DRectangle(0, 0, 40, 40), kRed);
    m_Root.AddChild(group, true, nullptr);
    group->AddChild(new CTestLightWidget(m_Log, "child", C2DRectangle(10, 10, 10, 10), kBlue), true, nullptr);
    group->SetOpacity(0.5F);

    CWhiteCanvas canvas(C2DSize(100, 100));
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    // This point lies in the child, where half blue over white gives (128, 128, 255). Blended one
    // by one, red over white would give (255, 128, 128) and blue over that about (128, 64, 191),
    // so the green channel tells the two ways apart.
    ExpectColourNear(canvas.At(15, 15), 128, 128, 255);
    ExpectColourNear(canvas.At(30, 30), 255, 128, 128);
    // The opacity is applied once, when the finished bitmap is put on the surface. A graphic that
    // was also told 0.5 would have its colour reduced to a quarter.
    EXPECT_EQ(group->m_Graphic.m_Asked.back(), 1.0) << "the group's graphic draws at full opacity";
}

TEST_F(CLightWidgetTest, OpacityOfAWidgetWithoutChildren)
{
    // The field told is the opacity the graphic must have been asked for last. A graphic that
    // refuses opacity still records 0.5, yet the same colour has to come out. At 0.0 the graphic
    // is asked as well, so m_Asked has an entry to compare.
    struct Case
    {
        float opacity;
        bool accepts;
        double told;
        int red, green, blue;
    } cases[] = {
        {0.5F, true, 0.5, 255, 128, 128},  // drawn directly with the opacity
        {0.5F, false, 0.5, 255, 128, 128}, // refused: composited through a bitmap
        {0.0F, true, 0.0, 255, 255, 255},  // nothing shows
        {0.0F, false, 0.0, 255, 255, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.opacity << (c.accepts ? " accepted" : " refused"));
        auto* widget = new CTestLightWidget(m_Log, "w", C2DRectangle(0, 0, 40, 40), kRed);
        widget->m_Graphic.m_AcceptsOpacity = c.accepts;
        m_Root.AddChild(widget, true, nullptr);
        widget->SetOpacity(c.opacity);
        CWhiteCanvas canvas(C2DSize(100, 100));
        m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
        ExpectColourNear(canvas.At(20, 20), c.red, c.green, c.blue);
        EXPECT_EQ(widget->m_Graphic.m_Asked.back(), c.told);
        // Deletes the widget, so that the next case starts on a bare root. Left in place, the red
        // of the 0.5 cases would show through the widget drawn at opacity 0.0, where white is
        // expected.
        m_Root.RemoveAllChildren();
    }
}

TEST_F(CLightWidgetTest, AnInvisibleWidgetDrawsNothingAndItsInvalidationsStayWithIt)
{
    auto* hidden = new CTestLightWidget(m_Log, "hidden", C2DRectangle(0, 0, 40, 40), kRed);
    m_Root.AddChild(hidden, true, nullptr);
    // Hidden before the recorders are connected, so whatever hiding itself invalidates is not
    // counted below.
    hidden->Show(false);
    CInvalidations root(m_Root);
    CInvalidations own(*hidden);
    // The widget's own event still reports the rectangle, but nothing travels up to the root,
    // because an area that shows nothing of the widget needs no redraw there.
    hidden->Invalidate(C2DRectangle(0, 0, 10, 10));
    EXPECT_TRUE(root.m_Rects.empty());
    EXPECT_EQ(own.m_Rects, (std::vector<C2DRectangle>{C2DRectangle(0, 0, 10, 10)}));

    CWhiteCanvas canvas(C2DSize(100, 100));
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(canvas.At(20, 20), kWhite);
    EXPECT_EQ(hidden->m_Graphic.m_Draws, 0);
}

// The lower widget covers the root; the one above it covers the top 30 rows at full width.
class CLightWidgetOcclusionTest : public CLightWidgetTest
{
protected:
    void SetUp() override
    {
        // Both widgets belong to the root, which is why the fixture keeps plain pointers. The
        // lower one has to be added first: later children are drawn above earlier ones.
        m_Lower = new CTestLightWidget(m_Log, "lower", C2DRectangle(0, 0, 100, 100), kRed);
        m_Upper = new CTestLightWidget(m_Log, "upper", C2DRectangle(0, 0, 100, 30), kBlue);
        m_Root.AddChild(m_Lower, true, nullptr);
        m_Root.AddChild(m_Upper, true, nullptr);
    }

    // Uses a new recorder for each call, so the result holds just the rectangles of this one
    // invalidation and none from the property changes a test makes beforehand.
    std::vector<C2DRectangle> InvalidateLower()
    {
        CInvalidations root(m_Root);
        m_Lower->Invalidate(C2DRectangle(0, 0, 100, 50));
        return root.m_Rects;
    }

    CTestLightWidget* m_Lower = nullptr;
    CTestLightWidget* m_Upper = nullptr;
};

TEST_F(CLightWidgetOcclusionTest, AnOpaqueSiblingAboveCutsWhatItCovers)
{
    // The upper widget covers rows 0 to 29 of the invalidated rows 0 to 49, which leaves rows 30
    // to 49: y 30, height 20. Since it spans the full width, the rest is a single rectangle.
    const C2DRectangle cut(0, 30, 100, 20);
    const C2DRectangle whole(0, 0, 100, 50);
    struct Case
    {
        const char* what;
        bool transparent;
        float opacity;
        // Together with the other two conditions, operator 2 lets the upper widget cut the area,
        // while 14 leaves it whole. A changed operator may let the lower pixels take part in the
        // result, so they must be redrawn.
        int compositingOperator;
        C2DRectangle expected;
    } cases[] = {
        {"opaque", false, 1.0F, 2, cut},
        {"transparent", true, 1.0F, 2, whole},
        {"another operator", false, 1.0F, 14, whole},
        {"opacity 0.99", false, 0.99F, 2, whole},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All three properties are set in each case because the same upper widget is reused; a
        // value left from the case before would hide which property made the difference.
        m_Upper->m_Graphic.m_Transparent = c.transparent;
        m_Upper->SetOpacity(c.opacity);
        m_Upper->SetCompositingOperator(c.compositingOperator);
        EXPECT_EQ(InvalidateLower(), (std::vector<C2DRectangle>{c.expected}));
    }
}

TEST_F(CLightWidgetOcclusionTest, ATransparentSiblingCutsWhatItsOpaqueChildrenCover)
{
    m_Upper->m_Graphic.m_Transparent = true;
    // The child's rectangle is relative to the upper widget, which sits at (0, 0), so the child
    // covers the same 30 rows. The cut must therefore come from looking into the transparent
    // sibling instead of stopping at it.
    m_Upper->AddChild(new CTestLightWidget(m_Log, "cover", C2DRectangle(0, 0, 100, 30), kGreen), true,
                      nullptr);
    EXPECT_EQ(InvalidateLower(), (std::vector<C2DRectangle>{C2DRectangle(0, 30, 100, 20)}));
}

TEST_F(CLightWidgetTest, ABufferedWidgetRendersOnceAtDeviceResolutionUntilInvalidated)
{
    auto* group = new CTestLightWidget(m_Log, "group", C2DRectangle(0, 0, 40, 40), kRed);
    auto* child = new CTestLightWidget(m_Log, "child", C2DRectangle(10, 10, 10, 10), kBlue);
    m_Root.AddChild(group, true, nullptr);
    group->AddChild(child, true, nullptr);
    group->SetBuffered(true);

    CWhiteCanvas canvas(C2DSize(200, 200));
    // Set before the first draw, since the cache takes its resolution from the surface. At scale 2
    // the group fills 80 by 80 device pixels and the child spans 20 to 40, so (30, 30) is blue and
    // (60, 60) is red.
    canvas.Surface().GetTransform().Scale(2, 2);
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    // Two draws of the root but one of the child: the second was served from the group's cache. An
    // unbuffered group would give 2 here.
    EXPECT_EQ(child->m_Graphic.m_Draws, 1);
    EXPECT_EQ(child->m_Graphic.m_SeenScale, Core::C2DDoublePoint(2, 2)) << "the cache is at backing scale 2";
    ExpectColourNear(canvas.At(30, 30), 0, 0, 255);
    ExpectColourNear(canvas.At(60, 60), 255, 0, 0);

    // The child has no buffer of its own, so its invalidation must reach the group and make the
    // cache stale. If it did not, the third draw would leave the count at 1.
    child->Invalidate(C2DRectangle(0, 0, 5, 5));
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(child->m_Graphic.m_Draws, 2);
}

TEST_F(CLightWidgetTest, HitTestKeepsToTheAreaAndAsksTheGraphicInside)
{
    CTestLightWidget widget(m_Log, "w", C2DRectangle(0, 0, 40, 20));
    // The far edges are outside: for a size of 40 by 20 the valid positions are x 0 to 39 and y 0
    // to 19. The graphic is set to refuse only later, so these three results come from the area
    // alone.
    EXPECT_FALSE(widget.HitTest(C2DPoint(40, 5)));
    EXPECT_FALSE(widget.HitTest(C2DPoint(5, 20)));
    EXPECT_FALSE(widget.HitTest(C2DPoint(-1, 5)));
    EXPECT_TRUE(widget.HitTest(C2DPoint(0, 0)));
    widget.m_Graphic.m_Hits = false;
    EXPECT_FALSE(widget.HitTest(C2DPoint(0, 0)));
}

TEST_F(CLightWidgetTest, BringToFrontMovesTheFirstChildToTheEndAndDrawsItLast)
{
    const std::uint32_t colours[] = {kRed, kGreen, kBlue};
    CTestLightWidget* children[3];
    for (int index = 0; index < 3; ++index)
    {
        // All three children share one rectangle, so the pixel read at the end shows whichever
        // child was drawn last.
        children[index] = new CTestLightWidget(m_Log, "c" + std::to_string(index), C2DRectangle(0, 0, 50, 50),
                                               colours[index]);
        m_Root.AddChild(children[index], true, nullptr);
    }
    children[0]->BringToFront();
    // The caller owns the iterator. It walks the children from the back to the front, which is
    // also the order of drawing.
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> order(m_Root.CreateChildrenIterator());
    std::vector<GUI::ILightWidget*> seen;
    for (order->Start(); !order->IsEnd(); order->Next())
    {
        seen.push_back(&order->GetCurrent());
    }
    EXPECT_EQ(seen, (std::vector<GUI::ILightWidget*>{children[1], children[2], children[0]}));
    CWhiteCanvas canvas(C2DSize(100, 100));
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(canvas.At(25, 25), kRed);
}

TEST_F(CLightWidgetTest, ChildrenGoBeforeTheNamedSiblingAndAnAddedAgainChildKeepsItsPlace)
{
    auto* first = new CTestLightWidget(m_Log, "first", C2DRectangle(0, 0, 10, 10));
    auto* last = new CTestLightWidget(m_Log, "last", C2DRectangle(0, 0, 10, 10));
    auto* middle = new CTestLightWidget(m_Log, "middle", C2DRectangle(0, 0, 10, 10));
    auto* stranger = new CTestLightWidget(m_Log, "stranger", C2DRectangle(0, 0, 10, 10));
    m_Root.AddChild(first, true, nullptr);
    m_Root.AddChild(last, true, nullptr);
    // The list grows from first, last to first, middle, last; the stranger then goes to the end
    // because its reference widget is not in the list.
    m_Root.AddChild(middle, true, last);
    // Before a widget that is no child: at the end.
    CTestLightWidget outside(m_Log, "outside", C2DRectangle(0, 0, 10, 10));
    m_Root.AddChild(stranger, true, &outside);
    // Added again: only its ownership changes, it is not moved.
    m_Root.AddChild(first, false, nullptr);
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> order(m_Root.CreateChildrenIterator());
    std::vector<GUI::ILightWidget*> seen;
    for (order->Start(); !order->IsEnd(); order->Next())
    {
        seen.push_back(&order->GetCurrent());
    }
    EXPECT_EQ(seen, (std::vector<GUI::ILightWidget*>{first, middle, last, stranger}));
    // The result says whether the caller has taken over an owned child. It is 0 both for a child
    // that was not owned and for a widget that is no child, so 0 alone does not tell whether
    // something was removed.
    EXPECT_EQ(m_Root.RemoveChild(first), 0) << "no longer owned";
    EXPECT_EQ(m_Root.RemoveChild(first), 0) << "removed once";
    delete first;
    EXPECT_EQ(m_Root.RemoveChild(middle), 1);
    delete middle;
}

TEST_F(CLightWidgetTest, AnOpaqueWidgetFarAboveStillCoversWhatIsRedrawnBelowIt)
{
    // Beyond the siblings an invalidation asks, the area is redrawn whole instead of cut: the pixels
    // come out the same.
    auto* lower = new CTestLightWidget(m_Log, "lower", C2DRectangle(0, 0, 100, 100), kRed);
    m_Root.AddChild(lower, true, nullptr);
    for (int index = 0; index < 200; ++index)
    {
        auto* between = new CTestLightWidget(m_Log, "between", C2DRectangle(0, 0, 100, 100), kGreen);
        // Transparent and hidden, the 200 widgets neither draw nor cover anything. They merely put
        // distance between the lower widget and the opaque one.
        between->m_Graphic.m_Transparent = true;
        between->Show(false);
        m_Root.AddChild(between, true, nullptr);
    }
    m_Root.AddChild(new CTestLightWidget(m_Log, "cover", C2DRectangle(0, 0, 100, 30), kBlue), true, nullptr);
    CInvalidations root(m_Root);
    lower->Invalidate(C2DRectangle(0, 0, 100, 50));
    ASSERT_EQ(root.m_Rects.size(), 1U);
    // The intersection equals the strip just when the reported rectangle contains all of it. That
    // holds for the cut area (0, 30, 100, 20) and for the whole (0, 0, 100, 50), so the test does
    // not depend on how many siblings are asked.
    EXPECT_EQ(root.m_Rects[0].GetIntersection(C2DRectangle(0, 30, 100, 20)), C2DRectangle(0, 30, 100, 20));
    CWhiteCanvas canvas(C2DSize(100, 100));
    m_Root.GetRecursiveGraphics().Draw(canvas.Surface());
    EXPECT_EQ(canvas.At(50, 10), kBlue);
    EXPECT_EQ(canvas.At(50, 40), kRed);
}

TEST_F(CLightWidgetTest, RemoveChildKeepsTheChildAndRemoveAllChildrenDeletesTheOwnedOnes)
{
    auto* owned = new CTestLightWidget(m_Log, "owned", C2DRectangle(0, 0, 10, 10));
    m_Root.AddChild(owned, true, nullptr);
    EXPECT_EQ(m_Root.RemoveChild(owned), 1);
    EXPECT_EQ(owned->GetParent(), nullptr);
    EXPECT_EQ(m_Root.RemoveChild(owned), 0);
    m_Root.AddChild(owned, true, nullptr);
    m_Root.RemoveAllChildren();
    // One entry proves that the first removal did not delete the child: it was taken out alive,
    // added again and deleted once, by RemoveAllChildren.
    EXPECT_EQ(m_Log, (LightLog{"owned deleted"}));
}

// A child that is not owned survives its parent: it must not keep the parent as its own.
TEST_F(CLightWidgetTest, AChildThatSurvivesItsParentForgetsIt)
{
    // Declared outside the inner scope, like the survivor, because both are examined after the
    // parent is gone.
    CRecordingInputManager manager;
    CTestLightWidget survivor(m_Log, "survivor", C2DRectangle(0, 0, 10, 10));
    {
        CTestLightWidget parent(m_Log, "parent", C2DRectangle(0, 0, 50, 50));
        parent.SetHost(nullptr, &manager);
        parent.AddChild(&survivor, false, nullptr);
        survivor.SetFocus(true);
        ASSERT_EQ(manager.m_Focus, &survivor);
    }
    EXPECT_EQ(survivor.GetParent(), nullptr);
    EXPECT_EQ(manager.m_Focus, nullptr);
    EXPECT_EQ(survivor.GetInputManager(), nullptr);
    EXPECT_FALSE(survivor.IsShown());
    // Has no expectation of its own: the call must simply not climb to the parent that has been
    // destroyed.
    survivor.Invalidate(C2DRectangle(0, 0, 5, 5));
}

TEST_F(CLightWidgetTest, TheStateFollowsEnablingMouseOverAndFocusAndNotifiesOnlyChanges)
{
    CRecordingInputManager manager;
    m_Root.SetHost(nullptr, &manager);
    auto* widget = new CTestLightWidget(m_Log, "w", C2DRectangle(0, 0, 10, 10));
    m_Root.AddChild(widget, true, nullptr);
    int notified = 0;
    struct CCounter : Core::ICommand
    {
        int* count;
        void Execute() override { ++*count; }
    } counter;
    // Must be set before the counter is connected, because Execute writes through this pointer.
    counter.count = &notified;
    widget->GetState().GetValueChangedEvent().Connect(&counter);

    widget->SetEnabled(false);
    CPressMouseEvent press(1, 1, true);
    // The press marks the mouse as over the widget and takes the focus, but the state stays
    // disabled and nothing is notified. Disabled outranks mouse over, which in turn outranks
    // focused.
    widget->GetLightMouseTarget()->OnLeftButtonDown(press);
    EXPECT_TRUE(widget->IsMouseOver());
    EXPECT_EQ(widget->GetState().GetValue(), IWidgetBase::kStateDisabled);
    widget->SetEnabled(true);
    EXPECT_EQ(widget->GetState().GetValue(), IWidgetBase::kStateMouseOver);

    CFakeEvent leave;
    widget->GetLightMouseTarget()->OnMouseLeave(leave);
    EXPECT_EQ(widget->GetState().GetValue(), IWidgetBase::kStateFocused) << "the press took the focus";
    // The state is already focused here, so this call must not add a notification; the count of 4
    // below would show it.
    widget->GetLightKeyboardTarget()->OnFocus(leave);
    manager.SetFocus(nullptr);
    widget->GetLightKeyboardTarget()->OnLoseFocus(leave);
    EXPECT_EQ(widget->GetState().GetValue(), IWidgetBase::kStateNormal);
    EXPECT_EQ(notified, 4) << "disabled, mouse over, focused, normal";
    // The counter and the manager are locals, while the root and its child live on in the fixture.
    // Both links are cut here so that neither is used after the test body ends.
    widget->GetState().GetValueChangedEvent().DisconnectAll(&counter);
    m_Root.SetHost(nullptr, nullptr);
}

TEST_F(CLightWidgetTest, TheVisibleRectangleIsClippedByTheAncestorsAndEmptyUnderAHiddenOne)
{
    auto* parent = new CTestLightWidget(m_Log, "parent", C2DRectangle(10, 10, 50, 50));
    auto* child = new CTestLightWidget(m_Log, "child", C2DRectangle(40, 30, 30, 30));
    m_Root.AddChild(parent, true, nullptr);
    parent->AddChild(child, true, nullptr);
    // In root coordinates the child starts at (10 + 40, 10 + 30) = (50, 40) and would reach (80,
    // 70). The parent ends at (60, 60), which leaves a width of 10 and a height of 20.
    EXPECT_EQ(GUI::GetVisibleRectangle(*child), C2DRectangle(50, 40, 10, 20));
    parent->Show(false);
    EXPECT_EQ(GUI::GetVisibleRectangle(*child), C2DRectangle());
}

TEST_F(CLightWidgetTest, RehostingMovesTheDragSourceCountAndTheDropFormats)
{
    CRecordingInputManager first;
    CRecordingInputManager second;
    CTestLightWidget widget(m_Log, "w", C2DRectangle(0, 0, 10, 10));
    widget.SetHost(nullptr, &first);
    GUI::CDragDropSourceBase source;
    CNamedDropTarget target(m_Log, "target", {"x-morvane/one", "x-morvane/two"});
    widget.AddDragSource(&source);
    widget.AddDropTarget(&target);
    EXPECT_EQ(first.m_DragSources, 1);
    EXPECT_EQ(first.m_Formats.size(), 2U);

    widget.SetHost(nullptr, &second);
    EXPECT_EQ(first.m_DragSources, 0);
    EXPECT_TRUE(first.m_Formats.empty());
    EXPECT_EQ(second.m_DragSources, 1);
    // The number for a format counts its registrations, so a value of 2 would mean the move had
    // registered it twice.
    EXPECT_EQ(second.m_Formats, (std::map<std::string, int>{{"x-morvane/one", 1}, {"x-morvane/two", 1}}));
    // The target and the source are declared after the widget and are destroyed before it, so they
    // are taken out while they still exist.
    widget.RemoveDropTarget(&target);
    widget.RemoveDragSource(&source);
    EXPECT_EQ(second.m_DragSources, 0);
    EXPECT_TRUE(second.m_Formats.empty());
}

// Screen conversions go through the host's view.
class CLightWidgetHostTest : public WidgetTest
{
};

TEST_F(CLightWidgetHostTest, ScreenPositionsGoThroughTheHostView)
{
    CTestWidget host;
    ASSERT_TRUE(CreateAt(host, C2DRectangle(20, 30, 200, 100)));
    LightLog log;
    CTestLightWidget root(log, "root", C2DRectangle(0, 0, 200, 100));
    root.SetHost(&host, nullptr);
    auto* child = new CTestLightWidget(log, "child", C2DRectangle(5, 6, 10, 10));
    root.AddChild(child, true, nullptr);

    C2DPoint expected = host.GetScreenPosition();
    expected += Core::C2DVector(5, 6);
    EXPECT_EQ(child->GetScreenPosition(), expected);
    C2DPoint point(1, 2);
    // Converts the point in place. Position (1, 2) in the child is (6, 8) in the root, and the
    // host's screen position is added to that.
    GUI::CLightWidget::ClientToScreen(*child, point);
    expected += Core::C2DVector(1, 2);
    EXPECT_EQ(point, expected);

    CTestLightWidget unhosted(log, "unhosted", C2DRectangle(3, 3, 10, 10));
    // Without a host there is no view to convert through, and the answer is (0, 0), not the
    // widget's own origin (3, 3).
    EXPECT_EQ(unhosted.GetScreenPosition(), C2DPoint(0, 0));
    root.SetHost(nullptr, nullptr);
}

} // namespace
} // namespace Morvane::Tests
