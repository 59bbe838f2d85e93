#pragma once

// The widget base of every system widget that owns a native view: it builds the run-time view class
// of a widget kind over a native superclass, routes the view's callbacks (mouse, keys, hit testing,
// first responder, hiding, enabling, frame and window changes, dragging, deallocation) into the
// virtual operations below, and owns the widget's thread invoker, timer provider, deferred-redraw
// command, tracking area, drag and drop helper and recursive drawer. Either side may go first: a view
// deallocated first unlinks and notifies its widget; a widget deleted first clears the view's link
// before the view goes, so late callbacks find nothing. GUI thread; other threads reach the widget
// only through GetThreadInvoker.

#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/COSXThreadInvoker.h"
#include "Morvane/GUI/COSXTimerProvider.h"
#include "Morvane/GUI/CWidgetRecursiveDrawer.h"
#include "Morvane/GUI/CWidgetRoot.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <memory>

namespace Morvane::GUI
{

class COSXDragDropHelper;

namespace Private
{
class COSXNativeNSEvent;
class COSXNativeBoolReturnEvent;
class COSXNativeBoolEvent;
class COSXNativeHitTestEvent;
} // namespace Private

class CWidgetBase : public CWidgetRoot
{
public:
    CWidgetBase();
    // Unlinks the view first, so that its late callbacks find no widget.
    ~CWidgetBase() override;

    // The name of the view classes' instance variable that points to the widget.
    static const char* GetNativeMemberName();
    // The tracking-area options of every widget view: entered and exited, moved, active in the
    // active application, in the visible rectangle, enabled during mouse drags.
    static constexpr unsigned long kTrackingOptions = 0x643;

    // True on the thread the view was created on.
    bool IsInGUIThread() const;

    bool AddDragSource(IDragDropSource* source) override;
    bool RemoveDragSource(IDragDropSource* source) override;
    bool AddDropTarget(IDragDropTarget* target) override;
    bool RemoveDropTarget(IDragDropTarget* target) override;
    void Invalidate(const Core::C2DRectangle& rect) override;
    void Redraw() override;
    bool HasFocus() const override { return m_HasFocus; }
    void SetOpacity(float opacity) override;
    bool CanBecomeKeyView() const override;
    void SetCanBecomeKeyView(bool can) override { m_CanBecomeKeyView = can; }
    void SetDrawingMode(int) override {}
    void SetDeferredRedraw(bool deferred) override { m_DeferredRedraw = deferred; }
    Graphics::I2DDrawer* GetRecursiveDrawer() override { return &m_RecursiveDrawer; }
    void DestroyNative() override;

    System::ITimerProvider* GetTimerProvider() override { return &m_TimerProvider; }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_ThreadInvoker; }
    // The widget's own drawer; null in the base.
    virtual Graphics::I2DDrawer* GetDrawer() const { return nullptr; }

    // Lets the native superclass answer the callback.
    void CallDefaultHandler(INativeEvent* event) override;

    // The nearest of the class and its ancestors that is no run-time view class of this image:
    // where a super call starts, given the superclass of the class that defines the method. A
    // run-time class may be built over another one (a widget kind over a framework view's class, an
    // adapter over a view whose widget is gone); their methods are the same routing functions, so
    // starting at the next run-time class would route the callback back into itself. Classes of
    // another image's framework copy are kept: they route to its own widgets.
    static MvPlatform::Class NativeAncestorOf(MvPlatform::Class cls);

protected:
    // The run-time view class of a widget kind over the superclass, built and registered once per
    // image; also stores the superclass for the default handling. Nil for a nil superclass.
    MvPlatform::Class FindNativeClass(MvPlatform::Class superclass, const char* kindName);
    // Allocates the class and adds the routing methods; the caller registers it.
    virtual MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name);
    // Binds the invoker and timers to the current thread, then attaches the view.
    void BindNative();
    virtual void AttachNative();
    virtual void DetachNative();
    virtual void OnNativeDealloc(IEvent& event);
    virtual void OnNativeMouseEvent(Private::COSXNativeNSEvent& event);
    virtual void OnNativeTrackingEvent(Private::COSXNativeNSEvent&) {}
    virtual void OnNativeDestroy(IEvent& event);
    virtual void OnNativeFrameChanged() {}
    virtual void OnNativeHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnNativeSetEnabled(Private::COSXNativeBoolEvent&) {}
    virtual void OnNativeWindowChanged(IEvent&) {}
    virtual void OnDragStarted() {}

    // Size and position changes of the view, also run once right after creation.
    void ProcessFrameChange();
    MvPlatform::Class GetNativeSuperclass() const { return m_NativeSuperclass; }
    COSXDragDropHelper& GetDragDropHelper() { return *m_DragDrop; }
    void SetLastSize(const Core::C2DSize& size) { m_LastSize = size; }
    void SetLastPosition(const Core::C2DPoint& position) { m_LastPosition = position; }
    // The window the view is in now becomes the remembered one.
    void RememberWindow();
    // Forgets the view, the logical parent and the superclass after the view went away.
    void ForgetNative();

private:
    friend struct CWidgetBaseNative;

    void RunRedraw();
    void PostDeferredRedraw();

    MvPlatform::Class m_NativeSuperclass = MvPlatform::nil;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    MvPlatform::id m_TrackingArea = MvPlatform::nil;
    MvPlatform::id m_AreaTracker = MvPlatform::nil;
    bool m_HasFocus = false;
    bool m_Attached = false;
    std::unique_ptr<COSXDragDropHelper> m_DragDrop;
    Core::C2DSize m_LastSize;
    Core::C2DPoint m_LastPosition;
    bool m_CanBecomeKeyView = false;
    bool m_ShouldNotMoveWhileResize = false;
    bool m_RedrawPending = false;
    bool m_DeferredRedraw = false;
    Core::TCommand<CWidgetBase> m_RedrawCommand;
    CWidgetRecursiveDrawer m_RecursiveDrawer;
    void* m_Window = nullptr;
};

} // namespace Morvane::GUI
