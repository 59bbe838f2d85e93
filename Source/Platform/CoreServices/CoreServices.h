#pragma once

// Stand-in of the type-identifier calls of CoreServices, of the platform's open program, and of the
// Resource Manager (Resources.h), which finds nothing on this platform. A pasteboard type name that
// is not a type identifier becomes a dynamic identifier: "dyn." followed by the name's UTF-8 bytes in lower-case
// Base16, so that it is made only of letters and digits and the name can be recovered from it. Only
// the pasteboard tag class is known. The identifiers and tags are strings; where the platform
// passes its bridged CFStringRef, these calls take and give NSString objects. All calls may be made
// from any thread.

#include "Platform/CoreServices/Resources.h"
#include "Platform/Foundation/Foundation.h"

#include <string>
#include <vector>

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

// Runs the platform's open program with the arguments, as the Linux equivalent: "-R target" opens
// the target's folder with xdg-open, "-a app [target]" runs app (found on PATH) with the target, and
// a bare target runs xdg-open with it. The program is started with posix_spawnp and an argument
// vector, never a shell, in a session of its own, and is not waited for. World::Launches() records
// the arguments and the vector. Answers 0 when the program started; under the virtual clock nothing
// starts and the answer is World::LaunchResult(). Arguments that make no vector answer 1.
MV_PLATFORM_API int RunOpenProgram(const std::vector<std::string>& arguments);

} // namespace MvPlatform
