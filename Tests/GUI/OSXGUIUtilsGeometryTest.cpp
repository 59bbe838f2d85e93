/*
 * Checks that view, window, screen and mouse geometry is translated between Cocoa's bottom-left
 * origin and the framework's top-left origin, and that the same helpers keep parents, levels,
 * focus and closing in order. The tests build view and window trees through the fixture, call
 * OSXGUIUtils or NativeGUIUtils, and then read the Cocoa state back. A point flips as height - 1 -
 * y because it names a pixel row, while a rectangle flips as height - y - its own height. The
 * expected numbers rest on a main screen of 1920 by 1080 and on a title bar 22 high.
 */
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsCursors.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;

namespace
{

// Serves as acceptsFirstResponder of the framework view class. Without it the NSView answer of NO
// would keep such a view from taking the focus.
BOOL Yes(id, SEL)
{
    return YES;
}

// A view class of the framework's kind: it has the widget variable and accepts focus.
Class FrameworkViewClass()
{
    // Built once per process, since a second objc_allocateClassPair under a registered name gives
    // Nil. Later calls return the class kept here.
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "GeometryTest_FrameworkView", 0);
        // An instance variable can be added only between allocation and registration of the pair.
        // The 3 is the alignment as a power of two, so 8 bytes, and ^v encodes a void pointer.
        class_addIvar(made, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v");
        class_addMethod(made, sel_registerName("acceptsFirstResponder"), &Yes, "c@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Owns what its helpers create: an object without a parent sits in m_Made with one reference, a
// view with a parent is held by its superview. Tests therefore do not release what these helpers
// return.
class OSXGUIUtilsGeometryTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Releasing a top-level view or window also drops the references it holds on its subviews,
    // which is why views placed in a parent need no entry in m_Made.
    void TearDown() override
    {
        for (NSObject* object : m_Made)
        {
            object->release();
        }
        m_Made.clear();
        NativeWorldTest::TearDown();
    }

    NSView* View(NSRect frame, NSView* parent = nil)
    {
        return Keep(NSView::alloc()->initWithFrame(frame), parent);
    }

    NSView* FrameworkView(NSRect frame, NSView* parent = nil)
    {
        // class_createInstance takes the place of alloc, because the class exists only at run
        // time. The widget is set before the view joins a parent, so the view already carries it
        // when it is added.
        NSView* view = static_cast<NSView*>(class_createInstance(FrameworkViewClass(), 0))->initWithFrame(frame);
        OSXGUIUtils::SetViewWidget(view, &m_Widget);
        return Keep(view, parent);
    }

    // Makes a view whose y axis runs downwards, from the helper's own flipped subclass of NSView.
    // Paired with View, it shows the same frame read with and without a flip.
    NSView* FlippedView(NSRect frame, NSView* parent = nil)
    {
        return Keep(static_cast<NSView*>(class_createInstance(OSXGUIUtils::GetFlippedSubclass(NSView::class_()), 0))->initWithFrame(frame), parent);
    }

    NSWindow* Window(NSRect content, NSUInteger style = NSTitledWindowMask)
    {
        NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(content, style, 2, NO);
        // Closing must not release the window, since m_Made already holds the reference that
        // TearDown gives back. One test closes such a window and reads it again afterwards.
        window->setReleasedWhenClosed(NO);
        m_Made.push_back(window);
        return window;
    }

private:
    NSView* Keep(NSView* view, NSView* parent)
    {
        if (parent != nil)
        {
            // addSubview retains the view, so the creation reference can go at once and the parent
            // keeps the view alive. Releasing before adding would destroy it.
            parent->addSubview(view);
            view->release();
        }
        else
        {
            m_Made.push_back(view);
        }
        return view;
    }

    std::vector<NSObject*> m_Made;
    // Only the address matters: it is the non-null widget pointer stored in framework views.
    int m_Widget = 0;
};

// Runs each cast over one object of each kind, so a cast has to answer its own object and nil for
// the four others, for a bare NSObject and for nil. The window entry is an NSPanel, which shows
// that an instance of a subclass passes too.
TEST_F(OSXGUIUtilsGeometryTest, CastsAnswerOnlyObjectsOfTheirKind)
{
    NSView* view = FlippedView(NSMakeRect(0, 0, 10, 10));
    NSWindow* panel = NSPanel::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 10, 10), 0, 2, NO);
    NSEvent* event = NSEvent::scrollWheelEventWithLocation_modifierFlags_deltaX_deltaY_windowNumber(NSPoint{}, 0, 0, 1, 0);
    NSFont* font = NSFont::Make("DejaVu Sans", 12, 0);
    // Stops here if there is no font, because the font row would then compare nil with nil and
    // pass without testing anything.
    ASSERT_NE(font, nil);
    NSObject* cursor = NSCursor::arrowCursor();
    NSObject* plain = NSObject::alloc()->init();

    using Cast = id (*)(id);
    const struct
    {
        const char* name;
        Cast cast;
        id object;
    } casts[] = {{"view", [](id o) -> id { return OSXGUIUtils::AsNSView(o); }, view},
                 {"window", [](id o) -> id { return OSXGUIUtils::AsNSWindow(o); }, panel},
                 {"event", [](id o) -> id { return OSXGUIUtils::AsNSEvent(o); }, event},
                 {"font", [](id o) -> id { return OSXGUIUtils::AsNSFont(o); }, font},
                 {"cursor", [](id o) -> id { return OSXGUIUtils::AsNSCursor(o); }, cursor}};
    for (const auto& c : casts)
    {
        for (const auto& other : casts)
        {
            EXPECT_EQ(c.cast(other.object), &c == &other ? other.object : nil) << c.name << " of " << other.name;
        }
        EXPECT_EQ(c.cast(plain), nil) << c.name;
        EXPECT_EQ(c.cast(nil), nil) << c.name;
    }
    // The test holds a reference on these three, while the event and the arrow cursor are not its
    // to release. The panel was made without the Window helper, so TearDown does not know it.
    plain->release();
    font->release();
    panel->setReleasedWhenClosed(NO);
    panel->release();
}

TEST_F(OSXGUIUtilsGeometryTest, ViewPositionIsTopLeftInTheSuperview)
{
    // The child's top edge is at 10 + 100 = 110 in a parent 300 high, so it lies 300 - 110 = 190
    // below the parent's top. The client rectangle starts at 0, 0 wherever the view lies.
    NSView* parent = View(NSMakeRect(0, 0, 400, 300));
    NSView* child = View(NSMakeRect(5, 10, 50, 100), parent);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(child), C2DPoint(5, 190));
    EXPECT_EQ(OSXGUIUtils::GetViewSize(child), C2DSize(50, 100));
    EXPECT_EQ(OSXGUIUtils::GetViewClientRect(child), C2DRectangle(0, 0, 50, 100));

    // A flipped parent already counts y from the top, so the 10 comes back unchanged. The flip of
    // the superview decides here, not that of the child.
    NSView* flipped = FlippedView(NSMakeRect(0, 0, 400, 300));
    NSView* inFlipped = View(NSMakeRect(5, 10, 50, 100), flipped);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(inFlipped), C2DPoint(5, 10));

    // A content view counts as the root: it sits at 0, 0 and has no parent, although AppKit puts
    // it into a private view for the window frame.
    NSWindow* window = Window(NSMakeRect(100, 100, 300, 200));
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(window->contentView()), C2DPoint(0, 0));
    EXPECT_EQ(OSXGUIUtils::GetParentView(window->contentView()), nil);
}

TEST_F(OSXGUIUtilsGeometryTest, ConversionsFlipTruncateAndRound)
{
    NSView* plain = View(NSMakeRect(0, 0, 200, 100));
    NSView* flipped = FlippedView(NSMakeRect(0, 0, 200, 100));
    NSView* empty = View(NSMakeRect(0, 0, 0, 0));

    // With a height of 100 the point gives 99 - 20.2 = 78.8, cut to 78. Fractions are cut toward
    // zero, hence -0.5 becomes 0 and not -1. Without a view there is no height to flip against, so
    // the point is only cut.
    EXPECT_EQ(OSXGUIUtils::NSPointToViewPoint(NSPoint{10.7, 20.2}, plain), C2DPoint(10, 78));
    EXPECT_EQ(OSXGUIUtils::NSPointToViewPoint(NSPoint{-0.5, 20.2}, flipped), C2DPoint(0, 20));
    EXPECT_EQ(OSXGUIUtils::NSPointToViewPoint(NSPoint{10.7, 20.2}, nil), C2DPoint(10, 20));
    // A view without height flips against 0, not -1.
    EXPECT_EQ(OSXGUIUtils::NSPointToViewPoint(NSPoint{0, 0}, empty), C2DPoint(0, 0));
    // The way back uses the same rule: 99 - 9 = 90.
    EXPECT_EQ(OSXGUIUtils::ViewPointToNSPoint(C2DPoint(3, 9), plain).y, 90);

    // Origins are cut but sizes are rounded: 10.7 becomes 10, while widths of 99.5 and 99.4 become
    // 100 and 99. The flipped y is 100 - 10 - 20 = 70, the distance between the two top edges.
    EXPECT_EQ(OSXGUIUtils::NSRectToViewRect(NSMakeRect(10.7, 10, 99.5, 20), plain), C2DRectangle(10, 70, 100, 20));
    EXPECT_EQ(OSXGUIUtils::NSRectToViewRect(NSMakeRect(10.7, 10, 99.4, 20), flipped), C2DRectangle(10, 10, 99, 20));
    const NSRect back = OSXGUIUtils::ViewRectToNSRect(C2DRectangle(10, 70, 100, 20), plain);
    EXPECT_EQ(back.origin.y, 10);
    EXPECT_EQ(back.size.height, 20);

    // A height of 10 gives 10 - 1 - 2 = 7. With a height of 0 the - 1 is dropped, so the result is
    // -2 and not -3.
    EXPECT_EQ(OSXGUIUtils::FlipPoint(C2DPoint(1, 2), 10), C2DPoint(1, 7));
    EXPECT_EQ(OSXGUIUtils::FlipPoint(C2DPoint(1, 2), 0), C2DPoint(1, -2));
    // A rectangle with a height gives 10 - 2 - 3 = 5. One without a height flips like a point, 10
    // - 1 - 2 = 7, and not to 8.
    EXPECT_EQ(OSXGUIUtils::FlipRect(C2DRectangle(0, 2, 5, 3), 10), C2DRectangle(0, 5, 5, 3));
    EXPECT_EQ(OSXGUIUtils::FlipRect(C2DRectangle(0, 2, 5, 0), 10), C2DRectangle(0, 7, 5, 0));

    // A borderless window has no title bar, so the height to flip against is exactly 200 and y = 0
    // becomes 199. The rectangle on the screen gives 1080 - 0 - 10 = 1070.
    NSWindow* window = Window(NSMakeRect(0, 0, 300, 200), NSBorderlessWindowMask);
    EXPECT_EQ(OSXGUIUtils::NSPointToPointInFrame(NSPoint{1.9, 0}, window), C2DPoint(1, 199));
    EXPECT_EQ(OSXGUIUtils::NSPointToPointInFrame(NSPoint{1.9, 0}, nil), C2DPoint(1, 0));
    EXPECT_EQ(OSXGUIUtils::NSRectToRectInFrame(NSMakeRect(0, 0, 10, 10), OSXGUIUtils::GetMainScreen()),
              C2DRectangle(0, 1070, 10, 10));
}

TEST_F(OSXGUIUtilsGeometryTest, SetViewFrameKeepsTheTopLeftCorner)
{
    NSView* parent = View(NSMakeRect(0, 0, 400, 300));
    // The top edge at 10 + 100 = 110 has to stay, so the new height of 150 takes the Cocoa origin
    // down to 110 - 150 = -40. Keeping the origin would push the top up instead.
    NSView* framework = FrameworkView(NSMakeRect(5, 10, 50, 100), parent);
    OSXGUIUtils::SetViewFrame(framework, C2DSize(60, 150));
    EXPECT_EQ(framework->frame().origin.y, -40);
    EXPECT_EQ(framework->frame().size.width, 60);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(framework), C2DPoint(5, 190));
    EXPECT_TRUE(framework->needsDisplay());

    // A foreign view keeps its origin, and its framework subviews keep their distance from its top;
    // its foreign subviews stay where they are.
    NSView* foreign = View(NSMakeRect(0, 0, 200, 200));
    // The top edge at 150 + 50 = 200 touches the parent's top. The parent grows by 100, so this
    // subview moves from 150 to 250 to keep its distance of 0.
    NSView* inside = FrameworkView(NSMakeRect(0, 150, 20, 50), foreign);
    NSView* foreignInside = View(NSMakeRect(0, 150, 20, 50), foreign);
    OSXGUIUtils::SetViewFrame(foreign, C2DSize(200, 300));
    EXPECT_EQ(foreign->frame().origin.y, 0);
    EXPECT_EQ(foreign->frame().size.height, 300);
    EXPECT_EQ(inside->frame().origin.y, 250);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(inside), C2DPoint(0, 0));
    EXPECT_EQ(foreignInside->frame().origin.y, 150);

    // Resizing a content view resizes its window. The frame starts at y 100 and is 200 + 22 high,
    // so its top is at 322. With content of 250 the frame is 272 high and its origin has to go
    // down to 50.
    NSWindow* window = Window(NSMakeRect(100, 100, 300, 200));
    OSXGUIUtils::SetViewFrame(window->contentView(), C2DSize(320, 250));
    EXPECT_EQ(OSXGUIUtils::GetWindowContentSize(window), C2DSize(320, 250));
    EXPECT_EQ(window->contentView()->frame().size.height, 250);
    // The window grows downwards: its top edge stays.
    EXPECT_EQ(window->frame().origin.y + window->frame().size.height, 322);
}

TEST_F(OSXGUIUtilsGeometryTest, ParentsAndOrderOfSubviews)
{
    NSView* first = View(NSMakeRect(0, 0, 400, 300));
    NSView* second = View(NSMakeRect(0, 0, 200, 100));
    // What survives a change of parent is the top-left position, not the Cocoa frame. In the
    // second parent, 100 high, a position of 190 needs an origin of 100 - 190 - 100 = -190.
    NSView* a = View(NSMakeRect(5, 10, 50, 100), first);
    OSXGUIUtils::SetParentView(a, second);
    EXPECT_EQ(a->superview(), second);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(a), C2DPoint(5, 190));

    NSView* b = View(NSMakeRect(0, 0, 1, 1), second);
    NSView* c = View(NSMakeRect(0, 0, 1, 1), second);
    // Spells the subviews from back to front, since later entries lie over earlier ones. A view
    // the test does not know would show as a question mark.
    auto order = [&] {
        std::string text;
        NSArray* subviews = second->subviews();
        for (NSUInteger index = 0; index < subviews->count(); ++index)
        {
            id view = subviews->objectAtIndex(index);
            text += view == a ? "a" : view == b ? "b" : view == c ? "c" : "?";
        }
        return text;
    };
    EXPECT_EQ(order(), "abc");
    OSXGUIUtils::BringViewToFront(a);
    EXPECT_EQ(order(), "bca");
    OSXGUIUtils::SendViewToBack(c);
    EXPECT_EQ(order(), "cba");
    // From c, b, a the view c lands directly above b and still below a, not at the very front.
    OSXGUIUtils::PlaceViewAbove(c, b);
    EXPECT_EQ(order(), "bca");
    OSXGUIUtils::PlaceViewBelow(a, b);
    EXPECT_EQ(order(), "abc");

    // The flags are cleared first, so that a set flag can come only from the move. A move by 0, 0
    // has to leave it alone.
    second->setNeedsDisplay(NO);
    b->setNeedsDisplay(NO);
    OSXGUIUtils::MoveViewBy(b, 0, 0);
    EXPECT_FALSE(b->needsDisplay());
    // A positive y distance means down, so in this unflipped parent the origin goes from 0 to -4.
    OSXGUIUtils::MoveViewBy(b, 3, 4);
    EXPECT_EQ(b->frame().origin.x, 3);
    EXPECT_EQ(b->frame().origin.y, -4);

    OSXGUIUtils::RemoveViewFromSuperview(c);
    EXPECT_EQ(order(), "ab");
}

// Focus needs two things at once: the view is the first responder and its window is the key
// window. A plain NSView refuses to become first responder, so asking for focus leaves it without.
// Making the other window key takes the focus from a view that nobody replaced as first responder.
TEST_F(OSXGUIUtilsGeometryTest, FocusFollowsTheFirstResponderAndTheKeyWindow)
{
    NSWindow* window = Window(NSMakeRect(0, 0, 300, 200));
    NSWindow* other = Window(NSMakeRect(0, 0, 300, 200));
    NSView* view = FrameworkView(NSMakeRect(0, 0, 10, 10), window->contentView());
    NSView* refusing = View(NSMakeRect(0, 0, 10, 10), window->contentView());

    OSXGUIUtils::SetFocusToView(view);
    EXPECT_TRUE(OSXGUIUtils::ViewHasFocus(view));
    EXPECT_EQ(OSXGUIUtils::GetKeyWindow(), window);
    OSXGUIUtils::SetFocusToView(refusing);
    EXPECT_FALSE(OSXGUIUtils::ViewHasFocus(refusing));
    OSXGUIUtils::SetFocusToView(view);
    OSXGUIUtils::MakeKeyWindow(other);
    EXPECT_FALSE(OSXGUIUtils::ViewHasFocus(view));
    EXPECT_TRUE(OSXGUIUtils::IsKeyWindow(other));
}

TEST_F(OSXGUIUtilsGeometryTest, HitTestAndScreenPositionsOfViews)
{
    NSWindow* window = Window(NSMakeRect(100, 200, 300, 200), NSBorderlessWindowMask);
    NSView* view = View(NSMakeRect(10, 20, 50, 40), window->contentView());
    // The content is 200 high: the view's top is 200 - 20 - 40 = 140 below the window's top, which
    // is at 1079 - 399 = 680 from the screen's top.
    EXPECT_EQ(OSXGUIUtils::GetViewScreenPosition(view), C2DPoint(110, 820));
    // The reverse of the mapping above: 115 - 110 and 825 - 820 give 5, 5.
    EXPECT_EQ(OSXGUIUtils::ScreenToView(C2DPoint(115, 825), view), C2DPoint(5, 5));
    // The hit area is half open. In a view of 50 by 40 the point 49, 39 is the last one inside and
    // x = 50 is already out. Once hidden, the view is not hit even at its corner.
    EXPECT_TRUE(OSXGUIUtils::ViewHitTest(view, C2DPoint(0, 0)));
    EXPECT_TRUE(OSXGUIUtils::ViewHitTest(view, C2DPoint(49, 39)));
    EXPECT_FALSE(OSXGUIUtils::ViewHitTest(view, C2DPoint(50, 0)));
    OSXGUIUtils::SetViewVisible(view, false);
    EXPECT_FALSE(OSXGUIUtils::IsViewVisible(view));
    EXPECT_FALSE(OSXGUIUtils::ViewHitTest(view, C2DPoint(0, 0)));
}

TEST_F(OSXGUIUtilsGeometryTest, WindowSizesKeepTheTopEdge)
{
    NSWindow* window = Window(NSMakeRect(100, 200, 300, 200));
    // Window sizes include the 22 of the title bar, content sizes do not. The top edge is at 200 +
    // 222 = 422, so a height of 322 puts the origin at 100. A content height of 100 then makes a
    // frame of 122 whose top is still at 422.
    EXPECT_EQ(OSXGUIUtils::GetWindowSize(window), C2DSize(300, 222));
    OSXGUIUtils::SetWindowSize(window, C2DSize(300, 322));
    EXPECT_EQ(window->frame().origin.y, 100);
    EXPECT_EQ(window->frame().size.height, 322);
    OSXGUIUtils::SetWindowContentSize(window, C2DSize(400, 100));
    EXPECT_EQ(OSXGUIUtils::GetWindowSize(window), C2DSize(400, 122));
    EXPECT_EQ(window->frame().origin.y + window->frame().size.height, 422);
    EXPECT_EQ(OSXGUIUtils::GetWindowContentSize(window), C2DSize(400, 100));
}

// The frame the window server holds for the window, as World::Windows shows it.
NSRect ServerFrame(NSWindow* window)
{
    // The window object and the window server each have a frame, so reading the server's one shows
    // that a move got through. If no record has the number, the test is marked as failed but goes
    // on with a zero rectangle.
    for (const CGWindowRecord& record : World::Windows())
    {
        if (record.number == window->windowNumber())
        {
            return record.frame;
        }
    }
    ADD_FAILURE() << "no record for window " << window->windowNumber();
    return NSRect{};
}

TEST_F(OSXGUIUtilsGeometryTest, WindowPositionsOnTheScreenAndInTheOwner)
{
    NSWindow* owner = Window(NSMakeRect(100, 500, 300, 200), NSBorderlessWindowMask);
    NSWindow* child = Window(NSMakeRect(0, 0, 100, 50), NSBorderlessWindowMask);
    OSXGUIUtils::SetWindowTopLeft(owner, C2DPoint(40, 60));
    EXPECT_EQ(owner->frame().origin.x, 40);
    // The top pixel row is screen row 60: the frame's top edge is just above it.
    EXPECT_EQ(owner->frame().origin.y + owner->frame().size.height, 1020);
    EXPECT_EQ(ServerFrame(owner).origin.x, 40);
    EXPECT_EQ(ServerFrame(owner).origin.y + ServerFrame(owner).size.height, 1020);
    EXPECT_EQ(OSXGUIUtils::GetWindowScreenPosition(owner), C2DPoint(40, 60));
    // A positive y distance moves the window down: its top edge goes from 1020 to 1015 and its
    // screen position from 60 to 65.
    OSXGUIUtils::MoveWindowBy(owner, 10, 5);
    EXPECT_EQ(ServerFrame(owner).origin.x, 50);
    EXPECT_EQ(ServerFrame(owner).origin.y + ServerFrame(owner).size.height, 1015);
    EXPECT_EQ(OSXGUIUtils::GetWindowScreenPosition(owner), C2DPoint(50, 65));

    OSXGUIUtils::SetParentWindow(child, owner);
    // The position is in screen coordinates even for a window that already has a parent. In the
    // owner at 50, 65 it becomes 70 - 50 = 20 and 95 - 65 = 30.
    OSXGUIUtils::SetWindowTopLeft(child, C2DPoint(70, 95));
    EXPECT_EQ(OSXGUIUtils::GetOwningWindow(child), owner);
    // Top-left against top-left, although the heights differ.
    EXPECT_EQ(OSXGUIUtils::GetWindowPositionInOwner(child), C2DPoint(20, 30));
    EXPECT_EQ(ServerFrame(child).origin.x - ServerFrame(owner).origin.x, 20);
    // A child moves with its parent, in the window server too.
    OSXGUIUtils::MoveWindowBy(owner, 1, 1);
    EXPECT_EQ(OSXGUIUtils::GetWindowScreenPosition(child), C2DPoint(71, 96));
    EXPECT_EQ(ServerFrame(child).origin.x, 71);
    EXPECT_EQ(ServerFrame(child).origin.y + ServerFrame(child).size.height, 1080 - 96);
}

TEST_F(OSXGUIUtilsGeometryTest, LevelsParentsAndOwners)
{
    NSWindow* parent = Window(NSMakeRect(0, 0, 300, 200));
    NSWindow* window = Window(NSMakeRect(0, 0, 100, 50));
    NSWindow* other = Window(NSMakeRect(0, 0, 100, 50));
    // The child takes over this level when it is attached. Attaching it to a window of the normal
    // level 0 removes it from the first parent but does not lower its level again.
    parent->setLevel(3);
    OSXGUIUtils::SetParentWindow(window, parent);
    EXPECT_EQ(window->level(), 3);
    EXPECT_EQ(window->parentWindow(), parent);
    OSXGUIUtils::SetParentWindow(window, other);
    EXPECT_EQ(window->parentWindow(), other);
    EXPECT_EQ(parent->childWindows()->count(), 0u);
    EXPECT_EQ(window->level(), 3);

    // On top means at or above each level with a key from 0 to 21. The call also makes the window
    // visible and key.
    OSXGUIUtils::ShowWindowOnTop(other);
    for (CGWindowLevelKey key = 0; key < 22; ++key)
    {
        EXPECT_GE(other->level(), CGWindowLevelForKey(key)) << key;
    }
    EXPECT_TRUE(OSXGUIUtils::IsKeyWindow(other));
    EXPECT_TRUE(OSXGUIUtils::IsWindowVisible(other));

    // A window that names its owner wins over its parent.
    static const Class owningClass = [] {
        Class made = objc_allocateClassPair(NSWindow::class_(), "GeometryTest_OwningWindow", 0);
        class_addIvar(made, "m_MorvaneGuiIsNullWindow", sizeof(void*), 3, "^v");
        // The unary plus turns the lambda into the plain function pointer the runtime needs, so it
        // cannot capture anything. It answers whatever SetNullWindow last stored in the instance
        // variable.
        class_addMethod(made, sel_registerName("CWindowBase_GetOwningWindow"), +[](id self, SEL) -> id {
            void* owner = nullptr;
            object_getInstanceVariable(self, "m_MorvaneGuiIsNullWindow", &owner);
            return static_cast<id>(owner);
        }, "@@:");
        objc_registerClassPair(made);
        return made;
    }();
    NSWindow* owning = static_cast<NSWindow*>(class_createInstance(owningClass, 0))
                           ->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 10, 10), 0, 2, NO);
    // This window does not come from the Window helper, so the test releases it itself at the end.
    owning->setReleasedWhenClosed(NO);
    EXPECT_FALSE(OSXGUIUtils::IsNullWindow(owning));
    OSXGUIUtils::SetNullWindow(owning, true);
    EXPECT_TRUE(OSXGUIUtils::IsNullWindow(owning));
    // The marker holds the window itself, which this class answers as its owner.
    EXPECT_EQ(OSXGUIUtils::GetOwningWindow(owning), owning);
    // Clearing the marker stores null, so the owner method answers nil as well.
    OSXGUIUtils::SetNullWindow(owning, false);
    EXPECT_FALSE(OSXGUIUtils::IsNullWindow(owning));
    EXPECT_EQ(OSXGUIUtils::GetOwningWindow(owning), nil);
    // Plain windows lack the marker: setting it does nothing.
    OSXGUIUtils::SetNullWindow(parent, true);
    EXPECT_FALSE(OSXGUIUtils::IsNullWindow(parent));
    owning->release();
}

// Filled by the observer's method, which as a plain function can reach only globals. hadParent
// starts as true, so a notification that never comes cannot pass for a detached window.
struct CloseRecord
{
    int notifications = 0;
    bool hadParent = true;
};
CloseRecord closeRecord;

TEST_F(OSXGUIUtilsGeometryTest, CloseWindowDetachesFromTheParentFirst)
{
    static const Class observerClass = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "GeometryTest_CloseObserver", 0);
        class_addMethod(made, sel_registerName("windowWillClose:"), +[](id, SEL, id notification) {
            ++closeRecord.notifications;
            auto* window = static_cast<NSWindow*>(static_cast<NSNotification*>(notification)->object());
            closeRecord.hadParent = window->parentWindow() != nil;
        }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    // Clears what an earlier run of this test in the same process may have left, since the record
    // is global.
    closeRecord = CloseRecord{};
    id observer = class_createInstance(observerClass, 0);
    NSWindow* parent = Window(NSMakeRect(0, 0, 300, 200));
    NSWindow* window = Window(NSMakeRect(0, 0, 100, 50));
    NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(
        observer, sel_registerName("windowWillClose:"), NSWindowWillCloseNotification, window);
    OSXGUIUtils::SetParentWindow(window, parent);
    OSXGUIUtils::ShowWindow(window, true);
    // The observer runs during this call and looks at the parent link at the moment of the
    // notification, so the checks below show that detaching came first.
    OSXGUIUtils::CloseWindow(window);
    EXPECT_EQ(closeRecord.notifications, 1);
    EXPECT_FALSE(closeRecord.hadParent);
    EXPECT_FALSE(OSXGUIUtils::IsWindowVisible(window));
    // The notification center does not retain its observers. The entry has to go before the object
    // does, or a later notification would be sent to freed memory.
    NSNotificationCenter::defaultCenter()->removeObserver(observer);
    observer->release();
}

TEST_F(OSXGUIUtilsGeometryTest, TitlesAlphaAndTheScreen)
{
    NSWindow* window = Window(NSMakeRect(0, 0, 100, 50));
    OSXGUIUtils::SetWindowTitle(window, "Plug-In");
    // The caller owns the returned text and frees it with delete[], hence the array form of
    // unique_ptr. A null title reads back as an empty text, while a nil window gives a null
    // pointer.
    std::unique_ptr<char[]> title(OSXGUIUtils::GetWindowTitle(window));
    EXPECT_STREQ(title.get(), "Plug-In");
    OSXGUIUtils::SetWindowTitle(window, nullptr);
    title.reset(OSXGUIUtils::GetWindowTitle(window));
    EXPECT_STREQ(title.get(), "");
    EXPECT_EQ(OSXGUIUtils::GetWindowTitle(nil), nullptr);
    EXPECT_TRUE(OSXGUIUtils::IsWindowOpaque(window));
    OSXGUIUtils::SetWindowAlpha(window, 0.5f);
    EXPECT_FALSE(OSXGUIUtils::IsWindowOpaque(window));

    // The pointer gives 1079 - 20 = 1059, and 10.5 is cut to 10. Once there are no screens the
    // height is 0 and the result is 0 - 20 = -20, as with FlipPoint and no height.
    World::SetPointerLocation(NSPoint{10.5, 20});
    EXPECT_EQ(OSXGUIUtils::GetMousePosition(), C2DPoint(10, 1059));
    EXPECT_EQ(OSXGUIUtils::GetMainScreenRect(), C2DRectangle(0, 0, 1920, 1080));
    World::SetScreens({});
    const NSRect none = OSXGUIUtils::GetMainScreenFrame();
    EXPECT_EQ(none.size.width, 0);
    EXPECT_EQ(none.size.height, 0);
    EXPECT_EQ(OSXGUIUtils::GetMainScreen(), nil);
    EXPECT_EQ(OSXGUIUtils::GetMousePosition(), C2DPoint(10, -20));
}

TEST_F(OSXGUIUtilsGeometryTest, NativeGUIUtilsServesForeignHandlesThroughCocoa)
{
    // The views carry no widget, so the calls have to be answered from the Cocoa objects alone.
    // Results are compared with those of OSXGUIUtils or with fixed numbers.
    NSWindow* window = Window(NSMakeRect(100, 200, 300, 200));
    NSView* parent = View(NSMakeRect(0, 0, 400, 300), window->contentView());
    NSView* view = View(NSMakeRect(5, 10, 50, 100), parent);
    EXPECT_EQ(NativeGUIUtils::GetPosition(view), OSXGUIUtils::GetViewPosition(view));
    EXPECT_EQ(NativeGUIUtils::GetSize(view), C2DSize(50, 100));
    EXPECT_EQ(NativeGUIUtils::GetClientRect(view), C2DRectangle(0, 0, 50, 100));
    EXPECT_EQ(NativeGUIUtils::GetScreenPosition(view), OSXGUIUtils::GetViewScreenPosition(view));
    EXPECT_EQ(NativeGUIUtils::GetWindow(view), window);
    EXPECT_EQ(NativeGUIUtils::GetParent(view), parent);
    EXPECT_EQ(NativeGUIUtils::ClientToScreen(view, C2DPoint(1, 2)), OSXGUIUtils::ViewToScreen(C2DPoint(1, 2), view));
    // A foreign view keeps its Cocoa origin when it grows, so its top moves up.
    NativeGUIUtils::SetSize(view, C2DSize(50, 150));
    // The bottom edge stays at 10 and the top goes to 160, so the position is 300 - 160 = 140.
    EXPECT_EQ(NativeGUIUtils::GetPosition(view), C2DPoint(5, 140));
    NativeGUIUtils::MoveBy(view, 1, 0);
    EXPECT_EQ(NativeGUIUtils::GetPosition(view), C2DPoint(6, 140));
    NativeGUIUtils::SetVisible(view, false);
    EXPECT_FALSE(NativeGUIUtils::IsVisible(view));

    NativeGUIUtils::SetWindowTopLeft(window, C2DPoint(40, 60));
    EXPECT_EQ(NativeGUIUtils::GetWindowScreenPosition(window), C2DPoint(40, 60));
    NativeGUIUtils::SetWindowContentSize(window, C2DSize(200, 100));
    EXPECT_EQ(NativeGUIUtils::GetWindowSize(window), C2DSize(200, 122));
    NativeGUIUtils::ShowWindow(window, true);
    EXPECT_TRUE(NativeGUIUtils::IsWindowVisible(window));
    // The position comes back as given, even for a rectangle outside the screen.
    EXPECT_EQ(NativeGUIUtils::FitToScreen(C2DRectangle(-50, 3000, 10, 10)), C2DPoint(-50, 3000));
    // Foreign objects are ignored.
    EXPECT_EQ(NativeGUIUtils::GetSize(window), C2DSize());
    // A view handed to a window function gives an empty size, not the size of the window it is in.
    EXPECT_EQ(NativeGUIUtils::GetWindowSize(view), C2DSize());
}

} // namespace
