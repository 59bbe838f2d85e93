/*
 * Exercises a native-view widget against a simulated AppKit: creation, the routing of mouse, key
 * and wheel input, hit testing, hover, the start of drags and the walk over child widgets. A
 * typical test creates a widget in the fixture window's content view, feeds it input at points of
 * that view, and compares the text log written by the attached targets with an expected sequence.
 * Logs accumulate, so a test clears them before a step whose output is to be judged alone. Targets
 * and graphics are attached before creation and belong to the test, which declares them so that
 * they outlive the widget.
 */
#include "Morvane/GUI/CWidget.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/CWidgetIterator.h"
#include "Morvane/GUI/IClipboardDataProvider.h"
#include "Morvane/System/CClipboard.h"
#include "Support/FunctionCommand.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::CFilledRectGraphic;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingEventsTarget;
using Morvane::Tests::CLoggingKeyboardTarget;
using Morvane::Tests::CLoggingMouseTarget;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::Log;
namespace Input = MvPlatform::World::Input;

namespace
{

// The two targets are fixture members, so a widget local to a test body is destroyed before the
// targets it points to.
class CWidgetTest : public Morvane::Tests::WidgetTest
{
protected:
    // A widget of 100 x 50 at (20, 10) of the content view whose mouse and keyboard targets log.
    void CreateLogged(CTestWidget& widget)
    {
        widget.m_Mouse = &m_Mouse;
        widget.m_Keyboard = &m_Keyboard;
        // A failed ASSERT returns from this helper alone; the calling test goes on with a widget
        // that has no view.
        ASSERT_TRUE(CreateAt(widget, C2DRectangle(20, 10, 100, 50)));
    }

    CLoggingMouseTarget m_Mouse;
    CLoggingKeyboardTarget m_Keyboard;
};

TEST_F(CWidgetTest, CreationNotifiesInOrderAndAttachesTheView)
{
    Log log;
    CLoggingEventsTarget events(log);
    CTestWidget widget;
    widget.m_Events = &events;
    CFunctionCommand sizeChanged([&] { log.push_back("size changed"); });
    CFunctionCommand positionChanged([&] { log.push_back("position changed"); });
    CFunctionCommand created([&] { log.push_back("created"); });
    // The commands are connected before creation because the sequence under test is sent while the
    // view is being made.
    widget.GetSizeChangedEvent().Connect(&sizeChanged);
    widget.GetPositionChangedEvent().Connect(&positionChanged);
    widget.GetCreatedEvent().Connect(&created);
    // Visibility and opacity are set while there is no view, so the hidden flag and the alpha of
    // 0.25 checked below prove that stored state is applied to the new view.
    widget.Show(false);
    widget.SetOpacity(0.25F);

    ASSERT_TRUE(CreateAt(widget, C2DRectangle(20, 10, 100, 50)));
    // The view's setEnabled: of the enabled state comes first, then the frame-change processing
    // (its size and move events, then position-changed; the size was already the last size), then
    // size-changed, the events target's creation and created.
    EXPECT_EQ(log, (Log{"OnEnable 1", "OnSize 100x50", "OnMove", "position changed", "size changed",
                        "OnCreate 20,10 100x50", "created"}));
    NSView* view = ViewOf(widget);
    EXPECT_EQ(view->superview(), Content());
    EXPECT_EQ(view->isHidden(), YES);
    EXPECT_DOUBLE_EQ(view->alphaValue(), 0.25);
    EXPECT_TRUE(widget.IsInGUIThread());
    ASSERT_EQ(view->trackingAreas()->count(), 1U);
    auto* area = static_cast<NSTrackingArea*>(view->trackingAreas()->objectAtIndex(0));
    EXPECT_EQ(area->options(), 0x643U);
    EXPECT_EQ(view->acceptsFirstMouse(nil), YES);

    const std::string className = class_getName(object_getClass(view));
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // name begins with the prefix. The seven characters cut off below are the length of the
    // expected suffix.
    EXPECT_EQ(className.rfind("CWidget_", 0), 0U);
    EXPECT_EQ(className.substr(className.size() - 7), "_NSView");
    // A second widget must reuse the run-time class made for the first; the class pointers are
    // compared, not the names.
    CTestWidget second;
    ASSERT_TRUE(CreateAt(second, C2DRectangle(0, 0, 5, 5)));
    EXPECT_EQ(object_getClass(ViewOf(second)), object_getClass(view)) << "one class per kind and superclass";

    // The commands are declared after the widget and so are destroyed before it; they are
    // disconnected here to leave the widget no pointers to dead objects.
    widget.GetSizeChangedEvent().DisconnectAll(&sizeChanged);
    widget.GetPositionChangedEvent().DisconnectAll(&positionChanged);
    widget.GetCreatedEvent().DisconnectAll(&created);
}

TEST_F(CWidgetTest, ACreationRefusedOrWithoutParentLeavesNoViewButSaysCreated)
{
    Log log;
    CLoggingEventsTarget events(log);
    // The events target answers the creation call with a refusal, which makes the whole creation
    // fail after the view was already set up.
    events.m_CreateAnswer = false;
    CTestWidget refused;
    refused.m_Events = &events;
    CFunctionCommand created([&] { log.push_back("created"); });
    refused.GetCreatedEvent().Connect(&created);
    EXPECT_FALSE(CreateAt(refused, C2DRectangle(0, 0, 10, 10)));
    EXPECT_FALSE(refused.IsCreated());
    EXPECT_EQ(Content()->subviews()->count(), 0U);
    // The created event is sent even for a refused creation, and the tear-down entry comes after
    // it as the last one. A listener therefore can't take the event as proof that a view exists.
    EXPECT_EQ(log.back(), "OnDestroy");
    EXPECT_NE(std::find(log.begin(), log.end(), "created"), log.end());
    refused.GetCreatedEvent().DisconnectAll(&created);

    CTestWidget orphan;
    EXPECT_FALSE(orphan.CreatePlainView(static_cast<void*>(nullptr)));
    EXPECT_FALSE(orphan.IsCreated());
}

TEST_F(CWidgetTest, CreationInALightWidgetOrAWindowChoosesTheParent)
{
    CTestWidget host;
    ASSERT_TRUE(CreateAt(host, C2DRectangle(0, 0, 200, 100)));
    // The light widget has no view of its own, so the new view goes into the host's view, and the
    // light widget's offset of (30, 40) becomes part of the absolute position.
    Morvane::Tests::CFakeLightWidget light(&host, C2DPoint(30, 40));
    CTestWidget inLight;
    inLight.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(inLight.Create(&light));
    EXPECT_EQ(ViewOf(inLight)->superview(), ViewOf(host));
    EXPECT_EQ(inLight.GetAbsolutePosition(), C2DPoint(30, 40));

    // With no host behind the light widget there is no view to serve as parent, so creation fails.
    Morvane::Tests::CFakeLightWidget unhosted(nullptr, C2DPoint(0, 0));
    CTestWidget noHost;
    EXPECT_FALSE(noHost.Create(&unhosted));

    Morvane::Tests::CFakeWindow window(&host);
    CTestWidget content;
    // A position set beforehand is dropped when the widget becomes a window's content: (7, 7)
    // turns into (0, 0).
    content.SetPosition(C2DPoint(7, 7));
    ASSERT_TRUE(content.Create(&window));
    EXPECT_EQ(ViewOf(content)->superview(), ViewOf(host));
    EXPECT_EQ(content.GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(window.m_SetWidget, &content);
    EXPECT_FALSE(window.m_Owned);

    Morvane::Tests::CFakeWindow closed(nullptr);
    CTestWidget notCreated;
    EXPECT_FALSE(notCreated.Create(&closed));
    EXPECT_EQ(closed.m_SetWidget, &notCreated) << "the window is told about its content in every case";
}

// An odd click count logs down, up and click; an even count logs up and double, with no down
// entry. A handler that pairs downs with ups has to allow for this.
TEST_F(CWidgetTest, LeftClicksFollowTheClickCountParity)
{
    CTestWidget widget;
    CreateLogged(widget);
    const NSPoint at = Input::At(ViewOf(widget), 10, 10);
    Input::DoubleClick(at);
    EXPECT_EQ(m_Mouse.m_Log, (Log{"left down 1", "left up 1", "left click 1", "left up 2", "left double 2"}));

    m_Mouse.m_Log.clear();
    // No time passes between the clicks, so the count carries on from the double click: this press
    // is the third and the next one the fourth.
    Input::Click(at);
    EXPECT_EQ(m_Mouse.m_Log, (Log{"left down 3", "left up 3", "left click 3"})) << "a triple click";
    m_Mouse.m_Log.clear();
    Input::Click(at);
    EXPECT_EQ(m_Mouse.m_Log, (Log{"left up 4", "left double 4"})) << "any even count is a double click";
}

// Right clicks share the odd-count pattern, but the double click is tied to the value 2: the
// fourth press logs its up alone, where a left press would also log a double click.
TEST_F(CWidgetTest, RightDoubleClicksNeedACountOfExactlyTwo)
{
    CTestWidget widget;
    CreateLogged(widget);
    const NSPoint at = Input::At(ViewOf(widget), 10, 10);
    for (int press = 0; press < 4; ++press)
    {
        Input::Click(at, Input::Right);
    }
    EXPECT_EQ(m_Mouse.m_Log,
              (Log{"right down 1", "right up 1", "right click 1", "right up 2", "right double 2",
                   "right down 3", "right up 3", "right click 3", "right up 4"}));
    // Four presses give two flags because presses 2 and 4 produce no down call.
    EXPECT_EQ(m_Mouse.m_RightDownFlags, (std::vector<bool>{false, false}))
        << "a right press shows the button as it was before it";
}

TEST_F(CWidgetTest, WheelEventsReachTheMouseTarget)
{
    CTestWidget widget;
    CreateLogged(widget);
    Input::Wheel(Input::At(ViewOf(widget), 10, 10), 1);
    EXPECT_EQ(m_Mouse.m_Log, (Log{"wheel"}));
}

TEST_F(CWidgetTest, OptionAndShiftAreKeysOfTheirOwnOtherModifiersAreNot)
{
    CTestWidget widget;
    CreateLogged(widget);
    widget.SetFocus(true);
    // Taking the focus writes an entry of its own, which would otherwise stand before the key
    // entries compared below.
    m_Keyboard.m_Log.clear();

    Input::SetModifiers(NSAlternateKeyMask);
    Input::SetModifiers(0);
    EXPECT_EQ(m_Keyboard.m_Log, (Log{"down 6", "up 6"}));

    m_Keyboard.m_Log.clear();
    Input::SetModifiers(NSControlKeyMask);
    // Adding Command while Control is held changes the modifier state twice without producing a
    // key entry.
    Input::SetModifiers(NSControlKeyMask | NSCommandKeyMask);
    Input::SetModifiers(0);
    EXPECT_TRUE(m_Keyboard.m_Log.empty());

    // Both modifiers arrive in one change, yet each gets its own down call, in a fixed order.
    Input::SetModifiers(NSShiftKeyMask | NSAlternateKeyMask);
    EXPECT_EQ(m_Keyboard.m_Log, (Log{"down 6", "down 5"})) << "Option is looked at before Shift";
    // The modifiers are released before the log is cleared, so the next step starts from no
    // modifiers held and without these up entries.
    Input::SetModifiers(0);

    m_Keyboard.m_Log.clear();
    m_Keyboard.m_Accepts = false;
    Input::SetModifiers(NSAlternateKeyMask);
    Input::SetModifiers(0);
    EXPECT_TRUE(m_Keyboard.m_Log.empty());
}

TEST_F(CWidgetTest, AcceptedKeysReachTheTargetRefusedOnesGoToCocoa)
{
    CTestWidget widget;
    CreateLogged(widget);
    widget.SetFocus(true);
    ASSERT_TRUE(widget.HasFocus());

    Input::Press(U'a');
    EXPECT_EQ(m_Keyboard.m_Log, (Log{"focus", "down 0", "up 0"}));
    EXPECT_TRUE(World::Beeps().empty());

    // A target that refuses a key passes it on to Cocoa, so the beep is the visible proof that the
    // key was not swallowed.
    m_Keyboard.m_Accepts = false;
    Input::Press(U'b');
    EXPECT_EQ(World::Beeps(), (std::vector<std::string>{"b"})) << "Cocoa's default handling ends in a beep";
}

TEST_F(CWidgetTest, ATransparentPartOfTheGraphicLetsClicksThrough)
{
    // Both widgets cover the same rectangle, so which of them logs a click depends on the upper
    // one's hit test alone.
    CTestWidget below;
    CreateLogged(below);
    CLoggingMouseTarget topMouse;
    // The graphic fills 20 x 10 of the widget's 100 x 50: the point (50, 30) lies outside it and
    // (5, 5) inside.
    CFilledRectGraphic shape(C2DRectangle(0, 0, 20, 10), true);
    CTestWidget top;
    top.m_Graphics = &shape;
    top.m_Mouse = &topMouse;
    ASSERT_TRUE(CreateAt(top, C2DRectangle(20, 10, 100, 50)));
    EXPECT_TRUE(top.IsTransparent());
    EXPECT_EQ(ViewOf(top)->isOpaque(), NO);

    Input::Click(Input::At(ViewOf(top), 50, 30));
    EXPECT_EQ(m_Mouse.m_Log, (Log{"left down 1", "left up 1", "left click 1"}));
    EXPECT_TRUE(topMouse.m_Log.empty());

    m_Mouse.m_Log.clear();
    Input::Click(Input::At(ViewOf(top), 5, 5));
    EXPECT_TRUE(m_Mouse.m_Log.empty());
    EXPECT_EQ(topMouse.m_Log.size(), 3U) << "the graphic's own part takes the click";

    // Without mouse sensitivity the whole widget lets clicks through.
    World::Advance(1000);
    top.SetMouseEnabled(false);
    Input::Click(Input::At(ViewOf(top), 5, 5));
    // Three entries are the pattern of an odd click count; a second click of one series would log
    // two. The count therefore has to start afresh after the earlier click at this same point.
    EXPECT_EQ(m_Mouse.m_Log.size(), 3U);
}

TEST_F(CWidgetTest, HoverSendsEnterMoveAndLeave)
{
    CTestWidget widget;
    CreateLogged(widget);
    // The first move into the widget gives two entries, enter and then move, so two moves inside
    // and one outside make four.
    Input::MouseMove(Input::At(ViewOf(widget), 10, 10));
    Input::MouseMove(Input::At(ViewOf(widget), 11, 10));
    Input::MouseMove(Input::AtScreen(0, 0));
    EXPECT_EQ(m_Mouse.m_Log, (Log{"enter", "move", "move", "leave"}));
    EXPECT_FALSE(widget.IsMouseOver());
}

// Adapts the stored strings to the C strings the iterator hands out. The pointer belongs to the
// string and is valid only as long as that string lives unchanged.
struct STextAccess
{
    static const char* Convert(const std::string& text) { return text.c_str(); }
};

// Offers one format for the whole widget.
class CTextProvider : public IClipboardDataProvider
{
public:
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        // The vector is static because the iterator is used after this method has returned and its
        // values point into these strings.
        static const std::vector<std::string> formats{"widget.test.text"};
        return new Morvane::Containers::TStdConstValueIterator<const char*, std::vector<std::string>,
                                                               STextAccess>(formats);
    }
    bool SaveDataForType(Morvane::System::IClipboard& clipboard, const char* format) const override
    {
        // One byte is written under whatever format is asked for; the clipboard's answer is passed
        // on as the result.
        return clipboard.SetData("x", 1, format);
    }
};

// Adds a widget with one drag source to the logging targets. Drags are refused by default, so a
// test that wants the target to handle them has to say so.
class CWidgetDragTest : public CWidgetTest
{
protected:
    void SetUp() override
    {
        CWidgetTest::SetUp();
        m_Source.AddDataProvider(&m_Provider);
        m_Widget = std::make_unique<CTestWidget>();
        CreateLogged(*m_Widget);
        m_Widget->AddDragSource(&m_Source);
    }

    // Members are destroyed only after this method has run, which is too late for the base class's
    // tear-down; hence the explicit reset first.
    void TearDown() override
    {
        // The widget's drag helper holds the objects of its last session until it goes.
        m_Widget.reset();
        CWidgetTest::TearDown();
    }

    // Presses and moves ten points to the right but leaves the button down; the caller has to send
    // the release.
    void PressAndDrag()
    {
        Input::MouseDown(Input::At(ViewOf(*m_Widget), 10, 10));
        Input::MouseDrag(Input::At(ViewOf(*m_Widget), 20, 10));
    }

    CTextProvider m_Provider;
    CDragDropSourceBase m_Source;
    std::unique_ptr<CTestWidget> m_Widget;
};

TEST_F(CWidgetDragTest, ADragTheMouseTargetHandlesStartsNoDragAndDrop)
{
    m_Mouse.m_HandlesDrags = true;
    PressAndDrag();
    EXPECT_FALSE(World::CurrentDrag().active);
    // The single drag call reports the left button as held.
    EXPECT_EQ(m_Mouse.m_DragLeftFlags, (std::vector<bool>{true}));
    Input::MouseUp(Input::At(ViewOf(*m_Widget), 20, 10));
}

TEST_F(CWidgetDragTest, ARefusedDragOverASourceStartsOneAndClearsTheButtons)
{
    PressAndDrag();
    EXPECT_TRUE(World::CurrentDrag().active);
    EXPECT_TRUE(m_Source.IsDragging());
    // The release outside the widget ends the drag session, so the widget itself never receives
    // the mouse-up that belongs to its press.
    Input::MouseUp(Input::AtScreen(0, 0));
    EXPECT_FALSE(World::CurrentDrag().active);

    // The release went to the session, yet no button is left down in the widget.
    m_Mouse.m_Log.clear();
    Input::MouseUp(Input::At(ViewOf(*m_Widget), 10, 10));
    Input::MouseDown(Input::At(ViewOf(*m_Widget), 10, 10), Input::Right);
    // The right press reports the button state from before it; false shows that no stale state was
    // carried over from the drag.
    EXPECT_EQ(m_Mouse.m_RightDownFlags, (std::vector<bool>{false}));
    Input::MouseUp(Input::At(ViewOf(*m_Widget), 10, 10), Input::Right);
}

TEST_F(CWidgetTest, TheIteratorWalksTheChildWidgetsOnly)
{
    CTestWidget parent;
    ASSERT_TRUE(CreateAt(parent, C2DRectangle(0, 0, 200, 100)));
    // A plain view placed among the children must be skipped by the walk, since no widget stands
    // behind it.
    NSView* foreign = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
    ViewOf(parent)->addSubview(foreign);
    // The parent view retains its subview, so the reference from alloc can be dropped here.
    foreign->release();
    CTestWidget first;
    ASSERT_TRUE(CreateAt(first, C2DRectangle(0, 0, 10, 10), ViewOf(parent)));
    CTestWidget second;
    ASSERT_TRUE(CreateAt(second, C2DRectangle(20, 0, 10, 10), ViewOf(parent)));

    std::unique_ptr<IWidgetIterator> children(parent.CreateChildrenIterator(false));
    std::vector<IWidget*> forward;
    for (children->Start(); !children->IsEnd(); children->Next())
    {
        forward.push_back(&children->GetCurrent());
    }
    EXPECT_EQ(forward, (std::vector<IWidget*>{&first, &second}));

    std::vector<IWidget*> backward;
    // The same iterator is reused in the other direction: it is placed on the last child first,
    // and running off the front also counts as the end.
    for (children->StartAtLast(); !children->IsEnd(); children->Previous())
    {
        backward.push_back(&children->GetCurrent());
    }
    EXPECT_EQ(backward, (std::vector<IWidget*>{&second, &first}));
    children->Start().Finish();
    EXPECT_TRUE(children->IsEnd());

    // A widget that was never created still yields an iterator, which is at its end as soon as it
    // is started.
    CTestWidget childless;
    std::unique_ptr<IWidgetIterator> none(childless.CreateChildrenIterator(false));
    EXPECT_TRUE(none->Start().IsEnd());
    EXPECT_EQ(first.GetParent(), &parent);
}

} // namespace
