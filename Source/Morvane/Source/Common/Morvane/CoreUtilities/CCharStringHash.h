#pragma once

#include "Morvane/Core/CCharString.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Functors that key the framework's hash maps by text.

namespace Morvane::CoreUtilities
{

// 32-bit FNV-1a over the text bytes without the terminator.
struct CCharStringHash
{
    static constexpr std::uint32_t kOffsetBasis = 0x811c9dc5u;
    static constexpr std::uint32_t kPrime = 16777619u;

    static std::uint32_t Hash(const char* text)
    {
        std::uint32_t hash = kOffsetBasis;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        {
            hash ^= *p;
            hash *= kPrime;
        }
        return hash;
    }

    std::size_t operator()(const Core::CCharString& text) const { return Hash(text.GetString()); }
};

struct CCharStringEquals
{
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const
    {
        return std::strcmp(a.GetString(), b.GetString()) == 0;
    }
};

// Compares zero-terminated texts; both must not be null.
struct CCharEquals
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

} // namespace Morvane::CoreUtilities
