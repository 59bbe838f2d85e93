#pragma once

// Reading and writing the bytes of a file URL. Only file URLs are supported, and no resource
// properties: asking for properties gives none. The calls may be made from any thread.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFURL.h"

namespace MvPlatform
{

// Error codes of the URL resource calls.
enum : SInt32
{
    kCFURLUnknownError = -10,
    kCFURLUnknownSchemeError = -11,
    kCFURLResourceNotFoundError = -12,
    kCFURLResourceAccessViolationError = -13
};

// The most bytes a resource may hold to be read: a file larger than this is refused rather than read,
// so that a shared file cannot exhaust memory.
inline constexpr CFIndex kMaxURLResourceSize = CFIndex{256} << 20;

// Reads the whole file into a new CFData in *resourceData. *properties, when given, is set to null.
// False, with *errorCode (when given), for a URL of another scheme, a file that does not exist or cannot
// be read, anything but a regular file (a folder, a device, a FIFO: refused at once, never waited on),
// or a file above kMaxURLResourceSize.
MV_PLATFORM_API Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef allocator, CFURLRef url,
                                                                 CFDataRef* resourceData,
                                                                 CFDictionaryRef* properties,
                                                                 CFArrayRef desiredProperties,
                                                                 SInt32* errorCode);
// Replaces the file's bytes with the data (creating the file); properties are not written. The bytes
// go to a file beside it first and replace it only once complete, so a failed write leaves the old file
// as it was. False, with *errorCode, when the file cannot be written.
MV_PLATFORM_API Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef dataToWrite,
                                                              CFDictionaryRef propertiesToWrite, SInt32* errorCode);

} // namespace MvPlatform
