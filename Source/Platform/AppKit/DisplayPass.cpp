/*
 * Repaints the dirty parts of windows into their backing stores and draws a view tree into a
 * bitmap on request. Both jobs fill a Canvas, which says how to make a drawing context and how
 * coordinates become pixels, and then share the recursive Draw. A window pass first collects dirty
 * rectangles from the whole tree, clears them and then draws the views that meet them. Rectangles
 * are kept in target pixels and turned back into view coordinates just before drawRect: runs. The
 * pass flag and the list of drawing views are shared by all calls and stop drawing from
 * re-entering itself.
 */
#include "Platform/AppKit/DisplayPass.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSBitmapImageRep.h"
#include "Platform/AppKit/NSGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace MvPlatform
{
namespace
{
// Where the views of one pass draw: a context maker, and the mapping of a reference view's
// coordinates (window base coordinates for nil) to the target's pixels.
struct Canvas
{
    // Returns a context that DrawOne releases, or null when none can be made. The clip is in
    // pixels, not in the view's coordinates.
    std::function<CGContextRef(CGAffineTransform userToPixels, const std::vector<CGRect>& clip)> make;
    NSView* reference = nil;
    CGAffineTransform referenceToPixels = CGAffineTransformIdentity;
};

// A window pass is running; the views whose drawRect: is running, innermost last.
bool inWindowPass = false;
std::vector<NSView*> drawing;

// The initialiser does the work: it hands DisplayAll to World while the library's static objects
// are set up.
const bool registered = []
{
    World::OnDisplay(&DisplayPass::DisplayAll);
    return true;
}();

// The view's coordinates to the reference's, as an affine map (the stand-in has no rotated views).
CGAffineTransform ViewTo(NSView* view, NSView* reference)
{
    // Where the origin and the two unit points land gives the whole map. A flipped view 100 high
    // at the window's base origin sends (0,0) to (0,100) and (0,1) to (0,99), which gives {1, 0,
    // 0, -1, 0, 100}.
    const NSPoint o = view->convertPoint_toView(NSPoint{0, 0}, reference);
    const NSPoint x = view->convertPoint_toView(NSPoint{1, 0}, reference);
    const NSPoint y = view->convertPoint_toView(NSPoint{0, 1}, reference);
    return CGAffineTransform{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

CGAffineTransform ToPixels(NSView* view, const Canvas& canvas)
{
    // The left map applies first: view to reference, then reference to pixels.
    return CGAffineTransformConcat(ViewTo(view, canvas.reference), canvas.referenceToPixels);
}

// Whole pixels covering the rectangle: a clear and a clip of the same rectangles then agree.
CGRect Outward(CGRect rect)
{
    // An edge at 2.5 with width 3 covers pixels 2 to 6. The small slack absorbs rounding noise, so
    // an end at 10.0000000001 stays 10 and does not claim another pixel.
    const double x0 = std::floor(rect.origin.x + 1e-9), y0 = std::floor(rect.origin.y + 1e-9);
    const double x1 = std::ceil(rect.origin.x + rect.size.width - 1e-9);
    const double y1 = std::ceil(rect.origin.y + rect.size.height - 1e-9);
    return NSMakeRect(x0, y0, x1 - x0, y1 - y0);
}

CGRect BoundingBox(const std::vector<CGRect>& rects)
{
    // The list must not be empty; Draw sees to that by calling DrawOne only with at least one
    // part.
    CGRect box = rects.front();
    for (const CGRect& rect : rects)
    {
        const double x0 = std::min(box.origin.x, rect.origin.x), y0 = std::min(box.origin.y, rect.origin.y);
        const double x1 = std::max(box.origin.x + box.size.width, rect.origin.x + rect.size.width);
        const double y1 = std::max(box.origin.y + box.size.height, rect.origin.y + rect.size.height);
        box = NSMakeRect(x0, y0, x1 - x0, y1 - y0);
    }
    return box;
}

// Takes the dirty rectangles of the whole tree, hidden views included (what they covered must be
// repainted by what lies below), in pixels, cut to what the ancestors show.
void Collect(NSView* view, const Canvas& canvas, CGRect parentVisible, std::vector<CGRect>& out)
{
    const CGAffineTransform toPixels = ToPixels(view, canvas);
    const CGRect visible =
        CGRectIntersection(parentVisible, CGRectApplyAffineTransform(view->bounds(), toPixels));
    for (const NSRect& rect : view->TakeDirtyRects())
    {
        const CGRect dirty =
            CGRectIntersection(Outward(CGRectApplyAffineTransform(rect, toPixels)), Outward(visible));
        if (!CGRectIsEmpty(dirty))
        {
            out.push_back(dirty);
        }
    }
    // The walk does not stop at a hidden or fully cut off view, so the rectangles below it are
    // taken as well.
    for (NSView* subview : view->Subviews())
    {
        Collect(subview, canvas, visible, out);
    }
}

void DrawOne(NSView* view, const Canvas& canvas, CGAffineTransform toPixels, const std::vector<CGRect>& parts)
{
    // CacheDisplay may be called from a drawRect: on the same view, and without this test that
    // would recurse without end. Only this view is skipped; Draw still goes on to its subviews.
    if (std::find(drawing.begin(), drawing.end(), view) != drawing.end())
    {
        return;
    }
    // Objects autoreleased during the drawing, the graphics context wrapper among them, go when
    // this view is done and do not pile up over the tree.
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    CGContextRef context = canvas.make(toPixels, parts);
    if (context != nullptr)
    {
        NSGraphicsContext* previous = NSGraphicsContext::currentContext();
        // Held because replacing the current context could otherwise drop the last reference to it
        // before it is put back.
        if (previous != nil)
        {
            previous->retain();
        }
        NSGraphicsContext::setCurrentContext(
            NSGraphicsContext::graphicsContextWithGraphicsPort_flipped(context, view->isFlipped()));
        const CGAffineTransform toView = CGAffineTransformInvert(toPixels);
        std::vector<NSRect> rects;
        for (const CGRect& part : parts)
        {
            rects.push_back(CGRectApplyAffineTransform(part, toView));
        }
        // drawRect: takes a single rectangle, so it gets the box around all parts. Parts of 10 by
        // 10 at (0,0) and (90,90) give a box of 100 by 100, while the context's clip still keeps
        // the drawing to the two parts.
        const NSRect dirty = BoundingBox(rects);
        // The view may be removed from its parent by its own drawRect:, yet it is used again
        // afterwards.
        view->retain();
        drawing.push_back(view);
        view->SetRectsBeingDrawn(std::move(rects));
        view->lockFocus();
        view->drawRect(dirty);
        view->unlockFocus();
        view->SetRectsBeingDrawn({});
        drawing.pop_back();
        view->release();
        NSGraphicsContext::setCurrentContext(previous);
        if (previous != nil)
        {
            previous->release();
        }
        CGContextRelease(context);
    }
    pool->drain();
}

// Parents before children, subviews back to front; each shown view meeting the dirty rectangles
// draws, clipped to its visible part of them.
void Draw(NSView* view, const Canvas& canvas, const std::vector<CGRect>& dirty, CGRect parentVisible)
{
    // Returns before the subviews, so hiding a view hides everything below it.
    if (view->isHidden())
    {
        return;
    }
    const CGAffineTransform toPixels = ToPixels(view, canvas);
    const CGRect visible =
        CGRectIntersection(parentVisible, CGRectApplyAffineTransform(view->bounds(), toPixels));
    if (CGRectIsEmpty(visible))
    {
        return;
    }
    std::vector<CGRect> parts;
    for (const CGRect& rect : dirty)
    {
        const CGRect part = CGRectIntersection(rect, visible);
        if (!CGRectIsEmpty(part))
        {
            parts.push_back(part);
        }
    }
    if (parts.empty())
    {
        return;
    }
    DrawOne(view, canvas, toPixels, parts);
    // A copy, each retained: a drawRect: may change the tree.
    std::vector<NSView*> subviews = view->Subviews();
    for (NSView* subview : subviews)
    {
        subview->retain();
    }
    for (NSView* subview : subviews)
    {
        // Subviews get this view's parts, already cut to what it shows, so they cannot draw
        // outside their ancestors. Each one stays retained until its own turn is over.
        Draw(subview, canvas, parts, visible);
        subview->release();
    }
}

// Window base coordinates (points, bottom-left) to backing pixels (top-left, y down).
CGAffineTransform BaseToPixels(int number)
{
    const CGWindowRecord* record = CGWindowServer::Find(number);
    const CGFloat scale = CGWindowServer::BackingScale(number);
    const double height = record != nullptr ? record->content.size.height : 0;
    // At scale 2 and content height 300, the base point (10,290) becomes x = 20 and y = 600 - 580
    // = 20. The height must be that of the content, or the picture shifts vertically.
    return CGAffineTransform{scale, 0, 0, -scale, 0, scale * height};
}
} // namespace

namespace DisplayPass
{

void DisplayWindow(NSWindow* window)
{
    // One flag serves all windows: a display asked for from inside a drawRect: returns at once,
    // and no second pass starts.
    if (window == nil || inWindowPass)
    {
        return;
    }
    const int number = static_cast<int>(window->windowNumber());
    bool fresh = false;
    cairo_surface_t* store = CGWindowServer::BackingStore(number, &fresh);
    if (store == nullptr)
    {
        return;
    }
    // Held for the pass: a drawRect: that resizes the window must not free the pixels in use.
    cairo_surface_reference(store);
    window->retain();
    inWindowPass = true;
    Canvas canvas;
    canvas.referenceToPixels = BaseToPixels(number);
    canvas.make = [number](CGAffineTransform userToPixels, const std::vector<CGRect>& clip)
    { return CGWindowServer::CreateDrawingContext(number, userToPixels, clip); };
    const CGRect all =
        NSMakeRect(0, 0, cairo_image_surface_get_width(store), cairo_image_surface_get_height(store));
    NSView* content = window->contentView();
    std::vector<CGRect> dirty;
    if (content != nil)
    {
        // Keeps the content view alive even if a drawRect: replaces it; released after the last
        // use below.
        content->retain();
        Collect(content, canvas, all, dirty);
    }
    // A fresh store needs all its pixels, so the whole area replaces the collected list.
    // Collecting still ran first, so the views' pending rectangles have been taken.
    if (fresh)
    {
        dirty = {all};
    }
    if (!dirty.empty())
    {
        // Must come before drawing: views blend over what is there, and translucent ones would
        // otherwise build up on the old pixels. Without a content view the area is just left
        // cleared.
        CGWindowServer::ClearBackingStore(number, dirty);
        if (content != nil)
        {
            Draw(content, canvas, dirty, all);
        }
        // Tells cairo that the pixels were changed outside its own drawing calls.
        cairo_surface_mark_dirty(store);
    }
    if (content != nil)
    {
        content->release();
    }
    inWindowPass = false;
    window->release();
    cairo_surface_destroy(store);
}

void DisplayAll()
{
    // Works on a retained copy, since drawing may open or close windows. Visibility is asked at
    // each window's turn, so one hidden by an earlier drawRect: is passed over.
    NSArray* list = NSApplication::sharedApplication()->windows();
    std::vector<NSWindow*> windows;
    for (NSUInteger i = 0; i < list->count(); ++i)
    {
        auto* window = static_cast<NSWindow*>(list->objectAtIndex(i));
        window->retain();
        windows.push_back(window);
    }
    for (NSWindow* window : windows)
    {
        if (window->isVisible())
        {
            DisplayWindow(window);
        }
        window->release();
    }
}

void CacheDisplay(NSView* view, NSRect rect, NSBitmapImageRep* rep)
{
    // Turns negative sizes into positive ones, so that the empty test and the scales below hold.
    rect = CGRectStandardize(rect);
    if (view == nil || rep == nil || rep->Surface() == nullptr || CGRectIsEmpty(rect))
    {
        return;
    }
    cairo_surface_t* surface = rep->Surface();
    // Finishes any pending cairo drawing before the pixels are touched directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    std::fill(data, data + stride * static_cast<size_t>(height), 0);
    // The rectangle is stretched to fill the bitmap, each axis on its own: 200 pixels for a width
    // of 100 give kx = 2.
    const double kx = width / rect.size.width;
    const double ky = height / rect.size.height;
    Canvas canvas;
    canvas.reference = view;
    // Both maps put the rectangle's top edge at pixel row 0. Unflipped, with origin y 20, height
    // 50 and ky 2, y = 70 gives -140 + 140 = 0 and y = 20 gives 100.
    canvas.referenceToPixels =
        view->isFlipped()
            ? CGAffineTransform{kx, 0, 0, ky, -rect.origin.x * kx, -rect.origin.y * ky}
            : CGAffineTransform{kx, 0, 0, -ky, -rect.origin.x * kx, (rect.origin.y + rect.size.height) * ky};
    // The lambda copies the raw pixel pointer, which is good only while the bitmap lives; it is
    // retained around the drawing below.
    canvas.make = [=](CGAffineTransform userToPixels, const std::vector<CGRect>& clip) -> CGContextRef
    {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        CGContextRef context =
            CGBitmapContextCreate(data, static_cast<size_t>(width), static_cast<size_t>(height), 8, stride,
                                  space, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
        CGColorSpaceRelease(space);
        if (context == nullptr)
        {
            return nullptr;
        }
        context->deviceScale = kx;
        // The clip is given in pixels: applied under the identity, then the view's mapping is set.
        context->state.ctm = CGAffineTransformIdentity;
        CGContextClipToRects(context, clip.data(), clip.size());
        context->state.ctm = userToPixels;
        return context;
    };
    const CGRect all = NSMakeRect(0, 0, width, height);
    view->retain();
    rep->retain();
    // The whole bitmap counts as dirty, and Collect is not called, so rectangles waiting for the
    // next window pass are left alone.
    Draw(view, canvas, {all}, all);
    cairo_surface_mark_dirty(surface);
    rep->release();
    view->release();
}

// Without a window the first screen decides, and without any screen the scale is 1.
CGFloat BackingScale(NSWindow* window)
{
    if (window != nil)
    {
        return CGWindowServer::BackingScale(static_cast<int>(window->windowNumber()));
    }
    const std::vector<World::Screen> screens = World::Screens();
    return screens.empty() ? 1 : screens.front().backingScale;
}

} // namespace DisplayPass

// Fills the area only on success; on false it is left untouched. The store is handed out without
// an added reference, so the caller must not destroy it.
bool NSViewGetBackingArea(NSView* view, NSViewBackingArea* area)
{
    NSWindow* window = view != nil ? view->window() : nil;
    if (window == nil || area == nullptr)
    {
        return false;
    }
    const int number = static_cast<int>(window->windowNumber());
    cairo_surface_t* store = CGWindowServer::BackingStore(number);
    if (store == nullptr)
    {
        return false;
    }
    Canvas canvas;
    canvas.referenceToPixels = BaseToPixels(number);
    area->store = store;
    area->windowNumber = number;
    area->scale = CGWindowServer::BackingScale(number);
    // The bounds may reach beyond the store. The visible part is cut to the store first and then
    // to each ancestor's bounds, and it may end up empty while the call still returns true.
    area->bounds = CGRectApplyAffineTransform(view->bounds(), ToPixels(view, canvas));
    CGRect visible = CGRectIntersection(area->bounds, NSMakeRect(0, 0, cairo_image_surface_get_width(store),
                                                                 cairo_image_surface_get_height(store)));
    for (NSView* up = view->superview(); up != nil; up = up->superview())
    {
        visible = CGRectIntersection(visible, CGRectApplyAffineTransform(up->bounds(), ToPixels(up, canvas)));
    }
    area->visible = visible;
    return true;
}

} // namespace MvPlatform
