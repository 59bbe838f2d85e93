#include "Platform/AppKit/NSButton.h"

namespace MvPlatform
{

namespace
{
const objc_class buttonClass{"NSButton", NSObject::class_()};
} // namespace

NSButton::NSButton() : NSObject(&buttonClass) {}

NSButton::~NSButton()
{
    if (m_Title != nil)
    {
        m_Title->release();
    }
}

Class NSButton::class_()
{
    return &buttonClass;
}

NSButton* NSButton::alloc()
{
    return new NSButton();
}

NSButton* NSButton::initWithFrame(NSRect frame)
{
    m_Frame = frame;
    setTitle(nil);
    return this;
}

void NSButton::setTitle(NSString* title)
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

void NSButton::performClick(id /*sender*/)
{
    if (m_Enabled == NO || m_Action == nullptr)
    {
        return;
    }
    m_Action(m_Target, this);
}

} // namespace MvPlatform
