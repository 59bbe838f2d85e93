#include "Platform/AppKit/AppKit.h"

namespace MvPlatform
{

namespace
{

CFStringRef NewEmptyString()
{
    return CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
}

} // namespace

NSButton* NSButton::alloc()
{
    return new NSButton();
}

NSButton* NSButton::initWithFrame(NSRect frame)
{
    m_Frame = frame;
    setTitle(nullptr);
    return this;
}

NSButton::~NSButton()
{
    if (m_Title != nullptr)
    {
        CFRelease(m_Title);
    }
}

NSButton* NSButton::retain()
{
    ++m_RetainCount;
    return this;
}

void NSButton::release()
{
    if (--m_RetainCount == 0)
    {
        delete this;
    }
}

long NSButton::retainCount() const
{
    return m_RetainCount;
}

void NSButton::setTitle(CFStringRef title)
{
    // Retain first: the new title may be the one already shown.
    CFStringRef shown = title != nullptr ? static_cast<CFStringRef>(CFRetain(title)) : NewEmptyString();
    if (m_Title != nullptr)
    {
        CFRelease(m_Title);
    }
    m_Title = shown;
}

CFStringRef NSButton::title() const
{
    return m_Title;
}

void NSButton::performClick(void* /*sender*/)
{
    if (m_Enabled == NO || m_Action == nullptr)
    {
        return;
    }
    m_Action(m_Target, this);
}

} // namespace MvPlatform
