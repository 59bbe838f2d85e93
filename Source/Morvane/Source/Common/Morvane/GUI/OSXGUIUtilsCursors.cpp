/*
 * Maps cursor kinds to AppKit's standard cursors and reads or changes the current one.
 * GetSystemCursor hands out a borrowed cursor, and GetRetainedSystemCursor adds a reference to it
 * for the caller.
 */
#include "Morvane/GUI/OSXGUIUtilsCursors.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"

#include "Platform/AppKit/AppKit.h"

using MvPlatform::nil;
using MvPlatform::NSCursor;

namespace Morvane::GUI::OSXGUIUtils
{

// Kinds 5 and 6 share one cursor. A number without a case, such as 3, 11 or -1, gets the arrow.
NSCursor* GetSystemCursor(int kind)
{
    switch (kind)
    {
        case 1:
            return NSCursor::pointingHandCursor();
        case 2:
            return NSCursor::crosshairCursor();
        case 4:
            return NSCursor::resizeUpCursor();
        case 5:
        case 6:
            return NSCursor::resizeLeftRightCursor();
        case 7:
            return NSCursor::resizeUpDownCursor();
        case 10:
            return NSCursor::operationNotAllowedCursor();
        case 12:
            return NSCursor::IBeamCursor();
        case 13:
            return NSCursor::openHandCursor();
        default:
            // The wait, diagonal-resize and working kinds have no AppKit cursor of their own.
            return NSCursor::arrowCursor();
    }
}

NSCursor* GetRetainedSystemCursor(int kind)
{
    NSCursor* cursor = GetSystemCursor(kind);
    if (cursor != nullptr)
    {
        // The caller must balance this with a release.
        cursor->retain();
    }
    return cursor;
}

NSCursor* AsNSCursor(MvPlatform::id object)
{
    return static_cast<NSCursor*>(CastObjCObject(object, NSCursor::class_()));
}

NSCursor* GetCurrentCursor()
{
    return NSCursor::currentCursor();
}

void SetCurrentCursor(MvPlatform::id object)
{
    NSCursor* cursor = AsNSCursor(object);
    // An object of another class has become nil by now and is ignored. A cursor already current,
    // compared by address, is not set again.
    if (cursor != nil && cursor != NSCursor::currentCursor())
    {
        cursor->set();
    }
}

} // namespace Morvane::GUI::OSXGUIUtils
