#pragma once

// Type identities of CoreFoundation references, so that code reading a property list can ask what
// it holds. A mutable kind has the identity of its immutable one; CFBoolean has its own, although
// it is a kind of number here.

#include "Platform/CoreFoundation/CFBase.h"

namespace MvPlatform
{

typedef unsigned long CFTypeID;

// The identity of the object's family; another runtime object gives its class's own identity.
MV_PLATFORM_API CFTypeID CFGetTypeID(CFTypeRef object);
MV_PLATFORM_API CFTypeID CFStringGetTypeID();
MV_PLATFORM_API CFTypeID CFNumberGetTypeID();
MV_PLATFORM_API CFTypeID CFBooleanGetTypeID();
MV_PLATFORM_API CFTypeID CFDataGetTypeID();
MV_PLATFORM_API CFTypeID CFArrayGetTypeID();
MV_PLATFORM_API CFTypeID CFDictionaryGetTypeID();
MV_PLATFORM_API CFTypeID CFURLGetTypeID();

} // namespace MvPlatform
