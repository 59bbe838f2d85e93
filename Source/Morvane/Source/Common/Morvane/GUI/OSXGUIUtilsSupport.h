#pragma once

// Small Cocoa helpers of the GUI layer: strings and colours in the framework's terms, and the
// run-time support classes that turn a control's action or a menu item's choice into a framework
// command, and that make flipped views of any view class. The classes are built once per image
// (their names carry the image suffix). Main thread.

#include "Morvane/Core/ICommand.h"
#include "Morvane/Graphics/RGBColor.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{
class NSString;
class NSColor;
} // namespace MvPlatform

namespace Morvane::GUI::OSXGUIUtils
{

// A new string the caller releases; null gives the empty string.
MvPlatform::NSString* CreateNSString(const char* text);

// Retained for the caller.
MvPlatform::NSColor* ColorToNSColor(const Graphics::RGBColor& color);
// Each RGB component times 255, truncated; black for a colour that has no RGB form.
Graphics::RGBColor NSColorToColor(MvPlatform::NSColor* color);

// A new target (+1) whose "onAction:" executes the command, which it does not own.
MvPlatform::id CreateActionTarget(Core::ICommand* command);
// A new target (+1) whose "menuItemSelected:" executes the command with the item's index in the
// menu; neither is owned or retained.
MvPlatform::id CreateMenuItemTarget(Core::TIArgCommand<int>* command, MvPlatform::id menu);
void SetMenuItemTargetMenu(MvPlatform::id target, MvPlatform::id menu);
// The subclass of the view class whose views answer isFlipped YES, built once.
MvPlatform::Class GetFlippedSubclass(MvPlatform::Class viewClass);

} // namespace Morvane::GUI::OSXGUIUtils
