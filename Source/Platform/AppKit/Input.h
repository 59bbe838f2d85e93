#pragma once

// Injected input, as a user at the machine would give it: each call builds the NSEvent AppKit would
// make, passes it to [NSApp sendEvent:] and runs the run loop until idle. Delivery follows AppKit:
// a press goes to the front-most window under the pointer (activating it) and the view its content
// view's hitTest: finds, drags and the release to the view that got the press, the wheel to the
// view under the pointer, keys to the key window (key equivalents down the view tree, then up the
// responder chain from the first responder). Presses within 500 ms of World time and 4 points of the
// last one raise the click count. A key no responder takes is recorded as a beep. Main thread.

#include "Platform/AppKit/NSEvent.h"

#include <string>
#include <vector>

namespace MvPlatform
{

class NSView;
class NSWindow;

namespace World
{

// The keys, as their characters, that reached the end of the responder chain since the last reset.
MV_PLATFORM_API std::vector<std::string> Beeps();
// Called by the responder chain's end.
MV_PLATFORM_API void RecordBeep(NSEvent* event);

namespace Input
{

// The platform's key characters; function keys also carry NSFunctionKeyMask.
enum Key : char32_t
{
    Tab = U'\t',
    Return = U'\r',
    Enter = 0x03,
    Escape = 0x1B,
    Space = U' ',
    Backspace = 127,
    UpArrow = 0xF700,
    DownArrow = 0xF701,
    LeftArrow = 0xF702,
    RightArrow = 0xF703,
    F1 = 0xF704,
    ForwardDelete = 0xF728,
    Home = 0xF729,
    End = 0xF72B,
    PageUp = 0xF72C,
    PageDown = 0xF72D
};

// Button numbers.
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Other = 2;

// Points in screen coordinates (points, bottom-left origin) for the calls below.
// x, y: the view's top-left pixels, whatever its flipping.
MV_PLATFORM_API NSPoint At(NSView* view, double x, double y);
// A point in the view's own coordinates.
MV_PLATFORM_API NSPoint AtNS(NSView* view, NSPoint point);
// Top-left screen coordinates of the first screen.
MV_PLATFORM_API NSPoint AtScreen(double x, double y);

MV_PLATFORM_API void MouseDown(NSPoint at, int button = Left);
MV_PLATFORM_API void MouseUp(NSPoint at, int button = Left);
MV_PLATFORM_API void MouseMove(NSPoint at);
// Moves with the held button (the left one when none is held).
MV_PLATFORM_API void MouseDrag(NSPoint at);
MV_PLATFORM_API void Click(NSPoint at, int button = Left);
// A left click at the middle of the view.
MV_PLATFORM_API void Click(NSView* view);
MV_PLATFORM_API void DoubleClick(NSPoint at, int button = Left);
// Lines; positive dy scrolls up.
MV_PLATFORM_API void Wheel(NSPoint at, double dy, double dx = 0);
// The modifiers are held for this key only, on top of those SetModifiers holds.
MV_PLATFORM_API void KeyDown(char32_t key, NSUInteger modifiers = 0);
MV_PLATFORM_API void KeyUp(char32_t key, NSUInteger modifiers = 0);
MV_PLATFORM_API void Press(char32_t key, NSUInteger modifiers = 0);
// Presses each character of the UTF-8 text.
MV_PLATFORM_API void Type(const std::string& text);
// Holds the modifiers (NSShiftKeyMask, NSAlternateKeyMask, ...) and sends flagsChanged:.
MV_PLATFORM_API void SetModifiers(NSUInteger modifiers);
MV_PLATFORM_API NSUInteger HeldModifiers();

} // namespace Input

// What [NSApp sendEvent:] does with the event.
void DispatchEvent(NSEvent* event);
// The same for the window's sendEvent:: keys go to that window's first responder chain, mouse
// events as DispatchEvent sends them.
void DispatchEventToWindow(NSEvent* event, NSWindow* window);
// The message the event is delivered as ("keyDown:"), or "" for a type no message carries.
const char* EventMessageName(NSEvent* event);
// The front-most visible window under the screen point, or nil.
NSWindow* WindowAtScreenPoint(NSPoint screen);
// A dragging session took over the held press: the view that got it gets no release, and no button
// is held any more.
void EndPressForDrag();

} // namespace World

} // namespace MvPlatform
