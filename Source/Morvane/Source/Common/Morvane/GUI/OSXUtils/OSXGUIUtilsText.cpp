#include "Morvane/GUI/OSXUtils/OSXGUIUtilsText.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/Foundation/Foundation.h"

#include <cstring>

namespace Morvane::GUI::OSXGUIUtils
{

bool NormalizeUTF8(const char* text, char** normalized)
{
    if (normalized == nullptr)
    {
        return false;
    }
    *normalized = nullptr;
    if (text == nullptr)
    {
        return true;
    }
    // Plain ASCII is valid UTF-8 and its own composition: most texts of a skin are, and copying them
    // spares the two strings and the pool that each text drawn or measured would otherwise cost.
    std::size_t length = 0;
    while (text[length] != 0 && static_cast<unsigned char>(text[length]) < 0x80)
    {
        ++length;
    }
    if (text[length] == 0)
    {
        *normalized = new char[length + 1];
        std::memcpy(*normalized, text, length + 1);
        return true;
    }
    // The draw surface converts every text it draws, often outside any Cocoa callback: the strings made
    // here go into a pool of our own so that no redraw leaves them behind.
    MvPlatform::NSAutoreleasePool* pool = MvPlatform::nil;
    CreateAutoreleasePool(pool);
    bool converted = false;
    MvPlatform::NSString* string = MvPlatform::NSString::stringWithUTF8String(text);
    MvPlatform::NSString* composed =
        string != MvPlatform::nil ? string->precomposedStringWithCanonicalMapping() : MvPlatform::nil;
    const char* bytes = composed != MvPlatform::nil ? composed->UTF8String() : nullptr;
    if (bytes != nullptr)
    {
        const std::size_t size = std::strlen(bytes) + 1;
        *normalized = new char[size];
        std::memcpy(*normalized, bytes, size);
        converted = true;
    }
    ReleaseAutoreleasePool(pool);
    return converted;
}

} // namespace Morvane::GUI::OSXGUIUtils
