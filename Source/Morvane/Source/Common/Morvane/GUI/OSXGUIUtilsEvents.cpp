#include "Morvane/GUI/OSXGUIUtilsEvents.h"

#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{
namespace
{
EKeyCode TranslateCharacter(unsigned int character, NSUInteger flags)
{
    switch (character)
    {
    case 13:
        return kKeyReturn;
    case 32:
        return kKeySpace;
    case 9:
        return kKeyTab;
    case 27:
        return kKeyEscape;
    case 0xF700:
        return kKeyUp;
    case 0xF701:
        return kKeyDown;
    case 0xF702:
        return kKeyLeft;
    case 0xF703:
        return kKeyRight;
    case 0xF72C:
        return kKeyPageUp;
    case 0xF72D:
        return kKeyPageDown;
    case 0xF735:
        return kKeyOption;
    case 127:
    case 0xF728:
        // The same characters for both keys: only the function-key flag tells forward delete.
        return (flags & kFunctionKeyFlag) != 0 ? kKeyDelete : kKeyBackspace;
    default:
        break;
    }
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
    {
        return kKeyNone;
    }
    return kKeyCharacter;
}
} // namespace

unsigned int FirstCharacter(NSString* text)
{
    const char* bytes = text != nil ? text->UTF8String() : nullptr;
    if (bytes == nullptr || bytes[0] == '\0')
    {
        return 0;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    if (data[0] < 0x80)
    {
        return data[0];
    }
    int extra = data[0] >= 0xF0 ? 3 : data[0] >= 0xE0 ? 2 : 1;
    unsigned int code = data[0] & (0x3F >> extra);
    for (int index = 1; index <= extra && data[index] != '\0'; ++index)
    {
        code = (code << 6) | (data[index] & 0x3F);
    }
    return code;
}

EKeyCode TranslateKey(NSEvent* event)
{
    if (event == nil)
    {
        return kKeyNone;
    }
    const NSUInteger flags = event->modifierFlags();
    switch (event->type())
    {
    case NSFlagsChanged:
        // Option wins when both are held.
        if ((flags & kOptionKeyFlag) != 0)
        {
            return kKeyOption;
        }
        return (flags & kShiftKeyFlag) != 0 ? kKeyShift : kKeyNone;
    case NSKeyDown:
    case NSKeyUp:
    {
        NSString* characters = event->charactersIgnoringModifiers();
        if (characters == nil || characters->length() != 1)
        {
            return kKeyNone;
        }
        return TranslateCharacter(FirstCharacter(characters), flags);
    }
    default:
        return kKeyNone;
    }
}

bool IsModifierDown(int index, NSEvent* event)
{
    static const unsigned long flagOfIndex[] = {kOptionKeyFlag, kShiftKeyFlag, kCommandKeyFlag, kControlKeyFlag};
    if (event == nil || index < 0 || index > 3)
    {
        return false;
    }
    return (event->modifierFlags() & flagOfIndex[index]) != 0;
}

} // namespace Morvane::GUI::OSXGUIUtils
