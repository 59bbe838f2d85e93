#include "Morvane/GUI/CWidgetBase.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/COSXDragDropHelper.h"
#include "Morvane/GUI/OSXGUIUtilsCursors.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

constexpr char kAreaTrackerBaseName[] = "CWidgetBase_ObjCAreaTrackerClass";
constexpr char kAreaTrackerVariable[] = "m_GUIWidgetBaseDataMember";
constexpr char kAreaTrackerVariableType[] = "^{CWidgetBase=}";
constexpr char kFrameChangedSelector[] = "CWidgetBase_OnFrameChanged:";
constexpr char kSetShouldNotMoveSelector[] = "zovExtSetShouldNotMoveWhileResize:";
constexpr char kShouldNotMoveSelector[] = "zovExtShouldNotMoveWhileResize";

using detail::ViewOf;

// The marker only this image's run-time view classes answer. Every image's copy of the framework
// answers the should-not-move message, but another copy's classes have their own routing functions,
// which a super call must still reach: they route to that image's widget, its dealloc included.
SEL RunTimeClassMarker()
{
    static const SEL marker = OSXGUIUtils::ImageMarkerSelector("CWidgetBase_IsRunTimeViewClass");
    return marker;
}

// A subview keeps its Cocoa origin when its parent resizes when it says so, or, when it cannot
// tell, when it belongs to no framework widget.
bool ShouldNotMove(NSView* subview)
{
    static const SEL asked = sel_registerName(kShouldNotMoveSelector);
    if (subview->respondsToSelector(asked))
    {
        return objc_msgSend<BOOL>(subview, asked) != NO;
    }
    return OSXGUIUtils::GetWidgetFromView(subview) == nullptr;
}

// The type encoding of a method: the result code, "@:" and the argument codes.
std::string MethodTypes(const char* result, const char* arguments)
{
    return std::string(result) + "@:" + arguments;
}

} // namespace

// The methods of the run-time view and area-tracker classes. Each finds the widget first; a view
// whose widget is gone gets the neutral answers.
struct CWidgetBaseNative
{
    static CWidgetBase* WidgetOf(id view)
    {
        return static_cast<CWidgetBase*>(CWidgetRoot::FromNativeView(view));
    }

    // The native class under the run-time classes, for views whose widget is gone.
    static void SuperDealloc(id self, SEL selector)
    {
        Class native = CWidgetBase::NativeAncestorOf(class_getSuperclass(object_getClass(self)));
        objc_super super{self, native};
        objc_msgSendSuper<void>(&super, selector);
    }

    static void RouteEvent(id self, SEL selector, NSEvent* argument)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return;
        }
        // Handling may delete the widget or drop the view's last other reference.
        self->retain();
        Private::COSXNativeNSEvent event(self, selector, argument);
        if (NSEvent* nsEvent = event.GetNSEvent(); nsEvent != nil)
        {
            const NSEventType type = nsEvent->type();
            if (type == NSLeftMouseUp)
            {
                widget->m_DragDrop->ClearPendingSource();
            }
            else if (type == NSLeftMouseDown)
            {
                Private::COSXMouseEvent press(event, {.left = true});
                widget->m_DragDrop->OnMouseDown(press);
            }
            widget->OnNativeMouseEvent(event);
            if (WidgetOf(self) == widget)
            {
                widget->m_NativeEvents.Notify(event);
            }
        }
        self->release();
    }

    static NSView* HitTest(id self, SEL selector, NSPoint point)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return nil;
        }
        Private::COSXNativeHitTestEvent event(self, selector, point);
        widget->OnNativeHitTest(event);
        return static_cast<NSView*>(event.GetResult());
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return NO;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        widget->OnNativeAcceptsFirstResponder(event);
        return event.GetResult() ? YES : NO;
    }

    static BOOL BecomeFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return YES;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        widget->OnNativeBecomeFirstResponder(event);
        const bool answer = event.GetResult();
        if (answer && !widget->m_HasFocus)
        {
            widget->m_HasFocus = true;
            widget->m_FocusChangedEvent.Notify();
        }
        return answer ? YES : NO;
    }

    static BOOL ResignFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return YES;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        widget->OnNativeResignFirstResponder(event);
        const bool answer = event.GetResult();
        if (answer && widget->m_HasFocus)
        {
            widget->m_HasFocus = false;
            widget->m_FocusChangedEvent.Notify();
        }
        return answer ? YES : NO;
    }

    static BOOL CanBecomeKeyView(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr || widget->m_CanBecomeKeyView ? YES : NO;
    }

    static void Dealloc(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr || widget->GetNativeView() != self)
        {
            SuperDealloc(self, selector);
            return;
        }
        Private::COSXNativeEvent event(self, selector);
        widget->OnNativeDealloc(event);
    }

    static void VisibilityChanged(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return;
        }
        const bool visible = static_cast<NSView*>(self)->isHidden() == NO;
        if (visible != widget->IsVisible())
        {
            widget->SetVisibleFlag(visible);
            widget->m_VisibilityChangedEvent.Notify();
        }
    }

    static void MovedToWindow(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return;
        }
        Private::COSXNativeEvent event(self, selector);
        widget->CallDefaultHandler(&event);
        // During creation the widget has not taken the view yet: creation is no window change.
        NSView* view = ViewOf(widget->GetNativeView());
        if (view != nil && static_cast<void*>(view->window()) != widget->m_Window)
        {
            widget->m_Window = view->window();
            widget->OnNativeWindowChanged(event);
            widget->m_WindowChangedEvent.Notify();
        }
    }

    static void SetEnabled(id self, SEL selector, BOOL enabled)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (widget == nullptr)
        {
            return;
        }
        Private::COSXNativeBoolEvent event(self, selector, enabled);
        widget->CallDefaultHandler(&event);
        widget->OnNativeSetEnabled(event);
        if ((enabled != NO) != widget->IsEnabled())
        {
            widget->SetEnabledFlag(enabled != NO);
            widget->m_EnabledChangedEvent.Notify();
        }
    }

    static void FrameChanged(id self, SEL, id)
    {
        if (CWidgetBase* widget = WidgetOf(self); widget != nullptr)
        {
            widget->ProcessFrameChange();
        }
    }

    static void SetShouldNotMove(id self, SEL, BOOL shouldNotMove)
    {
        if (CWidgetBase* widget = WidgetOf(self); widget != nullptr)
        {
            widget->m_ShouldNotMoveWhileResize = shouldNotMove != NO;
        }
    }

    static BOOL GetShouldNotMove(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr || widget->m_ShouldNotMoveWhileResize ? YES : NO;
    }

    static NSDragOperation DraggingEntered(id self, SEL selector, NSDraggingInfo* info)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr
                   ? NSDragOperationNone
                   : widget->m_DragDrop->DraggingEntered(static_cast<NSView*>(self), selector, info);
    }

    static NSDragOperation DraggingUpdated(id self, SEL selector, NSDraggingInfo* info)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr
                   ? NSDragOperationNone
                   : widget->m_DragDrop->DraggingUpdated(static_cast<NSView*>(self), selector, info);
    }

    static void DraggingExited(id self, SEL selector, NSDraggingInfo* info)
    {
        if (CWidgetBase* widget = WidgetOf(self); widget != nullptr)
        {
            widget->m_DragDrop->DraggingExited(static_cast<NSView*>(self), selector, info);
        }
    }

    static BOOL PrepareForDragOperation(id self, SEL selector, NSDraggingInfo* info)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr
                   ? NO
                   : widget->m_DragDrop->PrepareForDragOperation(static_cast<NSView*>(self), selector, info);
    }

    static BOOL PerformDragOperation(id self, SEL selector, NSDraggingInfo* info)
    {
        CWidgetBase* widget = WidgetOf(self);
        return widget == nullptr
                   ? NO
                   : widget->m_DragDrop->PerformDragOperation(static_cast<NSView*>(self), selector, info);
    }

    // The tracking area's messages.
    static void Track(id self, SEL selector, NSEvent* argument)
    {
        auto* widget = static_cast<CWidgetBase*>(OSXGUIUtils::GetPointerVariable(self, kAreaTrackerVariable));
        NSView* view = widget != nullptr ? ViewOf(widget->GetNativeView()) : nil;
        if (view == nil)
        {
            return;
        }
        Private::COSXNativeNSEvent event(view, selector, argument);
        NSEvent* nsEvent = event.GetNSEvent();
        if (nsEvent == nil)
        {
            return;
        }
        view->retain();
        const NSEventType type = nsEvent->type();
        if (type == NSMouseMoved || type == NSMouseEntered)
        {
            NSView* outermost = view;
            while (outermost->superview() != nil)
            {
                outermost = outermost->superview();
            }
            const NSPoint point = outermost->convertPoint_fromView(nsEvent->locationInWindow(), nil);
            if (outermost->hitTest(point) != view)
            {
                // Something lies on top of the widget here: only a hovered widget hears of it.
                if (type == NSMouseMoved && widget->IsMouseOver())
                {
                    widget->OnNativeTrackingEvent(event);
                    if (WidgetOf(view) == widget && widget->IsMouseOver())
                    {
                        widget->SetMouseOver(false);
                        widget->m_MouseOverChangedEvent.Notify();
                    }
                }
                view->release();
                return;
            }
            SetCursorOf(*widget);
        }
        widget->OnNativeTrackingEvent(event);
        if (WidgetOf(view) == widget)
        {
            widget->m_NativeEvents.Notify(event);
        }
        view->release();
    }

    static void SetCursorOf(CWidgetBase& widget)
    {
        CCursor* cursor = widget.GetCursor();
        if (NSCursor* native =
                cursor != nullptr ? OSXGUIUtils::AsNSCursor(static_cast<id>(cursor->GetNative())) : nil;
            native != nil)
        {
            native->set();
            return;
        }
        NSCursor* arrow = OSXGUIUtils::GetRetainedSystemCursor(0);
        if (arrow != nil)
        {
            arrow->set();
            arrow->release();
        }
    }

    static Class AreaTrackerClass()
    {
        static const Class made = OSXGUIUtils::FindOrBuildObjCClass(
            OSXGUIUtils::ImageObjCClassName(kAreaTrackerBaseName).c_str(), nullptr,
            [](Class cls)
            {
                for (const char* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
                {
                    class_addMethod(cls, sel_registerName(selector), &Track, "v@:@");
                }
                OSXGUIUtils::AddObjCPointerIvar(cls, kAreaTrackerVariable, kAreaTrackerVariableType);
            });
        return made;
    }
};

CWidgetBase::CWidgetBase() : m_DragDrop(std::make_unique<COSXDragDropHelper>()), m_RecursiveDrawer(*this)
{
    NSApplicationLoad();
    m_AreaTracker = class_createInstance(CWidgetBaseNative::AreaTrackerClass(), 0);
    OSXGUIUtils::SetPointerVariable(m_AreaTracker, kAreaTrackerVariable, this);
    m_RedrawCommand.Set(this, &CWidgetBase::RunRedraw);
}

CWidgetBase::~CWidgetBase()
{
    if (void* view = GetNativeView(); view != nullptr)
    {
        // Late callbacks of a view that outlives the widget must find nothing.
        OSXGUIUtils::SetViewWidget(static_cast<id>(view), nullptr);
        DetachNative();
        SetNativeView(nullptr);
        OSXGUIUtils::RemoveViewFromSuperview(static_cast<id>(view));
    }
    if (m_TrackingArea != nil)
    {
        m_TrackingArea->release();
        m_TrackingArea = nil;
    }
    if (m_AreaTracker != nil)
    {
        OSXGUIUtils::SetPointerVariable(m_AreaTracker, kAreaTrackerVariable, nullptr);
        m_AreaTracker->release();
        m_AreaTracker = nil;
    }
    m_DragDrop.reset();
    m_ThreadInvoker.DropPending();
}

const char* CWidgetBase::GetNativeMemberName()
{
    static const char* const name = "m_GUIWidgetBaseMember";
    return name;
}

bool CWidgetBase::IsInGUIThread() const
{
    return m_ThreadInvoker.IsCurrentThread();
}

bool CWidgetBase::AddDragSource(IDragDropSource* source)
{
    return m_DragDrop->AddDragSource(source);
}

bool CWidgetBase::RemoveDragSource(IDragDropSource* source)
{
    return m_DragDrop->RemoveDragSource(source);
}

bool CWidgetBase::AddDropTarget(IDragDropTarget* target)
{
    return m_DragDrop->AddDropTarget(target);
}

bool CWidgetBase::RemoveDropTarget(IDragDropTarget* target)
{
    return m_DragDrop->RemoveDropTarget(target);
}

void CWidgetBase::Invalidate(const Core::C2DRectangle& rect)
{
    CWidgetRoot::Invalidate(rect);
    PostDeferredRedraw();
}

void CWidgetBase::Redraw()
{
    CWidgetRoot::Redraw();
    PostDeferredRedraw();
}

void CWidgetBase::PostDeferredRedraw()
{
    if (m_DeferredRedraw && !m_RedrawPending)
    {
        // The command belongs to the widget; a failed post (no thread yet) leaves nothing pending,
        // so the next request tries again.
        m_RedrawPending = m_ThreadInvoker.Post(&m_RedrawCommand, false);
    }
}

void CWidgetBase::RunRedraw()
{
    m_RedrawPending = false;
    if (NSView* view = ViewOf(GetNativeView()); view != nil)
    {
        view->displayIfNeeded();
    }
}

void CWidgetBase::SetOpacity(float opacity)
{
    const float clamped = std::clamp(opacity, 0.0F, 1.0F);
    static const SEL setAlphaValue = sel_registerName("setAlphaValue:");
    NSView* view = ViewOf(GetNativeView());
    if (view != nil && view->respondsToSelector(setAlphaValue))
    {
        objc_msgSend<void>(view, setAlphaValue, static_cast<CGFloat>(clamped));
    }
    CWidgetRoot::SetOpacity(clamped);
}

bool CWidgetBase::CanBecomeKeyView() const
{
    static const SEL canBecomeKeyView = sel_registerName("canBecomeKeyView");
    NSView* view = ViewOf(GetNativeView());
    if (view != nil && view->respondsToSelector(canBecomeKeyView))
    {
        return objc_msgSend<BOOL>(view, canBecomeKeyView) != NO;
    }
    return m_CanBecomeKeyView;
}

void CWidgetBase::CallDefaultHandler(INativeEvent* event)
{
    if (event != nullptr && GetNativeView() != nullptr && m_NativeSuperclass != nil)
    {
        event->CallSuper(NativeAncestorOf(m_NativeSuperclass));
    }
}

Class CWidgetBase::NativeAncestorOf(Class cls)
{
    return OSXGUIUtils::AncestorWithoutMarker(cls, RunTimeClassMarker());
}

Class CWidgetBase::FindNativeClass(Class superclass, const char* kindName)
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

Class CWidgetBase::CreateNativeClass(Class superclass, const char* name)
{
    Class made = OSXGUIUtils::AllocateObjCClass(name, OSXGUIUtils::GetObjCClassName(superclass));
    if (made == nil)
    {
        return nil;
    }
    using N = CWidgetBaseNative;
    const std::string eventTypes = MethodTypes("v", "@");
    for (const char* selector :
         {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:", "rightMouseUp:",
          "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:", "keyDown:", "keyUp:", "flagsChanged:",
          "scrollWheel:"})
    {
        class_addMethod(made, sel_registerName(selector), &N::RouteEvent, eventTypes.c_str());
    }
    class_addMethod(made, sel_registerName("hitTest:"), &N::HitTest,
                    MethodTypes("@", "{_NSPoint=ff}").c_str());
    const std::string boolResult = MethodTypes("c", "");
    class_addMethod(made, sel_registerName("acceptsFirstResponder"), &N::AcceptsFirstResponder,
                    boolResult.c_str());
    class_addMethod(made, sel_registerName("becomeFirstResponder"), &N::BecomeFirstResponder,
                    boolResult.c_str());
    class_addMethod(made, sel_registerName("resignFirstResponder"), &N::ResignFirstResponder,
                    boolResult.c_str());
    class_addMethod(made, sel_registerName("canBecomeKeyView"), &N::CanBecomeKeyView, boolResult.c_str());
    const std::string plain = MethodTypes("v", "");
    class_addMethod(made, sel_registerName("dealloc"), &N::Dealloc, plain.c_str());
    class_addMethod(made, sel_registerName("viewDidHide"), &N::VisibilityChanged, plain.c_str());
    class_addMethod(made, sel_registerName("viewDidUnhide"), &N::VisibilityChanged, plain.c_str());
    class_addMethod(made, sel_registerName("viewDidMoveToWindow"), &N::MovedToWindow, plain.c_str());
    const std::string boolArgument = MethodTypes("v", "c");
    class_addMethod(made, sel_registerName("setEnabled:"), &N::SetEnabled, boolArgument.c_str());
    class_addMethod(made, sel_registerName(kFrameChangedSelector), &N::FrameChanged, eventTypes.c_str());
    class_addMethod(made, sel_registerName(kSetShouldNotMoveSelector), &N::SetShouldNotMove,
                    boolArgument.c_str());
    class_addMethod(made, sel_registerName(kShouldNotMoveSelector), &N::GetShouldNotMove, boolResult.c_str());
    OSXGUIUtils::AddImageMarker(made, RunTimeClassMarker());
    const std::string dragTypes = MethodTypes("I", "@");
    class_addMethod(made, sel_registerName("draggingEntered:"), &N::DraggingEntered, dragTypes.c_str());
    class_addMethod(made, sel_registerName("draggingUpdated:"), &N::DraggingUpdated, dragTypes.c_str());
    class_addMethod(made, sel_registerName("draggingExited:"), &N::DraggingExited, eventTypes.c_str());
    const std::string dragAnswer = MethodTypes("c", "@");
    class_addMethod(made, sel_registerName("prepareForDragOperation:"), &N::PrepareForDragOperation,
                    dragAnswer.c_str());
    class_addMethod(made, sel_registerName("performDragOperation:"), &N::PerformDragOperation,
                    dragAnswer.c_str());
    return made;
}

void CWidgetBase::BindNative()
{
    m_ThreadInvoker.SetThread(NSThread::currentThread());
    m_TimerProvider.SetRunLoop(CFRunLoopGetCurrent());
    AttachNative();
}

void CWidgetBase::AttachNative()
{
    NSView* view = ViewOf(GetNativeView());
    if (view == nil)
    {
        return;
    }
    m_DragDrop->SetView(view);
    NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(
        view, sel_registerName(kFrameChangedSelector), NSViewFrameDidChangeNotification, view);
    view->setPostsFrameChangedNotifications(YES);
    if (m_TrackingArea != nil)
    {
        m_TrackingArea->release();
    }
    OSXGUIUtils::SetPointerVariable(m_AreaTracker, kAreaTrackerVariable, this);
    m_TrackingArea = NSTrackingArea::alloc()->initWithRect_options_owner_userInfo(
        view->bounds(), kTrackingOptions, m_AreaTracker, nil);
    view->addTrackingArea(static_cast<NSTrackingArea*>(m_TrackingArea));
    m_Attached = true;
}

void CWidgetBase::DetachNative()
{
    NSView* view = ViewOf(GetNativeView());
    if (m_Attached && view != nil)
    {
        NSNotificationCenter::defaultCenter()->removeObserver_name_object(
            view, NSViewFrameDidChangeNotification, view);
        if (m_TrackingArea != nil)
        {
            view->removeTrackingArea(static_cast<NSTrackingArea*>(m_TrackingArea));
        }
        m_DragDrop->SetView(nil);
    }
    if (m_TrackingArea != nil)
    {
        m_TrackingArea->release();
        m_TrackingArea = nil;
    }
    // A tracking message AppKit still delivers finds no widget.
    OSXGUIUtils::SetPointerVariable(m_AreaTracker, kAreaTrackerVariable, nullptr);
    m_Attached = false;
}

void CWidgetBase::DestroyNative()
{
    void* view = GetNativeView();
    if (view == nullptr)
    {
        return;
    }
    // Removing the view can deallocate it at once; its dealloc then unlinks and forgets it.
    OSXGUIUtils::RemoveViewFromSuperview(static_cast<id>(view));
    if (GetNativeView() == nullptr)
    {
        return;
    }
    m_DestroyedEvent.Notify();
    Private::CDummyEvent event;
    OnNativeDestroy(event);
    OSXGUIUtils::SetViewWidget(static_cast<id>(view), nullptr);
    DetachNative();
    ForgetNative();
}

void CWidgetBase::OnNativeDealloc(IEvent& event)
{
    // Pending calls run while the widget still has its view.
    m_ThreadInvoker.Detach();
    m_DestroyedEvent.Notify();
    OnNativeDestroy(event);
    DetachNative();
    m_NativeEvents.Notify(event);
    // The superclass's dealloc frees the view.
    CallDefaultHandler(event.GetNativeEvent());
    ForgetNative();
}

void CWidgetBase::OnNativeDestroy(IEvent&)
{
    m_ThreadInvoker.DropPending();
    m_TimerProvider.SetRunLoop(nullptr);
    m_RedrawPending = false;
}

void CWidgetBase::OnNativeMouseEvent(Private::COSXNativeNSEvent& event)
{
    if (event.GetNSEvent()->type() == NSLeftMouseDragged)
    {
        Private::COSXMouseEvent drag(event, {.left = true});
        if (m_DragDrop->StartDrag(drag))
        {
            OnDragStarted();
            return;
        }
    }
    CallDefaultHandler(&event);
}

void CWidgetBase::OnNativeHitTest(Private::COSXNativeHitTestEvent& event)
{
    CallDefaultHandler(&event);
}

void CWidgetBase::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallDefaultHandler(&event);
}

void CWidgetBase::OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallDefaultHandler(&event);
}

void CWidgetBase::OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallDefaultHandler(&event);
}

void CWidgetBase::ProcessFrameChange()
{
    NSView* view = ViewOf(GetNativeView());
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint position = GetAbsolutePosition();
    const bool sizeChanged = size != m_LastSize;
    const bool positionChanged = position != m_LastPosition;
    const int newHeight = std::max(size.GetHeight() - 1, 0);
    const int oldHeight = std::max(m_LastSize.GetHeight() - 1, 0);
    if (view != nil && newHeight != oldHeight && view->isFlipped() == NO)
    {
        // Cocoa keeps subviews at their distance from the bottom; framework views keep the top.
        NSArray* subviews = view->subviews();
        for (NSUInteger index = 0; index < subviews->count(); ++index)
        {
            NSView* subview = static_cast<NSView*>(subviews->objectAtIndex(index));
            if (!ShouldNotMove(subview))
            {
                const NSPoint origin = subview->frame().origin;
                subview->setFrameOrigin(NSPoint{origin.x, origin.y + (newHeight - oldHeight)});
            }
        }
    }
    m_LastSize = size;
    m_LastPosition = position;
    OnNativeFrameChanged();
    if (sizeChanged)
    {
        m_SizeChangedEvent.Notify();
    }
    if (positionChanged)
    {
        m_PositionChangedEvent.Notify();
    }
    Private::CDummyEvent empty;
    m_NativeEvents.Notify(empty);
}

void CWidgetBase::RememberWindow()
{
    m_Window = OSXGUIUtils::GetViewWindow(static_cast<id>(GetNativeView()));
}

void CWidgetBase::ForgetNative()
{
    SetNativeView(nullptr);
    SetLogicalParent(nullptr);
    m_NativeSuperclass = nil;
    m_ShouldNotMoveWhileResize = false;
}

} // namespace Morvane::GUI
