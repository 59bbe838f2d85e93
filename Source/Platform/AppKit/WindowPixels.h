#pragma once

// What tests and the host program read of the windows: single pixels and PNG files of a window's
// backing store, of a view's cached display and of the whole screen. Each first runs the display
// pass, so what is read is what the user would see. Also writes a failing test's windows into
// MV_PLATFORM_SNAPSHOT_DIR (World::WriteSnapshots). Main thread.

#include "Platform/PlatformAPI.h"

#include <cstdint>
#include <string>

namespace MvPlatform
{

class NSView;
class NSWindow;

namespace World
{

struct WindowPNGOptions
{
    // Child windows (and theirs) drawn over the window where they lie, front-most last, with their
    // alpha; the image keeps the window's own content size.
    bool withChildren = false;
};

// The window's content at its backing resolution, in straight-alpha RGBA; false when the window has
// no backing store or the file cannot be written. The number form also reaches windows that AppKit
// did not make (Carbon's).
MV_PLATFORM_API bool WriteWindowPNG(NSWindow* window, const std::string& path, WindowPNGOptions options = {});
MV_PLATFORM_API bool WriteWindowPNG(int windowNumber, const std::string& path, WindowPNGOptions options = {});
// The bytes of the PNG file WriteWindowPNG writes, for a caller that writes the file itself (the host
// program puts a user's file in place only once it is whole); false without a backing store.
MV_PLATFORM_API bool EncodeWindowPNG(int windowNumber, std::string& bytes, WindowPNGOptions options = {});
// The view's bounds as cacheDisplayInRect:toBitmapImageRep: draws them.
MV_PLATFORM_API bool WriteViewPNG(NSView* view, const std::string& path);
// The visible windows of the first screens side by side, by level, order and alpha, over grey
// (0x808080), at the first screen's backing scale.
MV_PLATFORM_API bool WriteScreenPNG(const std::string& path);

// One pixel of the window's content, top-left backing pixels, as an un-premultiplied 0xAARRGGBB
// word; 0 outside the content or without a backing store.
MV_PLATFORM_API uint32_t PixelAt(NSWindow* window, int x, int y);
MV_PLATFORM_API uint32_t PixelAt(int windowNumber, int x, int y);

} // namespace World

} // namespace MvPlatform
