#include "Morvane/GUI/Widgets/CButton.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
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
    : m_ActionTarget(OSXGUIUtils::CreateActionTarget(&m_ActionCommand)),
      m_NativeButton(NSButton::alloc()->initWithFrame(NSMakeRect(0, 0, kInitialWidth, kInitialHeight)))
{
    m_NativeButton->setTarget(m_ActionTarget);
    m_NativeButton->setAction(sel_registerName("onAction:"));
    SetText("");
}

CButton::~CButton()
{
    m_NativeButton->setTarget(nil);
    m_NativeButton->setAction(nullptr);
    m_NativeButton->release();
    m_ActionTarget->release();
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

void CButton::OnNativeAction()
{
    OnClick();
    m_ClickEvent.Notify();
}

} // namespace Morvane::GUI::Widgets
