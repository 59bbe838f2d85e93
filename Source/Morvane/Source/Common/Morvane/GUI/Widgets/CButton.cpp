#include "Morvane/GUI/Widgets/CButton.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/IFont.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

#include <cmath>

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr int kButtonInitialWidth = 80;
constexpr int kButtonInitialHeight = 25;
// The rounded bezel has a fixed height: a font further than this from the default size needs the
// square one.
constexpr double kBezelFontTolerance = 1.0;

using detail::ButtonOf;

NSFont* NativeFontOf(Graphics::IFont& font)
{
    return const_cast<NSFont*>(static_cast<const NSFont*>(font.GetNativeFont()));
}

} // namespace

CButton::CButton() : m_ActionTarget(OSXGUIUtils::CreateActionTarget(&m_ActionCommand))
{
    SetSize(Core::C2DSize(kButtonInitialWidth, kButtonInitialHeight));
    SetCanBecomeKeyView(true);
}

CButton::~CButton()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        // The view may outlive the widget; it must not reach the target once it is gone.
        button->setTarget(nil);
    }
    m_ActionTarget->release();
}

bool CButton::CreateNative(IWidget* parent)
{
    const bool created = CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr,
                                          NSButton::class_(), "CButton");
    NSButton* button = ButtonOf(GetNativeHandle());
    if (button == nil)
    {
        return created;
    }
    button->setBezelStyle(NSRoundedBezelStyle);
    if (m_Font != nullptr)
    {
        button->setFont(NativeFontOf(*m_Font));
        const double difference =
            m_Font->GetNativeFontSize(nullptr) - Graphics::GetDefaultFont().GetNativeFontSize(nullptr);
        if (std::fabs(difference) > kBezelFontTolerance)
        {
            button->setBezelStyle(NSRegularSquareBezelStyle);
        }
    }
    button->setAllowsMixedState(NO);
    button->setButtonType(NSMomentaryLightButton);
    button->setAction(sel_registerName("onAction:"));
    button->setTarget(m_ActionTarget);
    NSString* title = OSXGUIUtils::CreateNSString(m_Title.GetString());
    button->setTitle(title);
    title->release();
    if (m_Default)
    {
        SetDefault(true);
    }
    button->setEnabled(IsEnabled() ? YES : NO);
    return created;
}

void CButton::SetText(const char* text)
{
    m_Title = text;
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        NSString* title = OSXGUIUtils::CreateNSString(m_Title.GetString());
        button->setTitle(title);
        title->release();
    }
}

const char* CButton::GetText()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        m_Title = button->title()->UTF8String();
    }
    return m_Title.GetString();
}

void CButton::SetFont(const Graphics::IFont& font)
{
    m_Font.reset(font.Clone());
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        button->setFont(NativeFontOf(*m_Font));
    }
}

Graphics::IFont& CButton::GetFont()
{
    if (m_Font == nullptr)
    {
        m_Font.reset(Graphics::GetDefaultFont().Clone());
    }
    return *m_Font;
}

void CButton::SetDefault(bool on)
{
    NSButton* button = ButtonOf(GetNativeHandle());
    NSWindow* window = button != nil ? button->window() : nil;
    if (window != nil)
    {
        if (on)
        {
            window->setDefaultButtonCell(button->cell());
        }
        else if (window->defaultButtonCell() == button->cell())
        {
            window->setDefaultButtonCell(nil);
        }
    }
    m_Default = on;
}

void CButton::Click()
{
    if (NSButton* button = ButtonOf(GetNativeHandle()); button != nil)
    {
        button->performClick(nil);
    }
}

void CButton::OnNativeAction()
{
    OnClick();
    m_ClickEvent.Notify();
}

} // namespace Morvane::GUI::Widgets
