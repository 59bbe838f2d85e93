#pragma once

// The Carbon event loops, as far as the hosting code needs them: the main event loop and the run
// loop that drives it, which is the main thread's run loop.

#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/PlatformAPI.h"

namespace MvPlatform
{

struct OpaqueEventLoopRef;
typedef OpaqueEventLoopRef* EventLoopRef;

// The one main event loop; never null, never released.
MV_PLATFORM_API EventLoopRef GetMainEventLoop();
// The main thread's run loop for the main event loop; null for any other value.
MV_PLATFORM_API CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef inEventLoop);

} // namespace MvPlatform
