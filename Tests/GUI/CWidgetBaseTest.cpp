/*
 * Checks the widget base class against real view objects in a simulated window: geometry, opacity,
 * visibility, enabling, focus, redraw, hover and lifetime. Changes reach a widget from two sides,
 * through its own methods and through native callbacks on its view, and both must leave the same
 * state and notify once. Widget and view can also end in either order, so the tests delete each
 * one first and then use the other. The last part puts view classes on top of each other, where a
 * callback could run twice or miss the class below.
 */
#include "Morvane/GUI/CWidgetBase.h"

#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/CWidgetAdapter.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Support/FunctionCommand.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Core::C2DVector;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::Log;
namespace Input = MvPlatform::World::Input;

namespace
{

// Counts the notifications of one event while it lives.
class CEventCounter
{
public:
    // Connecting happens in the body, when all members are initialised, so even an immediate
    // notification would find m_Count set.
    explicit CEventCounter(Morvane::Core::IEventProvider& event)
        : m_Event(event), m_Command([this] { ++m_Count; })
    {
        m_Event.Connect(&m_Command);
    }
    // Disconnects before m_Command dies, so the event cannot call a deleted command. The event has
    // to outlive the counter, which is why tests declare the counter after the widget.
    ~CEventCounter() { m_Event.DisconnectAll(&m_Command); }
    int Count() const { return m_Count; }

private:
    Morvane::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command;
    int m_Count = 0;
};

// A view class that counts displayIfNeeded, the message the deferred redraw sends.
int displayCount = 0;

// Builds the class on the first call and keeps it. Class names are unique in the Objective-C
// runtime, so allocating the same name a second time would give nil.
Class CountingViewClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "CWidgetBaseTest_CountingView", 0);
        // The replacement only counts and does not call NSView's method. "v@:" describes its
        // signature: no result, then the receiver and the selector.
        class_addMethod(
            made, sel_registerName("displayIfNeeded"), +[](id, SEL) { ++displayCount; }, "v@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// A view class that is flipped, for the frame-change rule that only unflipped views follow.
using Morvane::Tests::FlippedViewClass;

class CWidgetBaseTest : public Morvane::Tests::WidgetTest
{
};

TEST_F(CWidgetBaseTest, GeometrySetBeforeTheViewExistsIsAppliedAtCreation)
{
    CTestWidget widget;
    // No view exists yet, so the widget keeps these values itself: 30 + 5 and 40 + 5 give the
    // position (35, 45).
    widget.SetPosition(C2DPoint(30, 40));
    widget.SetSize(C2DSize(50, 20));
    widget.Move(C2DVector(5, 5));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(35, 45));
    ASSERT_TRUE(widget.CreatePlainView(Content()));

    // The content view is 300 high and unflipped: top 45 and height 20 put the origin at y 235.
    const NSRect frame = ViewOf(widget)->frame();
    EXPECT_EQ(frame.origin.x, 35);
    EXPECT_EQ(frame.origin.y, 300 - 1 - 45 - 19);
    EXPECT_EQ(frame.size.width, 50);
    EXPECT_EQ(frame.size.height, 20);
    EXPECT_EQ(widget.GetPosition(), C2DPoint(35, 45));
    EXPECT_EQ(widget.GetSize(), C2DSize(50, 20));

    // In an unflipped parent the origin is the bottom edge, so keeping the top at 45 with a height
    // of 30 moves the origin from 235 to 300 - 45 - 30 = 225.
    widget.SetSize(C2DSize(60, 30));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(35, 45)) << "a resize keeps the top-left corner";
    widget.Move(C2DVector(-5, 10));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(30, 55));
}

TEST_F(CWidgetBaseTest, APositionInALightWidgetIsRelativeToIt)
{
    CTestWidget host;
    ASSERT_TRUE(CreateAt(host, C2DRectangle(0, 0, 200, 100)));
    // A light widget has no view of its own, so the new widget's view goes into the host's view,
    // and the light widget's offset has to be added.
    Morvane::Tests::CFakeLightWidget light(&host, C2DPoint(10, 20));
    CTestWidget widget;
    widget.SetPosition(C2DPoint(5, 10));
    widget.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(widget.Create(&light));

    // The native position is (10 + 5, 20 + 10), while the widget goes on reporting the (5, 10) it
    // was given.
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(ViewOf(widget)), C2DPoint(15, 30));
    EXPECT_EQ(widget.GetPosition(), C2DPoint(5, 10));
    EXPECT_EQ(widget.GetAbsolutePosition(), C2DPoint(15, 30));
    EXPECT_EQ(NativeGUIUtils::GetPosition(ViewOf(widget)), C2DPoint(5, 10))
        << "the native utilities ask the widget that owns the view";

    widget.SetPosition(C2DPoint(0, 0));
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(ViewOf(widget)), C2DPoint(10, 20));
}

TEST_F(CWidgetBaseTest, OpacityIsClampedSentToTheViewAndNotifiedOncePerChange)
{
    CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    CEventCounter changes(widget.GetOpacityChangedEvent());

    widget.SetOpacity(0.5F);
    // Setting the same value again must not notify, so the count stays at 1.
    widget.SetOpacity(0.5F);
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_DOUBLE_EQ(ViewOf(widget)->alphaValue(), 0.5);

    // The value is limited to 1 before it is stored and sent, so the view gets 1.0 and not 1.5.
    widget.SetOpacity(1.5F);
    EXPECT_EQ(widget.GetOpacity(), 1.0F);
    EXPECT_DOUBLE_EQ(ViewOf(widget)->alphaValue(), 1.0);
    EXPECT_EQ(changes.Count(), 2);

    widget.SetOpacity(-1.0F);
    EXPECT_EQ(widget.GetOpacity(), 0.0F);
}

TEST_F(CWidgetBaseTest, ShowAndTheNativeHideCallbacksKeepTheVisibleFlag)
{
    CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    CEventCounter changes(widget.GetVisibilityChangedEvent());

    widget.Show(false);
    EXPECT_EQ(ViewOf(widget)->isHidden(), YES);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_FALSE(widget.IsShown());
    // Plays a callback that arrives after the widget has already recorded the change.
    ViewOf(widget)->viewDidHide();
    EXPECT_FALSE(widget.IsVisible()) << "the late viewDidHide must not turn the flag back";
    widget.Show(true);
    EXPECT_EQ(ViewOf(widget)->isHidden(), NO);
    EXPECT_EQ(changes.Count(), 2);

    // A hide from Cocoa's side updates the flag and notifies.
    ViewOf(widget)->setHidden(YES);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_EQ(changes.Count(), 3);

    NativeGUIUtils::SetVisible(ViewOf(widget), true);
    EXPECT_TRUE(widget.IsVisible());
    EXPECT_EQ(changes.Count(), 4);
}

TEST_F(CWidgetBaseTest, EnablingFromEitherSideNotifiesOnceAndReachesTheEventsTarget)
{
    Log log;
    Morvane::Tests::CLoggingEventsTarget events(log);
    CTestWidget widget;
    widget.m_Events = &events;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    CEventCounter changes(widget.GetEnableChangedEvent());
    // Drops what creation logged, so that only the enabling below is compared.
    log.clear();

    // The message is sent by selector because the method is added to the view's class at run time.
    // It stands for a change that comes from the native side.
    objc_msgSend<void>(ViewOf(widget), sel_registerName("setEnabled:"), NO);
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(log, (Log{"OnEnable 0"}));

    widget.SetEnabled(true);
    EXPECT_TRUE(widget.IsEnabled());
    EXPECT_EQ(changes.Count(), 2) << "the view's callback of the widget's own change adds no notification";

    NativeGUIUtils::SetEnabled(ViewOf(widget), false);
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_EQ(changes.Count(), 3);
}

TEST_F(CWidgetBaseTest, MovingToAnotherWindowFiresWindowChangedAfterTheNativeHandler)
{
    Log log;
    CTestWidget widget;
    widget.m_Log = &log;
    // Writes to the same log as the widget's native handler, so one comparison shows which of the
    // two ran first.
    Morvane::Tests::CFunctionCommand listener([&] { log.push_back("window changed"); });
    widget.GetWindowChangedEvent().Connect(&listener);
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    EXPECT_TRUE(log.empty()) << "creation is no window change";

    NSWindow* other = NewWindow(NSMakeRect(600, 100, 200, 200));
    CTestWidget target;
    ASSERT_TRUE(target.CreatePlainView(other->contentView()));
    // Moving a view between windows gives two changes: first it has no window, then the new one.
    // Each runs the native handler and then the event, which makes four entries.
    widget.SetParent(&target);
    // Out of the first window, then into the other one.
    EXPECT_EQ(log,
              (Log{"OnNativeWindowChanged", "window changed", "OnNativeWindowChanged", "window changed"}));
    EXPECT_EQ(widget.GetNativeWindow(), other);
    EXPECT_EQ(widget.GetParent(), &target);
    // The listener is declared after the widget and so is destroyed before it; without this the
    // widget would be left with a dead command.
    widget.GetWindowChangedEvent().DisconnectAll(&listener);
}

TEST_F(CWidgetBaseTest, FocusFollowsTheFirstResponderCallbacks)
{
    CTestWidget widget;
    Morvane::Tests::CLoggingKeyboardTarget keyboard;
    widget.m_Keyboard = &keyboard;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    CTestWidget other;
    ASSERT_TRUE(CreateAt(other, C2DRectangle(30, 0, 20, 20)));
    CEventCounter changes(widget.GetFocusChangedEvent());

    NSResponder* before = m_Window->firstResponder();
    other.SetFocus(false);
    EXPECT_EQ(m_Window->firstResponder(), before) << "unfocusing an unfocused widget does nothing";

    widget.SetFocus(true);
    EXPECT_EQ(m_Window->firstResponder(), ViewOf(widget));
    EXPECT_TRUE(widget.HasFocus());
    EXPECT_EQ(changes.Count(), 1);

    // Taking the focus from a widget that does not have it must not take it from the one that
    // does.
    other.SetFocus(false);
    EXPECT_EQ(m_Window->firstResponder(), ViewOf(widget));

    widget.SetFocus(false);
    EXPECT_NE(m_Window->firstResponder(), ViewOf(widget));
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_EQ(changes.Count(), 2);
    // One entry for each real change; the calls on the other widget left no trace here.
    EXPECT_EQ(keyboard.m_Log, (Log{"focus", "lose focus"}));
}

TEST_F(CWidgetBaseTest, DeferredRedrawQueuesOneDisplayPerTurn)
{
    displayCount = 0;
    CTestWidget widget;
    widget.SetDeferredRedraw(true);
    // With no view there is nothing to display. The request must not stay marked as pending
    // either, or the later ones would be held back by it.
    widget.Redraw();
    World::RunUntilIdle();
    EXPECT_EQ(displayCount, 0);

    // The post before creation failed (no thread yet), so nothing blocks the next one.
    widget.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(widget.CreateNativeView(Content(), CountingViewClass(), "CWidget"));
    widget.Redraw();
    // The second request finds one already queued for this turn and adds no other, so two calls
    // give one display.
    widget.Invalidate(C2DRectangle(0, 0, 5, 5));
    World::RunUntilIdle();
    EXPECT_EQ(displayCount, 1);

    // The queued display has run, so a new request is accepted and the count goes to 2.
    widget.Redraw();
    World::RunUntilIdle();
    EXPECT_EQ(displayCount, 2);

    widget.SetDeferredRedraw(false);
    // Without deferral no displayIfNeeded is posted, and the count stays as it was.
    widget.Redraw();
    World::RunUntilIdle();
    EXPECT_EQ(displayCount, 2);
}

TEST_F(CWidgetBaseTest, TheGUIThreadIsTheThreadTheViewWasCreatedOn)
{
    CTestWidget widget;
    // Before creation there is no recorded thread, so even the test's own thread gets false.
    EXPECT_FALSE(widget.IsInGUIThread());
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    EXPECT_TRUE(widget.IsInGUIThread());
    // Starts as true, so that the check below fails unless the other thread really wrote its
    // answer. The join makes the value ready to read.
    bool elsewhere = true;
    std::thread([&] { elsewhere = widget.IsInGUIThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST_F(CWidgetBaseTest, AViewRemovedFirstLeavesAWidgetThatAnswersFromItsCache)
{
    Log log;
    Morvane::Tests::CLoggingEventsTarget events(log);
    CTestWidget widget;
    widget.m_Events = &events;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(12, 14, 30, 40)));
    CEventCounter destroyed(widget.GetDestroyedEvent());
    log.clear();

    // Nobody else holds the view, so leaving its superview also ends it. The widget hears of that
    // through the view's callbacks.
    ViewOf(widget)->removeFromSuperview();
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(destroyed.Count(), 1);
    EXPECT_EQ(log, (Log{"OnWindowChanged", "OnDestroy"})) << "the view left its window before it went";
    // The view is gone, so position and size come from the values the widget kept.
    EXPECT_EQ(widget.GetPosition(), C2DPoint(12, 14));
    EXPECT_EQ(widget.GetSize(), C2DSize(30, 40));

    // With the view already gone this does nothing, and above all does not notify a second time.
    widget.Destroy();
    EXPECT_EQ(destroyed.Count(), 1);
    // The widget can create a view again.
    ASSERT_TRUE(widget.CreatePlainView(Content()));
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(ViewOf(widget)), C2DPoint(12, 14));
}

TEST_F(CWidgetBaseTest, DestroyRemovesTheViewAndNotifiesOnce)
{
    CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 20, 20)));
    CEventCounter destroyed(widget.GetDestroyedEvent());
    // Reaches the widget through its view, so the widget is told as if it had been destroyed
    // directly.
    NativeGUIUtils::Destroy(ViewOf(widget));
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(Content()->subviews()->count(), 0U);
    EXPECT_EQ(destroyed.Count(), 1);
}

TEST_F(CWidgetBaseTest, AViewOutlivingItsWidgetAnswersTheNeutralValues)
{
    auto widget = std::make_unique<CTestWidget>();
    ASSERT_TRUE(CreateAt(*widget, C2DRectangle(0, 0, 20, 20)));
    NSView* view = ViewOf(*widget);
    // This reference keeps the view alive after the widget has removed it from its superview.
    view->retain();
    widget.reset();
    EXPECT_EQ(view->superview(), nil);

    // From here each message finds no widget behind the view and must be answered without one: no
    // hit, no wish for the focus, but no objection to gaining or losing it.
    EXPECT_EQ(view->hitTest(NSPoint{5, 5}), nil);
    EXPECT_EQ(view->acceptsFirstResponder(), NO);
    EXPECT_EQ(view->becomeFirstResponder(), YES);
    EXPECT_EQ(view->resignFirstResponder(), YES);
    EXPECT_EQ(objc_msgSend<BOOL>(view, sel_registerName("canBecomeKeyView")), YES);
    EXPECT_EQ(objc_msgSend<BOOL>(view, sel_registerName("zovExtShouldNotMoveWhileResize")), YES);
    // These three have no result to compare. They are sent because each would normally be passed
    // on to the widget, which no longer exists.
    view->setHidden(YES);
    view->setFrameSize(NSSize{40, 40});
    objc_msgSend<void>(view, sel_registerName("setEnabled:"), NO);
    // The superclass's dealloc frees the view; the fixture fails a test that leaks it.
    view->release();
}

TEST_F(CWidgetBaseTest, DeletingATrackedWidgetStopsTheTrackingFromReachingIt)
{
    auto widget = std::make_unique<CTestWidget>();
    ASSERT_TRUE(CreateAt(*widget, C2DRectangle(0, 0, 50, 50)));
    NSView* view = ViewOf(*widget);
    view->retain();
    Content()->addSubview(view);
    // Brings the pointer over the widget, so that it is deleted in the middle of being tracked.
    Input::MouseMove(Input::At(view, 10, 10));
    EXPECT_TRUE(widget->IsMouseOver());

    widget.reset();
    // A tracking area left on the view would go on sending mouse events on behalf of the deleted
    // widget. The moves below, within the view and then out of it, would set them off.
    EXPECT_EQ(view->trackingAreas()->count(), 0U);
    Input::MouseMove(Input::At(view, 20, 20));
    Input::MouseMove(Input::AtScreen(0, 0));
    view->removeFromSuperview();
    view->release();
}

TEST_F(CWidgetBaseTest, HoverMarksTheWidgetUnderThePointerAndSetsItsCursor)
{
    CTestWidget below;
    // The temporary cursor dies at the end of this statement, before the view exists. The widget
    // must keep what it needs, since the pointer shows this cursor later on.
    below.SetCursor(std::unique_ptr<CCursor>(CCursor::CreateStandard(1)).get());
    ASSERT_TRUE(CreateAt(below, C2DRectangle(0, 0, 100, 100)));
    CTestWidget onTop;
    ASSERT_TRUE(CreateAt(onTop, C2DRectangle(50, 0, 50, 50)));
    CEventCounter changes(below.GetMouseOverChangedEvent());

    Input::MouseMove(Input::At(ViewOf(below), 10, 10));
    // A move inside the same widget is not a change of hover, so one notification stands for both
    // moves.
    Input::MouseMove(Input::At(ViewOf(below), 12, 10));
    EXPECT_TRUE(below.IsMouseOver());
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(World::CursorName(), "pointingHand");

    // The point still lies within the lower widget, which is 100 wide, but x 60 is also inside the
    // sibling that covers 50 to 100.
    Input::MouseMove(Input::At(ViewOf(below), 60, 10));
    EXPECT_FALSE(below.IsMouseOver()) << "a sibling on top takes the hover";
    EXPECT_EQ(changes.Count(), 2);
    EXPECT_TRUE(onTop.IsMouseOver());
    // The widget on top has no cursor set, and the one below must not show through.
    EXPECT_EQ(World::CursorName(), "arrow");

    Input::MouseMove(Input::AtScreen(0, 0));
    EXPECT_FALSE(onTop.IsMouseOver());
}

TEST_F(CWidgetBaseTest, AnUnflippedViewKeepsItsFrameworkSubviewsAtTheirDistanceFromTheTop)
{
    CTestWidget parent;
    ASSERT_TRUE(CreateAt(parent, C2DRectangle(0, 0, 200, 100)));
    CTestWidget moving;
    ASSERT_TRUE(CreateAt(moving, C2DRectangle(10, 10, 20, 20), ViewOf(parent)));
    CTestWidget staying;
    ASSERT_TRUE(CreateAt(staying, C2DRectangle(40, 10, 20, 20), ViewOf(parent)));
    // Marks this view as exempt from the shift that its parent makes when it is resized.
    OSXGUIUtils::SetShouldNotMoveWhileResize(ViewOf(staying));
    const double movingY = ViewOf(moving)->frame().origin.y;
    const double stayingY = ViewOf(staying)->frame().origin.y;
    CEventCounter sizeChanges(parent.GetSizeChangedEvent());
    CEventCounter positionChanges(parent.GetPositionChangedEvent());

    // The parent grows by 20. For a child 20 high with its top at 10, the origin was 100 - 10 - 20
    // = 70 and has to become 120 - 10 - 20 = 90 to stay at 10 from the top. The exempt child stays
    // at 70.
    parent.SetSize(C2DSize(200, 120));
    EXPECT_EQ(ViewOf(moving)->frame().origin.y, movingY + 20);
    EXPECT_EQ(moving.GetPosition(), C2DPoint(10, 10));
    EXPECT_EQ(ViewOf(staying)->frame().origin.y, stayingY);
    EXPECT_EQ(sizeChanges.Count(), 1);
    // The resize changed the parent's native origin too, but its top-left corner stayed, and that
    // is what counts as its position.
    EXPECT_EQ(positionChanges.Count(), 0);
}

TEST_F(CWidgetBaseTest, AFlippedViewLeavesItsSubviewsWhereTheyAre)
{
    CTestWidget parent;
    parent.SetSize(C2DSize(200, 100));
    // In a flipped view y is measured from the top, so a new height does not affect the children.
    // Shifting them here as well would move them away from the top.
    ASSERT_TRUE(parent.CreateNativeView(Content(), FlippedViewClass(), "CWidget"));
    CTestWidget child;
    ASSERT_TRUE(CreateAt(child, C2DRectangle(10, 10, 20, 20), ViewOf(parent)));
    const double childY = ViewOf(child)->frame().origin.y;
    parent.SetSize(C2DSize(200, 120));
    EXPECT_EQ(ViewOf(child)->frame().origin.y, childY);
}

// Stands for a view class of another image's copy of the framework: it answers the messages every
// copy answers, and its routing functions are not this image's.
int g_OtherImageWindowChanges = 0;
int g_OtherImageDeallocs = 0;

// Built once, like the counting class above. It stands below a widget's view class, and its
// counters show whether callbacks are passed down to it.
Class OtherImageViewClass()
{
    static const Class made = []
    {
        Class cls = objc_allocateClassPair(NSView::class_(), "CWidgetBaseTest_OtherImageView", 0);
        class_addMethod(
            cls, sel_registerName("viewDidMoveToWindow"), +[](id, SEL) { ++g_OtherImageWindowChanges; },
            "v@:");
        class_addMethod(
            cls, sel_registerName("dealloc"),
            +[](id self, SEL selector)
            {
                ++g_OtherImageDeallocs;
                // The lookup starts at NSView by name. The object may be of a class derived from
                // this one, and starting at that class's superclass would lead back into this same
                // function without end.
                objc_super super{self, NSView::class_()};
                objc_msgSendSuper<void>(&super, selector);
            },
            "v@:");
        class_addMethod(
            cls, sel_registerName("zovExtShouldNotMoveWhileResize"), +[](id, SEL) -> BOOL { return NO; },
            "c@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    return made;
}

// A widget whose view class is built over a framework widget's view class: its methods and the
// ones it inherits are the same routing functions.
class CWidgetBaseLayeredTest : public CWidgetBaseTest
{
protected:
    void SetUp() override
    {
        CWidgetBaseTest::SetUp();
        // This widget only lends the class of its view. It is gone when SetUp returns, but the
        // class stays registered and can serve as a superclass.
        CTestWidget plain;
        ASSERT_TRUE(CreateAt(plain, C2DRectangle(0, 0, 10, 10)));
        m_Widget.m_Superclass = object_getClass(ViewOf(plain));
        m_Widget.m_Kind = "CWidgetBaseTest_Layered";
        m_Widget.m_Log = &m_Log;
        m_Widget.SetSize(C2DSize(20, 20));
        // The content view is not a framework view, so an adapter stands in as the parent widget
        // that creation asks for.
        ASSERT_TRUE(m_Widget.CreateNative(CWidgetAdapter::FromView(Content())));
        // Without this layering the tests below would pass without testing anything.
        ASSERT_EQ(class_getSuperclass(object_getClass(ViewOf(m_Widget))), m_Widget.m_Superclass);
        m_Other = NewWindow(NSMakeRect(600, 100, 200, 200));
    }

    // Declared before the widget and so destroyed after it: the widget may still write to the log
    // while it goes.
    Log m_Log;
    CTestWidget m_Widget;
    NSWindow* m_Other = nil;
};

TEST_F(CWidgetBaseLayeredTest, MovingTheViewIntoAnotherWindowNotifiesEachWindowChangeOnce)
{
    std::vector<void*> windows;
    // Records the window the widget reports at the moment of each notification, with null while
    // its view is in none.
    CFunctionCommand listener([&] { windows.push_back(m_Widget.GetNativeWindow()); });
    m_Widget.GetWindowChangedEvent().Connect(&listener);

    // Out of the first window, then into the other one.
    m_Other->contentView()->addSubview(ViewOf(m_Widget));
    EXPECT_EQ(windows, (std::vector<void*>{nullptr, m_Other}));
    // The view's class and its superclass hold the same function. If each level ran the widget's
    // handler, every change would be logged twice.
    EXPECT_EQ(m_Log, (Log{"OnNativeWindowChanged", "OnNativeWindowChanged"}));
    EXPECT_EQ(m_Widget.GetNativeWindow(), m_Other);

    // Re-created as the content of a framework window: the old view leaves its window, the new one
    // is made in the content view and then takes its place.
    windows.clear();
    CGenericWindow host(CWindow::kStyleTitleBar);
    // The cast gives the null the type void*, which settles which overload of Create is called.
    ASSERT_TRUE(host.Create(static_cast<void*>(nullptr)));
    ASSERT_TRUE(m_Widget.CreateInWindow(&host));
    // The first null is the old view leaving the other window. Creating the new view adds no
    // entry; the second null is that view leaving the content view, and the last entry is its
    // arrival as the window's content.
    EXPECT_EQ(windows, (std::vector<void*>{nullptr, nullptr, host.GetNativeHandle()}));
    EXPECT_EQ(m_Widget.GetNativeWindow(), host.GetNativeHandle());
    EXPECT_EQ(static_cast<NSWindow*>(host.GetNativeHandle())->contentView(), ViewOf(m_Widget));
    // The listener is local, while the widget belongs to the fixture and lives longer.
    m_Widget.GetWindowChangedEvent().DisconnectAll(&listener);
    // Ends the view while its host window still exists, as the host goes at the end of the test.
    m_Widget.DestroyNative();
}

// As both levels hold the same functions, a super call worked out from the object's own class
// would call the function it came from. Each call here has to get past both levels and end at
// NSView.
TEST_F(CWidgetBaseLayeredTest, TheOtherRunTimeMethodsReachTheNativeClassOnce)
{
    // The opacity question goes to NSView, which answers NO.
    EXPECT_TRUE(m_Widget.IsTransparent());
    m_Widget.SetEnabled(false);
    EXPECT_FALSE(m_Widget.IsEnabled());

    // A view that outlives its widget is freed by NSView's dealloc.
    NSView* view = ViewOf(m_Widget);
    view->retain();
    m_Widget.DestroyNative();
    view->release();
}

TEST_F(CWidgetBaseLayeredTest, AViewOverAnotherImagesViewClassStillReachesThatClass)
{
    CTestWidget layered;
    layered.m_Superclass = OtherImageViewClass();
    // The same kind as the fixture's widget, but over another superclass. The check after creation
    // shows that the class made for the fixture's widget was not used again.
    layered.m_Kind = "CWidgetBaseTest_Layered";
    layered.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(layered.CreateNative(CWidgetAdapter::FromView(Content())));
    ASSERT_EQ(class_getSuperclass(object_getClass(ViewOf(layered))), OtherImageViewClass());

    // Out of the first window, then into the other one: the other image hears of both moves.
    g_OtherImageWindowChanges = 0;
    m_Other->contentView()->addSubview(ViewOf(layered));
    EXPECT_EQ(g_OtherImageWindowChanges, 2);

    // A view that outlives its widget still reaches the other image's dealloc, once.
    NSView* view = ViewOf(layered);
    // Holds the view past DestroyNative, so that the release below is what deallocates it.
    view->retain();
    layered.DestroyNative();
    // Set to zero just before the last release, so that the count covers that one deallocation.
    g_OtherImageDeallocs = 0;
    view->release();
    EXPECT_EQ(g_OtherImageDeallocs, 1);
}

} // namespace
