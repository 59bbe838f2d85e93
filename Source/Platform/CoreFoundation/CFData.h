#pragma once

// Blocks of bytes: one class for NSData and CFData. Immutable; read from any thread.

#include "Platform/CoreFoundation/CFBase.h"

#include <vector>

namespace MvPlatform
{

class MV_PLATFORM_API NSData : public NSObject
{
    MV_BUILTIN_CLASS(NSData)
    NSData* Imp_initWithBytes_length(const void* bytes, NSUInteger length);
    const void* Imp_bytes() const;
    NSUInteger Imp_length() const;

public:
    // Copies length bytes; a null block gives an empty object.
    NSData* initWithBytes_length(const void* bytes, NSUInteger length);
    // Autoreleased.
    static NSData* dataWithBytes_length(const void* bytes, NSUInteger length);
    // Null for an empty block.
    const void* bytes() const;
    NSUInteger length() const;

private:
    NSData() = default;

    BOOL Imp_isEqual(id other) const;

    std::vector<unsigned char> m_Bytes;
};

typedef const NSData* CFDataRef;

MV_PLATFORM_API CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
MV_PLATFORM_API const UInt8* CFDataGetBytePtr(CFDataRef data);
MV_PLATFORM_API CFIndex CFDataGetLength(CFDataRef data);

} // namespace MvPlatform
