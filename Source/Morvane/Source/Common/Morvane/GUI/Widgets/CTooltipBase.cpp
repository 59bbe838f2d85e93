#include "Morvane/GUI/Widgets/CTooltipBase.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/Graphics/CFont.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr char kOwnerBaseName[] = "CTooltipBase_COSXTooltipOwner";
constexpr char kTooltipCallbackMember[] = "m_CallbackDataMember";
constexpr char kTooltipCallbackMemberType[] = "^{CTooltipBase=}";

bool Contains(const Core::C2DRectangle& rect, const Core::C2DPoint& point)
{
    return point.GetX() >= rect.GetX() && point.GetX() < rect.GetRight() && point.GetY() >= rect.GetY() &&
           point.GetY() < rect.GetBottom();
}

} // namespace

// The owner class's method: the system's request for the text.
struct CTooltipOwnerNative
{
    static NSString* StringForToolTip(id self, SEL, NSView* view, NSInteger, NSPoint point, void* userData)
    {
        auto* tooltip = static_cast<CTooltipBase*>(OSXGUIUtils::GetPointerVariable(self, kTooltipCallbackMember));
        if (tooltip == nullptr || userData == nullptr)
        {
            return nil;
        }
        return tooltip->OnStringForToolTip(view, OSXGUIUtils::NSPointToViewPoint(point, view));
    }

    static Class OwnerClass()
    {
        static const Class made = OSXGUIUtils::FindOrBuildObjCClass(
            OSXGUIUtils::ImageObjCClassName(kOwnerBaseName).c_str(), "NSObject",
            [](Class cls)
            {
                class_addMethod(cls, sel_registerName("view:stringForToolTip:point:userData:"),
                                &StringForToolTip, "@@:@i{_NSPoint=ff}^v");
                OSXGUIUtils::AddObjCPointerIvar(cls, kTooltipCallbackMember, kTooltipCallbackMemberType);
            });
        return made;
    }
};

CTooltipBase::CTooltipBase(const ITextSource& source)
    : m_Source(source), m_Font(std::make_unique<Graphics::CFont>(static_cast<Graphics::NativeFont>(nullptr))),
      m_Owner(static_cast<NSObject*>(class_createInstance(CTooltipOwnerNative::OwnerClass(), 0)))
{
    OSXGUIUtils::SetPointerVariable(m_Owner, kTooltipCallbackMember, this);
    m_Source.GetValueChangedEvent().Connect(&m_TextCommand);
}

CTooltipBase::~CTooltipBase()
{
    m_Source.GetValueChangedEvent().DisconnectAll(&m_TextCommand);
    Detach();
    // A request that still reaches the owner finds nothing.
    OSXGUIUtils::SetPointerVariable(m_Owner, kTooltipCallbackMember, nullptr);
    m_Owner->release();
    if (m_LastString != nil)
    {
        m_LastString->release();
    }
}

const char* CTooltipBase::GetCallbackMemberName()
{
    return kTooltipCallbackMember;
}

bool CTooltipBase::CreateInLightWidget(ILightWidget* lightWidget)
{
    Detach();
    if (lightWidget == nullptr)
    {
        return false;
    }
    m_LightWidget = lightWidget;
    m_SystemWidget = lightWidget->GetHostWidget();
    Attach();
    return m_SystemWidget != nullptr;
}

bool CTooltipBase::CreateInWidget(IWidget* widget)
{
    Detach();
    m_SystemWidget = widget;
    Attach();
    return true;
}

bool CTooltipBase::CreateInWindow(IWindow* window)
{
    IWidget* content = window != nullptr ? window->GetContentWidget() : nullptr;
    if (content == nullptr)
    {
        Detach();
        return false;
    }
    return CreateInWidget(content);
}

void CTooltipBase::Attach()
{
    UpdateRect();
    ForEachFollowedEvent(true);
}

void CTooltipBase::ForEachFollowedEvent(bool connect)
{
    auto follow = [this, connect](Core::IEventProvider& provider)
    {
        if (connect)
        {
            provider.Connect(&m_UpdateCommand);
        }
        else
        {
            provider.DisconnectAll(&m_UpdateCommand);
        }
    };
    if (m_SystemWidget != nullptr)
    {
        follow(m_SystemWidget->GetSizeChangedEvent());
        follow(m_SystemWidget->GetPositionChangedEvent());
    }
    if (m_LightWidget != nullptr)
    {
        follow(m_LightWidget->GetSizeChangedEvent());
        follow(m_LightWidget->GetPositionChangedEvent());
        follow(m_LightWidget->GetShownChangedEvent());
    }
}

void CTooltipBase::Detach()
{
    if (m_TooltipTag != -1)
    {
        if (NSView* view = GetHostView(); view != nil)
        {
            view->removeToolTip(m_TooltipTag);
        }
        m_TooltipTag = -1;
    }
    ForEachFollowedEvent(false);
    m_SystemWidget = nullptr;
    m_LightWidget = nullptr;
}

NSView* CTooltipBase::GetHostView() const
{
    // A light widget is asked anew: it may have found its host since it was attached.
    IWidget* widget = m_LightWidget != nullptr ? m_LightWidget->GetHostWidget() : m_SystemWidget;
    return widget != nullptr ? OSXGUIUtils::AsNSView(static_cast<id>(widget->GetNativeHandle())) : nil;
}

void CTooltipBase::UpdateRect()
{
    NSView* view = GetHostView();
    if (m_TooltipTag != -1)
    {
        if (view != nil)
        {
            view->removeToolTip(m_TooltipTag);
        }
        m_TooltipTag = -1;
    }
    if (view == nil)
    {
        return;
    }
    const Core::C2DRectangle rect = m_LightWidget != nullptr
                                        ? GetVisibleRectangle(*m_LightWidget)
                                        : Core::C2DRectangle(Core::C2DPoint(0, 0), m_SystemWidget->GetSize());
    // A rectangle narrower or lower than one point registers nothing.
    if (rect.GetWidth() < 1 || rect.GetHeight() < 1)
    {
        return;
    }
    m_TooltipTag = static_cast<long>(
        view->addToolTipRect_owner_userData(OSXGUIUtils::ViewRectToNSRect(rect, view), m_Owner, this));
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    m_Font.reset(font.Clone());
}

NSString* CTooltipBase::OnStringForToolTip(NSView* /*view*/, const Core::C2DPoint& point)
{
    bool hit = false;
    if (m_LightWidget != nullptr)
    {
        const Core::C2DRectangle area(m_LightWidget->GetAbsolutePosition(), m_LightWidget->GetSize());
        if (Contains(area, point) && m_LightWidget->IsShown())
        {
            hit = m_LightWidget->HitTest(
                Core::C2DPoint(point.GetX() - area.GetX(), point.GetY() - area.GetY()));
        }
    }
    else if (m_SystemWidget != nullptr)
    {
        hit = m_SystemWidget->HitTest(point) && m_SystemWidget->IsShown();
    }
    if (!hit)
    {
        return nil;
    }
    if (m_LastString != nil)
    {
        m_LastString->release();
    }
    m_LastString = OSXGUIUtils::CreateNSString(m_Source.GetValue());
    return m_LastString;
}

} // namespace Morvane::GUI::Widgets
