/*
 * Casts an object only after checking its class, and pairs the making of an autorelease pool with
 * its release through one caller-held variable, which goes back to nil.
 */
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"

namespace Morvane::GUI::OSXGUIUtils
{

MvPlatform::id CastObjCObject(MvPlatform::id object, MvPlatform::Class objectClass)
{
    return object != MvPlatform::nil && object->isKindOfClass(objectClass) ? object : MvPlatform::nil;
}

void CreateAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool)
{
    pool = MvPlatform::NSAutoreleasePool::alloc()->init();
}

void ReleaseAutoreleasePool(MvPlatform::NSAutoreleasePool*& pool)
{
    if (pool != MvPlatform::nil)
    {
        pool->release();
        pool = MvPlatform::nil;
    }
}

} // namespace Morvane::GUI::OSXGUIUtils
