#pragma once

// The protocol of the factory classes that make an Audio Unit's Cocoa view: a class conforming to
// AUCocoaUIBase answers its interface version and makes the view for a unit at a preferred size. The
// protocol is registered under its platform name when AppKit loads, so objc_getProtocol finds it.
// The methods' C++ signatures are fixed below, as objc_msgSend checks them: a factory adds its methods
// with exactly these types, and a host sends the messages with them. Main thread, as views are.

#include "Platform/AppKit/NSView.h"

namespace MvPlatform
{

// The AudioUnit stand-in's instance, which an AudioUnit reference points to.
class ComponentInstanceRecord;

inline constexpr const char* kAUCocoaUIBaseProtocolName = "AUCocoaUIBase";
inline constexpr const char* kAUCocoaUIBaseInterfaceVersionSelector = "interfaceVersion";
inline constexpr const char* kAUCocoaUIBaseViewSelector = "uiViewForAudioUnit:withSize:";

// - (unsigned)interfaceVersion
typedef unsigned (*AUCocoaUIBaseInterfaceVersionIMP)(id self, SEL selector);
// - (NSView*)uiViewForAudioUnit:(AudioUnit)unit withSize:(NSSize)preferredSize; the view is autoreleased.
typedef NSView* (*AUCocoaUIBaseViewIMP)(id self, SEL selector, ComponentInstanceRecord* unit, NSSize preferredSize);

// The registered protocol (the same as objc_getProtocol of its name).
MV_PLATFORM_API Protocol* AUCocoaUIBaseProtocol();

} // namespace MvPlatform
