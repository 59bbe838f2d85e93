#pragma once

// The window server: the one place that knows every window, whichever API made it. It holds one
// record per window, numbered from 1 after each World reset, and the stacking order: a higher
// level is always in front; within a level, the window last ordered in or placed; child windows
// stay directly above their parent. Frames are in screen points with the origin at the
// bottom-left of the first screen. Each record also owns the window's backing store (see
// BackingStore below). Main thread.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSGeometry.h"
#include "Platform/PlatformAPI.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

// The level table of CGWindowLevelForKey, our own: key 13 (screen saver) is above every other.
// Unknown keys give the normal level 0.
typedef int CGWindowLevelKey;
typedef int CGWindowLevel;
MV_PLATFORM_API CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

struct CGWindowRecord
{
    int number = 0;
    std::string title;
    CGRect frame{};
    CGRect content{};
    unsigned long styleMask = 0;
    CGWindowLevel level = 0;
    bool visible = false;
    CGFloat alpha = 1;
    bool hasShadow = true;
    bool excludedFromWindowsMenu = false;
    // 0 for none.
    int parent = 0;
    // In the order they were attached.
    std::vector<int> children;
    // What the backing store is cleared to: the premultiplied 0xAARRGGBB background of an opaque
    // window (a light grey by default), transparent black for a window that is not opaque.
    bool opaque = true;
    uint32_t background = 0xFFEDEDED;
    // The Carbon window class and attributes: AppKit's records are document windows (class 6).
    uint32_t carbonClass = 6;
    uint32_t carbonAttributes = 0;
};

namespace CGWindowServer
{

// A new record, not ordered in, under the next free number.
MV_PLATFORM_API int Create(CGRect frame, CGRect content, unsigned long styleMask);
// Drops the record, detaches it from its parent and its children (which keep their own records).
MV_PLATFORM_API void Destroy(int number);
// Null for an unknown number. Valid until the record is destroyed.
MV_PLATFORM_API CGWindowRecord* Find(int number);

// Orders the window in directly above (place 1) or below (place -1) the window numbered
// relativeTo, or in front of its level when relativeTo is 0 or not ordered in; place 0 orders it
// out. Relative to a window of another level it goes as near to it as its own level allows.
// Children are not ordered with it: their owner orders them.
MV_PLATFORM_API void Order(int number, int place, int relativeTo);
// Attaches child under parent (0 detaches); ignored for unknown numbers and for a parent that is
// the child itself or one of its descendants.
MV_PLATFORM_API void SetParent(int child, int parent);

// The numbers of the ordered-in windows, front to back.
MV_PLATFORM_API std::vector<int> Stacking();
// 1 for the back-most ordered-in window, growing towards the front; 0 when ordered out.
MV_PLATFORM_API size_t StackPosition(int number);

// The backing scale of the screen that holds the centre of the window's content rectangle; the
// first screen's when none does; 1 for an unknown number.
MV_PLATFORM_API CGFloat BackingScale(int number);
// The window's backing store: a cairo ARGB32 image surface (premultiplied 0xAARRGGBB words, rows
// top-down) of the content size times the backing scale, rounded to whole pixels, owned by the
// record. It is made, cleared to the background, when first asked for and again whenever the
// content size or the scale changed; *fresh then says so, and everything drawn before is gone.
// Null for an unknown number or an empty content rectangle.
MV_PLATFORM_API cairo_surface_t* BackingStore(int number, bool* fresh = nullptr);
// Clears the rectangles (backing pixels, top-left, y down) of the store to the background.
MV_PLATFORM_API void ClearBackingStore(int number, const std::vector<CGRect>& pixels);
// A window-type context over the backing store for drawing one view: user space maps to backing
// pixels through userToPixels (a = s and d = -s for an unflipped view, d = +s for a flipped one),
// the clip is the union of the pixel rectangles, and CGBitmapContextGetData answers NULL. The
// caller releases it, and tells the store with cairo_surface_mark_dirty once drawing is done.
// NULL without a backing store.
MV_PLATFORM_API CGContextRef CreateDrawingContext(int number, CGAffineTransform userToPixels,
                                                  const std::vector<CGRect>& clipPixels);

} // namespace CGWindowServer

namespace World
{
// Every window's record: the ordered-in ones front to back, then the others by number.
MV_PLATFORM_API std::vector<CGWindowRecord> Windows();
} // namespace World

} // namespace MvPlatform
