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

} // namespace Morvane::GUI::NativeGUIUtils
