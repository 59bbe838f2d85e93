#pragma once

// Stand-in of the type-identifier calls of CoreServices. A pasteboard type name that is not a type
// identifier becomes a dynamic identifier: "dyn." followed by the name's UTF-8 bytes in lower-case
// Base16, so that it is made only of letters and digits and the name can be recovered from it. Only
// the pasteboard tag class is known. The identifiers and tags are strings; where the platform
// passes its bridged CFStringRef, these calls take and give NSString objects. All calls may be made
// from any thread.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

// The tag class of pasteboard type names.
MV_PLATFORM_API extern NSString* const kUTTagClassNSPboardType;
// "public.data", the identifier every byte-block type conforms to.
MV_PLATFORM_API extern NSString* const kUTTypeData;

// A new identifier (one reference, released by the caller) for the tag of that class: the dynamic
// identifier of the tag. Nil for a nil tag, another tag class, or a conforming identifier other than
// nil or kUTTypeData.
MV_PLATFORM_API NSString* UTTypeCreatePreferredIdentifierForTag(NSString* tagClass, NSString* tag,
                                                                NSString* conformingToUTI);
// A new string holding the tag that a dynamic identifier was made from; nil for any other identifier,
// for nil, and for another tag class.
MV_PLATFORM_API NSString* UTTypeCopyPreferredTagWithClass(NSString* uti, NSString* tagClass);

} // namespace MvPlatform
