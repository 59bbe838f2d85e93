#include "Platform/CoreFoundation/CFData.h"

#include "Platform/CoreFoundation/ComparisonBudget.h"

#include <cstring>

namespace MvPlatform
{
namespace
{
const Class registered = NSData::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSData, "NSData", NSObject::class_())

void NSData::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSData::Imp_initWithBytes_length>(cls, "initWithBytes:length:");
    AddBuiltinMethod<&NSData::Imp_bytes>(cls, "bytes");
    AddBuiltinMethod<&NSData::Imp_length>(cls, "length");
    AddBuiltinMethod<&NSData::Imp_isEqual>(cls, "isEqual:");
}

NSData* NSData::initWithBytes_length(const void* bytes, NSUInteger length)
{
    return objc_msgSend<NSData*>(Self(), MV_SEL("initWithBytes:length:"), bytes, length);
}

const void* NSData::bytes() const
{
    return objc_msgSend<const void*>(Self(), MV_SEL("bytes"));
}

NSUInteger NSData::length() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("length"));
}

NSData* NSData::Imp_initWithBytes_length(const void* bytes, NSUInteger length)
{
    if (bytes != nullptr && length > 0)
    {
        const auto* first = static_cast<const unsigned char*>(bytes);
        m_Bytes.assign(first, first + length);
    }
    return this;
}

NSData* NSData::dataWithBytes_length(const void* bytes, NSUInteger length)
{
    return static_cast<NSData*>(alloc()->initWithBytes_length(bytes, length)->autorelease());
}

const void* NSData::Imp_bytes() const
{
    return m_Bytes.empty() ? nullptr : m_Bytes.data();
}

NSUInteger NSData::Imp_length() const
{
    return m_Bytes.size();
}

BOOL NSData::Imp_isEqual(id other) const
{
    if (other == nil || !other->isKindOfClass(class_()) ||
        static_cast<NSData*>(other)->m_Bytes.size() != m_Bytes.size())
    {
        return NO;
    }
    return CComparisonBudget::SpendBytes(m_Bytes.size()) && static_cast<NSData*>(other)->m_Bytes == m_Bytes
               ? YES
               : NO;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    return length < 0 ? nullptr : NSData::alloc()->initWithBytes_length(bytes, static_cast<NSUInteger>(length));
}

const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    return data != nullptr ? static_cast<const UInt8*>(data->bytes()) : nullptr;
}

CFIndex CFDataGetLength(CFDataRef data)
{
    return data != nullptr ? static_cast<CFIndex>(data->length()) : 0;
}

} // namespace MvPlatform
