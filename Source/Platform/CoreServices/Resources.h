#pragma once

// The Resource Manager calls that read a bundle's legacy resources. This platform has no resource
// forks or resource files, so a bundle's resource map never opens and every search finds nothing;
// the calls exist so that code reading resources keeps its call sequence. Any thread.

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cstdint>

namespace MvPlatform
{

typedef char* Ptr;
typedef Ptr* Handle;
typedef std::int16_t SInt16;
typedef SInt16 ResFileRefNum;
typedef SInt16 ResourceCount;
typedef SInt16 ResourceIndex;
typedef std::uint32_t ResType;
typedef std::int16_t OSErr;

enum : OSErr
{
    // The platform's "resource file not found".
    resFNotFound = -193
};

// -1: the bundle has no resource map.
MV_PLATFORM_API ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
MV_PLATFORM_API void CFBundleCloseBundleResourceMap(CFBundleRef bundle, ResFileRefNum refNum);
// Making a map current that did not open leaves resFNotFound as the error.
MV_PLATFORM_API void UseResFile(ResFileRefNum refNum);
// The error of the last Resource Manager call.
MV_PLATFORM_API OSErr ResError();
// 0: no resources of any type.
MV_PLATFORM_API ResourceCount Count1Resources(ResType type);
// Null: there is no resource at any index.
MV_PLATFORM_API Handle Get1IndResource(ResType type, ResourceIndex index);
// A null handle is ignored, as the platform's calls ignore one.
MV_PLATFORM_API void HLock(Handle handle);
MV_PLATFORM_API void HUnlock(Handle handle);
MV_PLATFORM_API void ReleaseResource(Handle handle);

} // namespace MvPlatform
