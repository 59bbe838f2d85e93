#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"

#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Morvane/Graphics/CFont.h"
#include "Platform/AppKit/AppKit.h"

#include <cstring>
#include <memory>

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr int kEditBoxInitialWidth = 75;
constexpr int kEditBoxInitialHeight = 23;
constexpr int kIBeamCursor = 12;
constexpr char kMemberName[] = "m_GUISysTextEditBoxBaseMember";
constexpr char kMemberType[] = "^{CTextEditBoxBase=}";
// Key equivalents count only the device-independent modifier bits, and exactly Command among them.
constexpr NSUInteger kModifierMask = 0xFFFF0000;
constexpr NSUInteger kCommandOnly = 0x100000;

NSTextField* FieldOf(void* view)
{
    return static_cast<NSTextField*>(view);
}

// performKeyEquivalent: as a native event: one NSEvent in, a BOOL out.
class CKeyEquivalentEvent : public Private::COSXNativeNSEvent
{
public:
    using COSXNativeNSEvent::COSXNativeNSEvent;

    bool GetResult() const { return m_Result; }

protected:
    void Invoke(id target, Class superclass) override
    {
        m_Result = Dispatch<BOOL>(target, superclass, GetNSEvent()) != NO;
    }

private:
    bool m_Result = false;
};

bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
    {
        return a == b;
    }
    return std::strcmp(a, b) == 0;
}

void ApplyColor(NSTextField* field, const char* selector, const Graphics::RGBColor& color)
{
    NSColor* native = OSXGUIUtils::ColorToNSColor(color);
    objc_msgSend<void>(field, sel_registerName(selector), native);
    native->release();
}

} // namespace

// The methods the text box's native class adds; each finds the box through its instance variable
// and does nothing without one.
struct CTextEditBoxNative
{
    static CTextEditBoxBase* BoxOf(id self)
    {
        return static_cast<CTextEditBoxBase*>(OSXGUIUtils::GetPointerVariable(self, kMemberName));
    }

    static void DidBeginEditing(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self); box != nullptr)
        {
            Private::COSXNativeNotificationEvent event(self, selector, notification);
            box->OnTextDidBeginEditing(event);
        }
    }

    static void DidChange(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self); box != nullptr)
        {
            Private::COSXNativeNotificationEvent event(self, selector, notification);
            box->OnTextDidChange(event);
        }
    }

    static void DidEndEditing(id self, SEL selector, id notification)
    {
        if (CTextEditBoxBase* box = BoxOf(self); box != nullptr)
        {
            Private::COSXNativeNotificationEvent event(self, selector, notification);
            box->OnTextDidEndEditing(event);
        }
    }

    static BOOL PerformKeyEquivalent(id self, SEL selector, NSEvent* keyEvent)
    {
        CTextEditBoxBase* box = BoxOf(self);
        if (box == nullptr)
        {
            return NO;
        }
        CKeyEquivalentEvent event(self, selector, keyEvent);
        return box->OnPerformKeyEquivalent(event, keyEvent) ? YES : NO;
    }
};

CTextEditBoxBase::CTextEditBoxBase(ITextSource& source)
    : m_Source(source), m_TextCommand(new Core::TCommand<CTextEditBoxBase>(this, &CTextEditBoxBase::Refresh)),
      m_TextColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorText)),
      m_BackgroundColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorTextBackground)),
      m_EditBackgroundColor(m_BackgroundColor)
{
    m_Source.GetValueChangedEvent().Connect(m_TextCommand);
    std::unique_ptr<CCursor> cursor(CCursor::CreateStandard(kIBeamCursor));
    SetCursor(cursor.get());
    SetSize(Core::C2DSize(kEditBoxInitialWidth, kEditBoxInitialHeight));
    SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    if (void* view = GetNativeHandle(); view != nullptr)
    {
        // The view may outlive the box; its late callbacks must find nothing.
        OSXGUIUtils::SetPointerVariable(static_cast<id>(view), kMemberName, nullptr);
    }
    m_Source.GetValueChangedEvent().Disconnect(m_TextCommand, true);
}

const char* CTextEditBoxBase::GetTextEditBoxMemberName()
{
    return kMemberName;
}

Class CTextEditBoxBase::CreateNativeClass(Class superclass, const char* name)
{
    Class made = CWidget::CreateNativeClass(superclass, name);
    if (made == nil)
    {
        return nil;
    }
    using N = CTextEditBoxNative;
    class_addMethod(made, sel_registerName("textDidBeginEditing:"), &N::DidBeginEditing, "v@:@");
    class_addMethod(made, sel_registerName("textDidChange:"), &N::DidChange, "v@:@");
    class_addMethod(made, sel_registerName("textDidEndEditing:"), &N::DidEndEditing, "v@:@");
    class_addMethod(made, sel_registerName("performKeyEquivalent:"), &N::PerformKeyEquivalent, "c@:@");
    OSXGUIUtils::AddObjCPointerIvar(made, kMemberName, kMemberType);
    return made;
}

bool CTextEditBoxBase::CreateNative(IWidget* parent)
{
    if (!CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr, NSTextField::class_(),
                          "CTextEditBoxBase"))
    {
        return false;
    }
    NSTextField* field = FieldOf(GetNativeHandle());
    OSXGUIUtils::SetPointerVariable(field, kMemberName, this);
    if (m_Font != nullptr)
    {
        field->setFont(const_cast<NSFont*>(static_cast<const NSFont*>(m_Font->GetNativeFont())));
    }
    ApplyColor(field, "setTextColor:", m_TextColor);
    ApplyColor(field, "setBackgroundColor:", m_BackgroundColor);
    field->setBordered(m_Bordered ? YES : NO);
    field->cell()->setScrollable(YES);
    NSString* text = OSXGUIUtils::CreateNSString(m_Source.GetValue());
    field->setStringValue(text);
    text->release();
    m_Edited = false;
    return true;
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_Bordered = bordered;
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        field->setBordered(bordered ? YES : NO);
    }
}

void CTextEditBoxBase::SetTextColor(const Graphics::RGBColor& color)
{
    if (color == m_TextColor)
    {
        return;
    }
    m_TextColor = color;
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        ApplyColor(field, "setTextColor:", color);
    }
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::RGBColor& color)
{
    if (color == m_BackgroundColor)
    {
        return;
    }
    m_BackgroundColor = color;
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        ApplyColor(field, "setBackgroundColor:", color);
    }
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    m_Font.reset(font.Clone());
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        field->setFont(const_cast<NSFont*>(static_cast<const NSFont*>(m_Font->GetNativeFont())));
    }
}

Graphics::IFont* CTextEditBoxBase::GetFont()
{
    NSTextField* field = FieldOf(GetNativeHandle());
    NSFont* native = field != nil ? field->font() : nil;
    if (native != nil && (m_Font == nullptr || m_Font->GetNativeFont() != static_cast<const void*>(native)))
    {
        // The new font takes a reference of its own.
        CFRetain(native);
        m_Font = std::make_unique<Graphics::CFont>(static_cast<Graphics::NativeFont>(native));
    }
    return m_Font.get();
}

void CTextEditBoxBase::SetText(const char* text)
{
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        NSString* string = OSXGUIUtils::CreateNSString(text);
        field->setStringValue(string);
        string->release();
    }
}

char* CTextEditBoxBase::GetNativeText() const
{
    NSTextField* field = FieldOf(GetNativeHandle());
    NSString* string = field != nil ? field->stringValue() : nil;
    const char* text = string != nil ? string->UTF8String() : nullptr;
    if (text == nullptr)
    {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void CTextEditBoxBase::SelectAll()
{
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        field->selectText(nil);
    }
}

void CTextEditBoxBase::SetEditable(bool editable)
{
    if (NSTextField* field = FieldOf(GetNativeHandle()); field != nil)
    {
        field->setEditable(editable ? YES : NO);
    }
}

void CTextEditBoxBase::Refresh()
{
    CWidget::Redraw();
    if (m_Refreshing)
    {
        return;
    }
    m_Refreshing = true;
    NSTextField* field = FieldOf(GetNativeHandle());
    if (field != nil)
    {
        NSString* shown = field->stringValue();
        const char* value = m_Source.GetValue();
        if (!SameText(shown != nil ? shown->UTF8String() : nullptr, value))
        {
            NSString* text = OSXGUIUtils::CreateNSString(value);
            field->setStringValue(text);
            text->release();
        }
    }
    m_Refreshing = false;
}

void CTextEditBoxBase::CommitText()
{
    NSTextField* field = FieldOf(GetNativeHandle());
    NSString* text = field != nil ? field->stringValue() : nil;
    m_Source.SetValue(text != nil ? text->UTF8String() : nullptr);
}

void CTextEditBoxBase::OnTextDidBeginEditing(INativeEvent& event)
{
    CallDefaultHandler(&event);
    m_Source.BeginCapture();
}

void CTextEditBoxBase::OnTextDidChange(INativeEvent& event)
{
    m_Edited = true;
    CallDefaultHandler(&event);
    if (m_UpdateWhileTyping)
    {
        CommitText();
    }
}

void CTextEditBoxBase::OnTextDidEndEditing(INativeEvent& event)
{
    // An edit that changed nothing sends neither a value nor the end of a gesture.
    if (m_Edited)
    {
        m_Edited = false;
        CommitText();
        m_Source.EndCapture();
    }
    CallDefaultHandler(&event);
}

bool CTextEditBoxBase::OnPerformKeyEquivalent(INativeEvent& event, NSEvent* keyEvent)
{
    if (HasFocus() && keyEvent != nil && (keyEvent->modifierFlags() & kModifierMask) == kCommandOnly)
    {
        static const std::pair<NSString*, const char*> kActions[] = {{MV_NSSTR("x"), "cut:"},
                                                                     {MV_NSSTR("c"), "copy:"},
                                                                     {MV_NSSTR("v"), "paste:"},
                                                                     {MV_NSSTR("a"), "selectAll:"}};
        NSString* key = keyEvent->charactersIgnoringModifiers();
        for (const auto& [character, action] : kActions)
        {
            if (key != nil && key->isEqualToString(character))
            {
                // The first responder, the field editor, performs it.
                return NSApp->sendAction_to_from(sel_registerName(action), nil, nil) != NO;
            }
        }
    }
    auto& keyEquivalent = static_cast<CKeyEquivalentEvent&>(event);
    CallDefaultHandler(&event);
    return keyEquivalent.GetResult();
}

void CTextEditBoxBase::OnNativeMouseEvent(Private::COSXNativeNSEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    const bool keyUp = nsEvent != nil && nsEvent->type() == NSKeyUp;
    Private::COSXKeyEvent key(event);
    const bool returnKey = keyUp && key.GetKey() == kKeyReturn;
    CWidget::OnNativeMouseEvent(event);
    if (returnKey)
    {
        m_ReturnEvent.Notify();
    }
}

} // namespace Morvane::GUI::Widgets
