#include "Platform/CoreServices/Resources.h"

namespace MvPlatform
{
namespace
{
// Per thread, as the platform keeps the error of the calling thread's last call.
thread_local OSErr lastError = 0;
} // namespace

ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef)
{
    lastError = resFNotFound;
    return -1;
}

void CFBundleCloseBundleResourceMap(CFBundleRef, ResFileRefNum) {}

void UseResFile(ResFileRefNum)
{
    lastError = resFNotFound;
}

OSErr ResError()
{
    return lastError;
}

ResourceCount Count1Resources(ResType)
{
    lastError = 0;
    return 0;
}

Handle Get1IndResource(ResType, ResourceIndex)
{
    lastError = resFNotFound;
    return nullptr;
}

void HLock(Handle) {}

void HUnlock(Handle) {}

void ReleaseResource(Handle) {}

} // namespace MvPlatform
