#include "Morvane/GUI/Widgets/CCheckBoxBase.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{
constexpr int kInitialSize = 18;

using detail::ButtonOf;
} // namespace

CCheckBoxBase::CCheckBoxBase() : m_ActionTarget(OSXGUIUtils::CreateActionTarget(&m_ActionCommand))
{
    SetSize(Core::C2DSize(kInitialSize, kInitialSize));
    SetCanBecomeKeyView(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        button->setTarget(nil);
    }
    m_ActionTarget->release();
}

bool CCheckBoxBase::CreateNative(IWidget* parent)
{
    const bool created = CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr,
                                          NSButton::class_(), "CCheckBoxBase");
    NSButton* button = ButtonOf(GetNativeHandle());
    if (button == nil)
    {
        return created;
    }
    button->setAllowsMixedState(NO);
    ApplyLook();
    button->setAction(sel_registerName("onAction:"));
    button->setTarget(m_ActionTarget);
    Redraw();
    return created;
}

void CCheckBoxBase::ApplyLook()
{
    NSButton* button = ButtonOf(GetNativeHandle());
    if (button == nil)
    {
        return;
    }
    if (m_PushButtonLook)
    {
        button->setButtonType(NSPushOnPushOffButton);
        button->setBezelStyle(NSRoundedBezelStyle);
    }
    else
    {
        button->setButtonType(NSSwitchButton);
    }
}

void CCheckBoxBase::SetPushButtonLook(bool pushButton)
{
    m_PushButtonLook = pushButton;
    ApplyLook();
}

void CCheckBoxBase::SetText(const char* text)
{
    m_Title = text;
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        NSString* title = OSXGUIUtils::CreateNSString(m_Title.GetString());
        button->setTitle(title);
        title->release();
    }
}

const char* CCheckBoxBase::GetText()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        m_Title = button->title()->UTF8String();
    }
    return m_Title.GetString();
}

bool CCheckBoxBase::IsChecked() const
{
    NSButton* button = ButtonOf(GetNativeHandle());
    return button != nil && button->state() == NSOnState;
}

void CCheckBoxBase::SetChecked(bool checked)
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        button->setState(checked ? NSOnState : NSOffState);
    }
}

void CCheckBoxBase::Click()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        button->performClick(nil);
    }
}

void CCheckBoxBase::OnNativeAction()
{
    if (IButtonEventsHandler* handler = GetEventsHandler(); handler != nullptr)
    {
        handler->OnClick();
    }
    m_ClickEvent.Notify();
}

} // namespace Morvane::GUI::Widgets
