#pragma once

// Stand-in of AppKit's screens, windows and panels, without a display: frames in screen points with
// the origin at the bottom-left of the first screen, style masks whose titled windows carry a
// 22-point title bar above the content (16 for utility panels), levels, alpha, titles, child
// windows that move with their parent, one key window with its first responder, and close with
// NSWindowWillCloseNotification. The window keeps its content view (retained). Geometry, level,
// visibility, alpha, shadow and the windows-menu flag live in the window's window-server record.
// Main thread.

#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/Carbon/MacWindows.h"
#include "Platform/CoreGraphics/CGWindowServer.h"

namespace MvPlatform
{

class NSButton;
class NSButtonCell;
class NSEvent;

// standardWindowButton:'s buttons.
enum NSWindowButton : NSInteger
{
    NSWindowCloseButton = 0,
    NSWindowMiniaturizeButton = 1,
    NSWindowZoomButton = 2
};

constexpr NSUInteger NSBorderlessWindowMask = 0;
constexpr NSUInteger NSTitledWindowMask = 1;
constexpr NSUInteger NSClosableWindowMask = 2;
constexpr NSUInteger NSMiniaturizableWindowMask = 4;
constexpr NSUInteger NSResizableWindowMask = 8;
constexpr NSUInteger NSUtilityWindowMask = 0x10;
constexpr NSUInteger NSBackingStoreBuffered = 2;

// The stand-in's title bar heights.
constexpr CGFloat TitleBarHeight = 22;
constexpr CGFloat UtilityTitleBarHeight = 16;

MV_PLATFORM_API extern NSString* const NSWindowWillCloseNotification;
// Posted inside the call that changed the frame's size or origin, with the window as object.
MV_PLATFORM_API extern NSString* const NSWindowDidResizeNotification;
MV_PLATFORM_API extern NSString* const NSWindowDidMoveNotification;

namespace World
{
// Whether buttons join the key-view loop (the user's full keyboard access); off after a reset.
MV_PLATFORM_API void SetFullKeyboardAccess(bool on);
MV_PLATFORM_API bool FullKeyboardAccess();
} // namespace World

class MV_PLATFORM_API NSScreen : public NSObject
{
    MV_BUILTIN_CLASS(NSScreen)

public:
    // The World screens, the first at (0, 0) and the others to its right; autoreleased.
    static NSArray* screens();
    static NSScreen* mainScreen();
    NSRect frame() { return objc_msgSend<NSRect>(this, MV_SEL("frame")); }
    CGFloat backingScaleFactor() { return objc_msgSend<CGFloat>(this, MV_SEL("backingScaleFactor")); }

private:
    NSScreen() = default;
    NSRect Imp_frame() { return m_Frame; }
    CGFloat Imp_backingScaleFactor() { return m_Scale; }

    NSRect m_Frame{};
    CGFloat m_Scale = 1;
};

class MV_PLATFORM_API NSWindow : public NSResponder
{
    MV_BUILTIN_CLASS(NSWindow)

public:
    // The content rectangle is in screen points; the frame adds the title bar of the style.
    NSWindow* initWithContentRect_styleMask_backing_defer(NSRect content, NSUInteger style, NSUInteger backing,
                                                          BOOL defer)
    {
        return objc_msgSend<NSWindow*>(this, MV_SEL("initWithContentRect:styleMask:backing:defer:"), content,
                                       style, backing, defer);
    }

    // A wrapper over an existing Carbon window: it shares the window's record (number, frame, level,
    // alpha, title) and its content view is a plain NSView over the content. The wrapper does not
    // retain the WindowRef and releases it when deallocated. Nil, with nothing released, for a
    // WindowRef without a record.
    NSWindow* initWithWindowRef(WindowRef window)
    {
        return objc_msgSend<NSWindow*>(this, MV_SEL("initWithWindowRef:"), window);
    }
    // The window's Carbon window, borrowed; every initialised window has one.
    WindowRef windowRef() { return objc_msgSend<WindowRef>(this, MV_SEL("windowRef")); }

    static NSRect frameRectForContentRect_styleMask(NSRect content, NSUInteger style);
    static NSRect contentRectForFrameRect_styleMask(NSRect frame, NSUInteger style);
    NSRect frameRectForContentRect(NSRect content)
    {
        return objc_msgSend<NSRect>(this, MV_SEL("frameRectForContentRect:"), content);
    }
    NSRect contentRectForFrameRect(NSRect frame)
    {
        return objc_msgSend<NSRect>(this, MV_SEL("contentRectForFrameRect:"), frame);
    }

    NSRect frame() { return objc_msgSend<NSRect>(this, MV_SEL("frame")); }
    NSUInteger styleMask() { return objc_msgSend<NSUInteger>(this, MV_SEL("styleMask")); }
    void setFrame_display(NSRect frame, BOOL display)
    {
        objc_msgSend<void>(this, MV_SEL("setFrame:display:"), frame, display);
    }
    void setFrameOrigin(NSPoint origin) { objc_msgSend<void>(this, MV_SEL("setFrameOrigin:"), origin); }
    void setFrameTopLeftPoint(NSPoint point) { objc_msgSend<void>(this, MV_SEL("setFrameTopLeftPoint:"), point); }
    // Keeps the frame's top-left corner.
    void setContentSize(NSSize size) { objc_msgSend<void>(this, MV_SEL("setContentSize:"), size); }
    // Centres on the first screen, rounded down.
    void center() { objc_msgSend<void>(this, MV_SEL("center")); }
    NSPoint convertBaseToScreen(NSPoint point)
    {
        return objc_msgSend<NSPoint>(this, MV_SEL("convertBaseToScreen:"), point);
    }
    NSPoint convertScreenToBase(NSPoint point)
    {
        return objc_msgSend<NSPoint>(this, MV_SEL("convertScreenToBase:"), point);
    }

    // Borrowed.
    NSView* contentView() { return objc_msgSend<NSView*>(this, MV_SEL("contentView")); }
    void setContentView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setContentView:"), view); }

    NSInteger level() { return objc_msgSend<NSInteger>(this, MV_SEL("level")); }
    void setLevel(NSInteger level) { objc_msgSend<void>(this, MV_SEL("setLevel:"), level); }
    CGFloat alphaValue() { return objc_msgSend<CGFloat>(this, MV_SEL("alphaValue")); }
    void setAlphaValue(CGFloat alpha) { objc_msgSend<void>(this, MV_SEL("setAlphaValue:"), alpha); }
    // Borrowed; never nil once initialised.
    NSString* title() { return objc_msgSend<NSString*>(this, MV_SEL("title")); }
    void setTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("setTitle:"), title); }
    void setHasShadow(BOOL shadow) { objc_msgSend<void>(this, MV_SEL("setHasShadow:"), shadow); }
    BOOL hasShadow() { return objc_msgSend<BOOL>(this, MV_SEL("hasShadow")); }
    void setExcludedFromWindowsMenu(BOOL excluded)
    {
        objc_msgSend<void>(this, MV_SEL("setExcludedFromWindowsMenu:"), excluded);
    }
    NSInteger windowNumber() { return objc_msgSend<NSInteger>(this, MV_SEL("windowNumber")); }
    void setReleasedWhenClosed(BOOL released) { objc_msgSend<void>(this, MV_SEL("setReleasedWhenClosed:"), released); }

    BOOL isVisible() { return objc_msgSend<BOOL>(this, MV_SEL("isVisible")); }
    void orderFront(id sender) { objc_msgSend<void>(this, MV_SEL("orderFront:"), sender); }
    void orderOut(id sender) { objc_msgSend<void>(this, MV_SEL("orderOut:"), sender); }
    // Directly above or below the window numbered other (0: in front of the level), or out.
    void orderWindow_relativeTo(NSWindowOrderingMode place, NSInteger other)
    {
        objc_msgSend<void>(this, MV_SEL("orderWindow:relativeTo:"), place, other);
    }
    void makeKeyAndOrderFront(id sender) { objc_msgSend<void>(this, MV_SEL("makeKeyAndOrderFront:"), sender); }
    void makeKeyWindow() { objc_msgSend<void>(this, MV_SEL("makeKeyWindow")); }
    BOOL isKeyWindow() { return objc_msgSend<BOOL>(this, MV_SEL("isKeyWindow")); }
    BOOL canBecomeKeyWindow() { return objc_msgSend<BOOL>(this, MV_SEL("canBecomeKeyWindow")); }
    // Asks the old responder to resign and the new one to accept and become; NO when either refuses.
    BOOL makeFirstResponder(NSResponder* responder)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("makeFirstResponder:"), responder);
    }
    NSResponder* firstResponder() { return objc_msgSend<NSResponder*>(this, MV_SEL("firstResponder")); }

    // The cell whose button Return and Enter click in the key-equivalent phase; retained, nil for
    // none. A cell whose button went clicks nothing.
    void setDefaultButtonCell(NSButtonCell* cell)
    {
        objc_msgSend<void>(this, MV_SEL("setDefaultButtonCell:"), cell);
    }
    NSButtonCell* defaultButtonCell() { return objc_msgSend<NSButtonCell*>(this, MV_SEL("defaultButtonCell")); }

    // Children are retained by their parent while attached.
    void addChildWindow_ordered(NSWindow* child, NSWindowOrderingMode place)
    {
        objc_msgSend<void>(this, MV_SEL("addChildWindow:ordered:"), child, place);
    }
    void removeChildWindow(NSWindow* child) { objc_msgSend<void>(this, MV_SEL("removeChildWindow:"), child); }
    NSWindow* parentWindow() { return objc_msgSend<NSWindow*>(this, MV_SEL("parentWindow")); }
    // Autoreleased.
    NSArray* childWindows() { return objc_msgSend<NSArray*>(this, MV_SEL("childWindows")); }

    // What the backing store is cleared to: the background colour (windowBackgroundColor by
    // default; a pattern colour clears to it too) when opaque, transparent otherwise. A change
    // repaints the whole window at the next display pass.
    BOOL isOpaque() { return objc_msgSend<BOOL>(this, MV_SEL("isOpaque")); }
    void setOpaque(BOOL opaque) { objc_msgSend<void>(this, MV_SEL("setOpaque:"), opaque); }
    // Borrowed.
    NSColor* backgroundColor() { return objc_msgSend<NSColor*>(this, MV_SEL("backgroundColor")); }
    void setBackgroundColor(NSColor* color)
    {
        objc_msgSend<void>(this, MV_SEL("setBackgroundColor:"), color);
    }
    // The backing scale of the window's screen.
    CGFloat backingScaleFactor() { return objc_msgSend<CGFloat>(this, MV_SEL("backingScaleFactor")); }
    // Runs the display pass for this window at once (DisplayPass.h), visible or not.
    void displayIfNeeded() { objc_msgSend<void>(this, MV_SEL("displayIfNeeded")); }

    // Posts NSWindowWillCloseNotification, orders out and, when released when closed (the default
    // for windows), releases the window.
    void close() { objc_msgSend<void>(this, MV_SEL("close")); }
    // The close box: asks windowShouldClose: when the window responds to it, and closes on YES.
    void performClose(id sender) { objc_msgSend<void>(this, MV_SEL("performClose:"), sender); }

    // Sent by the application when the window becomes or stops being the key window; the built-in
    // ones do nothing.
    void becomeKeyWindow() { objc_msgSend<void>(this, MV_SEL("becomeKeyWindow")); }
    void resignKeyWindow() { objc_msgSend<void>(this, MV_SEL("resignKeyWindow")); }
    // Delivers the event as the application would to this window: a key to its first responder
    // chain (key equivalents first), a mouse event to the view under it.
    void sendEvent(NSEvent* event) { objc_msgSend<void>(this, MV_SEL("sendEvent:"), event); }

    // A real NSButton per window and kind, made on first use and kept (retained) by the window, in
    // no view tree; nil for another kind.
    NSButton* standardWindowButton(NSWindowButton which)
    {
        return objc_msgSend<NSButton*>(this, MV_SEL("standardWindowButton:"), which);
    }

    // The key-view loop: the views of the content tree answering canBecomeKeyView YES, top to bottom
    // then left to right in window coordinates, wrapping. It is worked out when asked, once the
    // window recalculates automatically or was asked to recalculate; before that no view has a
    // next key view. An unhandled Tab reaches the window's keyDown:, which selects the next key view
    // (Shift-Tab: the previous one).
    void setAutorecalculatesKeyViewLoop(BOOL automatic)
    {
        objc_msgSend<void>(this, MV_SEL("setAutorecalculatesKeyViewLoop:"), automatic);
    }
    BOOL autorecalculatesKeyViewLoop()
    {
        return objc_msgSend<BOOL>(this, MV_SEL("autorecalculatesKeyViewLoop"));
    }
    void recalculateKeyViewLoop() { objc_msgSend<void>(this, MV_SEL("recalculateKeyViewLoop")); }
    void selectNextKeyView(id sender) { objc_msgSend<void>(this, MV_SEL("selectNextKeyView:"), sender); }
    void selectPreviousKeyView(id sender)
    {
        objc_msgSend<void>(this, MV_SEL("selectPreviousKeyView:"), sender);
    }
    // The view after (or before) the given one in the loop; nil when the loop is empty or unknown.
    NSView* KeyViewAfter(NSView* view, bool forward);

    // A view that leaves the window stops being its first responder: the window takes over, as on
    // the platform, so no stale responder is ever asked to resign.
    void ForgetFirstResponder(NSResponder* responder)
    {
        if (m_FirstResponder == responder)
        {
            m_FirstResponder = this;
        }
    }

    // The window's place in the window server's stacking: the larger is in front; 0 when ordered
    // out.
    NSUInteger OrderStamp() const { return CGWindowServer::StackPosition(static_cast<int>(m_Number)); }

protected:
    NSWindow() = default;
    ~NSWindow() override;

    // Panels answer NO.
    BOOL m_ReleasedWhenClosed = YES;

private:
    NSWindow* Imp_init(NSRect content, NSUInteger style, NSUInteger backing, BOOL defer);
    NSWindow* Imp_initWithWindowRef(WindowRef window);
    WindowRef Imp_windowRef() { return m_WindowRef; }
    NSRect Imp_frameRectForContentRect(NSRect content) { return frameRectForContentRect_styleMask(content, Style()); }
    NSRect Imp_contentRectForFrameRect(NSRect frame) { return contentRectForFrameRect_styleMask(frame, Style()); }
    NSRect Imp_frame() { return Record().frame; }
    NSUInteger Imp_styleMask() { return Style(); }
    void Imp_setFrame_display(NSRect frame, BOOL display);
    void Imp_setFrameOrigin(NSPoint origin);
    void Imp_setFrameTopLeftPoint(NSPoint point);
    void Imp_setContentSize(NSSize size);
    void Imp_center();
    NSPoint Imp_convertBaseToScreen(NSPoint point) { return NSPoint{point.x + Record().frame.origin.x, point.y + Record().frame.origin.y}; }
    NSPoint Imp_convertScreenToBase(NSPoint point) { return NSPoint{point.x - Record().frame.origin.x, point.y - Record().frame.origin.y}; }
    NSView* Imp_contentView() { return m_ContentView; }
    void Imp_setContentView(NSView* view);
    NSInteger Imp_level() { return Record().level; }
    void Imp_setLevel(NSInteger level) { Record().level = static_cast<CGWindowLevel>(level); }
    CGFloat Imp_alphaValue() { return Record().alpha; }
    void Imp_setAlphaValue(CGFloat alpha) { Record().alpha = alpha; }
    NSString* Imp_title();
    void Imp_setTitle(NSString* title);
    void Imp_setHasShadow(BOOL shadow) { Record().hasShadow = shadow != NO; }
    BOOL Imp_hasShadow() { return Record().hasShadow ? YES : NO; }
    void Imp_setExcludedFromWindowsMenu(BOOL excluded) { Record().excludedFromWindowsMenu = excluded != NO; }
    NSInteger Imp_windowNumber() { return m_Number; }
    void Imp_setReleasedWhenClosed(BOOL released) { m_ReleasedWhenClosed = released ? YES : NO; }
    BOOL Imp_isVisible() { return Record().visible ? YES : NO; }
    void Imp_orderFront(id sender);
    void Imp_orderOut(id sender);
    void Imp_orderWindow_relativeTo(NSWindowOrderingMode place, NSInteger other);
    void Imp_makeKeyAndOrderFront(id sender);
    void Imp_makeKeyWindow();
    BOOL Imp_isKeyWindow();
    BOOL Imp_canBecomeKeyWindow();
    BOOL Imp_makeFirstResponder(NSResponder* responder);
    NSResponder* Imp_firstResponder() { return m_FirstResponder; }
    void Imp_addChildWindow_ordered(NSWindow* child, NSWindowOrderingMode place);
    void Imp_removeChildWindow(NSWindow* child);
    NSWindow* Imp_parentWindow() { return m_Parent; }
    NSArray* Imp_childWindows();
    void Imp_close();
    void Imp_performClose(id sender);
    void Imp_nothing() {}
    void Imp_sendEvent(NSEvent* event);
    void Imp_keyDown(NSEvent* event);
    NSButton* Imp_standardWindowButton(NSWindowButton which);
    void Imp_setAutorecalculatesKeyViewLoop(BOOL automatic) { m_AutoKeyViewLoop = automatic != NO; }
    BOOL Imp_autorecalculatesKeyViewLoop() { return m_AutoKeyViewLoop ? YES : NO; }
    void Imp_recalculateKeyViewLoop() { m_KeyViewLoopKnown = true; }
    void Imp_selectNextKeyView(id sender);
    void Imp_selectPreviousKeyView(id sender);
    void SelectKeyView(bool forward);
    std::vector<NSView*> KeyViewLoop();
    NSResponder* Imp_nextResponder();
    BOOL Imp_isOpaque() { return Record().opaque ? YES : NO; }
    void Imp_setOpaque(BOOL opaque);
    NSColor* Imp_backgroundColor();
    void Imp_setBackgroundColor(NSColor* color);
    CGFloat Imp_backingScaleFactor() { return CGWindowServer::BackingScale(static_cast<int>(m_Number)); }
    void Imp_displayIfNeeded();
    void Imp_setDefaultButtonCell(NSButtonCell* cell);
    NSButtonCell* Imp_defaultButtonCell() { return m_DefaultButtonCell; }

    void MoveTo(NSRect frame);
    // The window's window-server record; before init, a detached one of defaults.
    CGWindowRecord& Record();
    NSUInteger Style() { return Record().styleMask; }

    NSView* m_ContentView = nil;
    // Kept besides the record's UTF-8 copy, for title's borrowed answer.
    NSString* m_Title = nil;
    NSInteger m_Number = 0;
    NSResponder* m_FirstResponder = nil;
    NSWindow* m_Parent = nil;
    std::vector<NSWindow*> m_Children;
    // Nil for the default; retained.
    NSColor* m_Background = nil;
    NSButtonCell* m_DefaultButtonCell = nil;
    // Made with the record, or (a wrapper) the one given to initWithWindowRef:; released either way.
    WindowRef m_WindowRef = nullptr;
    // A wrapper leaves the record to its WindowRef.
    bool m_WrapsRecord = false;
    // Close, miniaturize and zoom; retained.
    NSButton* m_StandardButtons[3] = {nil, nil, nil};
    bool m_AutoKeyViewLoop = false;
    bool m_KeyViewLoopKnown = false;
};

class MV_PLATFORM_API NSPanel : public NSWindow
{
    MV_BUILTIN_CLASS(NSPanel)

protected:
    NSPanel() { m_ReleasedWhenClosed = NO; }
};

} // namespace MvPlatform
