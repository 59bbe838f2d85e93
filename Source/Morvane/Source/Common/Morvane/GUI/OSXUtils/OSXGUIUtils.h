#pragma once

// Small helpers around the Cocoa object runtime, for framework code that calls Cocoa directly: a
// checked cast, and the autorelease pool that brackets a sequence of Cocoa calls made outside a Cocoa
// callback. They belong to the native GUI layer but live in its own small library, which the layers
// below the GUI (the system clipboard) link without linking the GUI. Any thread.

#include "Platform/Foundation/Foundation.h"

namespace Morvane::GUI::OSXGUIUtils
{

// The object when it is a kind of the class, else nil; nil gives nil.
MvPlatform::id CastObjCObject(MvPlatform::id object, MvPlatform::Class objectClass);

void CreateAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool);

// Releases the pool made by CreateAutoreleasePool and clears the variable; nothing for nil.
void ReleaseAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool);

} // namespace Morvane::GUI::OSXGUIUtils
