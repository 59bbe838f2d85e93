/*
 * Carries out view and window requests that arrive as untyped native handles. Many functions first
 * ask Owner or WindowOwner for the framework object behind the handle and let that object do the
 * work; with none, they cast the handle and call the matching OSXGUIUtils function. Others, such
 * as PlaceAbove, the coordinate conversions and CloseWindow, go to OSXGUIUtils without that
 * look-up. No state is kept here, so the owner is looked up anew on each call that needs it.
 */
#include "Morvane/GUI/NativeGUIUtils.h"

#include "Morvane/GUI/CWidgetRoot.h"
#include "Morvane/GUI/CWindowBase.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <string>

using namespace MvPlatform;

// A view that belongs to a framework widget is served by the widget, so its cached state and events
// stay in step; any other view by the Cocoa functions directly.
namespace Morvane::GUI::NativeGUIUtils
{
namespace
{
// A plain cast without a class check: the handle must be an Objective-C object or null.
id Object(void* handle)
{
    return static_cast<id>(handle);
}

// A null result means that no widget stands behind the view; callers then take the Cocoa path.
CWidgetRoot* Owner(void* view)
{
    return CWidgetRoot::FromNativeView(view);
}

// Every framework window derives from CWindowBase.
CWindowBase* WindowOwner(void* window)
{
    // The downcast is unchecked, so a window root of a class not derived from CWindowBase would be
    // undefined behaviour here. Null stays null through the cast.
    return static_cast<CWindowBase*>(CWindowRoot::FromNativeWindow(window));
}

// Null is copied as an empty text, so the result is never null. The array has room for the
// terminator, and the copied range includes it: "OK" takes 3 chars. The array comes from new[], so
// it must be freed with delete[].
char* CopyText(const char* text)
{
    const std::string copied = text != nullptr ? text : "";
    char* copy = new char[copied.size() + 1];
    std::copy(copied.c_str(), copied.c_str() + copied.size() + 1, copy);
    return copy;
}
} // namespace

// The case numbers are the values of the header's kSystemColor constants and must change together
// with them. An index outside 0 to 3, such as 4 or -1, returns from the default branch, so the
// initial nil never reaches the conversion.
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

// The early return matters for a relative move: if the Cocoa call ran after the widget's own, a dx
// of 5 would shift the view by 10.
void MoveBy(void* view, int dx, int dy)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->Move(Core::C2DVector(dx, dy));
        return;
    }
    OSXGUIUtils::MoveViewBy(Object(view), dx, dy);
}

void SetVisible(void* view, bool visible)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->Show(visible);
        return;
    }
    OSXGUIUtils::SetViewVisible(Object(view), visible);
}

void SetEnabled(void* view, bool enabled)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->SetEnabled(enabled);
        return;
    }
    OSXGUIUtils::SetViewEnabled(Object(view), enabled);
}

void SetSize(void* view, const Core::C2DSize& size)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->SetSize(size);
        return;
    }
    // Only a size is handed over, so a foreign view is given no new position here.
    OSXGUIUtils::SetViewFrame(Object(view), size);
}

// A widget runs its own Destroy, while a view without one is just taken out of its superview.
void Destroy(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->Destroy();
        return;
    }
    OSXGUIUtils::RemoveViewFromSuperview(Object(view));
}

void BringToFront(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->BringToFront();
        return;
    }
    OSXGUIUtils::BringViewToFront(Object(view));
}

// Focus can only be given through this function: the widget is always told true, and there is no
// argument for taking focus away.
void SetFocus(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        owner->SetFocus(true);
        return;
    }
    OSXGUIUtils::SetFocusToView(Object(view));
}

// The widget route needs a widget on both sides. If only the child or only the parent belongs to a
// widget, the two views are joined through Cocoa and the child widget's SetParent is not called.
void SetParent(void* view, void* parent)
{
    CWidgetRoot* owner = Owner(view);
    if (CWidgetRoot* parentWidget = Owner(parent); owner != nullptr && parentWidget != nullptr)
    {
        owner->SetParent(parentWidget);
        return;
    }
    OSXGUIUtils::SetParentView(Object(view), Object(parent));
}

bool IsVisible(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->IsVisible();
    }
    return OSXGUIUtils::IsViewVisible(Object(view));
}

bool IsOpaque(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        // The widget reports transparency, the opposite of what is asked, so its answer is
        // negated.
        return !owner->IsTransparent();
    }
    return OSXGUIUtils::IsViewOpaque(Object(view));
}

Core::C2DPoint GetPosition(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetPosition();
    }
    return OSXGUIUtils::GetViewPosition(Object(view));
}

Core::C2DPoint GetScreenPosition(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetScreenPosition();
    }
    return OSXGUIUtils::GetViewScreenPosition(Object(view));
}

Core::C2DSize GetSize(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetSize();
    }
    return OSXGUIUtils::GetViewSize(Object(view));
}

// A widget answers with its native size here and with its framework size in GetSize, so the two
// results need not be equal. For a view without a widget both functions make the same call and
// agree.
Core::C2DSize GetClientSize(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetNativeSize();
    }
    return OSXGUIUtils::GetViewSize(Object(view));
}

Core::C2DRectangle GetClientRect(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetNativeRect();
    }
    return OSXGUIUtils::GetViewClientRect(Object(view));
}

void* GetWindow(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->GetNativeWindow();
    }
    return OSXGUIUtils::GetViewWindow(Object(view));
}

bool HasFocus(void* view)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->HasFocus();
    }
    return OSXGUIUtils::ViewHasFocus(Object(view));
}

bool HitTest(void* view, const Core::C2DPoint& point)
{
    if (CWidgetRoot* owner = Owner(view))
    {
        return owner->HitTest(point);
    }
    return OSXGUIUtils::ViewHitTest(Object(view), point);
}

// Widgets are not consulted for this order, even when both views belong to one.
void PlaceAbove(void* view, void* other)
{
    OSXGUIUtils::PlaceViewAbove(Object(view), Object(other));
}

void* GetParent(void* view)
{
    return OSXGUIUtils::GetParentView(Object(view));
}

// The argument order turns round on the way: the point goes first and the view second in the
// OSXGUIUtils call.
Core::C2DPoint ScreenToClient(void* view, const Core::C2DPoint& point)
{
    return OSXGUIUtils::ScreenToView(point, OSXGUIUtils::AsNSView(Object(view)));
}

// The inverse of ScreenToClient. Passing (0, 0) gives the screen point of the view's top-left
// corner, which is how PlaceCarbonWindowOverView finds its target.
Core::C2DPoint ClientToScreen(void* view, const Core::C2DPoint& point)
{
    return OSXGUIUtils::ViewToScreen(point, OSXGUIUtils::AsNSView(Object(view)));
}

void SetWindowTopLeft(void* window, const Core::C2DPoint& screenPoint)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        owner->SetPosition(screenPoint);
        return;
    }
    OSXGUIUtils::SetWindowTopLeft(Object(window), screenPoint);
}

void MoveWindowBy(void* window, int dx, int dy)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        owner->Move(Core::C2DVector(dx, dy));
        return;
    }
    OSXGUIUtils::MoveWindowBy(Object(window), dx, dy);
}

void ShowWindow(void* window, bool show)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        owner->Show(show);
        return;
    }
    OSXGUIUtils::ShowWindow(Object(window), show);
}

void SetWindowAlpha(void* window, float alpha)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        owner->SetOpacity(alpha);
        return;
    }
    OSXGUIUtils::SetWindowAlpha(Object(window), alpha);
}

bool IsWindowVisible(void* window)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        return owner->IsShown();
    }
    return OSXGUIUtils::IsWindowVisible(Object(window));
}

bool IsWindowOpaque(void* window)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        return !owner->IsTransparent();
    }
    return OSXGUIUtils::IsWindowOpaque(Object(window));
}

void* GetOwningWindow(void* window)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        return owner->GetNativeWindow();
    }
    return OSXGUIUtils::GetOwningWindow(Object(window));
}

void SetParentWindow(void* window, void* parent)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        // A native parent, as the Cocoa function makes it, kept in step with the window object.
        owner->SetOwner(parent, true);
        return;
    }
    OSXGUIUtils::SetParentWindow(Object(window), Object(parent));
}

// Null and empty mean different things: a window object that is not created gives null, while a
// created one whose title is null gives an empty copy. The title is borrowed from the window
// object, hence the copy, which the caller can keep and delete.
char* GetWindowTitle(void* window)
{
    if (CWindowBase* owner = WindowOwner(window))
    {
        return owner->IsCreated() ? CopyText(owner->GetTitle()) : nullptr;
    }
    return OSXGUIUtils::GetWindowTitle(Object(window));
}

// This function, SetWindowContentSize, CloseWindow, GetWindowSize and GetWindowScreenPosition act
// on the native window directly, for framework windows too; the window object is not asked first.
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

// No screen is looked up and the rectangle's width and height play no part: a rectangle at (-50,
// 20) gives (-50, 20), even if that lies off the screen.
Core::C2DPoint FitToScreen(const Core::C2DRectangle& rect)
{
    return Core::C2DPoint(rect.GetX(), rect.GetY());
}

} // namespace Morvane::GUI::NativeGUIUtils
