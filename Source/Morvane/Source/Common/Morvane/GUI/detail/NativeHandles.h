#pragma once

// The native objects behind the handles that widgets and windows keep as void*: views, windows and
// buttons of the AppKit stand-in. One home for the casts, so that every file reads its handle alike.

#include "Platform/AppKit/AppKit.h"

namespace Morvane::GUI::detail
{

inline MvPlatform::NSView* ViewOf(void* view)
{
    return static_cast<MvPlatform::NSView*>(view);
}

inline MvPlatform::NSWindow* WindowOf(void* window)
{
    return static_cast<MvPlatform::NSWindow*>(window);
}

inline MvPlatform::NSButton* ButtonOf(void* view)
{
    return static_cast<MvPlatform::NSButton*>(view);
}

} // namespace Morvane::GUI::detail
