#include "Morvane/GUI/CWindowAdapter.h"

#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/detail/CAdapterFamily.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
detail::CAdapterFamily<CWindowAdapter>& Family()
{
    static detail::CAdapterFamily<CWindowAdapter> family;
    return family;
}

// The window family exists from the image's load on.
const bool familyMade = (Family(), true);
} // namespace

IWindow* CWindowAdapter::FromWindow(void* window)
{
    if (window == nullptr)
    {
        return nullptr;
    }
    if (CWindowRoot* owner = CWindowRoot::FromNativeWindow(window); owner != nullptr)
    {
        return owner;
    }
    // The unload list owns the adapter from its construction on.
    return new CWindowAdapter(window);
}

CWindowAdapter* CWindowAdapter::Find(void* window)
{
    return window != nullptr ? Family().Find(window) : nullptr;
}

void CWindowAdapter::DetachAll()
{
    Family().GetUnloadList().RunAll();
}

CWindowAdapter::CWindowAdapter(void* window)
{
    (void)familyMade;
    NSWindow* native = OSXGUIUtils::AsNSWindow(static_cast<id>(window));
    if (native == nil || CWindowRoot::FromNativeWindow(native) != nullptr)
    {
        Family().GetUnloadList().Add(this);
        return;
    }
    TakeNativeWindow(native);
    Class adapterClass = FindNativeClass(object_getClass(native), "GUIWindowAdapter");
    object_setClass(native, adapterClass);
    BindToCurrentThread();
    AttachNative();
    Family().Add(native, this);
    Family().GetUnloadList().Add(this);
}

CWindowAdapter::~CWindowAdapter()
{
    Family().GetUnloadList().Remove(this);
    // Letting go first keeps the base from closing a window that is not the framework's, and the
    // window from routing its callbacks to a deleted adapter.
    Detach();
}

Class CWindowAdapter::CreateNativeClass(Class superclass, const char* name)
{
    Class made = OSXGUIUtils::AllocateObjCClass(name, OSXGUIUtils::GetObjCClassName(superclass));
    if (made != nil)
    {
        AddNativeMethods(made);
    }
    return made;
}

void CWindowAdapter::Detach()
{
    void* window = GetNativeHandle();
    if (window == nullptr)
    {
        return;
    }
    DetachNative();
    object_setClass(static_cast<id>(window), GetNativeSuperclass());
    Family().Remove(window, this);
    ForgetNative();
}

void CWindowAdapter::OnNativeDealloc(IEvent& event)
{
    void* window = GetNativeHandle();
    DetachNative();
    object_setClass(static_cast<id>(window), GetNativeSuperclass());
    Family().Remove(window, this);
    CWindowBase::OnNativeDealloc(event);
    Family().GetUnloadList().Remove(this);
    delete this;
}

} // namespace Morvane::GUI
