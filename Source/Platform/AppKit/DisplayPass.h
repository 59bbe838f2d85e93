#pragma once

// AppKit's display pass over the window server's backing stores. Views collect dirty rectangles
// (setNeedsDisplay:, setNeedsDisplayInRect:); at the end of every main run-loop turn, in any mode,
// and on World::Display(), each visible window clears the union of its dirty rectangles to its
// background and sends drawRect: to every shown view that meets it, between lockFocus and
// unlockFocus, all three as messages: parents before children, subviews back to front. Inside
// drawRect: NSGraphicsContext currentContext holds a window-type CGContext whose user space is the
// view's (bottom-left with y up, or top-left when flipped) in backing pixels, clipped to the view's
// visible part of the dirty rectangles. A fresh backing store (a new window, a new size or scale)
// repaints everything. isOpaque is answered but never changes what is redrawn. One window pass
// runs at a time: a pass asked for from inside drawRect: is skipped. Main thread.

#include "Platform/AppKit/NSView.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>

namespace MvPlatform
{

class NSWindow;
class NSBitmapImageRep;

namespace DisplayPass
{
// The pass for one window, visible or not (displayIfNeeded, the pixel readers and PNG writers).
MV_PLATFORM_API void DisplayWindow(NSWindow* window);
// The pass for every visible window of NSApp, in creation order: World::Display's hook.
MV_PLATFORM_API void DisplayAll();
// cacheDisplayInRect:toBitmapImageRep:: the view and its shown subviews, the whole rectangle, into
// the bitmap; marks stay. A view is never drawn again from inside its own drawRect:.
MV_PLATFORM_API void CacheDisplay(NSView* view, NSRect rect, NSBitmapImageRep* rep);
// The backing scale of the window's screen; the first screen's for nil.
MV_PLATFORM_API CGFloat BackingScale(NSWindow* window);
} // namespace DisplayPass

// Where a view lies in its window's backing store, for another platform component that draws
// there itself (OpenGL's flushBuffer).
struct NSViewBackingArea
{
    // Borrowed; valid until the window's content size or scale changes.
    cairo_surface_t* store = nullptr;
    int windowNumber = 0;
    CGFloat scale = 1;
    // The view's bounds, and their part that its ancestors do not cut away, in backing pixels
    // (top-left, y down) of the store.
    CGRect bounds{};
    CGRect visible{};
};
// False for a view without a window or a window without a backing store.
MV_PLATFORM_API bool NSViewGetBackingArea(NSView* view, NSViewBackingArea* area);

} // namespace MvPlatform
