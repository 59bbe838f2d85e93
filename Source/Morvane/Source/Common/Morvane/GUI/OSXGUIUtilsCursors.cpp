#include "Morvane/GUI/OSXGUIUtilsCursors.h"

#include "Platform/AppKit/AppKit.h"

using MvPlatform::NSCursor;

namespace Morvane::GUI::OSXGUIUtils
{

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
        cursor->retain();
    }
    return cursor;
}

} // namespace Morvane::GUI::OSXGUIUtils
