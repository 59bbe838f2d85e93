#pragma once

// The AppKit cursors of the framework's standard cursor kinds (see CCursor::CreateStandard):
// 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6 resize left-right, 7 resize up-down,
// 10 operation not allowed, 12 I-beam, 13 open hand, every other kind the arrow. GUI thread.

#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{
class NSCursor;
}

namespace Morvane::GUI::OSXGUIUtils
{

// The shared class cursor of the kind, borrowed.
MvPlatform::NSCursor* GetSystemCursor(int kind);
// The same cursor retained for the caller, who releases it.
MvPlatform::NSCursor* GetRetainedSystemCursor(int kind);

// The object when it is a cursor, else nil.
MvPlatform::NSCursor* AsNSCursor(MvPlatform::id object);
// The cursor on screen, borrowed.
MvPlatform::NSCursor* GetCurrentCursor();
// Shows the object when it is a cursor other than the current one; anything else changes nothing.
void SetCurrentCursor(MvPlatform::id object);

} // namespace Morvane::GUI::OSXGUIUtils
