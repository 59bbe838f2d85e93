#include "Morvane/GUI/CWindow.h"

#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/IKeyboardTarget.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidgetEventsTarget.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
// The type encoding of the link to the framework window.
constexpr char kLinkType[] = "^{CWindowBase=}";

using detail::WindowOf;

void HideButton(NSWindow* window, NSWindowButton which)
{
    if (NSButton* button = window->standardWindowButton(which); button != nil)
    {
        button->setHidden(YES);
    }
}
} // namespace

CWindow::CWindow() : m_EventsHandler(*this), m_KeyboardTarget(*this) {}

CWindow::~CWindow() = default;

bool CWindow::CreateInLightWidget(ILightWidget* owner)
{
    IWidget* host = owner != nullptr ? owner->GetHostWidget() : nullptr;
    return host != nullptr && CreateForWidget(host);
}

bool CWindow::CreateForWindow(IWindow* owner)
{
    void* window = owner != nullptr ? owner->GetNativeHandle() : nullptr;
    return window != nullptr && Create(window);
}

bool CWindow::CreateForWidget(IWidget* owner)
{
    void* window = owner != nullptr ? owner->GetNativeWindow() : nullptr;
    return window != nullptr && Create(window);
}

Class CWindow::CreateNativeClass(Class superclass, const char* name)
{
    Class made = CWindowBase::CreateNativeClass(superclass, name);
    if (made != nil)
    {
        OSXGUIUtils::AddObjCPointerIvar(made, GetNativeMemberName(), kLinkType);
    }
    return made;
}

bool CWindow::CreateNativeWindow(void* ownerWindow, Class superclass, const char* kindName,
                                 unsigned long styleMask)
{
    DestroyNative();
    id owner = static_cast<id>(ownerWindow);
    if (owner != nil && OSXGUIUtils::IsNullWindow(owner))
    {
        return false;
    }
    const Core::C2DRectangle outer(GetCachedPosition(), GetCachedSize());
    const NSRect frame = OSXGUIUtils::RectToNSRectInFrame(outer, OSXGUIUtils::GetMainScreen());
    const NSRect content = NSWindow::contentRectForFrameRect_styleMask(frame, styleMask);
    Class windowClass = FindNativeClass(superclass, kindName);
    if (windowClass == nil)
    {
        return false;
    }
    NSWindow* window = static_cast<NSWindow*>(class_createInstance(windowClass, 0));
    window =
        window->initWithContentRect_styleMask_backing_defer(content, styleMask, NSBackingStoreBuffered, YES);
    if (window == nil)
    {
        return false;
    }
    OSXGUIUtils::SetWindowTopLeft(window, GetCachedPosition());
    OSXGUIUtils::SetWindowOwner(window, static_cast<CWindowRoot*>(this));
    OSXGUIUtils::SetNullWindow(window, false);
    window->setAutorecalculatesKeyViewLoop(YES);
    TakeNativeWindow(window);
    BindToCurrentThread();
    if (GetNativeHandle() == nullptr)
    {
        return false;
    }
    AttachNative();
    window->setReleasedWhenClosed(YES);
    window->recalculateKeyViewLoop();
    CDefaultButtonManager* buttons = GetDefaultButtonManager();
    buttons->SetDefaultButton(buttons->GetDefaultButton());
    SetOwner(ownerWindow, false);
    Private::COSXOpenEvent open(Core::C2DRectangle(GetCachedPosition(), GetCachedSize()));
    if (GetEventsTarget()->OnCreate(open))
    {
        m_CreatedEvent.Notify();
    }
    else
    {
        DestroyNative();
    }
    if (NSWindow* created = WindowOf(GetNativeHandle()); created != nil)
    {
        OSXGUIUtils::SetWindowTitle(created, GetStoredTitle());
        created->setAlphaValue(GetOpacity());
        OSXGUIUtils::ShowWindow(created, IsVisible());
    }
    return GetNativeHandle() != nullptr;
}

bool CWindow::CreateTitledWindow(void* ownerWindow)
{
    return CreateNativeWindow(ownerWindow, NSWindow::class_(), "CWindow",
                              NSTitledWindowMask | NSClosableWindowMask);
}

bool CWindow::CreateUtilityPanel(void* ownerWindow)
{
    if (!CreateNativeWindow(ownerWindow, NSPanel::class_(), "CWindow",
                            NSTitledWindowMask | NSClosableWindowMask | NSUtilityWindowMask))
    {
        return false;
    }
    HideButton(WindowOf(GetNativeHandle()), NSWindowZoomButton);
    HideButton(WindowOf(GetNativeHandle()), NSWindowMiniaturizeButton);
    return true;
}

bool CWindow::CreateUtilityPanelWithoutClose(void* ownerWindow)
{
    if (!CreateNativeWindow(ownerWindow, NSPanel::class_(), "CWindow",
                            NSTitledWindowMask | NSUtilityWindowMask))
    {
        return false;
    }
    HideButton(WindowOf(GetNativeHandle()), NSWindowZoomButton);
    HideButton(WindowOf(GetNativeHandle()), NSWindowMiniaturizeButton);
    return true;
}

bool CWindow::CreateFlaggedWindow(void* ownerWindow, unsigned flags)
{
    unsigned long mask = NSBorderlessWindowMask;
    if ((flags & kStyleClosable) != 0)
    {
        mask |= NSClosableWindowMask;
    }
    if ((flags & kStyleMinimizable) != 0)
    {
        mask |= NSMiniaturizableWindowMask;
    }
    if ((flags & (kStyleResizableWithZoom | kStyleResizable)) != 0)
    {
        mask |= NSResizableWindowMask;
    }
    if ((flags & kStyleTitleBar) != 0)
    {
        mask |= NSTitledWindowMask;
    }
    const bool panel = (flags & kStyleUtilityPanel) != 0;
    if (panel)
    {
        mask |= NSUtilityWindowMask;
    }
    if (!CreateNativeWindow(ownerWindow, panel ? NSPanel::class_() : NSWindow::class_(), "CWindow", mask))
    {
        return false;
    }
    NSWindow* window = WindowOf(GetNativeHandle());
    if ((flags & kStyleResizableWithZoom) == 0)
    {
        if (!panel)
        {
            if (NSButton* zoom = window->standardWindowButton(NSWindowZoomButton); zoom != nil)
            {
                zoom->setEnabled(NO);
            }
        }
        else
        {
            // Each button hides only when every button to its right is hidden too.
            HideButton(window, NSWindowZoomButton);
            if ((flags & kStyleMinimizable) == 0)
            {
                HideButton(window, NSWindowMiniaturizeButton);
                if ((flags & kStyleClosable) == 0)
                {
                    HideButton(window, NSWindowCloseButton);
                }
            }
        }
    }
    return true;
}

void CWindow::CenterOnScreen()
{
    if (NSWindow* window = WindowOf(GetNativeHandle()); window != nil)
    {
        window->center();
    }
}

void CWindow::OnNativeDestroy(IEvent& event)
{
    GetEventsTarget()->OnDestroy(event);
    CWindowBase::OnNativeDestroy(event);
}

void CWindow::OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    event.SetResult(true);
}

bool CWindow::ForwardToOwner(Private::COSXNativeNSEvent& event, bool& forwarding)
{
    NSWindow* owner = OSXGUIUtils::AsNSWindow(static_cast<id>(GetNativeWindow()));
    if (owner == nil || forwarding)
    {
        return false;
    }
    forwarding = true;
    owner->sendEvent(event.GetNSEvent());
    // The owner's handling may have closed this window; the flag of a window object without
    // window is left alone, as the object may be gone with it.
    if (GetNativeHandle() != nullptr)
    {
        forwarding = false;
    }
    return true;
}

void CWindow::OnNativeKeyEvent(Private::COSXNativeNSEvent& event)
{
    NSEvent* native = event.GetNSEvent();
    const NSEventType type = native != nil ? native->type() : NSKeyDown;
    if (native == nil || (type != NSKeyDown && type != NSKeyUp))
    {
        CallDefaultHandler(&event);
        return;
    }
    Private::COSXKeyEvent key(event);
    IKeyboardTarget* target = GetKeyboardTarget();
    if (type == NSKeyDown)
    {
        // Escape closes before the keyboard target hears of it.
        if (key.GetKey() == kKeyEscape && GetCloseOnEscape())
        {
            DestroyNative();
            return;
        }
        if (target != nullptr && target->AcceptsKeyEvent(key))
        {
            target->OnKeyDown(key);
            return;
        }
        if (!ForwardToOwner(event, m_ForwardingKeyDown))
        {
            CallDefaultHandler(&event);
        }
        return;
    }
    if (target != nullptr && target->AcceptsKeyEvent(key))
    {
        target->OnKeyUp(key);
        return;
    }
    if (!ForwardToOwner(event, m_ForwardingKeyUp))
    {
        CallDefaultHandler(&event);
    }
}

bool IsNativeWindowKey(IObject* object)
{
    NSWindow* window =
        object != nullptr ? OSXGUIUtils::AsNSWindow(static_cast<id>(object->GetNativeWindow())) : nil;
    return window != nil && window->isKeyWindow();
}

void ConvertWidgetToScreen(IWidget* widget, Core::C2DPoint& point)
{
    NSView* view =
        widget != nullptr ? OSXGUIUtils::AsNSView(static_cast<id>(widget->GetNativeHandle())) : nil;
    if (view != nil)
    {
        point = OSXGUIUtils::ViewToScreen(point, view);
    }
}

} // namespace Morvane::GUI
