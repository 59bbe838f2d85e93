#pragma once

// The bridge that lets the editor of a hosted plug-in that draws into a Carbon window live in a
// child window above a framework view: the Carbon window is made of the class of the view's window,
// wrapped in an NSWindow and kept above that window; placing it sizes and moves it over the view.
// Native handles are ids (NSView, NSWindow) and a WindowRef. Main thread.

#include "Morvane/Core/C2DRectangle.h"

namespace Morvane::GUI::OSXGUIUtils
{

// The attributes of the child window: standard handler, no shadow, compositing.
constexpr unsigned kCarbonChildWindowAttributes = 0x2280000;

// The Carbon window (a WindowRef, borrowed) of the NSWindow; null for null.
void* GetWindowRef(void* window);
// A hidden Carbon window of the size, wrapped in an NSWindow that is a child above the view's window;
// the caller holds one reference to the NSWindow (the parent holds another while attached), and the
// NSWindow owns the Carbon window. Null for a view
// that is null or in no window, or when the Carbon window cannot be made.
void* CreateCarbonChildWindow(void* view, const Core::C2DSize& size);
// Sizes the Carbon window of the NSWindow to the view and moves it to the view's top-left screen
// point, in front.
void PlaceCarbonWindowOverView(void* window, void* view);

} // namespace Morvane::GUI::OSXGUIUtils
