#pragma once

// The base of the VST 3 stand-in: the integer types, class and interface identifiers, result codes
// and FUnknown, the reference-counted root of every interface. The identifiers and result values
// are our own (only kResultOk is 0, as callers compare with it); nothing here is binary compatible
// with third-party modules.

#include <cstdint>
#include <cstring>

namespace MvPlatform
{

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using tresult = int32;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using FIDString = const char8*;
using CString = const char8*;

// 16 bytes naming a class or an interface.
using TUID = char[16];

enum : tresult
{
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kNoInterface = 2,
    kInvalidArgument = 3,
    kNotImplemented = 4,
    kInternalError = 5,
    kNotInitialized = 6,
    kOutOfMemory = 7
};

inline bool IidEqual(const void* left, const void* right)
{
    return left && right && std::memcmp(left, right, sizeof(TUID)) == 0;
}

// Our interface identifiers: "MvVST3if" followed by a number, so that they cannot meet another
// interface family's.
#define MV_VST3_INTERFACE_ID(number)                                                                  \
    {                                                                                                 \
        'M', 'v', 'V', 'S', 'T', '3', 'i', 'f', 0, 0, 0, 0, 0, 0, (char)((number) >> 8),              \
            (char)((number)&0xFF)                                                                     \
    }

// The root of every interface: identity by queryInterface, life by a reference count. An object is
// created with one reference; release deletes it when the count reaches 0. Interfaces have no
// virtual destructor: release is the only way to end an object.
class FUnknown
{
public:
    static constexpr TUID iid = MV_VST3_INTERFACE_ID(1);

    // On success *object holds the face asked for with one more reference; otherwise null.
    virtual tresult queryInterface(const TUID iid, void** object) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;
};

} // namespace MvPlatform
