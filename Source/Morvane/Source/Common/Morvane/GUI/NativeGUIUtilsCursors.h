#pragma once

// The platform-neutral cursor services: the standard cursor of a kind and the cursor of a name.
// Native cursors are handed out as untyped pointers, retained for the caller. GUI thread.

namespace Morvane::GUI::NativeGUIUtils
{

// The platform's standard cursor of the kind (see CCursor::CreateStandard), retained for the caller;
// null only when the platform has none.
void* GetSystemCursor(int kind);
// The platform's cursor of a name, retained for the caller; always null here, as this platform gives
// no cursors by name.
void* LoadNamedCursor(const char* name);

} // namespace Morvane::GUI::NativeGUIUtils
