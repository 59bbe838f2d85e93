#pragma once

// Small helpers around the Cocoa object runtime, for framework code that calls Cocoa directly: a
// checked cast, and the autorelease pool that brackets a sequence of Cocoa calls made outside a Cocoa
// callback. They are inline so that the layers below the GUI (the system clipboard) use them without
// linking the GUI. Any thread.

#include "Platform/Foundation/Foundation.h"

namespace Morvane::GUI::OSXGUIUtils
{

// The object when it is a kind of the class, else nil; nil gives nil.
inline MvPlatform::id CastObjCObject(MvPlatform::id object, MvPlatform::Class objectClass)
{
    return object != MvPlatform::nil && object->isKindOfClass(objectClass) ? object : MvPlatform::nil;
}

inline void CreateAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool)
{
    pool = MvPlatform::NSAutoreleasePool::alloc()->init();
}

// Releases the pool made by CreateAutoreleasePool and clears the variable; nothing for nil.
inline void ReleaseAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool)
{
    if (pool != MvPlatform::nil)
    {
        pool->release();
        pool = MvPlatform::nil;
    }
}

} // namespace Morvane::GUI::OSXGUIUtils
