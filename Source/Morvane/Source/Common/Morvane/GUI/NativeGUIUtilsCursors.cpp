/*
 * Passes cursor requests on to OSXGUIUtils, exchanging typed native cursors for untyped pointers;
 * loading by name gives null for every name.
 */
#include "Morvane/GUI/NativeGUIUtilsCursors.h"

#include "Morvane/GUI/OSXGUIUtilsCursors.h"

namespace Morvane::GUI::NativeGUIUtils
{

void* GetSystemCursor(int kind)
{
    return OSXGUIUtils::GetRetainedSystemCursor(kind);
}

void* LoadNamedCursor(const char* /*name*/)
{
    return nullptr;
}

void* GetCurrentCursor()
{
    return OSXGUIUtils::GetCurrentCursor();
}

void SetCursor(void* cursor)
{
    OSXGUIUtils::SetCurrentCursor(static_cast<MvPlatform::id>(cursor));
}

} // namespace Morvane::GUI::NativeGUIUtils
