#pragma once

// Stand-in of AppKit's text fields and their field editor, without a display. An NSTextField keeps
// its string value, editable, selectable and bordered flags, text and background colours (retained)
// and its cell's scrollable flag; the font, target and action are the control's.
//
// Editing, as AppKit does it: clicking or tabbing into an editable field gives the field
// becomeFirstResponder, and the window's field editor (one NSTextView per window, made on demand)
// then becomes first responder in its place, with the field as its delegate and next responder and
// the whole text selected. The field gets no resignFirstResponder. Typing replaces the selection;
// Backspace, forward delete and the arrows edit. The delegate gets textDidBeginEditing: at the first
// change and textDidChange: at each. Return, Tab, Shift-Tab and the field editor resigning (a click
// on another view that takes the focus, makeFirstResponder:) end the edit: the delegate gets
// textDidEndEditing: whose user info holds the text movement under "NSTextMovement". The field's own
// handlers post the NSControlTextDid... notifications; its end handler keeps the edited text, sends
// the action on Return and, after Return, selects the text again (a new edit, begun at the next
// change). While an edit runs, stringValue is the field editor's text. An enabled field that can be
// edited or selected is in its window's key view loop; Tab moves the edit along it.
//
// Key-ups, flagsChanged: and keys the field editor does not take (Escape, Command and Control keys,
// other function keys) go on to the field. The field editor performs cut:, copy:, paste: and
// selectAll: on the general pasteboard's "public.utf8-plain-text"; sent with a nil target they reach
// it as the first responder. Fields draw a plain look: the background, when bordered a
// frame, and the string value (the edit's text during an edit) left-aligned on one line in the
// field's font and text colour, dimmed while disabled.
// Main thread.

#include "Platform/AppKit/NSButton.h"
#include "Platform/Foundation/NSRange.h"

#include <string>

namespace MvPlatform
{

class NSColor;
class NSTextField;

// The text movements that end an edit.
constexpr NSInteger NSIllegalTextMovement = 0;
constexpr NSInteger NSOtherTextMovement = 0;
constexpr NSInteger NSReturnTextMovement = 0x10;
constexpr NSInteger NSTabTextMovement = 0x11;
constexpr NSInteger NSBacktabTextMovement = 0x12;

MV_PLATFORM_API extern NSString* const NSTextDidBeginEditingNotification;
MV_PLATFORM_API extern NSString* const NSTextDidChangeNotification;
MV_PLATFORM_API extern NSString* const NSTextDidEndEditingNotification;
MV_PLATFORM_API extern NSString* const NSControlTextDidBeginEditingNotification;
MV_PLATFORM_API extern NSString* const NSControlTextDidChangeNotification;
MV_PLATFORM_API extern NSString* const NSControlTextDidEndEditingNotification;
// The pasteboard type the field editor reads and writes.
MV_PLATFORM_API extern NSString* const NSPasteboardTypeUTF8PlainText;

// A text being edited: the string, the selection (in characters) and the delegate (not retained)
// that hears of the edit. The field editor of a window is one.
class MV_PLATFORM_API NSText : public NSView
{
    MV_BUILTIN_CLASS(NSText)

public:
    // Borrowed; never nil.
    NSString* string() { return objc_msgSend<NSString*>(this, MV_SEL("string")); }
    // Replaces the text without telling the delegate; the caret goes to the end.
    void setString(NSString* text) { objc_msgSend<void>(this, MV_SEL("setString:"), text); }
    NSRange selectedRange() { return objc_msgSend<NSRange>(this, MV_SEL("selectedRange")); }
    // Clamped to the text.
    void setSelectedRange(NSRange range) { objc_msgSend<void>(this, MV_SEL("setSelectedRange:"), range); }
    id delegate() { return objc_msgSend<id>(this, MV_SEL("delegate")); }
    void setDelegate(id delegate) { objc_msgSend<void>(this, MV_SEL("setDelegate:"), delegate); }
    BOOL isFieldEditor() { return objc_msgSend<BOOL>(this, MV_SEL("isFieldEditor")); }
    // Replaces the selection with the text (an NSString), as typing does.
    void insertText(id text) { objc_msgSend<void>(this, MV_SEL("insertText:"), text); }
    void selectAll(id sender) { objc_msgSend<void>(this, MV_SEL("selectAll:"), sender); }
    void cut(id sender) { objc_msgSend<void>(this, MV_SEL("cut:"), sender); }
    void copy_(id sender) { objc_msgSend<void>(this, MV_SEL("copy:"), sender); }
    void paste(id sender) { objc_msgSend<void>(this, MV_SEL("paste:"), sender); }

    // The field whose edit the field editor runs, or nil; not retained.
    NSTextField* EditedField() const { return m_Field; }
    // Starts an edit of the field: its string, all selected, the field as delegate and next
    // responder. The caller makes the field editor first responder.
    void AttachToField(NSTextField* field);
    // Ends the edit the way the movement says: textDidEndEditing: to the delegate, then, when the
    // delegate did not start a new edit, the field editor lets the field go.
    void EndEditing(NSInteger movement);
    // Lets the field go without telling anyone (the field is leaving its window).
    void DetachFromField();

protected:
    NSText() = default;
    ~NSText() override;

private:
    NSString* Imp_string();
    void Imp_setString(NSString* text);
    NSRange Imp_selectedRange() { return NSMakeRange(m_SelectionStart, m_SelectionLength); }
    void Imp_setSelectedRange(NSRange range);
    id Imp_delegate() { return m_Delegate; }
    void Imp_setDelegate(id delegate) { m_Delegate = delegate; }
    BOOL Imp_isFieldEditor() { return YES; }
    void Imp_insertText(id text);
    void Imp_selectAll(id sender);
    void Imp_cut(id sender);
    void Imp_copy(id sender);
    void Imp_paste(id sender);
    BOOL Imp_acceptsFirstResponder() { return YES; }
    BOOL Imp_resignFirstResponder();
    NSResponder* Imp_nextResponder();
    void Imp_keyDown(NSEvent* event);

    // Replaces the selection, telling the delegate of the change (and of the begin at the first).
    void Replace(const std::u32string& text);
    void Changed();
    void Tell(const char* selector, NSString* name, NSDictionary* userInfo);
    // Hands the key on to the field (or up the chain without one).
    void PassOn(NSEvent* event);
    std::string Selected() const;

    std::u32string m_Text;
    NSUInteger m_SelectionStart = 0;
    NSUInteger m_SelectionLength = 0;
    // The text as an NSString, made again after each change; retained.
    NSString* m_String = nil;
    id m_Delegate = nil;
    NSTextField* m_Field = nil;
    bool m_Began = false;
    // Counts the edits started, so EndEditing sees a delegate that starts a new one.
    unsigned long m_Edits = 0;
    // The movement a key asked for while the window moves the focus away.
    NSInteger m_PendingMovement = NSOtherTextMovement;
};

class MV_PLATFORM_API NSTextView : public NSText
{
    MV_BUILTIN_CLASS(NSTextView)

protected:
    NSTextView() = default;
};

class MV_PLATFORM_API NSTextFieldCell : public NSCell
{
    MV_BUILTIN_CLASS(NSTextFieldCell)

public:
    void setScrollable(BOOL scrollable) { objc_msgSend<void>(this, MV_SEL("setScrollable:"), scrollable); }
    BOOL isScrollable() { return objc_msgSend<BOOL>(this, MV_SEL("isScrollable")); }

protected:
    NSTextFieldCell() = default;

private:
    void Imp_setScrollable(BOOL scrollable) { m_Scrollable = scrollable ? YES : NO; }
    BOOL Imp_isScrollable() { return m_Scrollable; }

    BOOL m_Scrollable = NO;
};

class MV_PLATFORM_API NSTextField : public NSControl
{
    MV_BUILTIN_CLASS(NSTextField)

public:
    // Editable, selectable and bordered, an empty string, black text on a white background.
    NSTextField* initWithFrame(NSRect frame)
    {
        return static_cast<NSTextField*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }

    // Borrowed; never nil once initialised. During an edit, the field editor's text.
    NSString* stringValue() { return objc_msgSend<NSString*>(this, MV_SEL("stringValue")); }
    // Copied; nil is the empty string. During an edit the field editor shows it too.
    void setStringValue(NSString* text) { objc_msgSend<void>(this, MV_SEL("setStringValue:"), text); }
    BOOL isEditable() { return objc_msgSend<BOOL>(this, MV_SEL("isEditable")); }
    void setEditable(BOOL editable) { objc_msgSend<void>(this, MV_SEL("setEditable:"), editable); }
    BOOL isSelectable() { return objc_msgSend<BOOL>(this, MV_SEL("isSelectable")); }
    void setSelectable(BOOL selectable) { objc_msgSend<void>(this, MV_SEL("setSelectable:"), selectable); }
    BOOL isBordered() { return objc_msgSend<BOOL>(this, MV_SEL("isBordered")); }
    void setBordered(BOOL bordered) { objc_msgSend<void>(this, MV_SEL("setBordered:"), bordered); }
    // Retained; borrowed when read.
    NSColor* textColor() { return objc_msgSend<NSColor*>(this, MV_SEL("textColor")); }
    void setTextColor(NSColor* color) { objc_msgSend<void>(this, MV_SEL("setTextColor:"), color); }
    NSColor* backgroundColor() { return objc_msgSend<NSColor*>(this, MV_SEL("backgroundColor")); }
    void setBackgroundColor(NSColor* color)
    {
        objc_msgSend<void>(this, MV_SEL("setBackgroundColor:"), color);
    }
    // Makes the field first responder when it is not (which starts an edit) and selects all its
    // text.
    void selectText(id sender) { objc_msgSend<void>(this, MV_SEL("selectText:"), sender); }
    // The field editor while an edit runs, else nil.
    NSText* currentEditor() { return objc_msgSend<NSText*>(this, MV_SEL("currentEditor")); }
    // Borrowed; the field owns it.
    NSTextFieldCell* cell() { return objc_msgSend<NSTextFieldCell*>(this, MV_SEL("cell")); }

    // The delegate messages of the field editor, each with its NSNotification; the field's own post
    // the NSControlTextDid... notifications (see above).
    void textDidBeginEditing(id notification)
    {
        objc_msgSend<void>(this, MV_SEL("textDidBeginEditing:"), notification);
    }
    void textDidChange(id notification) { objc_msgSend<void>(this, MV_SEL("textDidChange:"), notification); }
    void textDidEndEditing(id notification)
    {
        objc_msgSend<void>(this, MV_SEL("textDidEndEditing:"), notification);
    }

    // The text the field itself keeps (not the field editor's).
    NSString* StoredString() const { return m_String; }

protected:
    NSTextField() = default;
    ~NSTextField() override;

private:
    friend class NSText;

    NSView* Imp_initWithFrame(NSRect frame);
    NSString* Imp_stringValue();
    void Imp_setStringValue(NSString* text);
    BOOL Imp_isEditable() { return m_Editable; }
    void Imp_setEditable(BOOL editable) { m_Editable = editable ? YES : NO; }
    BOOL Imp_isSelectable() { return m_Selectable; }
    void Imp_setSelectable(BOOL selectable) { m_Selectable = selectable ? YES : NO; }
    BOOL Imp_isBordered() { return m_Bordered; }
    void Imp_setBordered(BOOL bordered);
    NSColor* Imp_textColor() { return m_TextColor; }
    void Imp_setTextColor(NSColor* color);
    NSColor* Imp_backgroundColor() { return m_BackgroundColor; }
    void Imp_setBackgroundColor(NSColor* color);
    void Imp_selectText(id sender);
    NSText* Imp_currentEditor() { return m_Editor; }
    NSTextFieldCell* Imp_cell() { return m_Cell; }
    BOOL Imp_acceptsFirstResponder();
    BOOL Imp_canBecomeKeyView();
    BOOL Imp_becomeFirstResponder();
    void Imp_mouseDown(NSEvent*) {}
    void Imp_textDidBeginEditing(id notification);
    void Imp_textDidChange(id notification);
    void Imp_textDidEndEditing(id notification);
    void Imp_drawRect(NSRect dirty);

    void Post(NSString* name);

    NSString* m_String = nil;
    BOOL m_Editable = YES;
    BOOL m_Selectable = YES;
    BOOL m_Bordered = YES;
    NSColor* m_TextColor = nil;
    NSColor* m_BackgroundColor = nil;
    NSTextFieldCell* m_Cell = nil;
    // The field editor while it edits this field; set and cleared by the field editor.
    NSText* m_Editor = nil;
};

} // namespace MvPlatform
