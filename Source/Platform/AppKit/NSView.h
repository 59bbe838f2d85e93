#pragma once

// Stand-in of AppKit's responders and views, without a display: the view tree (a superview retains
// its subviews, in order), frames in the superview's coordinates, flipping, point and rectangle
// conversions through the window, hit testing, hidden flags, and the dirty rectangles that the
// display pass (DisplayPass.h) repaints through drawRect:. Every member is a message, so a run-time
// subclass's isFlipped, hitTest:, drawRect: or responder method is the one the stand-in itself
// calls. Frame changes post NSViewFrameDidChangeNotification inside the causing call when the view
// asks for it. Adding, removing, hiding, showing and moving a view marks the area it covers as
// needing display. Main thread.

#include "Platform/AppKit/NSDragging.h"
#include "Platform/AppKit/NSEvent.h"

#include <vector>

namespace MvPlatform
{

class NSWindow;
class NSBitmapImageRep;
class NSTrackingArea;
class NSDraggingSession;
class NSDraggingInfo;

// The relative places of addSubview:positioned:relativeTo: and orderWindow:relativeTo:.
typedef NSInteger NSWindowOrderingMode;
constexpr NSWindowOrderingMode NSWindowAbove = 1;
constexpr NSWindowOrderingMode NSWindowBelow = -1;
constexpr NSWindowOrderingMode NSWindowOut = 0;

MV_PLATFORM_API extern NSString* const NSViewFrameDidChangeNotification;

class MV_PLATFORM_API NSResponder : public NSObject
{
    MV_BUILTIN_CLASS(NSResponder)

public:
    BOOL acceptsFirstResponder() { return objc_msgSend<BOOL>(this, MV_SEL("acceptsFirstResponder")); }
    BOOL becomeFirstResponder() { return objc_msgSend<BOOL>(this, MV_SEL("becomeFirstResponder")); }
    BOOL resignFirstResponder() { return objc_msgSend<BOOL>(this, MV_SEL("resignFirstResponder")); }
    // A view's superview, or its window for a content view; a window's is the application. Borrowed.
    NSResponder* nextResponder() { return objc_msgSend<NSResponder*>(this, MV_SEL("nextResponder")); }
    // Views pass it down their tree; YES when one of them took the key.
    BOOL performKeyEquivalent(NSEvent* event)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("performKeyEquivalent:"), event);
    }

protected:
    NSResponder() = default;

private:
    BOOL Imp_acceptsFirstResponder() { return NO; }
    BOOL Imp_yes() { return YES; }
    NSResponder* Imp_nextResponder() { return nil; }
    BOOL Imp_performKeyEquivalent(NSEvent*) { return NO; }
};

class MV_PLATFORM_API NSView : public NSResponder
{
    MV_BUILTIN_CLASS(NSView)

public:
    NSView* initWithFrame(NSRect frame) { return objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame); }

    NSRect frame() { return objc_msgSend<NSRect>(this, MV_SEL("frame")); }
    NSRect bounds() { return objc_msgSend<NSRect>(this, MV_SEL("bounds")); }
    void setFrame(NSRect frame) { objc_msgSend<void>(this, MV_SEL("setFrame:"), frame); }
    void setFrameOrigin(NSPoint origin) { objc_msgSend<void>(this, MV_SEL("setFrameOrigin:"), origin); }
    void setFrameSize(NSSize size) { objc_msgSend<void>(this, MV_SEL("setFrameSize:"), size); }
    BOOL isFlipped() { return objc_msgSend<BOOL>(this, MV_SEL("isFlipped")); }
    BOOL isOpaque() { return objc_msgSend<BOOL>(this, MV_SEL("isOpaque")); }
    // Kept for the display; 1 at first.
    CGFloat alphaValue() { return objc_msgSend<CGFloat>(this, MV_SEL("alphaValue")); }
    void setAlphaValue(CGFloat alpha) { objc_msgSend<void>(this, MV_SEL("setAlphaValue:"), alpha); }

    // Borrowed.
    NSView* superview() { return objc_msgSend<NSView*>(this, MV_SEL("superview")); }
    NSWindow* window() { return objc_msgSend<NSWindow*>(this, MV_SEL("window")); }
    // Autoreleased, back to front.
    NSArray* subviews() { return objc_msgSend<NSArray*>(this, MV_SEL("subviews")); }
    void addSubview(NSView* view) { objc_msgSend<void>(this, MV_SEL("addSubview:"), view); }
    // Relative to nil: in front of (or behind) every subview.
    void addSubview_positioned_relativeTo(NSView* view, NSWindowOrderingMode place, NSView* other)
    {
        objc_msgSend<void>(this, MV_SEL("addSubview:positioned:relativeTo:"), view, place, other);
    }
    void removeFromSuperview() { objc_msgSend<void>(this, MV_SEL("removeFromSuperview")); }

    // A nil view means the window's base coordinates.
    NSPoint convertPoint_fromView(NSPoint point, NSView* view)
    {
        return objc_msgSend<NSPoint>(this, MV_SEL("convertPoint:fromView:"), point, view);
    }
    NSPoint convertPoint_toView(NSPoint point, NSView* view)
    {
        return objc_msgSend<NSPoint>(this, MV_SEL("convertPoint:toView:"), point, view);
    }
    NSRect convertRect_fromView(NSRect rect, NSView* view)
    {
        return objc_msgSend<NSRect>(this, MV_SEL("convertRect:fromView:"), rect, view);
    }
    NSRect convertRect_toView(NSRect rect, NSView* view)
    {
        return objc_msgSend<NSRect>(this, MV_SEL("convertRect:toView:"), rect, view);
    }
    // The point is in the superview's coordinates; the front-most shown descendant under it, else
    // self when the point is inside, else nil.
    NSView* hitTest(NSPoint point) { return objc_msgSend<NSView*>(this, MV_SEL("hitTest:"), point); }

    BOOL isHidden() { return objc_msgSend<BOOL>(this, MV_SEL("isHidden")); }
    // NO for plain views; controls that take keys say YES (buttons only with full keyboard access).
    BOOL canBecomeKeyView() { return objc_msgSend<BOOL>(this, MV_SEL("canBecomeKeyView")); }
    // The neighbours in the window's key-view loop (NSWindow::KeyViewAfter); nil outside one.
    NSView* nextKeyView() { return objc_msgSend<NSView*>(this, MV_SEL("nextKeyView")); }
    NSView* previousKeyView() { return objc_msgSend<NSView*>(this, MV_SEL("previousKeyView")); }
    void setHidden(BOOL hidden) { objc_msgSend<void>(this, MV_SEL("setHidden:"), hidden); }
    BOOL isHiddenOrHasHiddenAncestor() { return objc_msgSend<BOOL>(this, MV_SEL("isHiddenOrHasHiddenAncestor")); }
    // YES marks the bounds as needing display, NO drops every mark; the rectangle, in the view's
    // coordinates, is cut to the bounds.
    void setNeedsDisplay(BOOL needs) { objc_msgSend<void>(this, MV_SEL("setNeedsDisplay:"), needs); }
    void setNeedsDisplayInRect(NSRect rect) { objc_msgSend<void>(this, MV_SEL("setNeedsDisplayInRect:"), rect); }
    BOOL needsDisplay() { return objc_msgSend<BOOL>(this, MV_SEL("needsDisplay")); }
    // Runs the display pass for the view's window at once; nothing without a window.
    void displayIfNeeded() { objc_msgSend<void>(this, MV_SEL("displayIfNeeded")); }
    // Sent by the display pass, with the bounding box of the rectangles being drawn; the view's own
    // draws nothing. NSGraphicsContext currentContext is the view's context meanwhile.
    void drawRect(NSRect dirty) { objc_msgSend<void>(this, MV_SEL("drawRect:"), dirty); }
    // Sent around drawRect: by the display pass; the view's own do nothing (the pass has made the
    // view's context current already), so an override can attach its own drawing there.
    void lockFocus() { objc_msgSend<void>(this, MV_SEL("lockFocus")); }
    void unlockFocus() { objc_msgSend<void>(this, MV_SEL("unlockFocus")); }
    // Inside drawRect:, the dirty rectangles meeting the view, in its coordinates (borrowed until
    // drawRect: returns); outside it, none.
    void getRectsBeingDrawn_count(const NSRect** rects, NSInteger* count)
    {
        objc_msgSend<void>(this, MV_SEL("getRectsBeingDrawn:count:"), rects, count);
    }
    // Points to pixels of the backing store: times the backing scale of the window's screen (of the
    // first screen without a window).
    NSSize convertSizeToBacking(NSSize size)
    {
        return objc_msgSend<NSSize>(this, MV_SEL("convertSizeToBacking:"), size);
    }
    // An ARGB32 bitmap of the rectangle's size at the backing scale, transparent; autoreleased.
    NSBitmapImageRep* bitmapImageRepForCachingDisplayInRect(NSRect rect)
    {
        return objc_msgSend<NSBitmapImageRep*>(this, MV_SEL("bitmapImageRepForCachingDisplayInRect:"), rect);
    }
    // Draws the rectangle (view coordinates) of the view and its shown subviews into the bitmap, as
    // a display pass of that tree alone: the rectangle fills the bitmap; marks stay as they are.
    void cacheDisplayInRect_toBitmapImageRep(NSRect rect, NSBitmapImageRep* rep)
    {
        objc_msgSend<void>(this, MV_SEL("cacheDisplayInRect:toBitmapImageRep:"), rect, rep);
    }
    // Sent by the stand-in when the view's own hidden flag changes, and when its window changes.
    void viewDidHide() { objc_msgSend<void>(this, MV_SEL("viewDidHide")); }
    void viewDidUnhide() { objc_msgSend<void>(this, MV_SEL("viewDidUnhide")); }
    void viewDidMoveToWindow() { objc_msgSend<void>(this, MV_SEL("viewDidMoveToWindow")); }
    void setPostsFrameChangedNotifications(BOOL posts)
    {
        objc_msgSend<void>(this, MV_SEL("setPostsFrameChangedNotifications:"), posts);
    }

    // NO: a click that activates the window does not reach the view.
    BOOL acceptsFirstMouse(NSEvent* event) { return objc_msgSend<BOOL>(this, MV_SEL("acceptsFirstMouse:"), event); }

    // The view retains its areas.
    void addTrackingArea(NSTrackingArea* area) { objc_msgSend<void>(this, MV_SEL("addTrackingArea:"), area); }
    // Tooltips (NSToolTip.h): a tag for the rectangle, in the view's coordinates; the owner is not
    // retained.
    NSInteger addToolTipRect_owner_userData(NSRect rect, id owner, void* userData)
    {
        return objc_msgSend<NSInteger>(this, MV_SEL("addToolTipRect:owner:userData:"), rect, owner,
                                       userData);
    }
    void removeToolTip(NSInteger tag) { objc_msgSend<void>(this, MV_SEL("removeToolTip:"), tag); }
    void removeAllToolTips() { objc_msgSend<void>(this, MV_SEL("removeAllToolTips")); }
    void removeTrackingArea(NSTrackingArea* area) { objc_msgSend<void>(this, MV_SEL("removeTrackingArea:"), area); }
    // Autoreleased, in the order added.
    NSArray* trackingAreas() { return objc_msgSend<NSArray*>(this, MV_SEL("trackingAreas")); }

    // Starts a dragging session (NSDragging.h) with the NSDraggingItems; the source implements
    // the protocol "NSDraggingSource" and is retained until the session ends. Answers the session,
    // borrowed, or nil without items or while another session runs.
    NSDraggingSession* beginDraggingSessionWithItems_event_source(NSArray* items, NSEvent* event, id source)
    {
        return objc_msgSend<NSDraggingSession*>(this, MV_SEL("beginDraggingSessionWithItems:event:source:"), items,
                                                event, source);
    }
    // Replaces the types the view accepts as a drag destination.
    void registerForDraggedTypes(NSArray* types) { objc_msgSend<void>(this, MV_SEL("registerForDraggedTypes:"), types); }
    // Autoreleased; empty when none are registered.
    NSArray* registeredDraggedTypes() { return objc_msgSend<NSArray*>(this, MV_SEL("registeredDraggedTypes")); }
    void unregisterDraggedTypes() { objc_msgSend<void>(this, MV_SEL("unregisterDraggedTypes")); }

    // The destination messages; the defaults take nothing.
    NSDragOperation draggingEntered(NSDraggingInfo* info)
    {
        return objc_msgSend<NSDragOperation>(this, MV_SEL("draggingEntered:"), info);
    }
    NSDragOperation draggingUpdated(NSDraggingInfo* info)
    {
        return objc_msgSend<NSDragOperation>(this, MV_SEL("draggingUpdated:"), info);
    }
    void draggingExited(NSDraggingInfo* info) { objc_msgSend<void>(this, MV_SEL("draggingExited:"), info); }
    BOOL prepareForDragOperation(NSDraggingInfo* info)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("prepareForDragOperation:"), info);
    }
    BOOL performDragOperation(NSDraggingInfo* info)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("performDragOperation:"), info);
    }
    void concludeDragOperation(NSDraggingInfo* info)
    {
        objc_msgSend<void>(this, MV_SEL("concludeDragOperation:"), info);
    }

    // The window that holds this view as its content view sets it; not retained.
    void SetWindowOfTree(NSWindow* window);

    // For the display pass: the subviews, back to front (borrowed); takes the dirty rectangles
    // (view coordinates), leaving none; sets what getRectsBeingDrawn:count: answers.
    const std::vector<NSView*>& Subviews() const { return m_Subviews; }
    std::vector<NSRect> TakeDirtyRects();
    void SetRectsBeingDrawn(std::vector<NSRect> rects) { m_RectsBeingDrawn = std::move(rects); }

protected:
    NSView() = default;
    ~NSView() override;

private:
    NSView* Imp_initWithFrame(NSRect frame);
    NSRect Imp_frame() { return m_Frame; }
    NSRect Imp_bounds() { return NSRect{NSPoint{0, 0}, m_Frame.size}; }
    void Imp_setFrame(NSRect frame);
    void Imp_setFrameOrigin(NSPoint origin);
    void Imp_setFrameSize(NSSize size);
    BOOL Imp_no() { return NO; }
    CGFloat Imp_alphaValue() { return m_Alpha; }
    void Imp_setAlphaValue(CGFloat alpha) { m_Alpha = alpha; }
    void Imp_nothing() {}
    NSView* Imp_superview() { return m_Superview; }
    NSWindow* Imp_window() { return m_Window; }
    NSArray* Imp_subviews();
    void Imp_addSubview(NSView* view);
    void Imp_addSubview_positioned_relativeTo(NSView* view, NSWindowOrderingMode place, NSView* other);
    void Imp_removeFromSuperview();
    NSPoint Imp_convertPoint_fromView(NSPoint point, NSView* view);
    NSPoint Imp_convertPoint_toView(NSPoint point, NSView* view);
    NSRect Imp_convertRect_fromView(NSRect rect, NSView* view);
    NSRect Imp_convertRect_toView(NSRect rect, NSView* view);
    NSView* Imp_hitTest(NSPoint point);
    BOOL Imp_isHidden() { return m_Hidden; }
    BOOL Imp_canBecomeKeyView() { return NO; }
    NSView* Imp_nextKeyView();
    NSView* Imp_previousKeyView();
    void Imp_setHidden(BOOL hidden);
    BOOL Imp_isHiddenOrHasHiddenAncestor();
    void Imp_setNeedsDisplay(BOOL needs);
    void Imp_setNeedsDisplayInRect(NSRect rect);
    BOOL Imp_needsDisplay() { return m_DirtyRects.empty() ? NO : YES; }
    void Imp_displayIfNeeded();
    void Imp_drawRect(NSRect) {}
    void Imp_getRectsBeingDrawn(const NSRect** rects, NSInteger* count);
    NSSize Imp_convertSizeToBacking(NSSize size);
    NSBitmapImageRep* Imp_bitmapImageRepForCachingDisplayInRect(NSRect rect);
    void Imp_cacheDisplayInRect(NSRect rect, NSBitmapImageRep* rep);
    void Imp_setPostsFrameChangedNotifications(BOOL posts) { m_PostsFrameChanges = posts ? YES : NO; }
    NSResponder* Imp_nextResponder();
    BOOL Imp_performKeyEquivalent(NSEvent* event);
    void Imp_addTrackingArea(NSTrackingArea* area);
    void Imp_removeTrackingArea(NSTrackingArea* area);
    NSArray* Imp_trackingAreas();
    BOOL Imp_acceptsFirstMouse(NSEvent*) { return NO; }
    NSDraggingSession* Imp_beginDraggingSession(NSArray* items, NSEvent* event, id source);
    void Imp_registerForDraggedTypes(NSArray* types);
    NSArray* Imp_registeredDraggedTypes();
    void Imp_unregisterDraggedTypes();
    NSDragOperation Imp_noOperation(NSDraggingInfo*) { return NSDragOperationNone; }
    BOOL Imp_refuse(NSDraggingInfo*) { return NO; }
    void Imp_ignore(NSDraggingInfo*) {}

    // Window base coordinates from this view's and back.
    NSPoint ToWindow(NSPoint point);
    NSPoint FromWindow(NSPoint point);
    void Insert(NSView* view, NSWindowOrderingMode place, NSView* other);
    void FrameChanged(NSRect old);
    // Marks the area the view covers in its superview (its own bounds without one).
    void InvalidateCovered(NSRect frame);

    NSRect m_Frame{};
    NSView* m_Superview = nil;
    NSWindow* m_Window = nil;
    std::vector<NSView*> m_Subviews;
    BOOL m_Hidden = NO;
    std::vector<NSRect> m_DirtyRects;
    std::vector<NSRect> m_RectsBeingDrawn;
    BOOL m_PostsFrameChanges = NO;
    std::vector<NSTrackingArea*> m_TrackingAreas;
    NSArray* m_DraggedTypes = nil;
    CGFloat m_Alpha = 1.0;
};

} // namespace MvPlatform
