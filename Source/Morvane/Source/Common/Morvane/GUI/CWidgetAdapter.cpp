/*
 * Adopts a foreign view by swapping its class, and undoes the swap on detach, unload or the view's
 * deallocation. A shared family object holds both the view map and the unload list. Each way out
 * restores the class and clears the map entry before forgetting the view, so a later Detach does
 * nothing.
 */
#include "Morvane/GUI/CWidgetAdapter.h"

#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/detail/CAdapterFamily.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
detail::CAdapterFamily<CWidgetAdapter>& Family()
{
    static detail::CAdapterFamily<CWidgetAdapter> family;
    return family;
}
} // namespace

IWidget* CWidgetAdapter::FromView(void* view)
{
    if (view == nullptr)
    {
        return nullptr;
    }
    if (CWidgetRoot* widget = CWidgetRoot::FromNativeView(view); widget != nullptr)
    {
        return widget;
    }
    // The unload list owns the adapter from its construction on.
    return new CWidgetAdapter(view);
}

CWidgetAdapter* CWidgetAdapter::Find(void* view)
{
    return view != nullptr ? Family().Find(view) : nullptr;
}

void CWidgetAdapter::DetachAll()
{
    // Each adapter is detached, then deleted; its destructor's Remove finds the list already
    // emptied.
    Family().GetUnloadList().RunAll();
}

CWidgetAdapter::CWidgetAdapter(void* view)
{
    NSView* native = OSXGUIUtils::AsNSView(static_cast<id>(view));
    if (native == nil || CWidgetRoot::FromNativeView(native) != nullptr)
    {
        // A refused adapter holds no view but is still listed, so that it gets deleted.
        Family().GetUnloadList().Add(this);
        return;
    }
    SetNativeView(native);
    RememberWindow();
    SetCanBecomeKeyView(native->canBecomeKeyView() != NO);
    Class adapterClass = FindNativeClass(object_getClass(native), "GUIWidgetAdapter");
    object_setClass(native, adapterClass);
    BindNative();
    Family().Add(native, this);
    SetLastSize(GetSize());
    SetLastPosition(GetAbsolutePosition());
    Family().GetUnloadList().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    Family().GetUnloadList().Remove(this);
    // A view still adopted must not keep routing its callbacks to a deleted adapter.
    Detach();
}

void CWidgetAdapter::Detach()
{
    void* view = GetNativeView();
    if (view == nullptr)
    {
        return;
    }
    DetachNative();
    // The class is put back before ForgetNative, while the view pointer and its superclass are
    // still known.
    object_setClass(static_cast<id>(view), GetNativeSuperclass());
    Family().Remove(view, this);
    ForgetNative();
}

void CWidgetAdapter::OnNativeDealloc(IEvent& event)
{
    void* view = GetNativeView();
    object_setClass(static_cast<id>(view), GetNativeSuperclass());
    Family().Remove(view, this);
    // The base lets the view's own class free it.
    CWidgetBase::OnNativeDealloc(event);
    ForgetNative();
    // Unlisted before deletion, so the unload list cannot run a dead adapter.
    Family().GetUnloadList().Remove(this);
    delete this;
}

} // namespace Morvane::GUI
