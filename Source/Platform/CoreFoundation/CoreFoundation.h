#pragma once

// Stand-in of the CoreFoundation calls the framework makes. Every CoreFoundation reference is an
// object of the object runtime, and the toll-free bridged pairs are one class each: NSString and
// CFString, NSArray and CFArray, NSDictionary and CFDictionary, NSData and CFData, NSNumber and
// CFNumber, NSURL and CFURL; CFBoolean, CFBundle, CFError and the streams are built-in classes of
// their own. Create and Copy calls give one reference; CFRelease drops it. Bundles follow the layout
// described in README.md next to this header. One header per family; this one includes them all.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFError.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/CoreFoundation/CFStream.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFTypeID.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreFoundation/CFURLAccess.h"
