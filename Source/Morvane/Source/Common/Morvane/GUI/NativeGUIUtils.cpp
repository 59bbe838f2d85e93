#include "Morvane/GUI/NativeGUIUtils.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

// Every function here serves the bare Cocoa object; the framework widgets and windows that own a
// handle answer first once they exist.
namespace Morvane::GUI::NativeGUIUtils
{
namespace
{
id Object(void* handle)
{
    return static_cast<id>(handle);
}
} // namespace

Graphics::RGBColor GetSystemColor(int index)
{
    NSColor* color = nil;
    switch (index)
    {
    case 0:
        color = NSColor::textColor();
        break;
    case 1:
        color = NSColor::textBackgroundColor();
        break;
    case 2:
        color = NSColor::windowBackgroundColor();
        break;
    case 3:
        color = NSColor::controlBackgroundColor();
        break;
    default:
        return Graphics::RGBColor{};
    }
    return OSXGUIUtils::NSColorToColor(color);
}

void MoveBy(void* view, int dx, int dy)
{
    OSXGUIUtils::MoveViewBy(Object(view), dx, dy);
}

void SetVisible(void* view, bool visible)
{
    OSXGUIUtils::SetViewVisible(Object(view), visible);
}

void SetEnabled(void* view, bool enabled)
{
    OSXGUIUtils::SetViewEnabled(Object(view), enabled);
}

void SetSize(void* view, const Core::C2DSize& size)
{
    OSXGUIUtils::SetViewFrame(Object(view), size);
}

void Destroy(void* view)
{
    OSXGUIUtils::RemoveViewFromSuperview(Object(view));
}

void BringToFront(void* view)
{
    OSXGUIUtils::BringViewToFront(Object(view));
}

void SetFocus(void* view)
{
    OSXGUIUtils::SetFocusToView(Object(view));
}

void SetParent(void* view, void* parent)
{
    OSXGUIUtils::SetParentView(Object(view), Object(parent));
}

bool IsVisible(void* view)
{
    return OSXGUIUtils::IsViewVisible(Object(view));
}

bool IsOpaque(void* view)
{
    return OSXGUIUtils::IsViewOpaque(Object(view));
}

Core::C2DPoint GetPosition(void* view)
{
    return OSXGUIUtils::GetViewPosition(Object(view));
}

Core::C2DPoint GetScreenPosition(void* view)
{
    return OSXGUIUtils::GetViewScreenPosition(Object(view));
}

Core::C2DSize GetSize(void* view)
{
    return OSXGUIUtils::GetViewSize(Object(view));
}

Core::C2DSize GetClientSize(void* view)
{
    return OSXGUIUtils::GetViewSize(Object(view));
}

Core::C2DRectangle GetClientRect(void* view)
{
    return OSXGUIUtils::GetViewClientRect(Object(view));
}

void* GetWindow(void* view)
{
    return OSXGUIUtils::GetViewWindow(Object(view));
}

bool HasFocus(void* view)
{
    return OSXGUIUtils::ViewHasFocus(Object(view));
}

bool HitTest(void* view, const Core::C2DPoint& point)
{
    return OSXGUIUtils::ViewHitTest(Object(view), point);
}

void PlaceAbove(void* view, void* other)
{
    OSXGUIUtils::PlaceViewAbove(Object(view), Object(other));
}

void* GetParent(void* view)
{
    return OSXGUIUtils::GetParentView(Object(view));
}

Core::C2DPoint ScreenToClient(void* view, const Core::C2DPoint& point)
{
    return OSXGUIUtils::ScreenToView(point, OSXGUIUtils::AsNSView(Object(view)));
}

Core::C2DPoint ClientToScreen(void* view, const Core::C2DPoint& point)
{
    return OSXGUIUtils::ViewToScreen(point, OSXGUIUtils::AsNSView(Object(view)));
}

void SetWindowTopLeft(void* window, const Core::C2DPoint& screenPoint)
{
    OSXGUIUtils::SetWindowTopLeft(Object(window), screenPoint);
}

void MoveWindowBy(void* window, int dx, int dy)
{
    OSXGUIUtils::MoveWindowBy(Object(window), dx, dy);
}

void ShowWindow(void* window, bool show)
{
    OSXGUIUtils::ShowWindow(Object(window), show);
}

void SetWindowAlpha(void* window, float alpha)
{
    OSXGUIUtils::SetWindowAlpha(Object(window), alpha);
}

bool IsWindowVisible(void* window)
{
    return OSXGUIUtils::IsWindowVisible(Object(window));
}

bool IsWindowOpaque(void* window)
{
    return OSXGUIUtils::IsWindowOpaque(Object(window));
}

void* GetOwningWindow(void* window)
{
    return OSXGUIUtils::GetOwningWindow(Object(window));
}

void SetParentWindow(void* window, void* parent)
{
    OSXGUIUtils::SetParentWindow(Object(window), Object(parent));
}

char* GetWindowTitle(void* window)
{
    return OSXGUIUtils::GetWindowTitle(Object(window));
}

void SetWindowSize(void* window, const Core::C2DSize& size)
{
    OSXGUIUtils::SetWindowSize(Object(window), size);
}

void SetWindowContentSize(void* window, const Core::C2DSize& size)
{
    OSXGUIUtils::SetWindowContentSize(Object(window), size);
}

void CloseWindow(void* window)
{
    OSXGUIUtils::CloseWindow(Object(window));
}

Core::C2DSize GetWindowSize(void* window)
{
    return OSXGUIUtils::GetWindowSize(Object(window));
}

Core::C2DPoint GetWindowScreenPosition(void* window)
{
    return OSXGUIUtils::GetWindowScreenPosition(Object(window));
}

void* GetKeyWindow()
{
    return OSXGUIUtils::GetKeyWindow();
}

Core::C2DPoint GetMousePosition()
{
    return OSXGUIUtils::GetMousePosition();
}

Core::C2DPoint FitToScreen(const Core::C2DRectangle& rect)
{
    return Core::C2DPoint(rect.GetX(), rect.GetY());
}

} // namespace Morvane::GUI::NativeGUIUtils
