/*
 * Clicks, state changes and drawing for buttons, built on the cell and control classes they need.
 * The public methods send selectors, AddMethods ties those selectors to the Imp_ methods, and so a
 * subclass's override is reached even from calls made in here. The mouse, Space and key-equivalent
 * handlers and the cell all end in performClick, which updates the state first and then sends the
 * action through the control to NSApp. The button owns its cell while the cell only points back,
 * so the destructor has to cut that pointer. Title and key equivalent are set up by initWithFrame.
 */
#include "Platform/AppKit/NSButton.h"

#include "Platform/AppKit/ControlText.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/CoreText/CoreText.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
// These constants call class_() during static initialisation, so the four classes are asked for at
// load instead of at their first use.
const Class registeredCell = NSCell::class_();
const Class registeredButtonCell = NSButtonCell::class_();
const Class registeredControl = NSControl::class_();
const Class registeredButton = NSButton::class_();

// The look of check boxes and radio buttons: the box's side and place, and the room between it and
// the title; a push button's title keeps clear of its frame by kTitleInset.
constexpr CGFloat kIndicatorSize = 12;
constexpr CGFloat kIndicatorInset = 2;
constexpr CGFloat kIndicatorGap = 4;
constexpr CGFloat kTitleInset = 4;

// The modifiers a key equivalent compares; the function-key flag comes with the key itself.
constexpr NSUInteger kEquivalentModifiers =
    NSShiftKeyMask | NSControlKeyMask | NSAlternateKeyMask | NSCommandKeyMask;

// Stores a copy the field owns and drops the string it held. The new string is made before the old
// one is released, so passing the field's own string back in works. A nil text is stored as a new
// string object, so after one call the field is no longer nil.
void Replace(NSString*& field, NSString* text)
{
    NSString* kept =
        text != nil ? static_cast<NSString*>(text->copy()) : NSString::alloc()->initWithUTF8String("");
    if (field != nil)
    {
        field->release();
    }
    field = kept;
}

bool InsideBounds(NSView* view, NSEvent* event)
{
    // Event locations are in window coordinates, and a nil source view means the window. The test
    // below includes the low edges and excludes the high ones: in a button 80 wide, x = 79.5 is
    // inside and x = 80 is outside.
    const NSPoint local = view->convertPoint_fromView(event->locationInWindow(), nil);
    const NSRect bounds = view->bounds();
    return local.x >= 0 && local.y >= 0 && local.x < bounds.size.width && local.y < bounds.size.height;
}

// Depth-first search that returns at the first match, so a button nested in an earlier subview
// wins over one in a later sibling. A button with another title still has its own subviews
// searched.
NSButton* FindIn(NSView* view, const std::string& title)
{
    if (view == nil)
    {
        return nil;
    }
    if (view->isKindOfClass(NSButton::class_()))
    {
        auto* button = static_cast<NSButton*>(view);
        const char* text = button->title()->UTF8String();
        if (text != nullptr && title == text)
        {
            return button;
        }
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        if (NSButton* found = FindIn(static_cast<NSView*>(subviews->objectAtIndex(index)), title);
            found != nil)
        {
            return found;
        }
    }
    return nil;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSCell, "NSCell", NSObject::class_())

void NSCell::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSCell::Imp_controlView>(cls, "controlView");
    AddBuiltinMethod<&NSCell::Imp_setControlView>(cls, "setControlView:");
}

MV_DEFINE_BUILTIN_CLASS(NSButtonCell, "NSButtonCell", NSCell::class_())

void NSButtonCell::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSButtonCell::Imp_performClick>(cls, "performClick:");
}

void NSButtonCell::Imp_performClick(id sender)
{
    // The control view is nil once the button has gone, and it is typed as a plain NSView, so both
    // checks must pass before the cast.
    NSView* view = controlView();
    if (view != nil && view->isKindOfClass(NSButton::class_()))
    {
        static_cast<NSButton*>(view)->performClick(sender);
    }
}

MV_DEFINE_BUILTIN_CLASS(NSControl, "NSControl", NSView::class_())

void NSControl::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSControl::Imp_setEnabled>(cls, "setEnabled:");
    AddBuiltinMethod<&NSControl::Imp_isEnabled>(cls, "isEnabled");
    AddBuiltinMethod<&NSControl::Imp_setTarget>(cls, "setTarget:");
    AddBuiltinMethod<&NSControl::Imp_target>(cls, "target");
    AddBuiltinMethod<&NSControl::Imp_setAction>(cls, "setAction:");
    AddBuiltinMethod<&NSControl::Imp_action>(cls, "action");
    AddBuiltinMethod<&NSControl::Imp_setFont>(cls, "setFont:");
    AddBuiltinMethod<&NSControl::Imp_font>(cls, "font");
    AddBuiltinMethod<&NSControl::Imp_sendAction_to>(cls, "sendAction:to:");
}

NSControl::~NSControl()
{
    if (m_Font != nil)
    {
        m_Font->release();
    }
}

void NSControl::Imp_setEnabled(BOOL enabled)
{
    // Any non-zero value counts as YES. Without this, passing 2 to an enabled control would look
    // like a change and cause a redraw.
    const BOOL now = enabled ? YES : NO;
    if (now != m_Enabled)
    {
        m_Enabled = now;
        setNeedsDisplay(YES);
    }
}

void NSControl::Imp_setFont(NSFont* font)
{
    // The new font is retained before the old one is released, so setting the font already held
    // cannot free it in between.
    if (font != nil)
    {
        font->retain();
    }
    if (m_Font != nil)
    {
        m_Font->release();
    }
    m_Font = font;
}

// Reading the font can create it: setFont with nil only empties the field, and the next read fills
// it with the system font. The result is borrowed from the control.
NSFont* NSControl::Imp_font()
{
    if (m_Font == nil)
    {
        // The system font, made once for the control (one reference, released with it).
        m_Font = const_cast<NSFont*>(CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr));
    }
    return m_Font;
}

BOOL NSControl::Imp_sendAction_to(SEL action, id target)
{
    return NSApp->sendAction_to_from(action, target, this);
}

MV_DEFINE_BUILTIN_CLASS(NSButton, "NSButton", NSControl::class_())

void NSButton::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSButton::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSButton::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSButton::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSButton::Imp_setButtonType>(cls, "setButtonType:");
    AddBuiltinMethod<&NSButton::Imp_setBezelStyle>(cls, "setBezelStyle:");
    AddBuiltinMethod<&NSButton::Imp_bezelStyle>(cls, "bezelStyle");
    AddBuiltinMethod<&NSButton::Imp_setState>(cls, "setState:");
    AddBuiltinMethod<&NSButton::Imp_state>(cls, "state");
    AddBuiltinMethod<&NSButton::Imp_setAllowsMixedState>(cls, "setAllowsMixedState:");
    AddBuiltinMethod<&NSButton::Imp_allowsMixedState>(cls, "allowsMixedState");
    AddBuiltinMethod<&NSButton::Imp_setKeyEquivalent>(cls, "setKeyEquivalent:");
    AddBuiltinMethod<&NSButton::Imp_keyEquivalent>(cls, "keyEquivalent");
    AddBuiltinMethod<&NSButton::Imp_setKeyEquivalentModifierMask>(cls, "setKeyEquivalentModifierMask:");
    AddBuiltinMethod<&NSButton::Imp_keyEquivalentModifierMask>(cls, "keyEquivalentModifierMask");
    AddBuiltinMethod<&NSButton::Imp_performClick>(cls, "performClick:");
    AddBuiltinMethod<&NSButton::Imp_cell>(cls, "cell");
    AddBuiltinMethod<&NSButton::Imp_acceptsFirstResponder>(cls, "acceptsFirstResponder");
    AddBuiltinMethod<&NSButton::Imp_mouseDown>(cls, "mouseDown:");
    AddBuiltinMethod<&NSButton::Imp_mouseUp>(cls, "mouseUp:");
    AddBuiltinMethod<&NSButton::Imp_keyDown>(cls, "keyDown:");
    AddBuiltinMethod<&NSButton::Imp_canBecomeKeyView>(cls, "canBecomeKeyView");
    AddBuiltinMethod<&NSButton::Imp_performKeyEquivalent>(cls, "performKeyEquivalent:");
    AddBuiltinMethod<&NSButton::Imp_drawRect>(cls, "drawRect:");
}

NSButton::~NSButton()
{
    // Both the cell and the strings can still be nil here, as they are created by initWithFrame
    // and not by the constructor.
    if (m_Cell != nil)
    {
        // A window may still name the cell as its default; it must not reach this button any more.
        m_Cell->setControlView(nil);
        m_Cell->release();
    }
    for (NSString* text : {m_Title, m_KeyEquivalent})
    {
        if (text != nil)
        {
            text->release();
        }
    }
}

NSView* NSButton::Imp_initWithFrame(NSRect frame)
{
    // The superclass is named outright and not looked up from the receiver. The receiver may be of
    // a subclass made at run time, whose superclass is NSButton itself, and a lookup would then
    // lead back into this method.
    objc_super super{this, NSControl::class_()};
    objc_msgSendSuper<NSView*>(&super, MV_SEL("initWithFrame:"), frame);
    // Passing nil gives both fields a string object, which is why the title and key equivalent can
    // be read without a nil check after initialisation.
    Replace(m_Title, nil);
    Replace(m_KeyEquivalent, nil);
    // A repeated initialisation keeps the existing cell, so pointers that others hold to it stay
    // good.
    if (m_Cell == nil)
    {
        m_Cell = static_cast<NSButtonCell*>(NSButtonCell::alloc()->init());
        m_Cell->setControlView(this);
    }
    return this;
}

void NSButton::Imp_setTitle(NSString* title)
{
    Replace(m_Title, title);
    setNeedsDisplay(YES);
}

void NSButton::Imp_setState(NSCellStateValue state)
{
    // Mixed becomes on unless it is allowed, so the next step sees mixed only where it may be
    // kept. Other values are then folded to on or off: 5 is stored as on, 0 as off.
    if (state == NSMixedState && !m_AllowsMixed)
    {
        state = NSOnState;
    }
    m_State = state == NSMixedState ? NSMixedState : state != NSOffState ? NSOnState : NSOffState;
    setNeedsDisplay(YES);
}

void NSButton::Imp_setKeyEquivalent(NSString* key)
{
    Replace(m_KeyEquivalent, key);
}

bool NSButton::MatchesKeyEquivalent(NSEvent* event)
{
    // The key, enabled flag and modifier mask are read through messages, so overrides count. An
    // empty key equivalent matches no event, nor does a disabled or hidden button.
    NSString* key = keyEquivalent();
    NSString* characters = event != nil ? event->charactersIgnoringModifiers() : nil;
    if (key == nil || characters == nil || key->length() == 0 || !isEnabled() ||
        isHiddenOrHasHiddenAncestor())
    {
        return false;
    }
    // Both sides are cut down to the four compared modifiers before the test. With a mask of
    // Command, a press with Command and Caps Lock matches, while Command with Control does not.
    return key->isEqualToString(characters) && (event->modifierFlags() & kEquivalentModifiers) ==
                                                   (keyEquivalentModifierMask() & kEquivalentModifiers);
}

void NSButton::Imp_performClick(id /*sender*/)
{
    if (!isEnabled())
    {
        return;
    }
    // Kept alive through the action, which may close the button's window.
    retain();
    switch (m_Type)
    {
        case NSPushOnPushOffButton:
        case NSToggleButton:
        case NSSwitchButton:
        case NSOnOffButton:
            // With mixed allowed, clicks go off, on, mixed, off; without it, off, on, off. A state
            // left at mixed after mixed was disallowed goes to off.
            setState(m_State == NSOffState                   ? NSOnState
                     : m_State == NSOnState && m_AllowsMixed ? NSMixedState
                                                             : NSOffState);
            break;
        case NSRadioButton:
            // A click on a radio button that is already on leaves it on. Other radio buttons are
            // not touched here.
            setState(NSOnState);
            break;
        default:
            break;
    }
    // The state is already updated at this point, so the action reads the new value from its
    // sender. With no action set, the click ends with the state change.
    if (action() != nullptr)
    {
        sendAction_to(action(), target());
    }
    // This may be the last reference, so no member may be used after it.
    release();
}

BOOL NSButton::Imp_acceptsFirstResponder()
{
    // A button takes the focus while enabled, so Space can reach it; the platform asks full keyboard
    // access for that, which the stand-in takes as given.
    return isEnabled();
}

void NSButton::Imp_mouseDown(NSEvent* event)
{
    // Assigned on every press, so a press that does not count also clears a flag left from an
    // earlier one.
    m_Pressed = isEnabled() && InsideBounds(this, event);
}

void NSButton::Imp_mouseUp(NSEvent* event)
{
    // The flag is read and cleared before the click, since the action may release the button and
    // nothing may be written to it afterwards.
    const bool pressed = m_Pressed;
    m_Pressed = false;
    if (pressed && InsideBounds(this, event))
    {
        performClick(nil);
    }
}

BOOL NSButton::Imp_canBecomeKeyView()
{
    // Stricter than acceptsFirstResponder: being a key view also needs the World setting for full
    // keyboard access.
    return World::FullKeyboardAccess() && isEnabled() ? YES : NO;
}

void NSButton::Imp_keyDown(NSEvent* event)
{
    NSString* characters = event->charactersIgnoringModifiers();
    const char* text = characters != nil ? characters->UTF8String() : nullptr;
    // Space on a disabled button is not swallowed; like other keys it goes on to the inherited
    // handler.
    if (text != nullptr && std::string(text) == " " && isEnabled())
    {
        performClick(nil);
        return;
    }
    objc_super super{this, NSControl::class_()};
    objc_msgSendSuper<void>(&super, MV_SEL("keyDown:"), event);
}

BOOL NSButton::Imp_performKeyEquivalent(NSEvent* event)
{
    // YES reports the key as handled, even when the button has no action to send.
    if (MatchesKeyEquivalent(event))
    {
        performClick(nil);
        return YES;
    }
    objc_super super{this, NSControl::class_()};
    return objc_msgSendSuper<BOOL>(&super, MV_SEL("performKeyEquivalent:"), event);
}

void NSButton::Imp_drawRect(NSRect /*dirty*/)
{
    if (NSGraphicsContext::currentContext() == nil)
    {
        return;
    }
    const NSRect bounds = this->bounds();
    if (bounds.size.width < 2 || bounds.size.height < 2)
    {
        return;
    }
    const bool enabled = isEnabled() != NO;
    ControlTextStyle text{.font = font(), .enabled = enabled};
    if (m_Type == NSSwitchButton || m_Type == NSRadioButton)
    {
        // A check box or radio button: its box at the left, centred in the height, the title on
        // the control's own background to its right.
        const CGFloat side = std::min<CGFloat>(kIndicatorSize, bounds.size.height);
        // For a height of 20 the side is 12 and the box starts at y = 4; for a height of 8 the
        // side shrinks to 8 and y is 0.
        const NSRect box = NSMakeRect(kIndicatorInset, (bounds.size.height - side) / 2, side, side);
        NSColor::colorWithCalibratedRed_green_blue_alpha(0.3, 0.3, 0.3, 1)->setFill();
        NSRectFill(box);
        const double face = enabled ? 1.0 : 0.85;
        NSColor::colorWithCalibratedRed_green_blue_alpha(face, face, face, 1)->setFill();
        // Painting the face one point in from each edge leaves the darker fill showing as a frame.
        NSRectFill(NSMakeRect(box.origin.x + 1, box.origin.y + 1, side - 2, side - 2));
        // The mark is inset by 3 on each side, so it needs a side above 6 to have any width. A
        // side of 12 gives a 6 by 6 square, or a bar 6 wide and 2 high starting 5 above the box's
        // origin.
        if (m_State != NSOffState && side > 6)
        {
            // On is a filled square; mixed is a bar across the middle.
            NSColor::colorWithCalibratedRed_green_blue_alpha(0.2, 0.2, 0.2, 1)->setFill();
            NSRectFill(m_State == NSOnState
                           ? NSMakeRect(box.origin.x + 3, box.origin.y + 3, side - 6, side - 6)
                           : NSMakeRect(box.origin.x + 3, box.origin.y + side / 2 - 1, side - 6, 2));
        }
        // With a full-size box the title starts at 2 + 12 + 4 = 18.
        const CGFloat left = kIndicatorInset + side + kIndicatorGap;
        DrawControlText(title(), NSMakeRect(left, 0, bounds.size.width - left, bounds.size.height), text);
        return;
    }
    // Only the on state is passed on as true, so a push button in the mixed state gets the same
    // face as one that is off.
    DrawButtonFace(bounds, enabled, m_State == NSOnState);
    text.alignment = ControlTextAlignment::Centre;
    DrawControlText(title(),
                    NSMakeRect(kTitleInset, 1, bounds.size.width - 2 * kTitleInset, bounds.size.height - 2), text);
}

namespace World
{
NSButton* FindButton(NSWindow* window, const char* title)
{
    if (window == nil || title == nullptr)
    {
        return nil;
    }
    // The search starts at the content view, which is itself a candidate.
    return FindIn(window->contentView(), title);
}
} // namespace World

} // namespace MvPlatform
