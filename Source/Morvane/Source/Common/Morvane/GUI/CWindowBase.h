#pragma once

// The window base of every framework window that owns or adopts an NSWindow: it builds the
// run-time window class of a window kind over a native superclass, routes the window's callbacks
// (keys, first responder, key status, closing, moves, resizes, deallocation) into the virtual
// operations below, keeps the owner window, runs the modal loop and owns the window's thread
// invoker and timer provider. Either side may go first: a window closed or deallocated first
// unlinks and notifies its framework window, which lives on without it; a framework window deleted
// first clears the window's link before closing it, so late callbacks find nothing. GUI thread;
// other threads reach the window only through GetThreadInvoker.

#include "Morvane/GUI/COSXThreadInvoker.h"
#include "Morvane/GUI/COSXTimerProvider.h"
#include "Morvane/GUI/CWindowRoot.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace Morvane::GUI
{

namespace Private
{
class COSXNativeNSEvent;
class COSXNativeBoolReturnEvent;
} // namespace Private

class CWindowBase : public CWindowRoot
{
public:
    CWindowBase();
    // Stops a modal loop, unlinks the window first and then closes it.
    ~CWindowBase() override;

    // The name of the window classes' instance variable that points to the framework window.
    static const char* GetNativeMemberName();
    // The name of the marker that makes window creation refuse an owner window.
    static const char* GetNullWindowMemberName();

    System::ITimerProvider* GetTimerProvider() override { return &m_TimerProvider; }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_ThreadInvoker; }

    // Closes the window; when the closing did not already forget it, notifies destroyed and
    // unlinks it.
    void DestroyNative() override;
    // Lets the native superclass answer the callback.
    void CallDefaultHandler(INativeEvent* event) override;

    // The nearest of the class and its ancestors that is no run-time window class of this image:
    // where a super call starts, given the superclass of the class that defines the method. A
    // run-time class may be built over another one (an adapter over a window that outlived its
    // framework window, a window kind over a framework window class); their methods are the same
    // routing functions, so starting at the next run-time class would route the callback back into
    // itself. Classes of another image's framework copy are kept: they route to its own windows.
    static MvPlatform::Class NativeAncestorOf(MvPlatform::Class cls);

    void SetOwningWindow(void* owner) override { SetOwner(owner, false); }
    void RunModal(int unused) override;
    void StopModal() override;
    void SetModal(bool modal) override;

    // As child, the owner becomes the native parent window; otherwise the window only closes with
    // the owner. Either way it takes the owner's level when its own is lower. Nil forgets the owner.
    virtual void SetOwner(void* owner, bool asChild);
    // The remembered owner, else the native parent window; null for none.
    virtual void* GetOwningWindow() const;

protected:
    // The run-time window class of a window kind over the superclass, built and registered once
    // per image; also stores the superclass for the default handling. Nil for a nil superclass.
    MvPlatform::Class FindNativeClass(MvPlatform::Class superclass, const char* kindName);
    // Allocates the class, adds the callbacks and the null-window marker; the caller registers it.
    virtual MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name);
    // The callbacks alone, for subclasses whose classes carry no instance variable.
    static void AddNativeMethods(MvPlatform::Class windowClass);
    virtual void AttachNative();
    virtual void DetachNative();
    virtual void OnNativeDealloc(IEvent& event);
    // Passes events that carry an NSEvent to OnNativeKeyEvent.
    virtual void OnNativeWindowEvent(Private::COSXNativeNSEvent& event);
    virtual void OnNativeDestroy(IEvent& event);
    virtual void OnNativeKeyEvent(Private::COSXNativeNSEvent& event);
    virtual void OnResized() {}
    virtual void OnMoved() {}
    virtual void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnWillClose() {}
    // The thread invoker's thread and the timers' run loop become the current ones.
    virtual void BindToCurrentThread();

    MvPlatform::Class GetNativeSuperclass() const { return m_NativeSuperclass; }
    void SetNativeSuperclass(MvPlatform::Class superclass) { m_NativeSuperclass = superclass; }
    // Takes a window (an NSWindow, not retained), or forgets it.
    void TakeNativeWindow(void* window) { SetNativeWindowHandle(window); }
    // Forgets the window, the superclass and the owner after the window went away.
    void ForgetNative();

private:
    friend struct CWindowBaseNative;

    MvPlatform::Class m_NativeSuperclass = MvPlatform::nil;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    void* m_Owner = nullptr;
    bool m_RunningModal = false;
    bool m_Modal = false;
    bool m_Attached = false;
};

} // namespace Morvane::GUI
