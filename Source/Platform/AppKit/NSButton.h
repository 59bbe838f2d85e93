#pragma once

// Stand-in of the AppKit push button, without a display: it keeps its frame, title and enabled flag
// and sends its action when it is clicked. Tests click it with performClick, as a user's press and
// release inside the button would. Memory follows Foundation: alloc gives one reference and release
// destroys the button with the last. NSButton is a built-in class of the object runtime; its
// members are messages. Buttons belong to the main thread; the stand-in does not check the calling
// thread.

#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSGeometry.h"

namespace MvPlatform
{

class NSButton;

// The action of a control: called with the control's target and the control itself as the sender.
// The stand-in has no selectors, and a target need not be an object of the stand-ins, so a control's
// action is a plain function and its target an untyped pointer.
typedef void (*NSControlAction)(void* target, NSButton* sender);

class MV_PLATFORM_API NSButton : public NSObject
{
    MV_BUILTIN_CLASS(NSButton)

public:
    // A button with the frame, enabled, an empty title, no target and no action.
    NSButton* initWithFrame(NSRect frame);

    NSRect frame() const;
    void setFrame(NSRect frame);

    // Keeps a reference to the string; nil shows an empty title.
    void setTitle(NSString* title);
    // Borrowed; never nil once initialised.
    NSString* title() const;

    void setEnabled(BOOL enabled);
    BOOL isEnabled() const;

    // Neither is retained.
    void setTarget(void* target) { m_Target = target; }
    void* target() const { return m_Target; }
    void setAction(NSControlAction action) { m_Action = action; }
    NSControlAction action() const { return m_Action; }

    // A press and release inside the button: sends the action to the target. A disabled button, or
    // one without an action, ignores it. The sender is not used.
    void performClick(id sender);

private:
    NSButton() = default;
    ~NSButton() override;

    NSButton* Imp_initWithFrame(NSRect frame);
    NSRect Imp_frame() const;
    void Imp_setFrame(NSRect frame);
    void Imp_setTitle(NSString* title);
    NSString* Imp_title() const;
    void Imp_setEnabled(BOOL enabled);
    BOOL Imp_isEnabled() const;
    void Imp_performClick(id sender);

    NSRect m_Frame = NSRect{};
    NSString* m_Title = nil;
    BOOL m_Enabled = YES;
    void* m_Target = nullptr;
    NSControlAction m_Action = nullptr;
};

} // namespace MvPlatform
