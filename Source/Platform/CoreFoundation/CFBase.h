#pragma once

// The base of the CoreFoundation stand-in: its scalar types, and reference counting of any runtime
// object. A CoreFoundation reference is an object of the object runtime, so CF and NS objects
// release either way: CFRetain and CFRelease are the retain and release messages, and retaining,
// releasing or counting NULL aborts. There is one allocator; passing it or NULL is the same.

#include "Platform/ObjCRuntime/ObjCRuntime.h"
#include "Platform/PlatformAPI.h"

#include <cstddef>
#include <cstdint>

namespace MvPlatform
{

typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef long CFIndex;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
typedef std::int32_t SInt32;

typedef const void* CFTypeRef;
typedef const struct CFAllocatorObject* CFAllocatorRef;
typedef class CFErrorObject* CFErrorRef;

MV_PLATFORM_API extern const CFAllocatorRef kCFAllocatorDefault;
// The allocator that frees nothing: bytes handed over with it stay the caller's.
MV_PLATFORM_API extern const CFAllocatorRef kCFAllocatorNull;

MV_PLATFORM_API CFTypeRef CFRetain(CFTypeRef object);
MV_PLATFORM_API void CFRelease(CFTypeRef object);
MV_PLATFORM_API CFIndex CFGetRetainCount(CFTypeRef object);
// An object equals itself, otherwise isEqual: of the two objects; NULL equals nothing. Containers
// compare within a budget (below): two lists that expand past it through their shared parts compare
// unequal.
MV_PLATFORM_API Boolean CFEqual(CFTypeRef first, CFTypeRef second);
MV_PLATFORM_API CFHashCode CFHash(CFTypeRef object);

// The most objects, and bytes of strings and data, that writing one property list or comparing two
// containers expands shared parts into: a few hundred bytes of shared references can stand for more
// objects than memory holds, and the work stops with a failure at these, in well under a second.
inline constexpr std::size_t kMaxExpandedObjects = 1000000;
inline constexpr std::size_t kMaxExpandedBytes = std::size_t{64} << 20;

// The runtime object behind a reference (no check).
inline id ObjectOfReference(CFTypeRef object)
{
    return static_cast<id>(const_cast<void*>(object));
}

} // namespace MvPlatform
