/*
 * Maps the framework's integer, top-left geometry onto Cocoa views, windows and screens, and
 * carries out view operations in those terms. The public conversions choose a container height, or
 * none where no flip applies, and hand it to four private converters that do the arithmetic.
 * Operations on a view cast the object first, read its frame, work in framework coordinates and
 * convert back. A view's frame is converted against its superview, while points and rectangles
 * inside a view are converted against the view itself; mixing the two up shifts the result by the
 * difference in heights.
 */
#include "Morvane/GUI/OSXGUIUtilsViews.h"

#include "Morvane/GUI/CWidgetAdapter.h"

#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <optional>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{
namespace
{
const char* const kWidgetVariable = "m_GUIWidgetBaseMember";

// The index of the last pixel row, which is what a y coordinate is subtracted from: 100 gives 99.
// A height of 0 gives 0 and not -1.
double FlipHeight(double height)
{
    return std::max(0.0, height - 1);
}

bool NeedsFlip(NSView* view)
{
    return view != nil && !view->isFlipped();
}

// A content view sits inside a frame view that belongs to the window, so callers use this test to
// treat it as having no position or parent of its own.
bool IsContentView(NSView* view)
{
    NSWindow* window = view->window();
    return window != nil && window->contentView() == view;
}

// The frame of a window or a screen.
bool FrameOf(id object, NSRect& frame)
{
    // The frame is written only when the result is true.
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        frame = window->frame();
        return true;
    }
    if (object != nil && object->isKindOfClass(NSScreen::class_()))
    {
        frame = static_cast<NSScreen*>(object)->frame();
        return true;
    }
    return false;
}

// Zero without a screen. The converters still flip against a height of zero, so y then becomes -y.
double FirstScreenHeight()
{
    return GetMainScreenFrame().size.height;
}
} // namespace

NSView* AsNSView(id object)
{
    return static_cast<NSView*>(CastObjCObject(object, NSView::class_()));
}

NSWindow* AsNSWindow(id object)
{
    return static_cast<NSWindow*>(CastObjCObject(object, NSWindow::class_()));
}

NSEvent* AsNSEvent(id object)
{
    return static_cast<NSEvent*>(CastObjCObject(object, NSEvent::class_()));
}

NSFont* AsNSFont(id object)
{
    return static_cast<NSFont*>(CastObjCObject(object, NSFont::class_()));
}

int TruncateCoordinate(double value)
{
    return static_cast<int>(value);
}

// Adding a half before truncating rounds to the nearest whole number for sizes of zero or more:
// 99.4 gives 99 and 99.5 gives 100. Plain truncation would lose a point when a computed size comes
// out as 99.999.
int RoundSize(double value)
{
    return static_cast<int>(value + 0.5);
}

// Its own inverse: at height 100, y 10 becomes 89, and 89 becomes 10 again.
Core::C2DPoint FlipPoint(const Core::C2DPoint& point, int height)
{
    return Core::C2DPoint(point.GetX(), std::max(0, height - 1) - point.GetY());
}

// The result names the opposite horizontal edge, so the rectangle's own height is subtracted too.
// At height 100, y 10 with height 20 becomes 99 - 10 - 19 = 70, and flipping 70 gives 10 again. A
// rectangle of height 0 is placed as if it were one row high.
Core::C2DRectangle FlipRect(const Core::C2DRectangle& rect, int height)
{
    return Core::C2DRectangle(rect.GetX(),
                              std::max(0, height - 1) - rect.GetY() - std::max(0, rect.GetHeight() - 1),
                              rect.GetWidth(), rect.GetHeight());
}

namespace
{
// The four conversions against a container height; no height means no flipping.
Core::C2DPoint ToFrameworkPoint(NSPoint point, std::optional<double> height)
{
    // Flipped before truncation, so that a point inside a pixel row stays in that row.
    const double y = height ? FlipHeight(*height) - point.y : point.y;
    return Core::C2DPoint(TruncateCoordinate(point.x), TruncateCoordinate(y));
}

// Undoes ToFrameworkPoint exactly for whole coordinates: with a container height of 100, row 10
// becomes 89.0, which converts back to 10.
NSPoint FromFrameworkPoint(const Core::C2DPoint& point, std::optional<double> height)
{
    return NSPoint{static_cast<double>(point.GetX()), height ? FlipHeight(*height) - point.GetY() : point.GetY()};
}

Core::C2DRectangle ToFrameworkRect(NSRect rect, std::optional<double> height)
{
    // A Cocoa origin is the bottom edge, the framework's the top edge. In a container 100 high,
    // origin 70 with height 20 gives 99 - 70 - 19 = 10.
    const double y = height ? FlipHeight(*height) - rect.origin.y - FlipHeight(rect.size.height) : rect.origin.y;
    return Core::C2DRectangle(TruncateCoordinate(rect.origin.x), TruncateCoordinate(y), RoundSize(rect.size.width),
                              RoundSize(rect.size.height));
}

NSRect FromFrameworkRect(const Core::C2DRectangle& rect, std::optional<double> height)
{
    const double y = height ? FlipHeight(*height) - rect.GetY() - FlipHeight(rect.GetHeight()) : rect.GetY();
    return NSMakeRect(rect.GetX(), y, rect.GetWidth(), rect.GetHeight());
}

// An empty result means that y is passed through as it is; that differs from a height of zero,
// which still flips.
std::optional<double> ViewFlipHeight(NSView* view)
{
    return NeedsFlip(view) ? std::optional<double>(view->frame().size.height) : std::nullopt;
}

// An object that is neither a window nor a screen yields no height, so its coordinates come
// through unflipped.
std::optional<double> FrameFlipHeight(id windowOrScreen)
{
    NSRect frame{};
    return FrameOf(windowOrScreen, frame) ? std::optional<double>(frame.size.height) : std::nullopt;
}
} // namespace

Core::C2DPoint NSPointToViewPoint(NSPoint point, NSView* view)
{
    return ToFrameworkPoint(point, ViewFlipHeight(view));
}

NSPoint ViewPointToNSPoint(const Core::C2DPoint& point, NSView* view)
{
    return FromFrameworkPoint(point, ViewFlipHeight(view));
}

Core::C2DRectangle NSRectToViewRect(NSRect rect, NSView* view)
{
    return ToFrameworkRect(rect, ViewFlipHeight(view));
}

// For a view's frame pass its superview, as SetViewPosition does; for an area inside the view pass
// the view itself, as InvalidateViewRect does.
NSRect ViewRectToNSRect(const Core::C2DRectangle& rect, NSView* view)
{
    return FromFrameworkRect(rect, ViewFlipHeight(view));
}

Core::C2DPoint NSPointToPointInFrame(NSPoint point, id windowOrScreen)
{
    return ToFrameworkPoint(point, FrameFlipHeight(windowOrScreen));
}

NSPoint PointToNSPointInFrame(const Core::C2DPoint& point, id windowOrScreen)
{
    return FromFrameworkPoint(point, FrameFlipHeight(windowOrScreen));
}

Core::C2DRectangle NSRectToRectInFrame(NSRect rect, id windowOrScreen)
{
    return ToFrameworkRect(rect, FrameFlipHeight(windowOrScreen));
}

NSRect RectToNSRectInFrame(const Core::C2DRectangle& rect, id windowOrScreen)
{
    return FromFrameworkRect(rect, FrameFlipHeight(windowOrScreen));
}

Core::C2DPoint ScreenToView(const Core::C2DPoint& point, NSView* view)
{
    // A view outside a window has no place on the screen. The (0, 0) returned then cannot be told
    // from a real origin, so callers that care must test for a window first.
    if (view == nil || view->window() == nil)
    {
        return Core::C2DPoint();
    }
    // The point goes from framework screen to Cocoa screen coordinates, then to the window's base,
    // then to the view's own system (nil stands for the window), and is flipped last against the
    // view's height. ViewToScreen takes the same steps in reverse.
    const NSPoint base = view->window()->convertScreenToBase(FromFrameworkPoint(point, FirstScreenHeight()));
    return NSPointToViewPoint(view->convertPoint_fromView(base, nil), view);
}

Core::C2DPoint ViewToScreen(const Core::C2DPoint& point, NSView* view)
{
    if (view == nil || view->window() == nil)
    {
        return Core::C2DPoint();
    }
    const NSPoint base = view->convertPoint_toView(ViewPointToNSPoint(point, view), nil);
    return ToFrameworkPoint(view->window()->convertBaseToScreen(base), FirstScreenHeight());
}

// Window points are flipped against the whole frame's height, title bar included, so (0, 0) is the
// top-left corner of the frame and not of the content.
Core::C2DPoint ScreenToWindow(const Core::C2DPoint& point, NSWindow* window)
{
    if (window == nil)
    {
        return Core::C2DPoint();
    }
    return NSPointToPointInFrame(window->convertScreenToBase(FromFrameworkPoint(point, FirstScreenHeight())), window);
}

Core::C2DPoint WindowToScreen(const Core::C2DPoint& point, NSWindow* window)
{
    if (window == nil)
    {
        return Core::C2DPoint();
    }
    return ToFrameworkPoint(window->convertBaseToScreen(PointToNSPointInFrame(point, window)), FirstScreenHeight());
}

NSScreen* GetMainScreen()
{
    return NSScreen::mainScreen();
}

NSRect GetMainScreenFrame()
{
    NSScreen* screen = GetMainScreen();
    return screen != nil ? screen->frame() : NSRect{};
}

Core::C2DRectangle GetMainScreenRect()
{
    // The origin is only truncated, not flipped.
    const NSRect frame = GetMainScreenFrame();
    return Core::C2DRectangle(TruncateCoordinate(frame.origin.x), TruncateCoordinate(frame.origin.y),
                              RoundSize(frame.size.width), RoundSize(frame.size.height));
}

Core::C2DPoint GetMousePosition()
{
    return ToFrameworkPoint(NSEvent::mouseLocation(), FirstScreenHeight());
}

Core::C2DSize GetViewSize(id object)
{
    NSView* view = AsNSView(object);
    if (view == nil)
    {
        return Core::C2DSize();
    }
    const NSSize size = view->frame().size;
    return Core::C2DSize(RoundSize(size.width), RoundSize(size.height));
}

Core::C2DPoint GetViewPosition(id object)
{
    NSView* view = AsNSView(object);
    if (view == nil || IsContentView(view))
    {
        return Core::C2DPoint();
    }
    // The frame is expressed in the superview's coordinates, hence the flip against the superview.
    // In an unflipped superview 100 high, a frame at y 70 with height 20 gives position y 10.
    const Core::C2DRectangle rect = NSRectToViewRect(view->frame(), view->superview());
    return Core::C2DPoint(rect.GetX(), rect.GetY());
}

Core::C2DPoint GetViewScreenPosition(id object)
{
    return ViewToScreen(Core::C2DPoint(0, 0), AsNSView(object));
}

Core::C2DRectangle GetViewClientRect(id object)
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetViewSize(object));
}

void SetViewPosition(id object, const Core::C2DPoint& point)
{
    NSView* view = AsNSView(object);
    if (view == nil || IsContentView(view))
    {
        return;
    }
    // The size takes part because the Cocoa origin is the bottom edge in an unflipped superview:
    // moving a view 20 high to y 10 in one 100 high sets the origin to 70. A fractional size is
    // written back rounded.
    view->setFrame(ViewRectToNSRect(Core::C2DRectangle(point, GetViewSize(view)), view->superview()));
    view->setNeedsDisplay(YES);
}

void MoveViewBy(id object, int dx, int dy)
{
    NSView* view = AsNSView(object);
    if (view == nil || (dx == 0 && dy == 0))
    {
        return;
    }
    // Works on the raw origin, so a fractional part survives the move: x 10.5 moved by 3 becomes
    // 13.5, where a trip through framework coordinates would cut it off.
    const NSPoint origin = view->frame().origin;
    view->setFrameOrigin(NSPoint{origin.x + dx, origin.y - dy});
    view->setNeedsDisplay(YES);
}

namespace
{
// Whether a resize keeps the view's Cocoa origin: the view decides when it can tell; else foreign
// views and content views keep it.
bool KeepsOrigin(NSView* view)
{
    static const SEL asked = sel_registerName("zovExtShouldNotMoveWhileResize");
    if (view->respondsToSelector(asked))
    {
        return objc_msgSend<BOOL>(view, asked) != NO;
    }
    return GetWidgetFromView(view) == nullptr || IsContentView(view);
}
} // namespace

void SetViewFrame(id object, const Core::C2DSize& size)
{
    NSView* view = AsNSView(object);
    if (view == nil)
    {
        return;
    }
    // Taken before the resize, since the shift of the subviews below depends on the old height.
    const int height = static_cast<int>(view->frame().size.height);
    const int change = std::max(0, size.GetHeight() - 1) - std::max(0, height - 1);
    // Built from the current top-left corner and the new size. In an unflipped superview 400 high,
    // a view at y 10 growing from height 100 to 150 goes from Cocoa origin 290 to 240, so that its
    // top edge stays put.
    const NSRect target = ViewRectToNSRect(Core::C2DRectangle(GetViewPosition(view), size), view->superview());
    const bool contentView = IsContentView(view);
    if (KeepsOrigin(view))
    {
        // Only the size is applied; the origin stays, so in an unflipped superview the top edge
        // moves instead.
        view->setFrameSize(target.size);
    }
    else
    {
        view->setFrame(target);
    }
    // A flipped view measures its subviews from the top, so they need no shift. Otherwise each
    // movable subview goes up by the change: in a view growing from 100 to 150, one at y 60 with
    // height 20 goes to y 110 and stays 20 below the top.
    if (change != 0 && !view->isFlipped() && GetWidgetFromView(view) == nullptr)
    {
        // Framework views inside a foreign, unflipped view keep their distance from its top.
        NSArray* subviews = view->subviews();
        for (NSUInteger index = 0; index < subviews->count(); ++index)
        {
            NSView* subview = static_cast<NSView*>(subviews->objectAtIndex(index));
            if (KeepsOrigin(subview))
            {
                continue;
            }
            const NSPoint origin = subview->frame().origin;
            subview->setFrameOrigin(NSPoint{origin.x, origin.y + change});
            subview->setNeedsDisplay(YES);
        }
    }
    // The window is made to fit its content view; without this the two sizes would disagree.
    if (contentView)
    {
        SetWindowContentSize(view->window(), size);
    }
    view->setNeedsDisplay(YES);
}

void SetViewVisible(id object, bool visible)
{
    if (NSView* view = AsNSView(object); view != nil)
    {
        view->setHidden(visible ? NO : YES);
    }
}

void SetViewEnabled(id object, bool enabled)
{
    // Plain NSView has no setEnabled:, which comes with NSControl and classes that add it, so
    // other views are left alone.
    static const SEL setEnabled = sel_registerName("setEnabled:");
    NSView* view = AsNSView(object);
    if (view != nil && view->respondsToSelector(setEnabled))
    {
        objc_msgSend<void>(view, setEnabled, enabled ? YES : NO);
    }
}

bool IsViewVisible(id object)
{
    NSView* view = AsNSView(object);
    // A hidden ancestor counts as well. The window is not asked, so a view in a window that is
    // ordered out can still be reported visible.
    return view != nil && !view->isHiddenOrHasHiddenAncestor();
}

bool IsViewOpaque(id object)
{
    NSView* view = AsNSView(object);
    return view != nil && view->isOpaque();
}

void InvalidateView(id object)
{
    if (NSView* view = AsNSView(object); view != nil)
    {
        view->setNeedsDisplay(YES);
    }
}

void InvalidateViewRect(id object, const Core::C2DRectangle& rect)
{
    if (NSView* view = AsNSView(object); view != nil)
    {
        view->setNeedsDisplayInRect(ViewRectToNSRect(rect, view));
    }
}

void RemoveViewFromSuperview(id object)
{
    NSView* view = AsNSView(object);
    if (view == nil)
    {
        return;
    }
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    // The superview gives up its reference here, so the view may be gone afterwards unless someone
    // else holds it.
    view->removeFromSuperview();
    ReleaseAutoreleasePool(pool);
}

NSView* GetParentView(id object)
{
    NSView* view = AsNSView(object);
    if (view == nil || IsContentView(view))
    {
        return nil;
    }
    return view->superview();
}

void SetParentView(id object, id parentObject)
{
    NSView* view = AsNSView(object);
    NSView* parent = AsNSView(parentObject);
    if (view == nil || parent == nil)
    {
        return;
    }
    // Read while the old superview is still in place, because the position is relative to it.
    const Core::C2DPoint position = GetViewPosition(view);
    if (view->superview() != parent)
    {
        // Held across the move: the old superview may hold the only reference.
        view->retain();
        view->removeFromSuperview();
        parent->addSubview(view);
        view->release();
        // Comes after addSubview because the flip uses the new superview's height. A view 20 high
        // at framework y 10 has Cocoa origin 70 in a parent 100 high and gets 270 in one 300 high.
        SetViewPosition(view, position);
    }
    view->setNeedsDisplay(YES);
    parent->setNeedsDisplay(YES);
}

namespace
{
void Reorder(id object, NSWindowOrderingMode place, id otherObject)
{
    NSView* view = AsNSView(object);
    if (view == nil || IsContentView(view) || view->superview() == nil)
    {
        return;
    }
    // Adding a view to the superview it already has only changes its place in the stacking order.
    // A nil sibling means above or below all the others, which BringViewToFront and SendViewToBack
    // rely on.
    view->superview()->addSubview_positioned_relativeTo(view, place, AsNSView(otherObject));
}
} // namespace

void BringViewToFront(id view)
{
    Reorder(view, NSWindowAbove, nil);
}

void SendViewToBack(id view)
{
    Reorder(view, NSWindowBelow, nil);
}

void PlaceViewAbove(id view, id other)
{
    // Without this test an object that is no view would reach Reorder as nil, and the view would
    // go to the very front.
    if (AsNSView(other) != nil)
    {
        Reorder(view, NSWindowAbove, other);
    }
}

void PlaceViewBelow(id view, id other)
{
    if (AsNSView(other) != nil)
    {
        Reorder(view, NSWindowBelow, other);
    }
}

void SetFocusToView(id object)
{
    NSView* view = AsNSView(object);
    NSWindow* window = view != nil ? view->window() : nil;
    if (window == nil)
    {
        return;
    }
    // The result is not looked at, so the window becomes key even when the view does not get the
    // focus.
    window->makeFirstResponder(view);
    window->makeKeyWindow();
}

bool ViewHasFocus(id object)
{
    NSView* view = AsNSView(object);
    NSWindow* window = view != nil ? view->window() : nil;
    // True only for the view itself. While a text field is being edited, the window's field editor
    // is the first responder, and the field answers false.
    return window != nil && window->firstResponder() == view && window->isKeyWindow();
}

bool ViewHitTest(id object, const Core::C2DPoint& point)
{
    NSView* view = AsNSView(object);
    if (view == nil)
    {
        return false;
    }
    // hitTest: takes its point in the superview's coordinates (the window's for a view without one).
    const NSPoint local = ViewPointToNSPoint(point, view);
    const NSPoint asked = view->convertPoint_toView(local, view->superview());
    // hitTest: may return a descendant, so a hit on a subview counts as a hit on the view; a
    // hidden view is not hit.
    return view->hitTest(asked) != nil;
}

NSWindow* GetViewWindow(id object)
{
    NSView* view = AsNSView(object);
    return view != nil ? view->window() : nil;
}

void SetViewWidget(id object, void* widget)
{
    SetPointerVariable(AsNSView(object), kWidgetVariable, widget);
}

void* GetWidgetFromView(id object)
{
    NSView* view = AsNSView(object);
    // The pointer in the view comes first; the map is asked only when it is null.
    if (void* widget = GetPointerVariable(view, kWidgetVariable); widget != nullptr)
    {
        return widget;
    }
    // An adopted view reaches its adapter only through the adapters' map.
    CWidgetAdapter* adapter = view != nil ? CWidgetAdapter::Find(view) : nullptr;
    // Converted to CWidgetRoot* before it turns into void*, because a base subobject may have
    // another address than the adapter. Callers must cast the result back to that same type.
    return adapter != nullptr ? static_cast<CWidgetRoot*>(adapter) : nullptr;
}

void SetPointerVariable(id object, const char* name, void* value)
{
    if (object != nil)
    {
        // Stored as a bare pointer with no retain. Whoever sets it has to replace it before the
        // pointee goes away, since GetPointerVariable returns whatever is there.
        object_setInstanceVariable(object, name, value);
    }
}

void* GetPointerVariable(id object, const char* name)
{
    void* value = nullptr;
    if (object != nil)
    {
        object_getInstanceVariable(object, name, &value);
    }
    return value;
}

void SetShouldNotMoveWhileResize(id object)
{
    static const SEL setter = sel_registerName("zovExtSetShouldNotMoveWhileResize:");
    NSView* view = AsNSView(object);
    if (view != nil && view->respondsToSelector(setter))
    {
        // The argument is always YES, so this call cannot undo the setting. SetViewFrame learns of
        // it through KeepsOrigin, which asks the view.
        objc_msgSend<void>(view, setter, YES);
    }
}

} // namespace Morvane::GUI::OSXGUIUtils
