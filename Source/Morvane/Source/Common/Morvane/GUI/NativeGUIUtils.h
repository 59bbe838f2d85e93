#pragma once

// The platform-neutral face of the native GUI toolbox, for code outside the widget classes: native
// view and window handles in, framework geometry out. A handle that belongs to no framework object
// (a view of another program, the host's window) is served by the Cocoa functions directly. Message
// boxes, the pointer, the key window and the system colours are here too. Main thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Graphics/RGBColor.h"

namespace Morvane::GUI::NativeGUIUtils
{

// The style codes of a message box.
enum EMessageBoxStyle
{
    kMessageBoxNone = 0,
    kMessageBoxInformation = 1,
    kMessageBoxError = 2,
    kMessageBoxWarning = 3
};

constexpr int kMaxMessageBoxButtons = 4;

// What RunMessageBox shows: UTF-8 texts (null shows empty), the button titles in order, and a
// time-out in seconds (-1 or 0 for none) after which the box closes by itself.
struct MessageBoxDescription
{
    const char* informativeText = nullptr;
    const char* messageText = nullptr;
    const char* buttons[kMaxMessageBoxButtons] = {nullptr, nullptr, nullptr, nullptr};
    int buttonCount = 0;
    int timeOutSeconds = -1;
    int style = kMessageBoxNone;
};

// The pressed button's index; -1 when the box timed out or closed otherwise; 0 for a box without
// buttons that ended with no result.
int RunMessageBox(const MessageBoxDescription& description);
void ShowInformationMessage(void* parent, const char* informativeText, const char* messageText);
void ShowWarningMessage(void* parent, const char* informativeText, const char* messageText);
void ShowErrorMessage(void* parent, const char* informativeText, const char* messageText);

// The system colours by index; black for any other.
constexpr int kSystemColorText = 0;
constexpr int kSystemColorTextBackground = 1;
constexpr int kSystemColorWindowBackground = 2;
constexpr int kSystemColorControlBackground = 3;
Graphics::RGBColor GetSystemColor(int index);

// Views, by native view handle.
void MoveBy(void* view, int dx, int dy);
void SetVisible(void* view, bool visible);
void SetEnabled(void* view, bool enabled);
void SetSize(void* view, const Core::C2DSize& size);
void Destroy(void* view);
void BringToFront(void* view);
void SetFocus(void* view);
void SetParent(void* view, void* parent);
bool IsVisible(void* view);
bool IsOpaque(void* view);
Core::C2DPoint GetPosition(void* view);
Core::C2DPoint GetScreenPosition(void* view);
Core::C2DSize GetSize(void* view);
Core::C2DSize GetClientSize(void* view);
Core::C2DRectangle GetClientRect(void* view);
// The native window handle of the view.
void* GetWindow(void* view);
bool HasFocus(void* view);
bool HitTest(void* view, const Core::C2DPoint& point);
void PlaceAbove(void* view, void* other);
void* GetParent(void* view);
Core::C2DPoint ScreenToClient(void* view, const Core::C2DPoint& point);
Core::C2DPoint ClientToScreen(void* view, const Core::C2DPoint& point);

// Windows, by native window handle.
void SetWindowTopLeft(void* window, const Core::C2DPoint& screenPoint);
void MoveWindowBy(void* window, int dx, int dy);
void ShowWindow(void* window, bool show);
void SetWindowAlpha(void* window, float alpha);
bool IsWindowVisible(void* window);
bool IsWindowOpaque(void* window);
void* GetOwningWindow(void* window);
void SetParentWindow(void* window, void* parent);
// A new array-new text the caller deletes; null for no window.
char* GetWindowTitle(void* window);
void SetWindowSize(void* window, const Core::C2DSize& size);
void SetWindowContentSize(void* window, const Core::C2DSize& size);
void CloseWindow(void* window);
Core::C2DSize GetWindowSize(void* window);
Core::C2DPoint GetWindowScreenPosition(void* window);
void* GetKeyWindow();
Core::C2DPoint GetMousePosition();
// The rectangle's top-left point: windows are not moved onto a screen.
Core::C2DPoint FitToScreen(const Core::C2DRectangle& rect);

} // namespace Morvane::GUI::NativeGUIUtils
