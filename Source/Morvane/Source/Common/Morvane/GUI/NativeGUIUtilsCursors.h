#pragma once

// The platform-neutral cursor services: the standard cursor of a kind, the cursor of a name and the
// cursor on screen. Native cursors are handed out as untyped pointers. GUI thread.

namespace Morvane::GUI::NativeGUIUtils
{

// The platform's standard cursor of the kind (see CCursor::CreateStandard), retained for the caller;
// null only when the platform has none.
void* GetSystemCursor(int kind);
// The platform's cursor of a name, retained for the caller; always null here, as this platform gives
// no cursors by name.
void* LoadNamedCursor(const char* name);
// The native cursor on screen, borrowed.
void* GetCurrentCursor();
// Shows a native cursor; null or an object that is not a cursor changes nothing.
void SetCursor(void* cursor);

} // namespace Morvane::GUI::NativeGUIUtils
