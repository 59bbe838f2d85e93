#pragma once

// Stand-in of AppKit's controls and push buttons: view classes of the object runtime (NSButton :
// NSControl : NSView) that the framework subclasses at run time. A control keeps its enabled flag,
// font (retained), target (not retained) and action selector, and sends the action through
// [NSApp sendAction:to:from:]. A button adds its title, type, bezel, state and key equivalent, and
// owns its cell, which windows name as their default button cell.
//
// Input, as AppKit's buttons take it: a press and a release inside the button click it (a release
// outside does nothing); Space clicks the first-responder button; in the key-equivalent phase of a
// key press (Input.h) Return and Enter click the window's default button and a key equal to an
// enabled button's key equivalent clicks that button. A click flips the state of the switch and
// toggle types (off, on and, with mixed state allowed, mixed, in that cycle; a radio button turns
// on) and then sends the action. A disabled button ignores input and performClick:. Buttons draw a
// plain fixed look with their title in their font (ControlText.h), dimmed while disabled: a push
// button a light face in a dark frame with the title centred in it; a check box or radio button a
// 12-point box at its left (filled while on, barred while mixed) and the title left-aligned to its
// right. Main thread.

#include "Platform/AppKit/NSView.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSGeometry.h"

namespace MvPlatform
{

class NSFont;
class NSButton;
class NSWindow;

typedef NSUInteger NSButtonType;
constexpr NSButtonType NSMomentaryLightButton = 0;
constexpr NSButtonType NSPushOnPushOffButton = 1;
constexpr NSButtonType NSToggleButton = 2;
constexpr NSButtonType NSSwitchButton = 3;
constexpr NSButtonType NSRadioButton = 4;
constexpr NSButtonType NSMomentaryChangeButton = 5;
constexpr NSButtonType NSOnOffButton = 6;
constexpr NSButtonType NSMomentaryPushInButton = 7;

typedef NSUInteger NSBezelStyle;
constexpr NSBezelStyle NSRoundedBezelStyle = 1;
constexpr NSBezelStyle NSRegularSquareBezelStyle = 2;

typedef NSInteger NSCellStateValue;
constexpr NSCellStateValue NSMixedState = -1;
constexpr NSCellStateValue NSOffState = 0;
constexpr NSCellStateValue NSOnState = 1;

// A cell: the part of a control that a window or a menu refers to. Its control view is not
// retained; a button clears it when it goes, so a stale cell clicks nothing.
class MV_PLATFORM_API NSCell : public NSObject
{
    MV_BUILTIN_CLASS(NSCell)

public:
    NSView* controlView() { return objc_msgSend<NSView*>(this, MV_SEL("controlView")); }
    void setControlView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setControlView:"), view); }

protected:
    NSCell() = default;

private:
    NSView* Imp_controlView() { return m_ControlView; }
    void Imp_setControlView(NSView* view) { m_ControlView = view; }

    NSView* m_ControlView = nil;
};

class MV_PLATFORM_API NSButtonCell : public NSCell
{
    MV_BUILTIN_CLASS(NSButtonCell)

public:
    // Clicks the control view, as its button's performClick: does.
    void performClick(id sender) { objc_msgSend<void>(this, MV_SEL("performClick:"), sender); }

protected:
    NSButtonCell() = default;

private:
    void Imp_performClick(id sender);
};

class MV_PLATFORM_API NSControl : public NSView
{
    MV_BUILTIN_CLASS(NSControl)

public:
    void setEnabled(BOOL enabled) { objc_msgSend<void>(this, MV_SEL("setEnabled:"), enabled); }
    BOOL isEnabled() { return objc_msgSend<BOOL>(this, MV_SEL("isEnabled")); }
    // Not retained; nil sends the action up the responder chain.
    void setTarget(id target) { objc_msgSend<void>(this, MV_SEL("setTarget:"), target); }
    id target() { return objc_msgSend<id>(this, MV_SEL("target")); }
    void setAction(SEL action) { objc_msgSend<void>(this, MV_SEL("setAction:"), action); }
    SEL action() { return objc_msgSend<SEL>(this, MV_SEL("action")); }
    // Retained; nil is the system font.
    void setFont(NSFont* font) { objc_msgSend<void>(this, MV_SEL("setFont:"), font); }
    // Borrowed; never nil once initialised (the system font, 13 points, when none was set).
    NSFont* font() { return objc_msgSend<NSFont*>(this, MV_SEL("font")); }
    // [NSApp sendAction:to:from:] with the receiver as sender; NO when nothing took it.
    BOOL sendAction_to(SEL action, id target)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("sendAction:to:"), action, target);
    }

protected:
    NSControl() = default;
    ~NSControl() override;

private:
    void Imp_setEnabled(BOOL enabled);
    BOOL Imp_isEnabled() { return m_Enabled; }
    void Imp_setTarget(id target) { m_Target = target; }
    id Imp_target() { return m_Target; }
    void Imp_setAction(SEL action) { m_Action = action; }
    SEL Imp_action() { return m_Action; }
    void Imp_setFont(NSFont* font);
    NSFont* Imp_font();
    BOOL Imp_sendAction_to(SEL action, id target);

    BOOL m_Enabled = YES;
    id m_Target = nil;
    SEL m_Action = nullptr;
    NSFont* m_Font = nil;
};

class MV_PLATFORM_API NSButton : public NSControl
{
    MV_BUILTIN_CLASS(NSButton)

public:
    // Enabled, an empty title, momentary-light type, rounded bezel, off, no key equivalent, no target
    // and no action. The method answers an NSView, as NSView's does, so that view code can
    // initialise any view.
    NSButton* initWithFrame(NSRect frame)
    {
        return static_cast<NSButton*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }

    // Copied; nil shows an empty title.
    void setTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("setTitle:"), title); }
    // Borrowed; never nil once initialised.
    NSString* title() { return objc_msgSend<NSString*>(this, MV_SEL("title")); }
    void setButtonType(NSButtonType type) { objc_msgSend<void>(this, MV_SEL("setButtonType:"), type); }
    void setBezelStyle(NSBezelStyle style) { objc_msgSend<void>(this, MV_SEL("setBezelStyle:"), style); }
    NSBezelStyle bezelStyle() { return objc_msgSend<NSBezelStyle>(this, MV_SEL("bezelStyle")); }
    void setState(NSCellStateValue state) { objc_msgSend<void>(this, MV_SEL("setState:"), state); }
    NSCellStateValue state() { return objc_msgSend<NSCellStateValue>(this, MV_SEL("state")); }
    void setAllowsMixedState(BOOL allows)
    {
        objc_msgSend<void>(this, MV_SEL("setAllowsMixedState:"), allows);
    }
    BOOL allowsMixedState() { return objc_msgSend<BOOL>(this, MV_SEL("allowsMixedState")); }
    // Copied; nil or "" is none. The modifiers a press must hold, none by default.
    void setKeyEquivalent(NSString* key) { objc_msgSend<void>(this, MV_SEL("setKeyEquivalent:"), key); }
    NSString* keyEquivalent() { return objc_msgSend<NSString*>(this, MV_SEL("keyEquivalent")); }
    void setKeyEquivalentModifierMask(NSUInteger mask)
    {
        objc_msgSend<void>(this, MV_SEL("setKeyEquivalentModifierMask:"), mask);
    }
    NSUInteger keyEquivalentModifierMask()
    {
        return objc_msgSend<NSUInteger>(this, MV_SEL("keyEquivalentModifierMask"));
    }
    // A press and release inside the button, without the pointer: flips the state of switch and
    // toggle types, then sends the action. A disabled button ignores it.
    void performClick(id sender) { objc_msgSend<void>(this, MV_SEL("performClick:"), sender); }
    // Borrowed; the button owns it.
    NSButtonCell* cell() { return objc_msgSend<NSButtonCell*>(this, MV_SEL("cell")); }

    // The type the button was given; the platform has no reader for it.
    NSButtonType ButtonType() const { return m_Type; }
    // True when the key event (its characters and held modifiers) is this button's key equivalent.
    bool MatchesKeyEquivalent(NSEvent* event);

protected:
    NSButton() = default;
    ~NSButton() override;

private:
    NSView* Imp_initWithFrame(NSRect frame);
    void Imp_setTitle(NSString* title);
    NSString* Imp_title() { return m_Title; }
    void Imp_setButtonType(NSButtonType type) { m_Type = type; }
    void Imp_setBezelStyle(NSBezelStyle style) { m_Bezel = style; }
    NSBezelStyle Imp_bezelStyle() { return m_Bezel; }
    void Imp_setState(NSCellStateValue state);
    NSCellStateValue Imp_state() { return m_State; }
    void Imp_setAllowsMixedState(BOOL allows) { m_AllowsMixed = allows ? YES : NO; }
    BOOL Imp_allowsMixedState() { return m_AllowsMixed; }
    void Imp_setKeyEquivalent(NSString* key);
    NSString* Imp_keyEquivalent() { return m_KeyEquivalent; }
    void Imp_setKeyEquivalentModifierMask(NSUInteger mask) { m_KeyModifiers = mask; }
    NSUInteger Imp_keyEquivalentModifierMask() { return m_KeyModifiers; }
    void Imp_performClick(id sender);
    NSButtonCell* Imp_cell() { return m_Cell; }
    BOOL Imp_acceptsFirstResponder();
    void Imp_mouseDown(NSEvent* event);
    void Imp_mouseUp(NSEvent* event);
    void Imp_keyDown(NSEvent* event);
    BOOL Imp_canBecomeKeyView();
    BOOL Imp_performKeyEquivalent(NSEvent* event);
    void Imp_drawRect(NSRect dirty);

    NSString* m_Title = nil;
    NSButtonType m_Type = NSMomentaryLightButton;
    NSBezelStyle m_Bezel = NSRoundedBezelStyle;
    NSCellStateValue m_State = NSOffState;
    BOOL m_AllowsMixed = NO;
    NSString* m_KeyEquivalent = nil;
    NSUInteger m_KeyModifiers = 0;
    NSButtonCell* m_Cell = nil;
    bool m_Pressed = false;
};

namespace World
{
// The first button of the window's view tree (parents before children) with that title; nil when
// none has it.
MV_PLATFORM_API NSButton* FindButton(NSWindow* window, const char* title);
} // namespace World

} // namespace MvPlatform
