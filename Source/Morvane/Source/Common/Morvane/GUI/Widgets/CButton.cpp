#include "Morvane/GUI/Widgets/CButton.h"

#include "Platform/AppKit/NSButton.h"

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr CGFloat kInitialWidth = 80.0;
constexpr CGFloat kInitialHeight = 25.0;

} // namespace

CButton::CButton()
    : m_NativeButton(NSButton::alloc()->initWithFrame(NSMakeRect(0, 0, kInitialWidth, kInitialHeight)))
{
    m_NativeButton->setTarget(this);
    m_NativeButton->setAction(&CButton::OnNativeAction);
    SetText("");
}

CButton::~CButton()
{
    m_NativeButton->setTarget(nullptr);
    m_NativeButton->setAction(nullptr);
    m_NativeButton->release();
}

void CButton::SetText(const char* text)
{
    m_Text = text;
    NSString* title = NSString::alloc()->initWithUTF8String(m_Text.GetString());
    m_NativeButton->setTitle(title);
    title->release();
}

void CButton::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    m_NativeButton->setEnabled(enabled ? YES : NO);
    m_EnableChangedEvent.Notify();
}

void* CButton::GetNativeButton() const
{
    return m_NativeButton;
}

void CButton::OnNativeAction(void* target, NSButton* /*sender*/)
{
    auto* button = static_cast<CButton*>(target);
    button->OnClick();
    button->m_ClickEvent.Notify();
}

} // namespace Morvane::GUI::Widgets
