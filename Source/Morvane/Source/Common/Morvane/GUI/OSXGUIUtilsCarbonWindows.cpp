/*
 * Creates a Carbon window wrapped in an NSWindow above a view's window, and later lays it over the
 * view. Handles pass through a checked cast first, so an object that is no NSWindow counts as
 * null.
 */
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"

#include <algorithm>
#include <climits>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{

namespace
{

NSWindow* AsWindow(void* window)
{
    return static_cast<NSWindow*>(CastObjCObject(static_cast<id>(window), NSWindow::class_()));
}

// Carbon's geometry takes shorts. Clamping turns 40000 into 32767, where a bare cast would wrap to
// -25536.
short ToShort(int value)
{
    return static_cast<short>(std::clamp(value, int(SHRT_MIN), int(SHRT_MAX)));
}

} // namespace

void* GetWindowRef(void* window)
{
    NSWindow* nsWindow = AsWindow(window);
    return nsWindow != nil ? nsWindow->windowRef() : nullptr;
}

void* CreateCarbonChildWindow(void* view, const Core::C2DSize& size)
{
    if (view == nullptr)
    {
        return nullptr;
    }
    NSWindow* parent = AsWindow(NativeGUIUtils::GetWindow(view));
    if (parent == nil)
    {
        return nullptr;
    }
    // Preset, so that a valid class is passed on even if the query writes none.
    WindowClass windowClass = kDocumentWindowClass;
    GetWindowClass(parent->windowRef(), &windowClass);
    // Rect runs top, left, bottom, right, so height comes before width: 300 wide by 200 high gives
    // {0, 0, 200, 300}.
    const Rect bounds{0, 0, ToShort(size.GetHeight()), ToShort(size.GetWidth())};
    WindowRef carbonWindow = nullptr;
    if (CreateNewWindow(windowClass, kCarbonChildWindowAttributes, &bounds, &carbonWindow) != noErr)
    {
        return nullptr;
    }
    // The wrapper takes over the creation's reference and releases it when it goes.
    NSWindow* child = NSWindow::alloc()->initWithWindowRef(carbonWindow);
    // Without a wrapper nobody else holds the creation's reference, so it is released here.
    if (child == nil)
    {
        ReleaseWindow(carbonWindow);
        return nullptr;
    }
    parent->addChildWindow_ordered(child, NSWindowAbove);
    // Attaching a child orders it onto the screen, so hiding must come afterwards.
    HideWindow(carbonWindow);
    return child;
}

void PlaceCarbonWindowOverView(void* window, void* view)
{
    auto carbonWindow = static_cast<WindowRef>(GetWindowRef(window));
    if (carbonWindow == nullptr || view == nullptr)
    {
        return;
    }
    const Core::C2DSize size = NativeGUIUtils::GetSize(view);
    SizeWindow(carbonWindow, ToShort(size.GetWidth()), ToShort(size.GetHeight()), false);
    const Core::C2DPoint topLeft = NativeGUIUtils::ClientToScreen(view, Core::C2DPoint(0, 0));
    MoveWindow(carbonWindow, ToShort(topLeft.GetX()), ToShort(topLeft.GetY()), true);
}

} // namespace Morvane::GUI::OSXGUIUtils
