#include "Platform/AppKit/NSTextField.h"

#include "Platform/AppKit/ControlText.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/AppKit/NSWindow.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
const Class registeredText = NSText::class_();
const Class registeredTextView = NSTextView::class_();
const Class registeredCell = NSTextFieldCell::class_();
const Class registeredField = NSTextField::class_();

// Room between a field's edge (or frame) and its text.
constexpr CGFloat kTextInset = 2;

// The user-info key of the movement that ended an edit.
NSString* MovementKey()
{
    return MV_NSSTR("NSTextMovement");
}

std::u32string Decode(const char* text)
{
    std::u32string decoded;
    if (text == nullptr)
    {
        return decoded;
    }
    const std::string bytes(text);
    for (std::size_t index = 0; index < bytes.size();)
    {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t next = 1; next < length && index + next < bytes.size(); ++next)
        {
            character = (character << 6) | (static_cast<unsigned char>(bytes[index + next]) & 0x3F);
        }
        decoded += character;
        index += length;
    }
    return decoded;
}

std::string Encode(const std::u32string& text)
{
    std::string encoded;
    for (char32_t character : text)
    {
        if (character < 0x80)
        {
            encoded += static_cast<char>(character);
        }
        else if (character < 0x800)
        {
            encoded += static_cast<char>(0xC0 | (character >> 6));
            encoded += static_cast<char>(0x80 | (character & 0x3F));
        }
        else if (character < 0x10000)
        {
            encoded += static_cast<char>(0xE0 | (character >> 12));
            encoded += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (character & 0x3F));
        }
        else
        {
            encoded += static_cast<char>(0xF0 | (character >> 18));
            encoded += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
            encoded += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return encoded;
}

void Keep(NSColor*& field, NSColor* color)
{
    if (color != nil)
    {
        color->retain();
    }
    if (field != nil)
    {
        field->release();
    }
    field = color;
}

// The first character of the key, 0 for none.
char32_t KeyOf(NSEvent* event)
{
    NSString* characters = event->charactersIgnoringModifiers();
    const std::u32string keys = Decode(characters != nil ? characters->UTF8String() : nullptr);
    return keys.empty() ? 0 : keys.front();
}
} // namespace

NSString* const NSTextDidBeginEditingNotification = MV_NSSTR("NSTextDidBeginEditingNotification");
NSString* const NSTextDidChangeNotification = MV_NSSTR("NSTextDidChangeNotification");
NSString* const NSTextDidEndEditingNotification = MV_NSSTR("NSTextDidEndEditingNotification");
NSString* const NSControlTextDidBeginEditingNotification =
    MV_NSSTR("NSControlTextDidBeginEditingNotification");
NSString* const NSControlTextDidChangeNotification = MV_NSSTR("NSControlTextDidChangeNotification");
NSString* const NSControlTextDidEndEditingNotification = MV_NSSTR("NSControlTextDidEndEditingNotification");
NSString* const NSPasteboardTypeUTF8PlainText = MV_NSSTR("public.utf8-plain-text");

MV_DEFINE_BUILTIN_CLASS(NSText, "NSText", NSView::class_())

void NSText::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSText::Imp_string>(cls, "string");
    AddBuiltinMethod<&NSText::Imp_setString>(cls, "setString:");
    AddBuiltinMethod<&NSText::Imp_selectedRange>(cls, "selectedRange");
    AddBuiltinMethod<&NSText::Imp_setSelectedRange>(cls, "setSelectedRange:");
    AddBuiltinMethod<&NSText::Imp_delegate>(cls, "delegate");
    AddBuiltinMethod<&NSText::Imp_setDelegate>(cls, "setDelegate:");
    AddBuiltinMethod<&NSText::Imp_isFieldEditor>(cls, "isFieldEditor");
    AddBuiltinMethod<&NSText::Imp_insertText>(cls, "insertText:");
    AddBuiltinMethod<&NSText::Imp_selectAll>(cls, "selectAll:");
    AddBuiltinMethod<&NSText::Imp_cut>(cls, "cut:");
    AddBuiltinMethod<&NSText::Imp_copy>(cls, "copy:");
    AddBuiltinMethod<&NSText::Imp_paste>(cls, "paste:");
    AddBuiltinMethod<&NSText::Imp_acceptsFirstResponder>(cls, "acceptsFirstResponder");
    AddBuiltinMethod<&NSText::Imp_resignFirstResponder>(cls, "resignFirstResponder");
    AddBuiltinMethod<&NSText::Imp_nextResponder>(cls, "nextResponder");
    AddBuiltinMethod<&NSText::Imp_keyDown>(cls, "keyDown:");
}

NSText::~NSText()
{
    DetachFromField();
    if (m_String != nil)
    {
        m_String->release();
    }
}

NSString* NSText::Imp_string()
{
    if (m_String == nil)
    {
        m_String = NSString::Make(Encode(m_Text));
    }
    return m_String;
}

void NSText::Imp_setString(NSString* text)
{
    m_Text = Decode(text != nil ? text->UTF8String() : nullptr);
    m_SelectionStart = m_Text.size();
    m_SelectionLength = 0;
    Changed();
}

void NSText::Imp_setSelectedRange(NSRange range)
{
    m_SelectionStart = std::min<NSUInteger>(range.location, m_Text.size());
    m_SelectionLength = std::min<NSUInteger>(range.length, m_Text.size() - m_SelectionStart);
}

void NSText::Changed()
{
    if (m_String != nil)
    {
        m_String->release();
        m_String = nil;
    }
    if (m_Field != nil)
    {
        m_Field->setNeedsDisplay(YES);
    }
}

void NSText::Tell(const char* selector, NSString* name, NSDictionary* userInfo)
{
    const SEL message = sel_registerName(selector);
    if (m_Delegate != nil && m_Delegate->respondsToSelector(message))
    {
        objc_msgSend<void>(
            m_Delegate, message,
            static_cast<id>(NSNotification::notificationWithName_object_userInfo(name, this, userInfo)));
    }
}

void NSText::Replace(const std::u32string& text)
{
    if (text.empty() && m_SelectionLength == 0)
    {
        return;
    }
    m_Text.replace(m_SelectionStart, m_SelectionLength, text);
    m_SelectionStart += text.size();
    m_SelectionLength = 0;
    Changed();
    // Kept alive through the delegate, which may end the edit.
    retain();
    if (!m_Began)
    {
        m_Began = true;
        Tell("textDidBeginEditing:", NSTextDidBeginEditingNotification, nil);
    }
    Tell("textDidChange:", NSTextDidChangeNotification, nil);
    release();
}

void NSText::Imp_insertText(id text)
{
    NSString* string =
        text != nil && text->isKindOfClass(NSString::class_()) ? static_cast<NSString*>(text) : nil;
    Replace(Decode(string != nil ? string->UTF8String() : nullptr));
}

void NSText::Imp_selectAll(id /*sender*/)
{
    m_SelectionStart = 0;
    m_SelectionLength = m_Text.size();
}

std::string NSText::Selected() const
{
    return Encode(m_Text.substr(m_SelectionStart, m_SelectionLength));
}

void NSText::Imp_copy(id /*sender*/)
{
    if (m_SelectionLength == 0)
    {
        return;
    }
    const std::string selected = Selected();
    NSPasteboard* pasteboard = NSPasteboard::generalPasteboard();
    pasteboard->declareTypes_owner(NSArray::arrayWithObject(NSPasteboardTypeUTF8PlainText), nil);
    pasteboard->setData_forType(NSData::dataWithBytes_length(selected.data(), selected.size()),
                                NSPasteboardTypeUTF8PlainText);
}

void NSText::Imp_cut(id sender)
{
    if (m_SelectionLength == 0)
    {
        return;
    }
    Imp_copy(sender);
    Replace(std::u32string());
}

void NSText::Imp_paste(id /*sender*/)
{
    NSData* data = NSPasteboard::generalPasteboard()->dataForType(NSPasteboardTypeUTF8PlainText);
    if (data == nil || data->length() == 0)
    {
        return;
    }
    const std::string bytes(static_cast<const char*>(data->bytes()), data->length());
    std::u32string text = Decode(bytes.c_str());
    // A field editor holds one line.
    std::replace_if(
        text.begin(), text.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }, U' ');
    Replace(text);
}

NSResponder* NSText::Imp_nextResponder()
{
    if (m_Field != nil)
    {
        return m_Field;
    }
    objc_super super{this, NSView::class_()};
    return objc_msgSendSuper<NSResponder*>(&super, MV_SEL("nextResponder"));
}

void NSText::PassOn(NSEvent* event)
{
    if (NSResponder* next = nextResponder(); next != nil)
    {
        objc_msgSend<void>(next, MV_SEL("keyDown:"), event);
        return;
    }
    World::RecordBeep(event);
}

void NSText::Imp_keyDown(NSEvent* event)
{
    const NSUInteger flags = event->modifierFlags();
    const char32_t key = KeyOf(event);
    if ((flags & (NSCommandKeyMask | NSControlKeyMask)) != 0 || key == 0)
    {
        PassOn(event);
        return;
    }
    switch (key)
    {
        case World::Input::Return:
        case World::Input::Enter:
            EndEditing(NSReturnTextMovement);
            return;
        case World::Input::Tab:
        {
            NSWindow* window = m_Field != nil ? m_Field->window() : nil;
            if (window == nil)
            {
                EndEditing(NSTabTextMovement);
                return;
            }
            // The window moves the focus; the field editor resigns on the way and ends the edit with
            // the movement the key asked for.
            m_PendingMovement = (flags & NSShiftKeyMask) != 0 ? NSBacktabTextMovement : NSTabTextMovement;
            window->retain();
            const unsigned long edit = m_Edits;
            const SEL select = sel_registerName((flags & NSShiftKeyMask) != 0 ? "selectPreviousKeyView:"
                                                                              : "selectNextKeyView:");
            if (window->respondsToSelector(select))
            {
                objc_msgSend<void>(window, select, static_cast<id>(this));
            }
            // No other key view took the focus: the edit ends and the window keeps the focus.
            if (m_Edits == edit && m_Field != nil && window->firstResponder() == this)
            {
                window->makeFirstResponder(window);
            }
            if (m_Edits == edit && m_Field != nil)
            {
                EndEditing(m_PendingMovement);
            }
            m_PendingMovement = NSOtherTextMovement;
            window->release();
            return;
        }
        case World::Input::Backspace:
            if (m_SelectionLength == 0 && m_SelectionStart > 0)
            {
                --m_SelectionStart;
                m_SelectionLength = 1;
            }
            Replace(std::u32string());
            return;
        case World::Input::ForwardDelete:
            if (m_SelectionLength == 0 && m_SelectionStart < m_Text.size())
            {
                m_SelectionLength = 1;
            }
            Replace(std::u32string());
            return;
        case World::Input::LeftArrow:
            m_SelectionStart =
                m_SelectionLength > 0 || m_SelectionStart == 0 ? m_SelectionStart : m_SelectionStart - 1;
            m_SelectionLength = 0;
            return;
        case World::Input::RightArrow:
            m_SelectionStart = m_SelectionLength > 0
                                   ? m_SelectionStart + m_SelectionLength
                                   : std::min<NSUInteger>(m_SelectionStart + 1, m_Text.size());
            m_SelectionLength = 0;
            return;
        case World::Input::UpArrow:
        case World::Input::Home:
            m_SelectionStart = 0;
            m_SelectionLength = 0;
            return;
        case World::Input::DownArrow:
        case World::Input::End:
            m_SelectionStart = m_Text.size();
            m_SelectionLength = 0;
            return;
        default:
            break;
    }
    if (key == World::Input::Escape || (key >= 0xF700 && key <= 0xF8FF) || key < 0x20)
    {
        PassOn(event);
        return;
    }
    NSString* characters = event->characters();
    Replace(Decode(characters != nil ? characters->UTF8String() : nullptr));
}

BOOL NSText::Imp_resignFirstResponder()
{
    if (m_Field != nil)
    {
        EndEditing(m_PendingMovement);
    }
    return YES;
}

void NSText::AttachToField(NSTextField* field)
{
    if (m_Field != nil && m_Field != field)
    {
        DetachFromField();
    }
    m_Field = field;
    field->m_Editor = this;
    m_Delegate = field;
    m_Began = false;
    ++m_Edits;
    NSString* value = field->m_String;
    m_Text = Decode(value != nil ? value->UTF8String() : nullptr);
    Changed();
    Imp_selectAll(nil);
}

void NSText::DetachFromField()
{
    if (m_Field != nil && m_Field->m_Editor == this)
    {
        m_Field->m_Editor = nil;
        m_Field->setNeedsDisplay(YES);
    }
    m_Field = nil;
    m_Delegate = nil;
    m_Began = false;
}

void NSText::EndEditing(NSInteger movement)
{
    NSTextField* field = m_Field;
    if (field == nil)
    {
        return;
    }
    const unsigned long edit = m_Edits;
    retain();
    field->retain();
    NSMutableDictionary* info = NSMutableDictionary::alloc()->init();
    NSNumber* number = NSNumber::alloc()->initWithLongLong(movement);
    info->setObject_forKey(number, MovementKey());
    number->release();
    Tell("textDidEndEditing:", NSTextDidEndEditingNotification, info);
    info->release();
    // A delegate that does not hand the end to the field (or starts no new edit) still ends it.
    if (m_Edits == edit && m_Field == field)
    {
        DetachFromField();
    }
    field->release();
    release();
}

MV_DEFINE_BUILTIN_CLASS(NSTextView, "NSTextView", NSText::class_())

void NSTextView::AddMethods(Class) {}

MV_DEFINE_BUILTIN_CLASS(NSTextFieldCell, "NSTextFieldCell", NSCell::class_())

void NSTextFieldCell::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSTextFieldCell::Imp_setScrollable>(cls, "setScrollable:");
    AddBuiltinMethod<&NSTextFieldCell::Imp_isScrollable>(cls, "isScrollable");
}

MV_DEFINE_BUILTIN_CLASS(NSTextField, "NSTextField", NSControl::class_())

void NSTextField::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSTextField::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSTextField::Imp_stringValue>(cls, "stringValue");
    AddBuiltinMethod<&NSTextField::Imp_setStringValue>(cls, "setStringValue:");
    AddBuiltinMethod<&NSTextField::Imp_isEditable>(cls, "isEditable");
    AddBuiltinMethod<&NSTextField::Imp_setEditable>(cls, "setEditable:");
    AddBuiltinMethod<&NSTextField::Imp_isSelectable>(cls, "isSelectable");
    AddBuiltinMethod<&NSTextField::Imp_setSelectable>(cls, "setSelectable:");
    AddBuiltinMethod<&NSTextField::Imp_isBordered>(cls, "isBordered");
    AddBuiltinMethod<&NSTextField::Imp_setBordered>(cls, "setBordered:");
    AddBuiltinMethod<&NSTextField::Imp_textColor>(cls, "textColor");
    AddBuiltinMethod<&NSTextField::Imp_setTextColor>(cls, "setTextColor:");
    AddBuiltinMethod<&NSTextField::Imp_backgroundColor>(cls, "backgroundColor");
    AddBuiltinMethod<&NSTextField::Imp_setBackgroundColor>(cls, "setBackgroundColor:");
    AddBuiltinMethod<&NSTextField::Imp_selectText>(cls, "selectText:");
    AddBuiltinMethod<&NSTextField::Imp_currentEditor>(cls, "currentEditor");
    AddBuiltinMethod<&NSTextField::Imp_cell>(cls, "cell");
    AddBuiltinMethod<&NSTextField::Imp_acceptsFirstResponder>(cls, "acceptsFirstResponder");
    AddBuiltinMethod<&NSTextField::Imp_canBecomeKeyView>(cls, "canBecomeKeyView");
    AddBuiltinMethod<&NSTextField::Imp_becomeFirstResponder>(cls, "becomeFirstResponder");
    AddBuiltinMethod<&NSTextField::Imp_mouseDown>(cls, "mouseDown:");
    AddBuiltinMethod<&NSTextField::Imp_textDidBeginEditing>(cls, "textDidBeginEditing:");
    AddBuiltinMethod<&NSTextField::Imp_textDidChange>(cls, "textDidChange:");
    AddBuiltinMethod<&NSTextField::Imp_textDidEndEditing>(cls, "textDidEndEditing:");
    AddBuiltinMethod<&NSTextField::Imp_drawRect>(cls, "drawRect:");
}

NSTextField::~NSTextField()
{
    if (m_Editor != nil)
    {
        m_Editor->DetachFromField();
    }
    if (m_Cell != nil)
    {
        m_Cell->setControlView(nil);
        m_Cell->release();
    }
    if (m_String != nil)
    {
        m_String->release();
    }
    Keep(m_TextColor, nil);
    Keep(m_BackgroundColor, nil);
}

NSView* NSTextField::Imp_initWithFrame(NSRect frame)
{
    objc_super super{this, NSControl::class_()};
    objc_msgSendSuper<NSView*>(&super, MV_SEL("initWithFrame:"), frame);
    if (m_String == nil)
    {
        m_String = NSString::Make("");
    }
    if (m_Cell == nil)
    {
        m_Cell = static_cast<NSTextFieldCell*>(NSTextFieldCell::alloc()->init());
        m_Cell->setControlView(this);
    }
    if (m_TextColor == nil)
    {
        Keep(m_TextColor, NSColor::blackColor());
    }
    if (m_BackgroundColor == nil)
    {
        Keep(m_BackgroundColor, NSColor::colorWithCalibratedRed_green_blue_alpha(1, 1, 1, 1));
    }
    return this;
}

NSString* NSTextField::Imp_stringValue()
{
    return m_Editor != nil ? m_Editor->string() : m_String;
}

void NSTextField::Imp_setStringValue(NSString* text)
{
    NSString* kept = NSString::Make(text != nil && text->UTF8String() != nullptr ? text->UTF8String() : "");
    if (m_String != nil)
    {
        m_String->release();
    }
    m_String = kept;
    if (m_Editor != nil)
    {
        m_Editor->setString(kept);
    }
    setNeedsDisplay(YES);
}

void NSTextField::Imp_setBordered(BOOL bordered)
{
    m_Bordered = bordered ? YES : NO;
    setNeedsDisplay(YES);
}

void NSTextField::Imp_setTextColor(NSColor* color)
{
    Keep(m_TextColor, color);
    setNeedsDisplay(YES);
}

void NSTextField::Imp_setBackgroundColor(NSColor* color)
{
    Keep(m_BackgroundColor, color);
    setNeedsDisplay(YES);
}

void NSTextField::Imp_selectText(id /*sender*/)
{
    if (m_Editor != nil)
    {
        m_Editor->selectAll(nil);
        return;
    }
    if (NSWindow* window = this->window(); window != nil)
    {
        window->makeFirstResponder(this);
    }
}

BOOL NSTextField::Imp_acceptsFirstResponder()
{
    return isEnabled() && (m_Editable || m_Selectable) ? YES : NO;
}

BOOL NSTextField::Imp_canBecomeKeyView()
{
    return Imp_acceptsFirstResponder();
}

BOOL NSTextField::Imp_becomeFirstResponder()
{
    NSWindow* window = this->window();
    if (!m_Editable || window == nil)
    {
        return YES;
    }
    NSText* editor = window->fieldEditor_forObject(YES, this);
    editor->AttachToField(this);
    window->SubstituteFirstResponder(editor);
    return YES;
}

void NSTextField::Post(NSString* name)
{
    NSMutableDictionary* info = NSMutableDictionary::alloc()->init();
    if (m_Editor != nil)
    {
        info->setObject_forKey(m_Editor, MV_NSSTR("NSFieldEditor"));
    }
    NSNotificationCenter::defaultCenter()->postNotificationName_object_userInfo(name, this, info);
    info->release();
}

void NSTextField::Imp_textDidBeginEditing(id /*notification*/)
{
    Post(NSControlTextDidBeginEditingNotification);
}

void NSTextField::Imp_textDidChange(id /*notification*/)
{
    Post(NSControlTextDidChangeNotification);
}

void NSTextField::Imp_textDidEndEditing(id notification)
{
    NSText* editor = m_Editor;
    if (editor == nil)
    {
        return;
    }
    NSString* edited = NSString::Make(editor->string()->UTF8String());
    if (m_String != nil)
    {
        m_String->release();
    }
    m_String = edited;
    NSDictionary* info = notification != nil && notification->isKindOfClass(NSNotification::class_())
                             ? static_cast<NSNotification*>(notification)->userInfo()
                             : nil;
    NSNumber* movement = info != nil ? static_cast<NSNumber*>(info->objectForKey(MovementKey())) : nil;
    const bool returned = movement != nil && movement->longLongValue() == NSReturnTextMovement;
    retain();
    editor->retain();
    Post(NSControlTextDidEndEditingNotification);
    editor->DetachFromField();
    if (returned)
    {
        if (action() != nullptr)
        {
            sendAction_to(action(), target());
        }
        // After Return the field keeps the focus with its text selected, as a new edit.
        NSWindow* window = this->window();
        if (window != nil && window->firstResponder() == editor)
        {
            editor->AttachToField(this);
        }
    }
    editor->release();
    release();
}

void NSTextField::Imp_drawRect(NSRect /*dirty*/)
{
    if (NSGraphicsContext::currentContext() == nil)
    {
        return;
    }
    NSRect face = this->bounds();
    if (m_Bordered && face.size.width >= 2 && face.size.height >= 2)
    {
        NSColor::colorWithCalibratedRed_green_blue_alpha(0.5, 0.5, 0.5, 1)->setFill();
        NSRectFill(face);
        face = NSMakeRect(1, 1, face.size.width - 2, face.size.height - 2);
    }
    if (m_BackgroundColor != nil)
    {
        m_BackgroundColor->setFill();
        NSRectFill(face);
    }
    // During an edit the string value is the field editor's, so typing shows at once.
    DrawControlText(stringValue(),
                    NSMakeRect(face.origin.x + kTextInset, face.origin.y, face.size.width - 2 * kTextInset,
                               face.size.height),
                    ControlTextStyle{.font = font(), .enabled = isEnabled() != NO, .color = m_TextColor});
}

} // namespace MvPlatform
