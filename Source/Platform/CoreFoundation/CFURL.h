#pragma once

// URLs: one class for NSURL and CFURL. A URL is its text; file URLs made from a path are
// "file://" and the percent-encoded absolute path ("/tmp/a b.txt" gives "file:///tmp/a%20b.txt"),
// with a final slash for a folder. A relative path makes a relative URL: its path stays relative to
// the working folder. Only the POSIX path style is supported. Immutable; read from any thread.

#include "Platform/CoreFoundation/CFString.h"

namespace MvPlatform
{

class MV_PLATFORM_API NSURL : public NSObject
{
    MV_BUILTIN_CLASS(NSURL)
    NSString* Imp_absoluteString() const;
    NSString* Imp_path() const;
    BOOL Imp_isFileURL() const;

public:
    // Autoreleased; nil for nil.
    static NSURL* fileURLWithPath(NSString* path);
    static NSURL* URLWithString(NSString* text);
    // Borrowed.
    NSString* absoluteString() const;
    // The decoded file-system path, autoreleased; nil for a URL of another scheme.
    NSString* path() const;
    BOOL isFileURL() const;

    // A new URL (one reference) of the text; nil for text that is not a URL.
    static NSURL* Make(const std::string& text);
    static NSURL* MakeFromPath(const std::string& path, bool isDirectory);
    // The decoded path, or false for a URL of another scheme.
    bool FileSystemPath(std::string& path) const;

private:
    NSURL() = default;
    ~NSURL() override;

    BOOL Imp_isEqual(id other) const;

    NSString* m_String = nil;
};

typedef const NSURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum : CFURLPathStyle
{
    kCFURLPOSIXPathStyle = 0,
    kCFURLWindowsPathStyle = 2
};

// Resource keys of CFURLCopyResourcePropertyForKey.
MV_PLATFORM_API extern const CFStringRef kCFURLIsPackageKey;

// Null for another style or a null path.
MV_PLATFORM_API CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                                       CFURLPathStyle pathStyle, Boolean isDirectory);
MV_PLATFORM_API CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                                 CFIndex length, Boolean isDirectory);
// The base is not supported: null when one is given, and for text that is not a URL.
MV_PLATFORM_API CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef text, CFURLRef baseURL);
// Borrowed.
MV_PLATFORM_API CFStringRef CFURLGetString(CFURLRef url);
// A new string of the decoded path, without a final slash (the root keeps its own); null for a URL
// of another scheme or another style.
MV_PLATFORM_API CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle);

// A new string of the URL's path as the URL holds it, percent escapes kept: the part after the
// scheme and the host, up to a query or fragment ("file:///tmp/a%20b/" gives "/tmp/a%20b/"); a final
// slash stays.
MV_PLATFORM_API CFStringRef CFURLCopyPath(CFURLRef url);
// A new string with every percent escape decoded except those of the characters to leave escaped. A
// null set replaces nothing (a copy); an empty set replaces every escape. Null for a null string or a
// malformed escape ("%" not followed by two hexadecimal digits).
MV_PLATFORM_API CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef allocator,
                                                                       CFStringRef originalString,
                                                                       CFStringRef charactersToLeaveEscaped);

// Stores a new reference to the property's value in *propertyValueTypeRefPtr. kCFURLIsPackageKey
// gives kCFBooleanTrue for a package folder (README.md), kCFBooleanFalse for anything else that
// exists. False when the resource does not exist; an unknown key gives true and null. No error
// objects are made: *error, when given, is set to null.
MV_PLATFORM_API Boolean CFURLCopyResourcePropertyForKey(CFURLRef url, CFStringRef key,
                                                        void* propertyValueTypeRefPtr, CFErrorRef* error);

} // namespace MvPlatform
