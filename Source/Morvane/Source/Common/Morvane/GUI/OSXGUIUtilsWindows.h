#pragma once

// The framework's integer, top-left geometry and order on Cocoa windows: sizes that keep the top
// edge, positions in screen and owner coordinates, parents, levels, focus, titles and closing.
// Every function first checks that it got a window; otherwise setters do nothing and queries answer
// zero, false or nil. Main thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <functional>

namespace MvPlatform
{
class NSWindow;
}

namespace Morvane::GUI::OSXGUIUtils
{

// The key of CGWindowLevelForKey that ShowWindowOnTop uses: above every other level.
constexpr int kOnTopWindowLevelKey = 13;

void ShowWindow(MvPlatform::id window, bool show);
// Detaches the window from its parent first, then closes it.
void CloseWindow(MvPlatform::id window);
void BringWindowToFront(MvPlatform::id window);
void ShowWindowOnTop(MvPlatform::id window);
void MakeKeyWindow(MvPlatform::id window);
bool IsKeyWindow(MvPlatform::id window);
MvPlatform::NSWindow* GetKeyWindow();
void SetWindowAlpha(MvPlatform::id window, float alpha);
bool IsWindowVisible(MvPlatform::id window);
bool IsWindowOpaque(MvPlatform::id window);
// Null gives an empty title.
void SetWindowTitle(MvPlatform::id window, const char* title);
// A new array-new text the caller deletes; null for no window.
char* GetWindowTitle(MvPlatform::id window);
Core::C2DSize GetWindowSize(MvPlatform::id window);
Core::C2DSize GetWindowContentSize(MvPlatform::id window);
// The content size with the content rectangle's own origin, unflipped.
Core::C2DRectangle GetWindowContentRect(MvPlatform::id window);
Core::C2DPoint GetWindowScreenPosition(MvPlatform::id window);
// The top-left corner relative to the owner's, as GetOwningWindow names the owner.
Core::C2DPoint GetWindowPositionInOwner(MvPlatform::id window);
void SetWindowTopLeft(MvPlatform::id window, const Core::C2DPoint& screenPoint);
void MoveWindowBy(MvPlatform::id window, int dx, int dy);
// Keep the top edge where it was.
void SetWindowSize(MvPlatform::id window, const Core::C2DSize& size);
void SetWindowContentSize(MvPlatform::id window, const Core::C2DSize& size);
// The window that answers "CWindowBase_GetOwningWindow" names its owner; else the parent window.
MvPlatform::NSWindow* GetOwningWindow(MvPlatform::id window);
// Raises the window to its new parent's level when it was lower.
void SetParentWindow(MvPlatform::id window, MvPlatform::id parent);
// The framework window of a window, kept in its instance variable "m_GUIWindowBaseMember".
void SetWindowOwner(MvPlatform::id window, void* owner);
void* GetWindowFromNSWindow(MvPlatform::id window);
// The marker of windows that stand for no framework window ("m_MorvaneGuiIsNullWindow").
bool IsNullWindow(MvPlatform::id window);
void SetNullWindow(MvPlatform::id window, bool isNull);
void CallWithWindow(MvPlatform::id window, const std::function<void(MvPlatform::NSWindow*)>& callback);

} // namespace Morvane::GUI::OSXGUIUtils
