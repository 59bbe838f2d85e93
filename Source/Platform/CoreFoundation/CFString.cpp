#include "Platform/CoreFoundation/CFString.h"

#include "Platform/CoreFoundation/ComparisonBudget.h"

#include <cstring>
#include <map>
#include <mutex>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <vector>

namespace MvPlatform
{
namespace
{

const Class registered = NSString::class_();

bool IsKnownEncoding(CFStringEncoding encoding)
{
    return encoding == kCFStringEncodingUTF8 || encoding == kCFStringEncodingASCII;
}

// UTF-16 units of UTF-8 bytes; a byte that starts nothing counts as one unit.
NSUInteger Utf16Length(const std::string& text)
{
    NSUInteger units = 0;
    for (unsigned char byte : text)
    {
        if ((byte & 0xC0) != 0x80)
        {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// The NFC form, or nothing for text that is not UTF-8.
bool Precomposed(const std::string& text, std::string& composed)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    int32_t units = 0;
    u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    {
        return false;
    }
    status = U_ZERO_ERROR;
    std::vector<UChar> source(static_cast<size_t>(units) + 1);
    u_strFromUTF8(source.data(), units + 1, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
    {
        return false;
    }
    // Composition never lengthens text beyond its decomposed form; twice is ample.
    std::vector<UChar> normal(static_cast<size_t>(units) * 2 + 1);
    int32_t normalUnits = unorm2_normalize(nfc, source.data(), units, normal.data(),
                                           static_cast<int32_t>(normal.size()), &status);
    if (U_FAILURE(status))
    {
        return false;
    }
    int32_t bytes = 0;
    u_strToUTF8(nullptr, 0, &bytes, normal.data(), normalUnits, &status);
    status = U_ZERO_ERROR;
    composed.assign(static_cast<size_t>(bytes), '\0');
    u_strToUTF8(composed.data(), bytes, nullptr, normal.data(), normalUnits, &status);
    return U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING;
}

} // namespace

MV_DEFINE_BUILTIN_CLASS(NSString, "NSString", NSObject::class_())

void NSString::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSString::Imp_initWithUTF8String>(cls, "initWithUTF8String:");
    AddBuiltinMethod<&NSString::Imp_UTF8String>(cls, "UTF8String");
    AddBuiltinMethod<&NSString::Imp_length>(cls, "length");
    AddBuiltinMethod<&NSString::Imp_isEqualToString>(cls, "isEqualToString:");
    AddBuiltinMethod<&NSString::Imp_precomposedStringWithCanonicalMapping>(cls, "precomposedStringWithCanonicalMapping");
    AddBuiltinMethod<&NSString::Imp_isEqual>(cls, "isEqual:");
    AddBuiltinMethod<&NSString::Imp_hash>(cls, "hash");
}

NSString* NSString::initWithUTF8String(const char* text)
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("initWithUTF8String:"), text);
}

const char* NSString::UTF8String() const
{
    return objc_msgSend<const char*>(Self(), MV_SEL("UTF8String"));
}

NSUInteger NSString::length() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("length"));
}

BOOL NSString::isEqualToString(const NSString* other) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isEqualToString:"), other);
}

NSString* NSString::precomposedStringWithCanonicalMapping() const
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("precomposedStringWithCanonicalMapping"));
}

NSString* NSString::Imp_initWithUTF8String(const char* text)
{
    if (text == nullptr)
    {
        release();
        return nil;
    }
    m_Text = text;
    return this;
}

NSString* NSString::stringWithUTF8String(const char* text)
{
    NSString* string = alloc()->initWithUTF8String(text);
    return string != nil ? static_cast<NSString*>(string->autorelease()) : nil;
}

NSString* NSString::Make(const std::string& bytes)
{
    NSString* string = alloc();
    string->m_Text = bytes;
    return string;
}

NSString* NSString::MakeConstant(const char* text)
{
    static std::mutex* lock = new std::mutex;
    static auto* constants = new std::map<std::string, NSString*>;
    std::lock_guard<std::mutex> guard(*lock);
    NSString*& constant = (*constants)[text];
    if (constant == nil)
    {
        constant = static_cast<NSString*>(MakeImmortal(Make(text)));
    }
    return constant;
}

const char* NSString::Imp_UTF8String() const
{
    return m_Text.c_str();
}

NSUInteger NSString::Imp_length() const
{
    return Utf16Length(m_Text);
}

BOOL NSString::Imp_isEqualToString(const NSString* other) const
{
    if (other == nil || other->m_Text.size() != m_Text.size())
    {
        return NO;
    }
    return CComparisonBudget::SpendBytes(m_Text.size()) && other->m_Text == m_Text ? YES : NO;
}

NSString* NSString::Imp_precomposedStringWithCanonicalMapping() const
{
    std::string composed;
    if (!Precomposed(m_Text, composed))
    {
        return nil;
    }
    return static_cast<NSString*>(Make(composed)->autorelease());
}

BOOL NSString::Imp_isEqual(id other) const
{
    return other != nil && other->isKindOfClass(class_()) ? isEqualToString(static_cast<NSString*>(other)) : NO;
}

NSUInteger NSString::Imp_hash() const
{
    return std::hash<std::string>()(m_Text);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr || !IsKnownEncoding(encoding))
    {
        return nullptr;
    }
    return NSString::Make(text);
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    return string != nullptr && IsKnownEncoding(encoding) ? string->UTF8String() : nullptr;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (string == nullptr || buffer == nullptr || !IsKnownEncoding(encoding) ||
        static_cast<CFIndex>(string->Bytes().size()) >= bufferSize)
    {
        return false;
    }
    std::memcpy(buffer, string->Bytes().c_str(), string->Bytes().size() + 1);
    return true;
}

CFIndex CFStringGetLength(CFStringRef string)
{
    return string != nullptr ? static_cast<CFIndex>(string->length()) : 0;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    return encoding == kCFStringEncodingUTF8 ? length * 3 : length;
}

} // namespace MvPlatform
