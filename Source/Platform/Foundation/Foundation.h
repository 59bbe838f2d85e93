#pragma once

// Stand-in of the Foundation calls the framework makes: the object runtime's root class and pools,
// the bridged value classes of CoreFoundation, threads and run loops with the performSelector
// family, notifications, bundles, geometry and the standard folders. Messages are C++ members named after
// their selectors (`initWithBytes:length:` is initWithBytes_length); class messages are static
// members, and the `class` message is class_().
//
// Memory follows the platform: alloc, new, copy and Create give an object with one reference that
// its init either keeps (returning the object) or gives up (releasing it and returning nil);
// everything else hands out borrowed or autoreleased objects.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSGeometry.h"
#include "Platform/Foundation/NSNotification.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSRange.h"
#include "Platform/Foundation/NSThread.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"
