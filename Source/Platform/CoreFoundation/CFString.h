#pragma once

// Strings: one class for NSString and CFString. A string keeps the bytes it is given, UTF-8 or
// ASCII: nothing checks them at creation, so paths that are not UTF-8 pass through. Lengths count
// UTF-16 units, as the platform's do. MV_NSSTR("text") is an immortal constant, one per text for
// the process. Strings are immutable and may be read from any thread.

#include "Platform/CoreFoundation/CFBase.h"

#include <string>

namespace MvPlatform
{

typedef std::uint32_t CFStringEncoding;
enum : CFStringEncoding
{
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100
};

class MV_PLATFORM_API NSString : public NSObject
{
    MV_BUILTIN_CLASS(NSString)
    NSString* Imp_initWithUTF8String(const char* text);
    const char* Imp_UTF8String() const;
    NSUInteger Imp_length() const;
    BOOL Imp_isEqualToString(const NSString* other) const;
    NSString* Imp_precomposedStringWithCanonicalMapping() const;

public:
    // Takes a copy of the text; nil (and the object released) for a null text.
    NSString* initWithUTF8String(const char* text);
    // Autoreleased; nil for a null text.
    static NSString* stringWithUTF8String(const char* text);
    // The text, valid while the string lives.
    const char* UTF8String() const;
    NSUInteger length() const;
    BOOL isEqualToString(const NSString* other) const;
    // The canonical composition (NFC) of the text, autoreleased; nil for text that is not UTF-8.
    NSString* precomposedStringWithCanonicalMapping() const;

    // The interned immortal string of a constant text, as MV_NSSTR gives it.
    static NSString* MakeConstant(const char* text);
    // A new string (one reference) holding the bytes.
    static NSString* Make(const std::string& bytes);
    const std::string& Bytes() const { return m_Text; }

private:
    NSString() = default;

    BOOL Imp_isEqual(id other) const;
    NSUInteger Imp_hash() const;

    std::string m_Text;
};

typedef const NSString* CFStringRef;
typedef NSString* CFMutableStringRef;

#define MV_NSSTR(text)                                                                                       \
    ([]() -> ::MvPlatform::NSString* {                                                                       \
        static ::MvPlatform::NSString* const constant = ::MvPlatform::NSString::MakeConstant(text);         \
        return constant;                                                                                     \
    }())

// Null for a null text or another encoding.
MV_PLATFORM_API CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                      CFStringEncoding encoding);
// The string's bytes, valid while the string lives; null for another encoding.
MV_PLATFORM_API const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);
// Copies the bytes with a terminator; false when they do not fit or for another encoding.
MV_PLATFORM_API Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                                           CFStringEncoding encoding);
// UTF-16 units.
MV_PLATFORM_API CFIndex CFStringGetLength(CFStringRef string);
// The most bytes a string of that many UTF-16 units takes in the encoding, terminator not counted:
// three per unit in UTF-8, which covers any text (a four-byte character is two units).
MV_PLATFORM_API CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);

} // namespace MvPlatform
