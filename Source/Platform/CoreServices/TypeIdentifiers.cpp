/*
 * Converts pasteboard type names to dynamic identifiers and back, two lower-case hex digits per
 * UTF-8 byte after a fixed prefix. "Ab" has the bytes 41 and 62 and becomes "dyn.4162". Decoding
 * accepts just what encoding can produce, and anything else gives nil.
 */
#include "Platform/CoreServices/CoreServices.h"

#include <cstring>
#include <string>

namespace MvPlatform
{
namespace
{
constexpr char kDynamicPrefix[] = "dyn.";
constexpr char kDigits[] = "0123456789abcdef";

int DigitValue(char c)
{
    // strchr also finds the terminating zero, which would otherwise count as digit 16. Upper-case
    // digits give -1.
    const char* found = c != 0 ? std::strchr(kDigits, c) : nullptr;
    return found != nullptr ? static_cast<int>(found - kDigits) : -1;
}

bool IsTagClass(NSString* tagClass)
{
    return tagClass != nil && tagClass->isEqualToString(kUTTagClassNSPboardType);
}

NSString* NewString(const std::string& text)
{
    return NSString::alloc()->initWithUTF8String(text.c_str());
}
} // namespace

NSString* const kUTTagClassNSPboardType = NSString::MakeConstant("com.pasteboard.type-name");
NSString* const kUTTypeData = NSString::MakeConstant("public.data");

NSString* UTTypeCreatePreferredIdentifierForTag(NSString* tagClass, NSString* tag, NSString* conformingToUTI)
{
    if (tag == nil || !IsTagClass(tagClass) ||
        (conformingToUTI != nil && !conformingToUTI->isEqualToString(kUTTypeData)))
    {
        return nil;
    }
    std::string identifier = kDynamicPrefix;
    for (const char* p = tag->UTF8String(); *p != 0; ++p)
    {
        // Where char is signed, bytes above 0x7F are negative and would index before the digit
        // table; the cast prevents that.
        const auto byte = static_cast<unsigned char>(*p);
        identifier += kDigits[byte >> 4];
        identifier += kDigits[byte & 0x0F];
    }
    return NewString(identifier);
}

NSString* UTTypeCopyPreferredTagWithClass(NSString* uti, NSString* tagClass)
{
    if (uti == nil || !IsTagClass(tagClass))
    {
        return nil;
    }
    const char* text = uti->UTF8String();
    const std::size_t prefixLength = std::strlen(kDynamicPrefix);
    if (std::strncmp(text, kDynamicPrefix, prefixLength) != 0)
    {
        return nil;
    }
    const char* digits = text + prefixLength;
    const std::size_t count = std::strlen(digits);
    // Each byte takes two digits, so an odd count is malformed; this also keeps digits[i + 1]
    // inside the text. No digits at all gives an empty tag.
    if (count % 2 != 0)
    {
        return nil;
    }
    std::string tag;
    for (std::size_t i = 0; i < count; i += 2)
    {
        const int high = DigitValue(digits[i]);
        const int low = DigitValue(digits[i + 1]);
        // A zero byte cannot be part of a tag: its text would end there.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
        {
            return nil;
        }
        tag += static_cast<char>(high << 4 | low);
    }
    return NewString(tag);
}

} // namespace MvPlatform
