#pragma once

// Stand-in of the AppKit controls the framework uses, without a display: a push button keeps its
// frame, title and enabled flag and sends its action when it is clicked. Tests click it with
// performClick, as a user's press and release inside the button would. Objects are made with one
// reference (alloc) and destroyed when release drops the last one. Controls belong to the main thread;
// the stand-in does not check the calling thread.

#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/AppKit/NSButton.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/PlatformAPI.h"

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
// The stand-in has no selectors, so a control's action is a plain function.
typedef void (*NSControlAction)(void* target, NSButton* sender);

// A push button. Its title is a CoreFoundation string (the same object as an NSString), "" when built.
class MV_PLATFORM_API NSButton
{
public:
    static NSButton* alloc();
    // A button with the frame, enabled, an empty title, no target and no action.
    NSButton* initWithFrame(NSRect frame);

    NSButton* retain();
    void release();
    long retainCount() const;

    NSRect frame() const { return m_Frame; }
    void setFrame(NSRect frame) { m_Frame = frame; }

    // Keeps a reference to the string; null shows an empty title.
    void setTitle(CFStringRef title);
    // The shown title, owned by the button.
    CFStringRef title() const;

    void setEnabled(BOOL enabled) { m_Enabled = enabled ? YES : NO; }
    BOOL isEnabled() const { return m_Enabled; }

    // Neither is retained.
    void setTarget(void* target) { m_Target = target; }
    void* target() const { return m_Target; }
    void setAction(NSControlAction action) { m_Action = action; }
    NSControlAction action() const { return m_Action; }

    // A press and release inside the button: sends the action to the target. A disabled button, or
    // one without an action, ignores it. The sender is not used.
    void performClick(void* sender);

private:
    NSButton() = default;
    ~NSButton();
    NSButton(const NSButton&) = delete;
    NSButton& operator=(const NSButton&) = delete;

    long m_RetainCount = 1;
    NSRect m_Frame = NSRect{};
    CFStringRef m_Title = nullptr;
    BOOL m_Enabled = YES;
    void* m_Target = nullptr;
    NSControlAction m_Action = nullptr;
};

} // namespace MvPlatform
