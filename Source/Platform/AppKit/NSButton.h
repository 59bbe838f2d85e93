#pragma once

// Stand-in of the AppKit push button, without a display: it keeps its frame, title and enabled flag
// and sends its action when it is clicked. Tests click it with performClick, as a user's press and
// release inside the button would. Memory follows Foundation: alloc gives one reference and release
// destroys the button with the last. Buttons belong to the main thread; the stand-in does not check
// the calling thread.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

typedef double CGFloat;

struct NSPoint
{
    CGFloat x;
    CGFloat y;
};

struct NSSize
{
    CGFloat width;
    CGFloat height;
};

struct NSRect
{
    NSPoint origin;
    NSSize size;
};

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return NSRect{NSPoint{x, y}, NSSize{width, height}};
}

class NSButton;

// The action of a control: called with the control's target and the control itself as the sender.
// The stand-in has no selectors, and a target need not be an object of the stand-ins, so a control's
// action is a plain function and its target an untyped pointer.
typedef void (*NSControlAction)(void* target, NSButton* sender);

class MV_PLATFORM_API NSButton : public NSObject
{
public:
    static Class class_();
    static NSButton* alloc();
    // A button with the frame, enabled, an empty title, no target and no action.
    NSButton* initWithFrame(NSRect frame);

    NSRect frame() const { return m_Frame; }
    void setFrame(NSRect frame) { m_Frame = frame; }

    // Keeps a reference to the string; nil shows an empty title.
    void setTitle(NSString* title);
    // Borrowed; never nil once initialised.
    NSString* title() const { return m_Title; }

    void setEnabled(BOOL enabled) { m_Enabled = enabled ? YES : NO; }
    BOOL isEnabled() const { return m_Enabled; }

    // Neither is retained.
    void setTarget(void* target) { m_Target = target; }
    void* target() const { return m_Target; }
    void setAction(NSControlAction action) { m_Action = action; }
    NSControlAction action() const { return m_Action; }

    // A press and release inside the button: sends the action to the target. A disabled button, or
    // one without an action, ignores it. The sender is not used.
    void performClick(id sender);

private:
    NSButton();
    ~NSButton() override;

    NSRect m_Frame = NSRect{};
    NSString* m_Title = nil;
    BOOL m_Enabled = YES;
    void* m_Target = nullptr;
    NSControlAction m_Action = nullptr;
};

} // namespace MvPlatform
