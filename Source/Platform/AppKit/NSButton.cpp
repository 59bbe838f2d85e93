#include "Platform/AppKit/NSButton.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSButton::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSButton, "NSButton", NSObject::class_())

void NSButton::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSButton::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSButton::Imp_frame>(cls, "frame");
    AddBuiltinMethod<&NSButton::Imp_setFrame>(cls, "setFrame:");
    AddBuiltinMethod<&NSButton::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSButton::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSButton::Imp_setEnabled>(cls, "setEnabled:");
    AddBuiltinMethod<&NSButton::Imp_isEnabled>(cls, "isEnabled");
    AddBuiltinMethod<&NSButton::Imp_performClick>(cls, "performClick:");
}

NSButton::~NSButton()
{
    if (m_Title != nil)
    {
        m_Title->release();
    }
}

NSButton* NSButton::initWithFrame(NSRect frame)
{
    return objc_msgSend<NSButton*>(this, MV_SEL("initWithFrame:"), frame);
}

NSRect NSButton::frame() const
{
    return objc_msgSend<NSRect>(Self(), MV_SEL("frame"));
}

void NSButton::setFrame(NSRect frame)
{
    objc_msgSend<void>(this, MV_SEL("setFrame:"), frame);
}

void NSButton::setTitle(NSString* title)
{
    objc_msgSend<void>(this, MV_SEL("setTitle:"), title);
}

NSString* NSButton::title() const
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("title"));
}

void NSButton::setEnabled(BOOL enabled)
{
    objc_msgSend<void>(this, MV_SEL("setEnabled:"), enabled);
}

BOOL NSButton::isEnabled() const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isEnabled"));
}

void NSButton::performClick(id sender)
{
    objc_msgSend<void>(this, MV_SEL("performClick:"), sender);
}

NSButton* NSButton::Imp_initWithFrame(NSRect frame)
{
    m_Frame = frame;
    setTitle(nil);
    return this;
}

NSRect NSButton::Imp_frame() const
{
    return m_Frame;
}

void NSButton::Imp_setFrame(NSRect frame)
{
    m_Frame = frame;
}

void NSButton::Imp_setTitle(NSString* title)
{
    // Retained first: the new title may be the one shown.
    NSString* shown =
        title != nil ? static_cast<NSString*>(title->retain()) : NSString::alloc()->initWithUTF8String("");
    if (m_Title != nil)
    {
        m_Title->release();
    }
    m_Title = shown;
}

NSString* NSButton::Imp_title() const
{
    return m_Title;
}

void NSButton::Imp_setEnabled(BOOL enabled)
{
    m_Enabled = enabled ? YES : NO;
}

BOOL NSButton::Imp_isEnabled() const
{
    return m_Enabled;
}

void NSButton::Imp_performClick(id /*sender*/)
{
    if (m_Enabled == NO || m_Action == nullptr)
    {
        return;
    }
    m_Action(m_Target, this);
}

} // namespace MvPlatform
