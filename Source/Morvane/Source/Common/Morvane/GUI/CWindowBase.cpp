#include "Morvane/GUI/CWindowBase.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

#include <string>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
constexpr char kResizedSelector[] = "CWindowBase_OnResized:";
constexpr char kMovedSelector[] = "CWindowBase_OnMoved:";
constexpr char kWillCloseSelector[] = "CWindowBase_OnWillClose:";
constexpr char kParentWillCloseSelector[] = "CWindowBase_OnParentWillClose:";
constexpr char kOwningWindowSelector[] = "CWindowBase_GetOwningWindow";
constexpr char kNullWindowType[] = "^v";

using detail::WindowOf;

NSNotificationCenter* Center()
{
    return NSNotificationCenter::defaultCenter();
}

// The marker only this image's run-time window classes answer. Another image's copy of the
// framework has its own classes and routing functions, which a super call must still reach: they
// route to that image's window object, which would otherwise never hear of the callback.
SEL RunTimeClassMarker()
{
    static const SEL marker = OSXGUIUtils::ImageMarkerSelector("CWindowBase_IsRunTimeWindowClass");
    return marker;
}
} // namespace

// The methods of the run-time window classes. Each finds the framework window first; a window
// whose framework window is gone gets the neutral answers.
struct CWindowBaseNative
{
    static CWindowBase* FrameworkWindowOf(id window)
    {
        // Every framework window derives from CWindowBase, which adds nothing virtual to the root.
        return static_cast<CWindowBase*>(CWindowRoot::FromNativeWindow(window));
    }

    // Where a super call of a routing method starts: the native class under the run-time classes.
    static Class SuperclassOf(id self, CWindowBase* window)
    {
        if (window != nullptr && window->m_NativeSuperclass != nil)
        {
            return CWindowBase::NativeAncestorOf(window->m_NativeSuperclass);
        }
        return CWindowBase::NativeAncestorOf(class_getSuperclass(object_getClass(self)));
    }

    static void RouteKey(id self, SEL selector, NSEvent* argument)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return;
        }
        // Handling may close the window and drop its last other reference.
        self->retain();
        Private::COSXNativeNSEvent event(self, selector, argument);
        window->OnNativeWindowEvent(event);
        self->release();
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return NO;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        window->OnNativeAcceptsFirstResponder(event);
        return event.GetResult() ? YES : NO;
    }

    static BOOL CanBecomeKeyWindow(id self, SEL selector)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return NO;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        window->OnNativeCanBecomeKeyWindow(event);
        return event.GetResult() ? YES : NO;
    }

    static void KeyStatusChanged(id self, SEL selector)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        objc_super super{self, SuperclassOf(self, window)};
        objc_msgSendSuper<void>(&super, selector);
        if (window != nullptr && FrameworkWindowOf(self) == window)
        {
            window->m_FocusChangedEvent.Notify();
        }
    }

    static BOOL ShouldClose(id self, SEL selector, id sender)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return YES;
        }
        Private::COSXNativeShouldCloseEvent event(self, selector, sender);
        window->CallDefaultHandler(&event);
        if (window->GetHideOnClose())
        {
            window->Show(false);
            window->StopModal();
            window->SetModal(false);
            return NO;
        }
        window->SetClosedByUser(true);
        return YES;
    }

    static void WillClose(id self, SEL, id)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr || window->GetNativeHandle() != self)
        {
            return;
        }
        window->StopModal();
        window->OnWillClose();
        window->SetOwner(nullptr, false);
        // A closed window is forgotten at once, as if it were gone.
        Private::CDummyEvent empty;
        window->OnNativeDealloc(empty);
    }

    static void ParentWillClose(id self, SEL, id)
    {
        if (CWindowBase* window = FrameworkWindowOf(self); window != nullptr)
        {
            window->DestroyNative();
        }
    }

    static void Dealloc(id self, SEL selector)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr || window->GetNativeHandle() != self)
        {
            objc_super super{self, SuperclassOf(self, nullptr)};
            objc_msgSendSuper<void>(&super, selector);
            return;
        }
        Private::COSXNativeEvent event(self, selector);
        window->OnNativeDealloc(event);
    }

    static void Resized(id self, SEL, id)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return;
        }
        window->RefreshGeometry();
        window->OnResized();
        window->m_GeometryChangedEvent.Notify();
        window->m_SizeChangedEvent.Notify();
        Private::CDummyEvent empty;
        window->m_NativeEvents.Notify(empty);
    }

    static void Moved(id self, SEL, id)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        if (window == nullptr)
        {
            return;
        }
        window->GetPosition();
        window->OnMoved();
        window->m_GeometryChangedEvent.Notify();
        Private::CDummyEvent empty;
        window->m_NativeEvents.Notify(empty);
    }

    static id OwningWindow(id self, SEL)
    {
        CWindowBase* window = FrameworkWindowOf(self);
        return window != nullptr ? static_cast<id>(window->GetOwningWindow()) : nil;
    }
};

CWindowBase::CWindowBase()
{
    NSApplicationLoad();
}

CWindowBase::~CWindowBase()
{
    if (void* window = GetNativeHandle(); window != nullptr)
    {
        StopModal();
        SetModal(false);
        // Late callbacks of a window that outlives its framework window must find nothing.
        OSXGUIUtils::SetWindowOwner(static_cast<id>(window), nullptr);
        DetachNative();
        ForgetNative();
        OSXGUIUtils::CloseWindow(static_cast<id>(window));
    }
    m_ThreadInvoker.DropPending();
}

const char* CWindowBase::GetNativeMemberName()
{
    static const char* const name = "m_GUIWindowBaseMember";
    return name;
}

const char* CWindowBase::GetNullWindowMemberName()
{
    static const char* const name = "m_MorvaneGuiIsNullWindow";
    return name;
}

void CWindowBase::CallDefaultHandler(INativeEvent* event)
{
    if (event != nullptr && GetNativeHandle() != nullptr && m_NativeSuperclass != nil)
    {
        event->CallSuper(NativeAncestorOf(m_NativeSuperclass));
    }
}

Class CWindowBase::NativeAncestorOf(Class cls)
{
    return OSXGUIUtils::AncestorWithoutMarker(cls, RunTimeClassMarker());
}

Class CWindowBase::FindNativeClass(Class superclass, const char* kindName)
{
    m_NativeSuperclass = superclass;
    if (superclass == nil || kindName == nullptr)
    {
        return nil;
    }
    const std::string fullName =
        OSXGUIUtils::ImageObjCClassName(kindName) + "_" + OSXGUIUtils::GetObjCClassName(superclass);
    return OSXGUIUtils::FindOrCreateObjCClass(fullName.c_str(), [&]
                                              { return CreateNativeClass(superclass, fullName.c_str()); });
}

Class CWindowBase::CreateNativeClass(Class superclass, const char* name)
{
    Class made = OSXGUIUtils::AllocateObjCClass(name, OSXGUIUtils::GetObjCClassName(superclass));
    if (made == nil)
    {
        return nil;
    }
    AddNativeMethods(made);
    OSXGUIUtils::AddObjCPointerIvar(made, GetNullWindowMemberName(), kNullWindowType);
    return made;
}

void CWindowBase::AddNativeMethods(Class made)
{
    using N = CWindowBaseNative;
    class_addMethod(made, sel_registerName("keyDown:"), &N::RouteKey, "v@:@");
    class_addMethod(made, sel_registerName("keyUp:"), &N::RouteKey, "v@:@");
    class_addMethod(made, sel_registerName("acceptsFirstResponder"), &N::AcceptsFirstResponder, "c@:");
    class_addMethod(made, sel_registerName("canBecomeKeyWindow"), &N::CanBecomeKeyWindow, "c@:");
    class_addMethod(made, sel_registerName("becomeKeyWindow"), &N::KeyStatusChanged, "v@:");
    class_addMethod(made, sel_registerName("resignKeyWindow"), &N::KeyStatusChanged, "v@:");
    class_addMethod(made, sel_registerName("windowShouldClose:"), &N::ShouldClose, "c@:@");
    class_addMethod(made, sel_registerName(kWillCloseSelector), &N::WillClose, "v@:@");
    class_addMethod(made, sel_registerName(kParentWillCloseSelector), &N::ParentWillClose, "v@:@");
    class_addMethod(made, sel_registerName("dealloc"), &N::Dealloc, "v@:");
    class_addMethod(made, sel_registerName(kResizedSelector), &N::Resized, "v@:@");
    class_addMethod(made, sel_registerName(kMovedSelector), &N::Moved, "v@:@");
    class_addMethod(made, sel_registerName(kOwningWindowSelector), &N::OwningWindow, "@@:");
    OSXGUIUtils::AddImageMarker(made, RunTimeClassMarker());
}

void CWindowBase::BindToCurrentThread()
{
    m_ThreadInvoker.SetThread(NSThread::currentThread());
    m_TimerProvider.SetRunLoop(CFRunLoopGetCurrent());
}

void CWindowBase::AttachNative()
{
    NSWindow* window = WindowOf(GetNativeHandle());
    if (window == nil)
    {
        return;
    }
    Center()->addObserver_selector_name_object(window, sel_registerName(kResizedSelector),
                                               NSWindowDidResizeNotification, window);
    Center()->addObserver_selector_name_object(window, sel_registerName(kMovedSelector),
                                               NSWindowDidMoveNotification, window);
    Center()->addObserver_selector_name_object(window, sel_registerName(kWillCloseSelector),
                                               NSWindowWillCloseNotification, window);
    m_Attached = true;
}

void CWindowBase::DetachNative()
{
    NSWindow* window = WindowOf(GetNativeHandle());
    if (m_Attached && window != nil)
    {
        Center()->removeObserver_name_object(window, NSWindowDidResizeNotification, window);
        Center()->removeObserver_name_object(window, NSWindowDidMoveNotification, window);
        Center()->removeObserver_name_object(window, NSWindowWillCloseNotification, window);
    }
    m_Attached = false;
    DisconnectContent();
    SetOwner(nullptr, false);
}

void CWindowBase::SetOwner(void* ownerHandle, bool asChild)
{
    NSWindow* window = WindowOf(GetNativeHandle());
    NSWindow* owner = OSXGUIUtils::AsNSWindow(static_cast<id>(ownerHandle));
    if (window != nil)
    {
        if (m_Owner != nullptr)
        {
            Center()->removeObserver_name_object(window, NSWindowWillCloseNotification,
                                                 static_cast<id>(m_Owner));
        }
        if (NSWindow* parent = window->parentWindow(); parent != nil)
        {
            parent->removeChildWindow(window);
        }
    }
    m_Owner = nullptr;
    if (owner == nil || window == nil)
    {
        return;
    }
    if (asChild)
    {
        owner->addChildWindow_ordered(window, NSWindowAbove);
    }
    else
    {
        m_Owner = owner;
        Center()->addObserver_selector_name_object(window, sel_registerName(kParentWillCloseSelector),
                                                   NSWindowWillCloseNotification, owner);
    }
    if (window->level() < owner->level())
    {
        window->setLevel(owner->level());
    }
}

void* CWindowBase::GetOwningWindow() const
{
    if (m_Owner != nullptr)
    {
        return m_Owner;
    }
    NSWindow* window = WindowOf(GetNativeHandle());
    return window != nil ? window->parentWindow() : nullptr;
}

void CWindowBase::RunModal(int)
{
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    if (NSWindow* window = WindowOf(GetNativeHandle()); window != nil)
    {
        m_RunningModal = true;
        window->retain();
        NSApp->runModalForWindow(window);
        m_RunningModal = false;
        window->release();
    }
    pool->drain();
}

void CWindowBase::StopModal()
{
    if (m_RunningModal)
    {
        m_RunningModal = false;
        NSApp->stopModal();
    }
}

void CWindowBase::SetModal(bool modal)
{
    if (modal == m_Modal)
    {
        return;
    }
    m_Modal = modal;
    if (!modal)
    {
        NSApp->stopModal();
        return;
    }
    // The loop starts at the main run loop's next turn; this call returns at once. A loop for no
    // window would run without end, so nothing is asked without a window.
    if (NSWindow* window = WindowOf(GetNativeHandle()); window != nil)
    {
        NSApp->performSelectorOnMainThread_withObject_waitUntilDone(sel_registerName("runModalForWindow:"),
                                                                    window, NO);
    }
}

void CWindowBase::DestroyNative()
{
    void* window = GetNativeHandle();
    if (window == nullptr)
    {
        return;
    }
    // Closing runs the will-close processing, which normally forgets the window at once.
    CWindowRoot::DestroyNative();
    if (GetNativeHandle() == window)
    {
        m_DestroyedEvent.Notify();
        Private::CDummyEvent empty;
        OnNativeDestroy(empty);
        OSXGUIUtils::SetWindowOwner(static_cast<id>(window), nullptr);
        DetachNative();
        ForgetNative();
    }
}

void CWindowBase::OnNativeDealloc(IEvent& event)
{
    if (GetClosedByUser())
    {
        SetClosedByUser(false);
        m_ClosedByUserEvent.Notify();
    }
    // Pending calls run while the window object still has its window.
    m_ThreadInvoker.Detach();
    m_DestroyedEvent.Notify();
    StopModal();
    SetModal(false);
    OnNativeDestroy(event);
    DetachNative();
    m_NativeEvents.Notify(event);
    OSXGUIUtils::SetWindowOwner(static_cast<id>(GetNativeHandle()), nullptr);
    // For dealloc, the superclass's dealloc frees the window.
    CallDefaultHandler(event.GetNativeEvent());
    ForgetNative();
}

void CWindowBase::OnNativeWindowEvent(Private::COSXNativeNSEvent& event)
{
    if (event.GetNSEvent() != nil)
    {
        OnNativeKeyEvent(event);
    }
}

void CWindowBase::OnNativeDestroy(IEvent&)
{
    m_ThreadInvoker.DropPending();
    m_TimerProvider.SetRunLoop(nullptr);
}

void CWindowBase::OnNativeKeyEvent(Private::COSXNativeNSEvent& event)
{
    CallDefaultHandler(&event);
}

void CWindowBase::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallDefaultHandler(&event);
}

void CWindowBase::OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event)
{
    CallDefaultHandler(&event);
}

void CWindowBase::ForgetNative()
{
    TakeNativeWindow(nullptr);
    m_NativeSuperclass = nil;
    m_Owner = nullptr;
}

} // namespace Morvane::GUI
