#pragma once

// Stand-in of the CoreFoundation calls the framework makes: reference-counted strings, URLs,
// booleans and bundles. Every object is created with one reference (Create and Copy calls) and
// destroyed when CFRelease drops the last one; the constants are immortal. Bundles follow the
// layout described in README.md next to this header: their code is a shared object loaded with
// dlopen. All calls may be made from any thread.

#include "Platform/PlatformAPI.h"

#include <cstdint>

namespace MvPlatform
{

typedef unsigned char Boolean;
typedef long CFIndex;
typedef uint32_t CFStringEncoding;

typedef const void* CFTypeRef;
typedef const struct CFAllocatorObject* CFAllocatorRef;
typedef const struct CFStringObject* CFStringRef;
typedef const struct CFBooleanObject* CFBooleanRef;
typedef const struct CFURLObject* CFURLRef;
typedef struct CFBundleObject* CFBundleRef;
typedef struct CFErrorObject* CFErrorRef;

enum : CFStringEncoding
{
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100
};

typedef CFIndex CFURLPathStyle;
enum : CFURLPathStyle
{
    kCFURLPOSIXPathStyle = 0,
    kCFURLWindowsPathStyle = 2
};

// There is one allocator; passing it or null is the same.
MV_PLATFORM_API extern const CFAllocatorRef kCFAllocatorDefault;

MV_PLATFORM_API extern const CFBooleanRef kCFBooleanTrue;
MV_PLATFORM_API extern const CFBooleanRef kCFBooleanFalse;

// Resource keys of CFURLCopyResourcePropertyForKey.
MV_PLATFORM_API extern const CFStringRef kCFURLIsPackageKey;

// Reference counting of every object. Retaining or releasing null, or releasing an object more
// often than it was retained, is a programming error that aborts.
MV_PLATFORM_API CFTypeRef CFRetain(CFTypeRef object);
MV_PLATFORM_API void CFRelease(CFTypeRef object);
MV_PLATFORM_API CFIndex CFGetRetainCount(CFTypeRef object);

// Strings hold UTF-8 (or ASCII) bytes as given. Null for a null text or another encoding.
MV_PLATFORM_API CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                      CFStringEncoding encoding);
// The string's bytes, valid while the string lives; null for another encoding.
MV_PLATFORM_API const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);

MV_PLATFORM_API Boolean CFBooleanGetValue(CFBooleanRef boolean);

// A file URL of the path as given (a relative path stays relative to the working folder). Only
// the POSIX style is supported: null for another style or a null path.
MV_PLATFORM_API CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                                       CFURLPathStyle pathStyle, Boolean isDirectory);

// Stores a new reference to the property's value in *propertyValueTypeRefPtr. kCFURLIsPackageKey
// gives kCFBooleanTrue for a package folder (README.md), kCFBooleanFalse for anything else that
// exists. False when the resource does not exist; an unknown key gives true and null. No error
// objects are made: *error, when given, is set to null.
MV_PLATFORM_API Boolean CFURLCopyResourcePropertyForKey(CFURLRef url, CFStringRef key,
                                                        void* propertyValueTypeRefPtr, CFErrorRef* error);

// The bundle of an existing folder or shared object; null when the path does not exist or is a
// file that is not a shared object. Creating a bundle of a path that already has one gives the
// same object with one more reference.
MV_PLATFORM_API CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
MV_PLATFORM_API Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// Loads the bundle's executable (dlopen, RTLD_NOW | RTLD_LOCAL); true when it is loaded. The code
// stays loaded until the bundle object is destroyed.
MV_PLATFORM_API Boolean CFBundleLoadExecutable(CFBundleRef bundle);
// The exported symbol of that name; loads the executable first when needed. Null when the bundle
// or the name is null, the code cannot be loaded or the symbol does not exist.
MV_PLATFORM_API void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

} // namespace MvPlatform
