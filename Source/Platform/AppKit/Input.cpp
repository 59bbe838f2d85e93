/*
 * Plays the part of a user at the mouse and keyboard: the functions in World::Input change one
 * shared InputState, build an NSEvent from it, hand that to NSApp and run the loop until idle. The
 * event comes back through DispatchEvent, which finds its window again by number and picks the
 * receiver. A press stores the responder it reached, and drags and the release follow that
 * responder instead of the pointer. Tracking areas are served apart from this path, by messages
 * sent straight to their owners. State has to be updated before an event is built, because the
 * builders read modifiers and click count from it.
 */
#include "Platform/AppKit/Input.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSDragging.h"
#include "Platform/AppKit/NSToolTip.h"
#include "Platform/AppKit/NSTrackingArea.h"

#include <cmath>

namespace MvPlatform
{
namespace
{

// A press continues a click series within this time and distance of the last press.
constexpr double kClickSeriesMs = 500;
constexpr double kClickSeriesPoints = 4;

// The single record behind all injected input. A reset replaces it whole, so a new field goes back
// to its initializer there; a field that owns something must also be let go in the reset hook.
struct InputState
{
    // Set by SetModifiers only; modifiers passed with a single key are added to the event, not
    // stored here.
    NSUInteger modifiers = 0;
    // Bit per held button, as pressedMouseButtons answers.
    NSUInteger buttons = 0;
    // The responder that got the press the held button made; retained while the button is held.
    NSResponder* pressTarget = nil;
    // No button has the number -1, so the first press after a reset starts a new series even at
    // time 0 and at the origin.
    int lastButton = -1;
    // World time in milliseconds, while event timestamps are in seconds.
    double lastPressTime = 0;
    NSPoint lastPressPoint{};
    // Kept after the release, so the drags and the release of a press carry the same count as the
    // press.
    NSInteger clickCount = 0;
    std::vector<std::string> beeps;
};

// Balances the retain made in DispatchPress. Clearing the pointer makes a second call do nothing.
void ReleasePressTarget(InputState& state)
{
    if (state.pressTarget != nil)
    {
        state.pressTarget->release();
        state.pressTarget = nil;
    }
}

// The reset hook is registered once, on first use. The hook calls State() itself, so it must run
// only after this initialization has finished: entering a static's initializer again from within
// it is undefined.
InputState& State()
{
    static InputState state;
    static const bool hooked = []
    {
        World::OnReset(
            []
            {
                // Must come before the assignment: pressTarget is a plain pointer, and overwriting
                // it would lose the retain.
                ReleasePressTarget(State());
                State() = InputState{};
            });
        return true;
    }();
    (void)hooked;
    return state;
}

// Encodes one code point in one to four bytes: the lead byte holds the length mark and the top
// bits, each later byte six more. For example, 0xF700 becomes EF 9C 80.
std::string Utf8(char32_t key)
{
    std::string text;
    if (key < 0x80)
    {
        text += static_cast<char>(key);
    }
    else if (key < 0x800)
    {
        text += static_cast<char>(0xC0 | (key >> 6));
        text += static_cast<char>(0x80 | (key & 0x3F));
    }
    else if (key < 0x10000)
    {
        text += static_cast<char>(0xE0 | (key >> 12));
        text += static_cast<char>(0x80 | ((key >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (key & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xF0 | (key >> 18));
        text += static_cast<char>(0x80 | ((key >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((key >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (key & 0x3F));
    }
    return text;
}

// Half-open: the left and bottom edges belong to the rectangle, the right and top ones do not.
// With origin 0 and width 10, x = 0 is inside and x = 10 is not, so of two rectangles that share
// an edge only one gets the point, and an empty one gets none.
bool Contains(NSRect rect, NSPoint point)
{
    return point.x >= rect.origin.x && point.y >= rect.origin.y &&
           point.x < rect.origin.x + rect.size.width && point.y < rect.origin.y + rect.size.height;
}

// The front-most visible window under the screen point: the highest level, then the latest
// ordered front.
NSWindow* WindowAt(NSPoint screen)
{
    NSArray* windows = NSApp->windows();
    NSWindow* found = nil;
    for (NSUInteger index = 0; index < windows->count(); ++index)
    {
        NSWindow* window = static_cast<NSWindow*>(windows->objectAtIndex(index));
        if (!window->isVisible() || !Contains(window->frame(), screen))
        {
            continue;
        }
        if (found == nil || window->level() > found->level() ||
            (window->level() == found->level() && window->OrderStamp() > found->OrderStamp()))
        {
            found = window;
        }
    }
    return found;
}

// Unlike WindowAt this does not ask for visibility, so an event still reaches a window that was
// hidden after the event was made. Nil once the window has left NSApp's list.
NSWindow* WindowNumbered(NSInteger number)
{
    NSArray* windows = NSApp->windows();
    for (NSUInteger index = 0; index < windows->count(); ++index)
    {
        NSWindow* window = static_cast<NSWindow*>(windows->objectAtIndex(index));
        if (window->windowNumber() == number)
        {
            return window;
        }
    }
    return nil;
}

// The view the content view's hitTest: finds at the window point, or the window itself.
NSResponder* ResponderAt(NSWindow* window, NSPoint base)
{
    // The result is never nil for a real window, which lets DispatchPress retain it untested. It
    // is either a view or the window, and the callers that cast a press target rely on this.
    NSView* content = window->contentView();
    NSView* view = content != nil ? content->hitTest(base) : nil;
    if (view != nil)
    {
        return view;
    }
    return window;
}

// Nil for a nil responder and for a window. MouseUp and MouseDrag therefore read "not nil, but not
// a view" as a window.
NSView* AsView(NSResponder* responder)
{
    return responder != nil && responder->isKindOfClass(NSView::class_()) ? static_cast<NSView*>(responder)
                                                                          : nil;
}

// The send is untyped, so the selector must name a method that takes one object and returns
// nothing.
void Send(NSResponder* responder, SEL selector, NSEvent* event)
{
    if (responder != nil)
    {
        objc_msgSend<void>(responder, selector, event);
    }
}

// Running the loop here means that work the handlers queued for now is done before the input call
// returns.
void Post(NSEvent* event)
{
    NSApp->sendEvent(event);
    World::RunUntilIdle();
}

// The location is in the window's base coordinates, or in screen coordinates with window number 0
// when there is no window. Modifiers and click count come from the state as it is now, so callers
// update it first.
NSEvent* MouseEvent(NSEventType type, NSPoint screen, NSWindow* window)
{
    const NSPoint base = window != nil ? window->convertScreenToBase(screen) : screen;
    return NSEvent::
        mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
            type, base, State().modifiers, World::Now() / 1000, window != nil ? window->windowNumber() : 0,
            nullptr, 0, State().clickCount, 1);
}

// Any number other than Right and Other counts as the left button; UpType and DraggedType map in
// the same way, so the three stay in step.
NSEventType DownType(int button)
{
    return button == World::Input::Right   ? NSRightMouseDown
           : button == World::Input::Other ? NSOtherMouseDown
                                           : NSLeftMouseDown;
}

NSEventType UpType(int button)
{
    return button == World::Input::Right   ? NSRightMouseUp
           : button == World::Input::Other ? NSOtherMouseUp
                                           : NSLeftMouseUp;
}

NSEventType DraggedType(int button)
{
    return button == World::Input::Right   ? NSRightMouseDragged
           : button == World::Input::Other ? NSOtherMouseDragged
                                           : NSLeftMouseDragged;
}

// Bit n stands for button n. With several held the lowest wins: a mask of 6, right and other,
// answers Right.
int HeldButton()
{
    const NSUInteger buttons = State().buttons;
    return (buttons & 1) != 0   ? World::Input::Left
           : (buttons & 2) != 0 ? World::Input::Right
           : (buttons & 4) != 0 ? World::Input::Other
                                : World::Input::Left;
}

void SendKey(NSEventType type, char32_t key, NSUInteger modifiers)
{
    NSWindow* window = NSApp->keyWindow();
    NSUInteger flags = State().modifiers | modifiers;
    // The function-key range of the characters, which takes in the arrows from 0xF700. Such keys
    // carry the mask without the caller passing it.
    if (key >= 0xF700 && key <= 0xF8FF)
    {
        flags |= NSFunctionKeyMask;
    }
    const std::string text = Utf8(key);
    NSString* characters = NSString::stringWithUTF8String(text.c_str());
    // Both character strings get the same text, so holding Shift does not turn "a" into "A"; the
    // caller passes the character it wants. The key code is just the low 16 bits of the character,
    // not a keyboard position: 0x1F600 gives 0xF600.
    Post(
        NSEvent::
            keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
                type, NSPoint{}, flags, World::Now() / 1000, window != nil ? window->windowNumber() : 0,
                nullptr, characters, characters, NO, static_cast<unsigned short>(key & 0xFFFF)));
}

// A null result makes DispatchEvent drop the event. Having a name is not enough to be delivered
// there: NSMouseMoved has one but reaches no case of that switch, as moves go to tracking areas
// through UpdateTracking.
const char* SelectorName(NSEventType type)
{
    switch (type)
    {
        case NSLeftMouseDown:
            return "mouseDown:";
        case NSLeftMouseUp:
            return "mouseUp:";
        case NSLeftMouseDragged:
            return "mouseDragged:";
        case NSRightMouseDown:
            return "rightMouseDown:";
        case NSRightMouseUp:
            return "rightMouseUp:";
        case NSRightMouseDragged:
            return "rightMouseDragged:";
        case NSOtherMouseDown:
            return "otherMouseDown:";
        case NSOtherMouseUp:
            return "otherMouseUp:";
        case NSOtherMouseDragged:
            return "otherMouseDragged:";
        case NSScrollWheel:
            return "scrollWheel:";
        case NSMouseMoved:
            return "mouseMoved:";
        case NSKeyDown:
            return "keyDown:";
        case NSKeyUp:
            return "keyUp:";
        case NSFlagsChanged:
            return "flagsChanged:";
        default:
            return nullptr;
    }
}

void DispatchPress(NSEvent* event, NSWindow* window, SEL selector)
{
    InputState& state = State();
    // A press made while another button is still held takes over the target, so later drags go to
    // the new one.
    ReleasePressTarget(state);
    bool activated = false;
    if (!window->isKeyWindow() && window->canBecomeKeyWindow())
    {
        window->makeKeyWindow();
        activated = true;
    }
    // Looked up after the window became key, so that the hit test sees the view tree as any code
    // run by that change left it.
    NSResponder* target = ResponderAt(window, event->locationInWindow());
    NSView* view = AsView(target);
    // A click that activates the window reaches the view only when the view asks for it.
    if (activated && view != nil && !view->acceptsFirstMouse(event))
    {
        return;
    }
    if (view != nil && view->acceptsFirstResponder())
    {
        window->makeFirstResponder(view);
    }
    // Stored before the message goes out, because the handler may start a dragging session, and
    // EndPressForDrag has to find the press to end it.
    target->retain();
    state.pressTarget = target;
    Send(target, selector, event);
}

// Searches depth first, a view before its subviews and those in array order; the first match wins.
// A hidden view rules out its whole subtree.
NSButton* ButtonForKey(NSView* view, NSEvent* event)
{
    if (view == nil || view->isHidden())
    {
        return nil;
    }
    if (view->isKindOfClass(NSButton::class_()) && static_cast<NSButton*>(view)->MatchesKeyEquivalent(event))
    {
        return static_cast<NSButton*>(view);
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        if (NSButton* found = ButtonForKey(static_cast<NSView*>(subviews->objectAtIndex(index)), event);
            found != nil)
        {
            return found;
        }
    }
    return nil;
}

// The buttons' part of the key-equivalent phase: Return and Enter click the default button, and a
// key equal to an enabled button's key equivalent clicks that button. True when one was clicked.
bool ClickButtonForKey(NSWindow* window, NSEvent* event)
{
    NSString* characters = event->charactersIgnoringModifiers();
    const char* text = characters != nil ? characters->UTF8String() : nullptr;
    const std::string key = text != nullptr ? text : "";
    // Return or Enter. If the default button is missing, disabled or hidden, the key goes on to
    // the search below, where a button with that key as its own equivalent can still take it.
    if (key == "\r" || key == "\x03")
    {
        NSButtonCell* cell = window->defaultButtonCell();
        NSView* view = cell != nil ? cell->controlView() : nil;
        if (view != nil && view->isKindOfClass(NSButton::class_()) &&
            static_cast<NSButton*>(view)->isEnabled() && !view->isHiddenOrHasHiddenAncestor())
        {
            cell->performClick(nil);
            return true;
        }
    }
    if (NSButton* button = ButtonForKey(window->contentView(), event); button != nil)
    {
        button->performClick(nil);
        return true;
    }
    return false;
}

// A key-down passes up to three stages, and the first taker ends it: the content view's key
// equivalents, if Command is down, then the buttons, then the first responder. A key-up goes
// straight to the last stage.
void DispatchKey(NSEvent* event, NSWindow* window, SEL selector)
{
    if (window == nil)
    {
        // Only the key-down beeps, so one Press without a window records one beep, not two.
        if (event->type() == NSKeyDown)
        {
            World::RecordBeep(event);
        }
        return;
    }
    NSView* content = window->contentView();
    if (event->type() == NSKeyDown && (event->modifierFlags() & NSCommandKeyMask) != 0 && content != nil &&
        content->performKeyEquivalent(event))
    {
        return;
    }
    // The window is kept through a click that may close it.
    if (event->type() == NSKeyDown)
    {
        window->retain();
        const bool clicked = ClickButtonForKey(window, event);
        window->release();
        if (clicked)
        {
            return;
        }
    }
    NSResponder* responder = window->firstResponder();
    // With no first responder the window itself starts the responder chain.
    Send(responder != nil ? responder : window, selector, event);
}

// Lists a view's own areas before those of its subviews, which is also the order the messages go
// out in. Hidden views are included on purpose: UpdateTracking needs their areas to send the exit
// once a view under the pointer is hidden.
void CollectAreas(NSView* view, std::vector<std::pair<NSView*, NSTrackingArea*>>& areas)
{
    NSArray* own = view->trackingAreas();
    for (NSUInteger index = 0; index < own->count(); ++index)
    {
        areas.emplace_back(view, static_cast<NSTrackingArea*>(own->objectAtIndex(index)));
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        CollectAreas(static_cast<NSView*>(subviews->objectAtIndex(index)), areas);
    }
}

// The widest option set decides when several are given. An area with none of the active options is
// never active.
bool IsActive(NSTrackingArea* area, NSView* view, NSWindow* window)
{
    const NSTrackingAreaOptions options = area->options();
    if ((options & (NSTrackingActiveAlways | NSTrackingActiveInActiveApp)) != 0)
    {
        return true;
    }
    if ((options & NSTrackingActiveInKeyWindow) != 0)
    {
        return window->isKeyWindow();
    }
    if ((options & NSTrackingActiveWhenFirstResponder) != 0)
    {
        return window->firstResponder() == view;
    }
    return false;
}

// Goes to the owner directly, not through sendEvent:. An owner that lacks the method is passed
// over, while the area's inside flag has already changed.
void SendTracking(NSTrackingArea* area, NSEventType type, const char* selector, NSPoint base,
                  NSWindow* window)
{
    id owner = area->owner();
    const SEL message = sel_registerName(selector);
    if (owner == nil || !owner->respondsToSelector(message))
    {
        return;
    }
    NSEvent* event = NSEvent::
        mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
            type, base, State().modifiers, World::Now() / 1000, window->windowNumber(), nullptr, 0, 0, 0);
    objc_msgSend<void>(owner, message, event);
}

// Sends the tracking messages the move to the screen point causes, window by window.
void UpdateTracking(NSPoint screen)
{
    const bool dragging = State().buttons != 0;
    // Only areas of this window can be inside, yet all visible windows are walked below, so that
    // areas in a window the pointer has left, or that is now covered, get their exit.
    NSWindow* front = WindowAt(screen);
    std::vector<std::pair<NSWindow*, std::vector<std::pair<NSView*, NSTrackingArea*>>>> windows;
    NSArray* all = NSApp->windows();
    for (NSUInteger index = 0; index < all->count(); ++index)
    {
        NSWindow* window = static_cast<NSWindow*>(all->objectAtIndex(index));
        if (window->isVisible() && window->contentView() != nil)
        {
            windows.emplace_back(window, std::vector<std::pair<NSView*, NSTrackingArea*>>{});
            CollectAreas(window->contentView(), windows.back().second);
        }
    }
    for (auto& [window, areas] : windows)
    {
        const NSPoint base = window->convertScreenToBase(screen);
        for (auto& [view, area] : areas)
        {
            const NSTrackingAreaOptions options = area->options();
            // A skipped area keeps its inside flag. One entered during a drag without the drag
            // option therefore gets its mouseEntered: on the first move after the release, if the
            // pointer is still there.
            if (!IsActive(area, view, window) ||
                (dragging && (options & NSTrackingEnabledDuringMouseDrag) == 0))
            {
                continue;
            }
            // A nil view means window base coordinates; the area's rectangle is in the view's own.
            const NSPoint local = view->convertPoint_fromView(base, nil);
            const NSRect rect = (options & NSTrackingInVisibleRect) != 0 ? view->bounds() : area->rect();
            const bool inside =
                window == front && !view->isHiddenOrHasHiddenAncestor() && Contains(rect, local);
            if (inside && !area->IsInside())
            {
                // Set before the messages, so that a move made from inside a handler does not
                // report the same entry again.
                area->SetInside(true);
                if ((options & NSTrackingMouseEnteredAndExited) != 0)
                {
                    SendTracking(area, NSMouseEntered, "mouseEntered:", base, window);
                }
                if ((options & NSTrackingCursorUpdate) != 0)
                {
                    SendTracking(area, NSCursorUpdate, "cursorUpdate:", base, window);
                }
            }
            else if (!inside && area->IsInside())
            {
                area->SetInside(false);
                if ((options & NSTrackingMouseEnteredAndExited) != 0)
                {
                    SendTracking(area, NSMouseExited, "mouseExited:", base, window);
                }
                continue;
            }
            // Also reached on the move that enters, so the owner can get mouseEntered:,
            // cursorUpdate: and mouseMoved: from one move, in that order.
            if (inside && (options & NSTrackingMouseMoved) != 0)
            {
                SendTracking(area, NSMouseMoved, "mouseMoved:", base, window);
            }
        }
    }
}

} // namespace

// Bit 0 is left, bit 1 right, bit 2 other. MouseUp clears its bit before posting, so a mouseUp:
// handler no longer sees that button here.
NSUInteger NSEvent::pressedMouseButtons()
{
    return State().buttons;
}

namespace World
{

std::vector<std::string> Beeps()
{
    return State().beeps;
}

void RecordBeep(NSEvent* event)
{
    NSString* characters = event != nil ? event->characters() : nil;
    // A nil event or one without characters still adds an entry, an empty one, so the number of
    // beeps stays right.
    State().beeps.push_back(characters != nil ? characters->UTF8String() : "");
}

NSWindow* WindowAtScreenPoint(NSPoint screen)
{
    return WindowAt(screen);
}

// Clears the bits of all buttons, not just the one that began the drag. Later drags and releases
// then find no target, and MouseUp and MouseDrag turn to the session instead.
void EndPressForDrag()
{
    ReleasePressTarget(State());
    State().buttons = 0;
}

const char* EventMessageName(NSEvent* event)
{
    const char* name = event != nil ? SelectorName(event->type()) : nullptr;
    return name != nullptr ? name : "";
}

// Only key-down and key-up use the given window; other events, flagsChanged: included, still go by
// the window number they carry.
void DispatchEventToWindow(NSEvent* event, NSWindow* window)
{
    if (event == nil || window == nil)
    {
        return;
    }
    const NSEventType type = event->type();
    if (type == NSKeyDown || type == NSKeyUp)
    {
        DispatchKey(event, window, sel_registerName(SelectorName(type)));
        return;
    }
    DispatchEvent(event);
}

void DispatchEvent(NSEvent* event)
{
    if (event == nil)
    {
        return;
    }
    const char* name = SelectorName(event->type());
    if (name == nullptr)
    {
        return;
    }
    const SEL selector = sel_registerName(name);
    InputState& state = State();
    NSWindow* window = WindowNumbered(event->windowNumber());
    switch (event->type())
    {
        case NSLeftMouseDown:
        case NSRightMouseDown:
        case NSOtherMouseDown:
            if (window != nil)
            {
                DispatchPress(event, window, selector);
            }
            break;
        case NSLeftMouseDragged:
        case NSRightMouseDragged:
        case NSOtherMouseDragged:
            // No window is needed: the target keeps getting drags wherever the pointer is.
            Send(state.pressTarget, selector, event);
            break;
        case NSLeftMouseUp:
        case NSRightMouseUp:
        case NSOtherMouseUp:
        {
            // The target leaves the state before its message goes out, so a press made inside the
            // handler can store a new one without it being cleared afterwards. The retain moves to
            // the local variable and keeps the target alive until its handler returns.
            NSResponder* target = state.pressTarget;
            state.pressTarget = nil;
            Send(target, selector, event);
            if (target != nil)
            {
                target->release();
            }
            break;
        }
        case NSScrollWheel:
            if (window != nil)
            {
                Send(ResponderAt(window, event->locationInWindow()), selector, event);
            }
            break;
        case NSKeyDown:
        case NSKeyUp:
            // Passed on even when the window is nil, since DispatchKey records the beep for that
            // case.
            DispatchKey(event, window, selector);
            break;
        case NSFlagsChanged:
            if (window != nil)
            {
                NSResponder* responder = window->firstResponder();
                Send(responder != nil ? responder : window, selector, event);
            }
            break;
        default:
            break;
    }
}

namespace Input
{

// The view must not be nil. Without a window the converted point is returned as it is, not in
// screen coordinates.
NSPoint AtNS(NSView* view, NSPoint point)
{
    NSWindow* window = view->window();
    const NSPoint base = view->convertPoint_toView(point, nil);
    return window != nil ? window->convertBaseToScreen(base) : base;
}

NSPoint At(NSView* view, double x, double y)
{
    if (view->isFlipped())
    {
        return AtNS(view, NSPoint{x, y});
    }
    // Flips rows, not edges: at height 20, y = 0 becomes 19 and y = 19 becomes 0. Without the
    // minus one, row 0 would land on 20, just outside the half-open bounds. The max keeps a view
    // of no height from going below zero.
    const double height = view->bounds().size.height;
    return AtNS(view, NSPoint{x, std::max(0.0, height - 1) - y});
}

// The same row flip against the first screen: at height 900, y = 0 gives 899. With no screen the
// height counts as 0.
NSPoint AtScreen(double x, double y)
{
    NSArray* screens = NSScreen::screens();
    const double height =
        screens->count() > 0 ? static_cast<NSScreen*>(screens->objectAtIndex(0))->frame().size.height : 0;
    return NSPoint{x, std::max(0.0, height - 1) - y};
}

void MouseDown(NSPoint at, int button)
{
    detail::ToolTipInterrupted();
    InputState& state = State();
    const double now = Now();
    // Each press is compared with the one before it, not with the first, and both limits are
    // inclusive. Presses at 0, 400 and 800 ms count 1, 2, 3; a next one at 1301 ms, 501 later,
    // counts 1 again. An offset of (3, 2) is about 3.6 points and continues; (3, 3) is about 4.2
    // and does not. Another button starts over.
    const bool continues =
        button == state.lastButton && now - state.lastPressTime <= kClickSeriesMs &&
        std::hypot(at.x - state.lastPressPoint.x, at.y - state.lastPressPoint.y) <= kClickSeriesPoints;
    state.clickCount = continues ? state.clickCount + 1 : 1;
    state.lastButton = button;
    state.lastPressTime = now;
    state.lastPressPoint = at;
    state.buttons |= NSUInteger{1} << button;
    SetPointerLocation(at);
    Post(MouseEvent(DownType(button), at, WindowAt(at)));
}

void MouseUp(NSPoint at, int button)
{
    State().buttons &= ~(NSUInteger{1} << button);
    SetPointerLocation(at);
    // The release ends the session, and no mouse-up event is made for any view.
    if (DraggingSessionActive())
    {
        DraggingSessionReleased(at);
        RunUntilIdle();
        return;
    }
    NSResponder* target = State().pressTarget;
    NSView* view = AsView(target);
    // The event is made for the window that got the press, even when the pointer is now over
    // another one, so the location stays in the coordinates the press used. A target that is not a
    // view is a window, which makes the cast valid.
    NSWindow* window = view != nil     ? view->window()
                       : target != nil ? static_cast<NSWindow*>(target)
                                       : WindowAt(at);
    Post(MouseEvent(UpType(button), at, window));
}

// Makes no event for sendEvent:, so the run loop has to be run here instead of by Post.
void MouseMove(NSPoint at)
{
    SetPointerLocation(at);
    UpdateTracking(at);
    detail::ToolTipPointerMoved(at);
    RunUntilIdle();
}

void MouseDrag(NSPoint at)
{
    SetPointerLocation(at);
    // While a dragging session runs, the session gets the moves instead of views and tracking areas.
    if (DraggingSessionActive())
    {
        DraggingSessionMoved(at);
        RunUntilIdle();
        return;
    }
    UpdateTracking(at);
    // Read after the tracking messages, since their handlers may have ended the press.
    NSResponder* target = State().pressTarget;
    NSView* view = AsView(target);
    NSWindow* window = view != nil     ? view->window()
                       : target != nil ? static_cast<NSWindow*>(target)
                                       : WindowAt(at);
    Post(MouseEvent(DraggedType(HeldButton()), at, window));
}

void Click(NSPoint at, int button)
{
    MouseDown(at, button);
    MouseUp(at, button);
}

void Click(NSView* view)
{
    if (view == nil)
    {
        return;
    }
    const NSRect bounds = view->bounds();
    Click(AtNS(view,
               NSPoint{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2}));
}

// The second click counts one more than the first. Soon after an earlier click at the same place
// the pair counts 2 and 3, not 1 and 2.
void DoubleClick(NSPoint at, int button)
{
    Click(at, button);
    Click(at, button);
}

// The window under the pointer gets the event even while a button is held elsewhere. Tracking
// areas are not updated, though the pointer location changes.
void Wheel(NSPoint at, double dy, double dx)
{
    SetPointerLocation(at);
    NSWindow* window = WindowAt(at);
    Post(NSEvent::scrollWheelEventWithLocation_modifierFlags_deltaX_deltaY_windowNumber(
        window != nil ? window->convertScreenToBase(at) : at, State().modifiers, dx, dy,
        window != nil ? window->windowNumber() : 0));
}

void KeyDown(char32_t key, NSUInteger modifiers)
{
    detail::ToolTipInterrupted();
    SendKey(NSKeyDown, key, modifiers);
}

void KeyUp(char32_t key, NSUInteger modifiers)
{
    SendKey(NSKeyUp, key, modifiers);
}

void Press(char32_t key, NSUInteger modifiers)
{
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}

// Decodes the UTF-8, which must be valid, one character at a time. A line feed is sent as itself
// and not as Return, so it does not click the default button.
void Type(const std::string& text)
{
    for (std::size_t index = 0; index < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length mark from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9, C3 leaves 3, and 3 shifted by six with 0x29 added gives 0xE9.
        char32_t key = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second test stops at the end of the text if the last character is cut short.
        for (std::size_t next = 1; next < length && index + next < text.size(); ++next)
        {
            key = (key << 6) | (static_cast<unsigned char>(text[index + next]) & 0x3F);
        }
        Press(key);
        index += length;
    }
}

void SetModifiers(NSUInteger modifiers)
{
    // Replaces the held set, so passing 0 lets go of all modifiers. Stored before the event is
    // posted, so a flagsChanged: handler that asks for HeldModifiers gets the new value.
    State().modifiers = modifiers;
    NSWindow* window = NSApp->keyWindow();
    Post(
        NSEvent::
            keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
                NSFlagsChanged, NSPoint{}, modifiers, Now() / 1000,
                window != nil ? window->windowNumber() : 0, nullptr, nil, nil, NO, 0));
}

NSUInteger HeldModifiers()
{
    return State().modifiers;
}

} // namespace Input
} // namespace World

} // namespace MvPlatform
