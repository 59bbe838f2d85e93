#pragma once

// The framework's integer, top-left geometry on Cocoa views and screens. A y coordinate is flipped
// against the height H of its container as max(0, H - 1) - y, a rectangle as
// max(0, H - 1) - y - max(0, h - 1); nil and flipped views need no flipping. Coming from Cocoa,
// coordinates are truncated toward zero and sizes rounded. Screen coordinates are top-left on the
// first screen. Every function accepts nil or a foreign object: setters then do nothing and queries
// answer zero, false or nil. Main thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Platform/Foundation/NSGeometry.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{
class NSView;
class NSWindow;
class NSEvent;
class NSScreen;
class NSFont;
} // namespace MvPlatform

namespace Morvane::GUI::OSXGUIUtils
{

MvPlatform::NSView* AsNSView(MvPlatform::id object);
MvPlatform::NSWindow* AsNSWindow(MvPlatform::id object);
MvPlatform::NSEvent* AsNSEvent(MvPlatform::id object);
MvPlatform::NSFont* AsNSFont(MvPlatform::id object);

// Truncation of coordinates and rounding of sizes, from Cocoa's doubles.
int TruncateCoordinate(double value);
int RoundSize(double value);

Core::C2DPoint FlipPoint(const Core::C2DPoint& point, int height);
Core::C2DRectangle FlipRect(const Core::C2DRectangle& rect, int height);

Core::C2DPoint NSPointToViewPoint(MvPlatform::NSPoint point, MvPlatform::NSView* view);
MvPlatform::NSPoint ViewPointToNSPoint(const Core::C2DPoint& point, MvPlatform::NSView* view);
Core::C2DRectangle NSRectToViewRect(MvPlatform::NSRect rect, MvPlatform::NSView* view);
MvPlatform::NSRect ViewRectToNSRect(const Core::C2DRectangle& rect, MvPlatform::NSView* view);

// In a window's or a screen's own coordinates, always flipped against its frame height.
Core::C2DPoint NSPointToPointInFrame(MvPlatform::NSPoint point, MvPlatform::id windowOrScreen);
MvPlatform::NSPoint PointToNSPointInFrame(const Core::C2DPoint& point, MvPlatform::id windowOrScreen);
Core::C2DRectangle NSRectToRectInFrame(MvPlatform::NSRect rect, MvPlatform::id windowOrScreen);
MvPlatform::NSRect RectToNSRectInFrame(const Core::C2DRectangle& rect, MvPlatform::id windowOrScreen);

Core::C2DPoint ScreenToView(const Core::C2DPoint& point, MvPlatform::NSView* view);
Core::C2DPoint ViewToScreen(const Core::C2DPoint& point, MvPlatform::NSView* view);
Core::C2DPoint ScreenToWindow(const Core::C2DPoint& point, MvPlatform::NSWindow* window);
Core::C2DPoint WindowToScreen(const Core::C2DPoint& point, MvPlatform::NSWindow* window);

// The first screen; its frame, all zero without a screen, also as a framework rectangle.
MvPlatform::NSScreen* GetMainScreen();
MvPlatform::NSRect GetMainScreenFrame();
Core::C2DRectangle GetMainScreenRect();
// The pointer in framework screen coordinates.
Core::C2DPoint GetMousePosition();

Core::C2DSize GetViewSize(MvPlatform::id view);
// In the superview's framework coordinates; (0, 0) for a window's content view.
Core::C2DPoint GetViewPosition(MvPlatform::id view);
Core::C2DPoint GetViewScreenPosition(MvPlatform::id view);
Core::C2DRectangle GetViewClientRect(MvPlatform::id view);
void SetViewPosition(MvPlatform::id view, const Core::C2DPoint& point);
void MoveViewBy(MvPlatform::id view, int dx, int dy);
// Resizes keeping the top-left corner; see the source for the rules of origins.
void SetViewFrame(MvPlatform::id view, const Core::C2DSize& size);
void SetViewVisible(MvPlatform::id view, bool visible);
void SetViewEnabled(MvPlatform::id view, bool enabled);
bool IsViewVisible(MvPlatform::id view);
bool IsViewOpaque(MvPlatform::id view);
void InvalidateView(MvPlatform::id view);
void InvalidateViewRect(MvPlatform::id view, const Core::C2DRectangle& rect);
void RemoveViewFromSuperview(MvPlatform::id view);
// Nil for a content view.
MvPlatform::NSView* GetParentView(MvPlatform::id view);
// Keeps the view's framework position.
void SetParentView(MvPlatform::id view, MvPlatform::id parent);
void BringViewToFront(MvPlatform::id view);
void SendViewToBack(MvPlatform::id view);
void PlaceViewAbove(MvPlatform::id view, MvPlatform::id other);
void PlaceViewBelow(MvPlatform::id view, MvPlatform::id other);
void SetFocusToView(MvPlatform::id view);
bool ViewHasFocus(MvPlatform::id view);
bool ViewHitTest(MvPlatform::id view, const Core::C2DPoint& point);
MvPlatform::NSWindow* GetViewWindow(MvPlatform::id view);
// The framework widget of a view, kept in its instance variable "m_GUIWidgetBaseMember".
void SetViewWidget(MvPlatform::id view, void* widget);
void* GetWidgetFromView(MvPlatform::id view);
void SetShouldNotMoveWhileResize(MvPlatform::id view);
// A pointer-sized instance variable of any object; nothing (null) for nil or a class without it.
void SetPointerVariable(MvPlatform::id object, const char* name, void* value);
void* GetPointerVariable(MvPlatform::id object, const char* name);

} // namespace Morvane::GUI::OSXGUIUtils
