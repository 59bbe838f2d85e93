#pragma once

// The window server: the one place that knows every window, whichever API made it. It holds one
// record per window, numbered from 1 after each World reset, and the stacking order: a higher
// level is always in front; within a level, the window last ordered in or placed; child windows
// stay directly above their parent. Frames are in screen points with the origin at the
// bottom-left of the first screen. Main thread.

#include "Platform/Foundation/NSGeometry.h"
#include "Platform/PlatformAPI.h"

#include <string>
#include <vector>

namespace MvPlatform
{

// The level table of CGWindowLevelForKey, our own: key 13 (screen saver) is above every other.
// Unknown keys give the normal level 0.
typedef int CGWindowLevelKey;
typedef int CGWindowLevel;
MV_PLATFORM_API CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

struct CGWindowRecord
{
    int number = 0;
    std::string title;
    CGRect frame{};
    CGRect content{};
    unsigned long styleMask = 0;
    CGWindowLevel level = 0;
    bool visible = false;
    CGFloat alpha = 1;
    bool hasShadow = true;
    bool excludedFromWindowsMenu = false;
    // 0 for none.
    int parent = 0;
    // In the order they were attached.
    std::vector<int> children;
};

namespace CGWindowServer
{

// A new record, not ordered in, under the next free number.
MV_PLATFORM_API int Create(CGRect frame, CGRect content, unsigned long styleMask);
// Drops the record, detaches it from its parent and its children (which keep their own records).
MV_PLATFORM_API void Destroy(int number);
// Null for an unknown number. Valid until the record is destroyed.
MV_PLATFORM_API CGWindowRecord* Find(int number);

// Orders the window in directly above (place 1) or below (place -1) the window numbered
// relativeTo, or in front of its level when relativeTo is 0 or not ordered in; place 0 orders it
// out. Relative to a window of another level it goes as near to it as its own level allows.
// Children are not ordered with it: their owner orders them.
MV_PLATFORM_API void Order(int number, int place, int relativeTo);
// Attaches child under parent (0 detaches); ignored for unknown numbers and for a parent that is
// the child itself or one of its descendants.
MV_PLATFORM_API void SetParent(int child, int parent);

// The numbers of the ordered-in windows, front to back.
MV_PLATFORM_API std::vector<int> Stacking();
// 1 for the back-most ordered-in window, growing towards the front; 0 when ordered out.
MV_PLATFORM_API size_t StackPosition(int number);

} // namespace CGWindowServer

namespace World
{
// Every window's record: the ordered-in ones front to back, then the others by number.
MV_PLATFORM_API std::vector<CGWindowRecord> Windows();
} // namespace World

} // namespace MvPlatform
