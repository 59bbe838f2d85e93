// The small pieces that tie system widgets to the framework: the translated mouse event, the
// forwarding events and keyboard targets, and the layout cell that places a system widget.

#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/CTranslatedMouseEvent.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using Core::C2DDoublePoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;

// The answers are constants that differ by index: only the shift modifier and only the right
// button answer true. A forwarder that drops or swaps the index it is asked about therefore gives
// a wrong answer for the command modifier or the left button.
class CFixedMouseEvent : public virtual GUI::IMouseEvent
{
public:
    GUI::INativeEvent* GetNativeEvent() override { return &m_Native; }
    C2DPoint GetPosition() override { return C2DPoint(10, 10); }
    bool IsModifierDown(int index) override { return index == GUI::kModifierShift; }
    bool IsButtonDown(int index) override { return index == GUI::kButtonRight; }
    bool IsAnyButtonDown() override { return true; }

    GUI::Private::CDummyEvent m_Native;
};

TEST(CTranslatedMouseEventTest, ShiftsThePositionAndForwardsTheRest)
{
    CFixedMouseEvent event;
    GUI::Private::CTranslatedMouseEvent translated(event, C2DVector(5, -3));
    // The vector is added to the wrapped event's position: 10 + 5 = 15 across and 10 - 3 = 7 down.
    EXPECT_EQ(translated.GetPosition(), C2DPoint(15, 7));
    // Compares addresses, so the translated event has to hand out the wrapped event's own native
    // event, not one it makes itself.
    EXPECT_EQ(translated.GetNativeEvent(), &event.m_Native);
    EXPECT_TRUE(translated.IsModifierDown(GUI::kModifierShift));
    EXPECT_FALSE(translated.IsModifierDown(GUI::kModifierCommand));
    EXPECT_TRUE(translated.IsButtonDown(GUI::kButtonRight));
    EXPECT_FALSE(translated.IsButtonDown(GUI::kButtonLeft));
    EXPECT_TRUE(translated.IsAnyButtonDown());
}

// One object stands in for five kinds of event, so the same variable can be passed to each
// notification below. A single override of a getter such as GetNativeEvent answers for every
// interface that declares it. The size 3 x 4 and the rectangle at (1, 2) are picked to be
// recognisable in the logged text.
class CValueEvents : public virtual GUI::ISizeEvent,
                     public virtual GUI::IPositionEvent,
                     public virtual GUI::IEnableEvent,
                     public virtual GUI::IWindowCreateEvent,
                     public virtual GUI::IKeyEvent
{
public:
    GUI::INativeEvent* GetNativeEvent() override { return &m_Native; }
    C2DSize GetSize() override { return C2DSize(3, 4); }
    C2DPoint GetPosition() override { return C2DPoint(); }
    bool IsEnabled() override { return true; }
    C2DRectangle GetRect() override { return C2DRectangle(1, 2, 3, 4); }
    GUI::EKeyCode GetKey() override { return GUI::kKeyTab; }
    signed char GetChar() override { return -1; }
    bool IsModifierDown(int) override { return false; }
    bool IsNative() override { return false; }

    GUI::Private::CDummyEvent m_Native;
};

TEST(CWidgetEventsTargetTest, ForwardsEveryNotificationAndTheCreationAnswer)
{
    Log log;
    CLoggingEventsTarget target(log);
    GUI::CWidgetEventsTarget forwarding(&target);
    CValueEvents events;
    forwarding.OnSize(events);
    forwarding.OnMove(events);
    forwarding.OnEnable(events);
    // Eight calls are made here, but the expected log has seven entries: OnOtherEvent has none.
    // For it the test shows only that the call returns and adds nothing to the log.
    forwarding.OnOtherEvent(events);
    EXPECT_TRUE(forwarding.OnCreate(events));
    // Changing the target's answer between two otherwise equal calls shows that OnCreate passes
    // the answer back instead of returning a fixed true.
    target.m_CreateAnswer = false;
    EXPECT_FALSE(forwarding.OnCreate(events));
    forwarding.OnDestroy(events);
    forwarding.OnWindowChanged(events);
    EXPECT_EQ(log, (Log{"OnSize 3x4", "OnMove", "OnEnable 1", "OnCreate 1,2 3x4", "OnCreate 1,2 3x4",
                        "OnDestroy", "OnWindowChanged"}));
}

TEST(CKeyboardTargetTest, ForwardsToItsTargetAndWithoutOneAcceptsNoKey)
{
    CValueEvents events;
    GUI::CKeyboardTarget empty;
    // With no target the notifications have nowhere to go and must simply return; the question
    // about accepting a key still needs an answer, which is false.
    empty.OnKeyDown(events);
    empty.OnKeyUp(events);
    empty.OnKeyOther(events);
    empty.OnFocus(events);
    empty.OnLoseFocus(events);
    EXPECT_FALSE(empty.AcceptsKeyEvent(events));

    CLoggingKeyboardTarget target;
    GUI::CKeyboardTarget forwarding(&target);
    forwarding.OnKeyDown(events);
    forwarding.OnKeyUp(events);
    EXPECT_TRUE(forwarding.AcceptsKeyEvent(events));
    target.m_Accepts = false;
    EXPECT_FALSE(forwarding.AcceptsKeyEvent(events));
    // Asking AcceptsKeyEvent twice leaves no trace in the log; only the two key notifications do.
    EXPECT_EQ(target.m_Log, (Log{"down 3", "up 3"}));
}

// A widget whose native view is wider than the widget's own size, as a bezel makes it.
class CFramedWidget : public CTestWidget
{
public:
    // Returns a plain field, so a test states the frame itself. The field does not follow the
    // widget: after a SetSize it keeps the old rectangle until a test assigns a new one. Tests
    // using this widget assign it before the first layout.
    C2DRectangle GetNativeRect() const override { return m_NativeRect; }
    C2DRectangle m_NativeRect;
};

// Counts arrangements, to show which size changes start a layout pass.
class CCountingWidgetCell : public GUI::CWidgetLayoutCell
{
public:
    using CWidgetLayoutCell::CWidgetLayoutCell;
    void Arrange(const C2DDoublePoint& origin, const C2DPoint& position) override
    {
        // Counts first and then hands on to the real arrangement, so the widget is still placed
        // and sized as usual.
        ++m_Arrangements;
        CWidgetLayoutCell::Arrange(origin, position);
    }
    int m_Arrangements = 0;
};

class CWidgetLayoutCellTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The base SetUp has to run before a widget can be created in the test's window. The size
        // 100 x 40 is the starting point for the numbers in the tests below.
        ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(0, 0, 100, 40)));
    }

    CFramedWidget m_Widget;
};

TEST_F(CWidgetLayoutCellTest, TheCellSizeIsTheWidgetSizeOverTheScalingAndArrangingRoundsThePlace)
{
    CCountingWidgetCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    m_Widget.m_NativeRect = C2DRectangle(0, 0, 100, 40);
    cell.SetScaling(2.0);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    // The cell measures in unscaled units: 100 / 2 = 50 and 40 / 2 = 20. Arranging multiplies by
    // the scaling again, so the widget keeps its 100 x 40 and does not shrink with each layout.
    EXPECT_EQ(cell.GetExplicitSize(), C2DSize(50, 20));
    EXPECT_EQ(cell.GetSize(), C2DSize(50, 20));
    EXPECT_EQ(m_Widget.GetSize(), C2DSize(100, 40));

    cell.SetScaling(1.0);
    cell.Invalidate();
    // Rounding goes to the nearest whole number: 10.4 becomes 10 and 20.6 becomes 21. Cutting off
    // the fraction would give 20 for the second, rounding up 11 for the first.
    cell.Layout(C2DDoublePoint(10.4, 20.6));
    EXPECT_EQ(m_Widget.GetPosition(), C2DPoint(10, 21));
    EXPECT_EQ(m_Widget.GetSize(), C2DSize(100, 40));
}

TEST_F(CWidgetLayoutCellTest, ANonPositiveScalingGivesCellAndWidgetNoSize)
{
    GUI::CWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    m_Widget.m_NativeRect = C2DRectangle(0, 0, 100, 40);
    // Zero is the edge case, since the widget's size cannot be divided by it. The cell falls back
    // to an empty size, and the layout then shrinks the 100 x 40 widget to nothing as well.
    cell.SetScaling(0.0);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(cell.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(m_Widget.GetSize(), C2DSize(0, 0));
}

TEST_F(CWidgetLayoutCellTest, AnAutomaticDimensionMakesRoomForTheNativeFrame)
{
    GUI::CWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    // Native view at (2, 3) of 96 x 34 around a widget of 100 x 40: 2 more in width, 3 in height.
    m_Widget.m_NativeRect = C2DRectangle(2, 3, 96, 34);
    cell.SetAutoSize(true, true);
    cell.UpdateLayout();
    // No child cell is added, so the automatic size starts from nothing and consists of the frame
    // alone: 0 + 2 by 0 + 3, not 102 x 43.
    EXPECT_EQ(cell.GetSize(), C2DSize(2, 3));

    cell.SetAutoSize(false, false);
    cell.UpdateLayout();
    // With both dimensions no longer automatic, the widget's own size counts again and nothing is
    // added for the frame.
    EXPECT_EQ(cell.GetSize(), C2DSize(100, 40));
}

TEST_F(CWidgetLayoutCellTest, DisplayHidesTheWidgetAndShowsItOnlyWhileWanted)
{
    GUI::CWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    m_Widget.m_NativeRect = C2DRectangle(0, 0, 100, 40);
    // Two switches decide visibility: the cell's display and the wish to show the widget, which
    // starts as true. The widget is visible only while both are on.
    EXPECT_TRUE(cell.IsWidgetShown());
    cell.SetDisplay(false);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_FALSE(m_Widget.IsVisible());

    cell.SetDisplay(true);
    cell.SetWidgetShown(false);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_FALSE(m_Widget.IsVisible());
    // No layout follows this call: while the cell is displayed, the wish takes effect at once.
    cell.SetWidgetShown(true);
    EXPECT_TRUE(m_Widget.IsVisible());

    cell.SetDisplay(false);
    // Repeating the wish must not bring the widget back while display is off. It was visible
    // before these two calls and no layout runs here, so one of them has to hide it.
    cell.SetWidgetShown(true);
    EXPECT_FALSE(m_Widget.IsVisible());
}

TEST_F(CWidgetLayoutCellTest, AnExplicitSizeStopsTheWidgetFromSizingTheCell)
{
    GUI::CWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    m_Widget.m_NativeRect = C2DRectangle(0, 0, 100, 40);
    cell.SetAutoLayout(true, true);
    // With auto layout on, resizing the widget is enough to resize the cell; the test never calls
    // Layout.
    m_Widget.SetSize(C2DSize(120, 50));
    EXPECT_EQ(cell.GetSize(), C2DSize(120, 50));

    cell.SetExplicitSize(C2DSize(60, 30));
    // After SetExplicitSize the caller's 60 x 30 wins, and the widget's later 200 x 80 changes
    // neither the cell's size nor its explicit size.
    m_Widget.SetSize(C2DSize(200, 80));
    EXPECT_EQ(cell.GetSize(), C2DSize(60, 30));
    EXPECT_EQ(cell.GetExplicitSize(), C2DSize(60, 30));
}

TEST_F(CWidgetLayoutCellTest, TheCellsOwnResizeStartsNoFurtherPass)
{
    CCountingWidgetCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    m_Widget.m_NativeRect = C2DRectangle(0, 0, 100, 40);
    // A fixed size makes the arrangement resize the widget, whose size event comes back here.
    cell.SetFixedSize(C2DSize(80, 30));
    // Turning auto layout on carries out the pending layout: one pass.
    cell.SetAutoLayout(true, true);
    EXPECT_EQ(m_Widget.GetSize(), C2DSize(80, 30));
    EXPECT_EQ(cell.GetExplicitSize(), C2DSize(80, 30));
    // The widget goes from 100 x 40 to 80 x 30 during the pass. Were its size event treated like a
    // resize from outside, a second arrangement would be counted.
    EXPECT_EQ(cell.m_Arrangements, 1);
}

// A native widget inside a light widget lives in the light widget's host: the cell puts it at the
// light widget's absolute place plus its own, whether the widget was created inside the light widget
// (which counts positions from there itself), straight in the host, or only after the layout.
TEST_F(CWidgetLayoutCellTest, InALightParentTheWidgetLandsAtTheParentsPlacePlusTheCells)
{
    CTestWidget host;
    // The host's own offset of 120 must not show up in the results: absolute positions below are
    // counted from the host, so the expected height is 20 + 7 = 27.
    ASSERT_TRUE(CreateAt(host, C2DRectangle(0, 120, 300, 150)));
    CFakeLightWidget light(&host, C2DPoint(30, 20));
    CTestWidget inLight;
    CTestWidget inHost;
    CTestWidget later;
    inLight.SetSize(C2DSize(10, 10));
    inHost.SetSize(C2DSize(10, 10));
    later.SetSize(C2DSize(10, 10));
    // The casts choose the overload of Create, one taking a light parent and one an ordinary
    // widget.
    ASSERT_TRUE(inLight.Create(static_cast<GUI::ILightWidget*>(&light)));
    ASSERT_TRUE(inHost.Create(static_cast<GUI::IWidget*>(&host)));

    for (CTestWidget* widget : {&inLight, &inHost, &later})
    {
        // The cell lives for one turn of the loop only, so the place it computes has to remain in
        // the widget. For the third widget this happens before any native view exists.
        GUI::CWidgetLayoutCell cell(widget, 0, 0, 0, Layout::kHorizontal);
        cell.SetLightParent(&light);
        EXPECT_EQ(cell.GetLightParent(), &light);
        cell.Layout(C2DDoublePoint(5.0, 7.0));
    }
    // The cell that placed this widget is already gone, so creation must work from the place the
    // widget kept.
    ASSERT_TRUE(later.Create(static_cast<GUI::ILightWidget*>(&light)));
    for (CTestWidget* widget : {&inLight, &inHost, &later})
    {
        EXPECT_EQ(widget->GetAbsolutePosition(), C2DPoint(35, 27));
    }
    EXPECT_EQ(inLight.GetPosition(), C2DPoint(5, 7)) << "relative to the light parent it was created in";

    // Without a light parent the cell's place is the widget's own position.
    GUI::CWidgetLayoutCell plain(&inHost, 0, 0, 0, Layout::kHorizontal);
    // The widget stood at (35, 27) until now. Without a light parent the (30, 20) is no longer
    // added, so it moves to (5, 7).
    plain.Layout(C2DDoublePoint(5.0, 7.0));
    EXPECT_EQ(inHost.GetAbsolutePosition(), C2DPoint(5, 7));
}

} // namespace
} // namespace Morvane::Tests
