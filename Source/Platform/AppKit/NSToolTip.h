#pragma once

// Stand-in of AppKit's view tooltips: a view registers rectangles of its own coordinates with an
// owner (not retained) and user data, and gets a tag for each. When the pointer rests on a
// registered rectangle of a view of the key window for 1000 ms of World time, the owner is asked
// view:stringForToolTip:point:userData: once, and the tooltip shows its answer: a borderless child
// window of the view's window, the text on a pale box below the pointer (above it where the window
// has no room below), so that pictures of the window show it. A move out of the rectangle, a press,
// a key, or the view leaving the key window or hiding hides it; a move within a rectangle before it
// shows starts the rest again. A view drops its rectangles when it goes. Main thread.

#include "Platform/AppKit/NSView.h"

#include <optional>
#include <string>

namespace MvPlatform
{

typedef NSInteger NSToolTipTag;

namespace detail
{
// Called when a view goes: forgets its rectangles.
void DropToolTipsOf(NSView* view);
// Called by injected input: a move to the screen point, a press or a key.
void ToolTipPointerMoved(NSPoint screen);
void ToolTipInterrupted();
} // namespace detail

namespace World
{
// The tooltip shown: the owner's text, the rectangle (in the view's coordinates) and the view.
struct ShownTooltip
{
    std::string text;
    NSRect rect{};
    NSView* view = nil;
};
MV_PLATFORM_API std::optional<ShownTooltip> CurrentTooltip();
// The rectangles registered on the view, in order of registration.
MV_PLATFORM_API std::vector<NSRect> ToolTipRects(NSView* view);
} // namespace World

} // namespace MvPlatform
