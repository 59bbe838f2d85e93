#include "Platform/CoreFoundation/CFBase.h"

namespace MvPlatform
{

const CFAllocatorRef kCFAllocatorDefault = nullptr;

struct CFAllocatorObject
{
    int unused;
};
namespace
{
const CFAllocatorObject nullAllocator{0};
} // namespace
const CFAllocatorRef kCFAllocatorNull = &nullAllocator;

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object == nullptr)
    {
        Fatal("CFRetain", object, "NULL object");
    }
    return ObjectOfReference(object)->retain();
}

void CFRelease(CFTypeRef object)
{
    if (object == nullptr)
    {
        Fatal("CFRelease", object, "NULL object");
    }
    ObjectOfReference(object)->release();
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    if (object == nullptr)
    {
        Fatal("CFGetRetainCount", object, "NULL object");
    }
    return static_cast<CFIndex>(ObjectOfReference(object)->retainCount());
}

Boolean CFEqual(CFTypeRef first, CFTypeRef second)
{
    return first != nullptr && second != nullptr &&
           (first == second || ObjectOfReference(first)->isEqual(ObjectOfReference(second)));
}

CFHashCode CFHash(CFTypeRef object)
{
    return object != nullptr ? ObjectOfReference(object)->hash() : 0;
}

} // namespace MvPlatform
