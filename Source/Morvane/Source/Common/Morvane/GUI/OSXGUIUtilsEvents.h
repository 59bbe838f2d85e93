#pragma once

// Reading Cocoa's input events in the framework's terms: the framework key code of a key or
// flags-changed event and the four modifier indices. Nil events give no key (15) and no modifier.
// Main thread.

#include "Morvane/GUI/IEvent.h"

namespace MvPlatform
{
class NSString;
}

namespace Morvane::GUI::OSXGUIUtils
{

// Modifier flags of the four indices, and the flag function keys carry.
constexpr unsigned long kOptionKeyFlag = 0x80000;
constexpr unsigned long kShiftKeyFlag = 0x20000;
constexpr unsigned long kCommandKeyFlag = 0x100000;
constexpr unsigned long kControlKeyFlag = 0x40000;
constexpr unsigned long kFunctionKeyFlag = 0x800000;

// Reads charactersIgnoringModifiers for key events and the flags for flags-changed events.
EKeyCode TranslateKey(MvPlatform::NSEvent* event);
bool IsModifierDown(int index, MvPlatform::NSEvent* event);
// The first character (one UTF-16 unit, as Cocoa counts them) of the text; 0 for nil or empty.
unsigned int FirstCharacter(MvPlatform::NSString* text);

} // namespace Morvane::GUI::OSXGUIUtils
