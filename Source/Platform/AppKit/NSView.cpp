/*
 * Keeps the tree of views: who contains whom, where each one lies, which window it belongs to and
 * which parts need drawing. Messages reach the Imp_ methods through the selectors registered in
 * AddMethods. A superview retains its subviews, held back to front, and Insert and
 * removeFromSuperview keep the list, the back pointer and the window in step. Changes of frame,
 * visibility or place only mark dirty rectangles; a display pass collects them with
 * TakeDirtyRects. Point conversions all go by way of window coordinates, and events nobody handles
 * climb from view to superview to window.
 */
#include "Platform/AppKit/NSView.h"

#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSToolTip.h"
#include "Platform/AppKit/NSBitmapImageRep.h"
#include "Platform/AppKit/NSTrackingArea.h"
#include "Platform/AppKit/NSWindow.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
// The platform's default for the event messages: the event goes on up the responder chain, and a
// key that no responder takes is a beep.
void PassUpTheChain(id self, SEL selector, NSEvent* event)
{
    // The same selector is sent again, so an override higher up gets the event as if it had been
    // sent there first. The climb ends at the first nil next responder, where keyDown: alone has
    // an effect.
    NSResponder* next = static_cast<NSResponder*>(self)->nextResponder();
    if (next != nil)
    {
        objc_msgSend<void>(next, selector, event);
    }
    else if (selector == MV_SEL("keyDown:"))
    {
        World::RecordBeep(event);
    }
}

// One function serves all these selectors because it learns from its selector argument which
// message it is passing on.
void AddResponderEventMethods(Class cls)
{
    for (const char* name :
         {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:", "rightMouseDragged:",
          "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:", "scrollWheel:", "mouseMoved:",
          "mouseEntered:", "mouseExited:", "cursorUpdate:", "keyDown:", "keyUp:", "flagsChanged:"})
    {
        class_addMethod(cls, sel_registerName(name), &PassUpTheChain, "");
    }
}
const Class registeredResponder = NSResponder::class_();

// The most dirty rectangles a view keeps apart.
constexpr size_t kMaxDirtyRects = 32;
const Class registeredView = NSView::class_();

// Takes two opposite corners in either order, since a flip between coordinate systems swaps top
// and bottom. Corners (0, 30) and (10, 10) give origin (0, 10) and size 10 by 20.
NSRect FromCorners(NSPoint a, NSPoint b)
{
    return NSMakeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
} // namespace

NSString* const NSViewFrameDidChangeNotification = MV_NSSTR("NSViewFrameDidChangeNotification");

MV_DEFINE_BUILTIN_CLASS(NSResponder, "NSResponder", NSObject::class_())

void NSResponder::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSResponder::Imp_acceptsFirstResponder>(cls, "acceptsFirstResponder");
    AddBuiltinMethod<&NSResponder::Imp_yes>(cls, "becomeFirstResponder");
    AddBuiltinMethod<&NSResponder::Imp_yes>(cls, "resignFirstResponder");
    AddBuiltinMethod<&NSResponder::Imp_nextResponder>(cls, "nextResponder");
    AddBuiltinMethod<&NSResponder::Imp_performKeyEquivalent>(cls, "performKeyEquivalent:");
    AddResponderEventMethods(cls);
}

MV_DEFINE_BUILTIN_CLASS(NSView, "NSView", NSResponder::class_())

void NSView::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSView::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSView::Imp_frame>(cls, "frame");
    AddBuiltinMethod<&NSView::Imp_bounds>(cls, "bounds");
    AddBuiltinMethod<&NSView::Imp_setFrame>(cls, "setFrame:");
    AddBuiltinMethod<&NSView::Imp_setFrameOrigin>(cls, "setFrameOrigin:");
    AddBuiltinMethod<&NSView::Imp_setFrameSize>(cls, "setFrameSize:");
    AddBuiltinMethod<&NSView::Imp_no>(cls, "isFlipped");
    AddBuiltinMethod<&NSView::Imp_no>(cls, "isOpaque");
    AddBuiltinMethod<&NSView::Imp_alphaValue>(cls, "alphaValue");
    AddBuiltinMethod<&NSView::Imp_setAlphaValue>(cls, "setAlphaValue:");
    AddBuiltinMethod<&NSView::Imp_superview>(cls, "superview");
    AddBuiltinMethod<&NSView::Imp_window>(cls, "window");
    AddBuiltinMethod<&NSView::Imp_subviews>(cls, "subviews");
    AddBuiltinMethod<&NSView::Imp_addSubview>(cls, "addSubview:");
    AddBuiltinMethod<&NSView::Imp_addSubview_positioned_relativeTo>(cls, "addSubview:positioned:relativeTo:");
    AddBuiltinMethod<&NSView::Imp_removeFromSuperview>(cls, "removeFromSuperview");
    AddBuiltinMethod<&NSView::Imp_convertPoint_fromView>(cls, "convertPoint:fromView:");
    AddBuiltinMethod<&NSView::Imp_convertPoint_toView>(cls, "convertPoint:toView:");
    AddBuiltinMethod<&NSView::Imp_convertRect_fromView>(cls, "convertRect:fromView:");
    AddBuiltinMethod<&NSView::Imp_convertRect_toView>(cls, "convertRect:toView:");
    AddBuiltinMethod<&NSView::Imp_hitTest>(cls, "hitTest:");
    AddBuiltinMethod<&NSView::Imp_isHidden>(cls, "isHidden");
    AddBuiltinMethod<&NSView::Imp_canBecomeKeyView>(cls, "canBecomeKeyView");
    AddBuiltinMethod<&NSView::Imp_nextKeyView>(cls, "nextKeyView");
    AddBuiltinMethod<&NSView::Imp_previousKeyView>(cls, "previousKeyView");
    AddBuiltinMethod<&NSView::Imp_setHidden>(cls, "setHidden:");
    AddBuiltinMethod<&NSView::Imp_isHiddenOrHasHiddenAncestor>(cls, "isHiddenOrHasHiddenAncestor");
    AddBuiltinMethod<&NSView::Imp_setNeedsDisplay>(cls, "setNeedsDisplay:");
    AddBuiltinMethod<&NSView::Imp_setNeedsDisplayInRect>(cls, "setNeedsDisplayInRect:");
    AddBuiltinMethod<&NSView::Imp_needsDisplay>(cls, "needsDisplay");
    AddBuiltinMethod<&NSView::Imp_displayIfNeeded>(cls, "displayIfNeeded");
    AddBuiltinMethod<&NSView::Imp_drawRect>(cls, "drawRect:");
    AddBuiltinMethod<&NSView::Imp_nothing>(cls, "lockFocus");
    AddBuiltinMethod<&NSView::Imp_nothing>(cls, "unlockFocus");
    AddBuiltinMethod<&NSView::Imp_getRectsBeingDrawn>(cls, "getRectsBeingDrawn:count:");
    AddBuiltinMethod<&NSView::Imp_convertSizeToBacking>(cls, "convertSizeToBacking:");
    AddBuiltinMethod<&NSView::Imp_bitmapImageRepForCachingDisplayInRect>(
        cls, "bitmapImageRepForCachingDisplayInRect:");
    AddBuiltinMethod<&NSView::Imp_cacheDisplayInRect>(cls, "cacheDisplayInRect:toBitmapImageRep:");
    AddBuiltinMethod<&NSView::Imp_setPostsFrameChangedNotifications>(cls, "setPostsFrameChangedNotifications:");
    AddBuiltinMethod<&NSView::Imp_nothing>(cls, "viewDidHide");
    AddBuiltinMethod<&NSView::Imp_nothing>(cls, "viewDidUnhide");
    AddBuiltinMethod<&NSView::Imp_nothing>(cls, "viewDidMoveToWindow");
    // NSResponder registers these two as well; views get their own versions, so that the chain
    // leads up the tree and key equivalents go down it.
    AddBuiltinMethod<&NSView::Imp_nextResponder>(cls, "nextResponder");
    AddBuiltinMethod<&NSView::Imp_performKeyEquivalent>(cls, "performKeyEquivalent:");
    AddBuiltinMethod<&NSView::Imp_acceptsFirstMouse>(cls, "acceptsFirstMouse:");
    AddBuiltinMethod<&NSView::Imp_addTrackingArea>(cls, "addTrackingArea:");
    AddBuiltinMethod<&NSView::Imp_removeTrackingArea>(cls, "removeTrackingArea:");
    AddBuiltinMethod<&NSView::Imp_trackingAreas>(cls, "trackingAreas");
    AddBuiltinMethod<&NSView::Imp_beginDraggingSession>(cls, "beginDraggingSessionWithItems:event:source:");
    AddBuiltinMethod<&NSView::Imp_registerForDraggedTypes>(cls, "registerForDraggedTypes:");
    AddBuiltinMethod<&NSView::Imp_registeredDraggedTypes>(cls, "registeredDraggedTypes");
    AddBuiltinMethod<&NSView::Imp_unregisterDraggedTypes>(cls, "unregisterDraggedTypes");
    AddBuiltinMethod<&NSView::Imp_noOperation>(cls, "draggingEntered:");
    AddBuiltinMethod<&NSView::Imp_noOperation>(cls, "draggingUpdated:");
    AddBuiltinMethod<&NSView::Imp_ignore>(cls, "draggingExited:");
    AddBuiltinMethod<&NSView::Imp_refuse>(cls, "prepareForDragOperation:");
    AddBuiltinMethod<&NSView::Imp_refuse>(cls, "performDragOperation:");
    AddBuiltinMethod<&NSView::Imp_ignore>(cls, "concludeDragOperation:");
}

// The copy is made before the old array is released, so passing the very array held here works
// too. Nil just drops the old types.
void NSView::Imp_registerForDraggedTypes(NSArray* types)
{
    NSArray* copy = types != nil ? static_cast<NSArray*>(types->copy()) : nil;
    if (m_DraggedTypes != nil)
    {
        m_DraggedTypes->release();
    }
    m_DraggedTypes = copy;
}

// A view with no types answers an empty array rather than nil.
NSArray* NSView::Imp_registeredDraggedTypes()
{
    if (m_DraggedTypes == nil)
    {
        return static_cast<NSArray*>(NSArray::alloc()->init()->autorelease());
    }
    return static_cast<NSArray*>(m_DraggedTypes->copy()->autorelease());
}

void NSView::Imp_unregisterDraggedTypes()
{
    Imp_registerForDraggedTypes(nil);
}

// An area already in the list is not added or retained again, so a single release, on removal or
// in the destructor, balances it.
void NSView::Imp_addTrackingArea(NSTrackingArea* area)
{
    if (area != nil &&
        std::find(m_TrackingAreas.begin(), m_TrackingAreas.end(), area) == m_TrackingAreas.end())
    {
        area->retain();
        m_TrackingAreas.push_back(area);
    }
}

void NSView::Imp_removeTrackingArea(NSTrackingArea* area)
{
    const auto entry = std::find(m_TrackingAreas.begin(), m_TrackingAreas.end(), area);
    if (entry != m_TrackingAreas.end())
    {
        // The entry leaves the list before the release, which may destroy the area, so the list
        // never holds a dangling pointer.
        m_TrackingAreas.erase(entry);
        area->release();
    }
}

NSArray* NSView::Imp_trackingAreas()
{
    std::vector<id> objects(m_TrackingAreas.begin(), m_TrackingAreas.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

// The top view of a window has no superview and leads to the window. A view outside any window
// answers nil, which ends the chain there.
NSResponder* NSView::Imp_nextResponder()
{
    if (m_Superview != nil)
    {
        return m_Superview;
    }
    return m_Window;
}

// Asks the subviews from back to front, each of them going through its own subviews in turn. The
// first YES stops the search.
BOOL NSView::Imp_performKeyEquivalent(NSEvent* event)
{
    // A copy: a view that takes the key may change the tree.
    const std::vector<NSView*> subviews = m_Subviews;
    for (NSView* subview : subviews)
    {
        if (subview->performKeyEquivalent(event))
        {
            return YES;
        }
    }
    return NO;
}

NSView::~NSView()
{
    // Tooltip rectangles are keyed by the view's address, so they must go before that address can
    // be reused.
    detail::DropToolTipsOf(this);
    Imp_unregisterDraggedTypes();
    for (NSTrackingArea* area : m_TrackingAreas)
    {
        area->release();
    }
    for (NSView* subview : m_Subviews)
    {
        // A subview that someone else retains outlives this view. Its back pointer is cleared
        // first, so that it is already detached when SetWindowOfTree calls viewDidMoveToWindow,
        // and the tree's reference is given up last.
        subview->m_Superview = nil;
        subview->SetWindowOfTree(nil);
        subview->release();
    }
}

NSView* NSView::Imp_initWithFrame(NSRect frame)
{
    m_Frame = frame;
    return this;
}

// The frame is in the superview's coordinates, so the superview is the one to mark. A view without
// one marks itself whole.
void NSView::InvalidateCovered(NSRect frame)
{
    if (m_Superview != nil)
    {
        m_Superview->setNeedsDisplayInRect(frame);
    }
    else
    {
        setNeedsDisplay(YES);
    }
}

// Called after m_Frame has changed. The old place is marked to draw what the view uncovered, the
// new place to draw the view. A hidden or windowless view marks nothing but still posts, and the
// notification goes out even when the frame is set to the same value.
void NSView::FrameChanged(NSRect old)
{
    if (m_Window != nil && !m_Hidden)
    {
        InvalidateCovered(old);
        InvalidateCovered(m_Frame);
    }
    if (m_PostsFrameChanges)
    {
        NSNotificationCenter::defaultCenter()->postNotificationName_object(NSViewFrameDidChangeNotification,
                                                                           this);
    }
}

void NSView::Imp_setFrame(NSRect frame)
{
    const NSRect old = m_Frame;
    m_Frame = frame;
    FrameChanged(old);
}

void NSView::Imp_setFrameOrigin(NSPoint origin)
{
    const NSRect old = m_Frame;
    m_Frame.origin = origin;
    FrameChanged(old);
}

void NSView::Imp_setFrameSize(NSSize size)
{
    const NSRect old = m_Frame;
    m_Frame.size = size;
    FrameChanged(old);
}

void NSView::Imp_setNeedsDisplay(BOOL needs)
{
    // Clearing first leaves one rectangle for the whole bounds instead of adding to the list. With
    // NO the marks are dropped and the view has nothing left to draw.
    m_DirtyRects.clear();
    if (needs)
    {
        Imp_setNeedsDisplayInRect(Imp_bounds());
    }
}

void NSView::Imp_setNeedsDisplayInRect(NSRect rect)
{
    // Marks are clipped to the bounds: in a view 100 wide, a mark from x 90 to 120 is kept as 90
    // to 100. One wholly outside is ignored.
    const NSRect dirty = CGRectIntersection(rect, Imp_bounds());
    if (CGRectIsEmpty(dirty))
    {
        return;
    }
    // A rectangle inside one already marked adds nothing; the list stays short for repeated marks.
    for (const NSRect& marked : m_DirtyRects)
    {
        // The new rectangle lies inside the marked one exactly when their intersection is the new
        // rectangle itself. The reverse is not looked for: a larger mark is added beside the
        // smaller ones it covers.
        const NSRect both = CGRectIntersection(marked, dirty);
        if (both.origin.x == dirty.origin.x && both.origin.y == dirty.origin.y &&
            both.size.width == dirty.size.width && both.size.height == dirty.size.height)
        {
            return;
        }
    }
    // Many separate marks before a pass (or on a view outside any window) fold into their
    // bounding box, so that the list stays bounded.
    if (m_DirtyRects.size() >= kMaxDirtyRects)
    {
        NSRect box = dirty;
        for (const NSRect& marked : m_DirtyRects)
        {
            const double x0 = std::min(box.origin.x, marked.origin.x);
            const double y0 = std::min(box.origin.y, marked.origin.y);
            const double x1 = std::max(box.origin.x + box.size.width, marked.origin.x + marked.size.width);
            const double y1 = std::max(box.origin.y + box.size.height, marked.origin.y + marked.size.height);
            box = NSMakeRect(x0, y0, x1 - x0, y1 - y0);
        }
        // With 32 rectangles held, the next separate mark leaves a single box around all 33, and
        // the list grows again from there. The box may cover areas nobody marked, which costs
        // drawing but loses no mark.
        m_DirtyRects.assign(1, box);
        return;
    }
    m_DirtyRects.push_back(dirty);
}

// The swap empties the list in the same step, so marks made while the taken ones are being drawn
// are kept for the next call.
std::vector<NSRect> NSView::TakeDirtyRects()
{
    std::vector<NSRect> taken;
    taken.swap(m_DirtyRects);
    return taken;
}

// Runs the pass for the whole window, not for this view alone. Without a window the marks simply
// stay.
void NSView::Imp_displayIfNeeded()
{
    if (m_Window != nil)
    {
        DisplayPass::DisplayWindow(m_Window);
    }
}

// Either argument may be null. The rectangles are borrowed from the view's own vector, so the
// pointer holds only until that vector changes; with none the caller gets null and a count of 0.
void NSView::Imp_getRectsBeingDrawn(const NSRect** rects, NSInteger* count)
{
    if (rects != nullptr)
    {
        *rects = m_RectsBeingDrawn.empty() ? nullptr : m_RectsBeingDrawn.data();
    }
    if (count != nullptr)
    {
        *count = static_cast<NSInteger>(m_RectsBeingDrawn.size());
    }
}

NSSize NSView::Imp_convertSizeToBacking(NSSize size)
{
    const CGFloat scale = DisplayPass::BackingScale(m_Window);
    return NSSize{size.width * scale, size.height * scale};
}

NSBitmapImageRep* NSView::Imp_bitmapImageRepForCachingDisplayInRect(NSRect rect)
{
    NSBitmapImageRep* rep =
        NSBitmapImageRep::CreateForCaching(rect.size, DisplayPass::BackingScale(m_Window));
    return rep != nil ? static_cast<NSBitmapImageRep*>(rep->autorelease()) : nil;
}

void NSView::Imp_cacheDisplayInRect(NSRect rect, NSBitmapImageRep* rep)
{
    DisplayPass::CacheDisplay(this, rect, rep);
}

// The array is a snapshot: a caller can add or remove subviews while walking it.
NSArray* NSView::Imp_subviews()
{
    std::vector<id> objects(m_Subviews.begin(), m_Subviews.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

void NSView::SetWindowOfTree(NSWindow* window)
{
    // Stopping here skips the subviews too, which relies on a whole tree sharing one window.
    if (m_Window == window)
    {
        return;
    }
    if (m_Window != nil)
    {
        // The old window must drop its first responder while m_Window still points to it.
        m_Window->ForgetFirstResponder(this);
    }
    m_Window = window;
    // Subviews are moved before this view is told, so viewDidMoveToWindow reaches the deepest
    // views first, and a view hearing it finds its subviews already in the new window.
    for (NSView* subview : m_Subviews)
    {
        subview->SetWindowOfTree(window);
    }
    viewDidMoveToWindow();
}

void NSView::Insert(NSView* view, NSWindowOrderingMode place, NSView* other)
{
    if (view == nil || view == this)
    {
        return;
    }
    // Retained before the removal, because removeFromSuperview releases the old tree's reference,
    // which may be the last one.
    view->retain();
    if (view->m_Superview != nil)
    {
        view->removeFromSuperview();
    }
    // Looked up only after the removal: the view may have been in this same list, and erasing it
    // would have invalidated the iterator.
    auto at = std::find(m_Subviews.begin(), m_Subviews.end(), other);
    if (other == nil || at == m_Subviews.end())
    {
        // Without a known neighbour, below means behind all subviews and anything else in front of
        // all. With subviews A, B, C, placing X above B gives A, B, X, C; above an unknown view
        // gives A, B, C, X.
        at = place == NSWindowBelow ? m_Subviews.begin() : m_Subviews.end();
    }
    else if (place != NSWindowBelow)
    {
        ++at;
    }
    // The reference taken above is the one the tree keeps.
    m_Subviews.insert(at, view);
    // The back pointer is set before the window, so viewDidMoveToWindow can already see the
    // superview.
    view->m_Superview = this;
    view->SetWindowOfTree(m_Window);
    view->setNeedsDisplay(YES);
}

void NSView::Imp_addSubview(NSView* view)
{
    Insert(view, NSWindowAbove, nil);
}

void NSView::Imp_addSubview_positioned_relativeTo(NSView* view, NSWindowOrderingMode place, NSView* other)
{
    Insert(view, place, other);
}

void NSView::Imp_removeFromSuperview()
{
    NSView* parent = m_Superview;
    if (parent == nil)
    {
        return;
    }
    // The erase relies on a view with a superview being in that superview's list, as Insert leaves
    // it.
    parent->m_Subviews.erase(std::find(parent->m_Subviews.begin(), parent->m_Subviews.end(), this));
    if (!m_Hidden)
    {
        parent->setNeedsDisplayInRect(m_Frame);
    }
    m_Superview = nil;
    SetWindowOfTree(nil);
    // Gives up the tree's reference. It may destroy the view, so nothing may touch the members
    // after it.
    release();
}

// Climbs one level per turn, measuring y upward from the view's bottom edge in between. In a
// flipped view 100 high at y 20 of an unflipped superview, y 10 is 90 above the bottom and becomes
// 110.
NSPoint NSView::ToWindow(NSPoint point)
{
    for (NSView* view = this; view != nil; view = view->m_Superview)
    {
        const NSRect frame = view->m_Frame;
        // Unflipped coordinates of the view itself, then the superview's own.
        const double upY = view->isFlipped() ? frame.size.height - point.y : point.y;
        const NSView* parent = view->m_Superview;
        const bool parentFlipped = parent != nil && const_cast<NSView*>(parent)->isFlipped();
        point = NSPoint{frame.origin.x + point.x,
                        parentFlipped ? frame.origin.y + frame.size.height - upY : frame.origin.y + upY};
    }
    return point;
}

// The inverse of ToWindow. The superviews convert first, from the top view down, and then this
// view takes off its own frame: y 110 in that example is 90 above the bottom, so 10 again.
NSPoint NSView::FromWindow(NSPoint point)
{
    if (m_Superview != nil)
    {
        point = m_Superview->FromWindow(point);
    }
    const bool parentFlipped = m_Superview != nil && m_Superview->isFlipped();
    const double upY =
        parentFlipped ? m_Frame.origin.y + m_Frame.size.height - point.y : point.y - m_Frame.origin.y;
    return NSPoint{point.x - m_Frame.origin.x, isFlipped() ? m_Frame.size.height - upY : upY};
}

// A nil view stands for window coordinates, here and in the other conversions.
NSPoint NSView::Imp_convertPoint_fromView(NSPoint point, NSView* view)
{
    return FromWindow(view != nil ? view->ToWindow(point) : point);
}

NSPoint NSView::Imp_convertPoint_toView(NSPoint point, NSView* view)
{
    const NSPoint inWindow = ToWindow(point);
    return view != nil ? view->FromWindow(inWindow) : inWindow;
}

// Two opposite corners are enough, since the conversions only shift and flip. FromCorners puts
// them in order again when a flip has swapped them.
NSRect NSView::Imp_convertRect_fromView(NSRect rect, NSView* view)
{
    const NSPoint far{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    return FromCorners(convertPoint_fromView(rect.origin, view), convertPoint_fromView(far, view));
}

NSRect NSView::Imp_convertRect_toView(NSRect rect, NSView* view)
{
    const NSPoint far{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    return FromCorners(convertPoint_toView(rect.origin, view), convertPoint_toView(far, view));
}

// The point is in the superview's coordinates. It is made local first, because subviews expect it
// in this view's system.
NSView* NSView::Imp_hitTest(NSPoint point)
{
    if (m_Hidden)
    {
        return nil;
    }
    // The point in this view's own coordinates.
    const bool parentFlipped = m_Superview != nil && m_Superview->isFlipped();
    const double upY =
        parentFlipped ? m_Frame.origin.y + m_Frame.size.height - point.y : point.y - m_Frame.origin.y;
    const NSPoint local{point.x - m_Frame.origin.x, isFlipped() ? m_Frame.size.height - upY : upY};
    // The left and lower limits belong to the view, the others do not: with a width of 50, x 0
    // hits and x 50 misses. A subview reaching outside this view cannot be hit there.
    if (local.x < 0 || local.y < 0 || local.x >= m_Frame.size.width || local.y >= m_Frame.size.height)
    {
        return nil;
    }
    // Walks the list backwards, as the last subview is the front-most. The view itself answers
    // only when no subview does.
    for (auto subview = m_Subviews.rbegin(); subview != m_Subviews.rend(); ++subview)
    {
        if (NSView* hit = (*subview)->hitTest(local); hit != nil)
        {
            return hit;
        }
    }
    return this;
}

void NSView::Imp_setHidden(BOOL hidden)
{
    const BOOL was = m_Hidden;
    m_Hidden = hidden ? YES : NO;
    // Setting the same state again neither marks nor notifies. On a real change the covered area
    // is marked both ways: to draw what lies behind a hidden view, or to draw the view again. Only
    // this view is told, not its subviews.
    if (was != m_Hidden)
    {
        InvalidateCovered(m_Frame);
        m_Hidden ? viewDidHide() : viewDidUnhide();
    }
}

NSView* NSView::Imp_nextKeyView()
{
    // The window decides the order of the key view loop; a view outside any window has no
    // neighbours in it.
    NSWindow* owner = window();
    return owner != nil ? owner->KeyViewAfter(this, true) : nil;
}

NSView* NSView::Imp_previousKeyView()
{
    NSWindow* owner = window();
    return owner != nil ? owner->KeyViewAfter(this, false) : nil;
}

// Starts with the view itself and stops at the first hidden one on the way up.
BOOL NSView::Imp_isHiddenOrHasHiddenAncestor()
{
    for (NSView* view = this; view != nil; view = view->m_Superview)
    {
        if (view->isHidden())
        {
            return YES;
        }
    }
    return NO;
}

} // namespace MvPlatform
