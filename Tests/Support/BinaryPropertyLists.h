#pragma once

// Binary property lists assembled by hand: malformed ones, each changing one thing, and hostile ones
// that share their parts to nest or expand far beyond their size.

#include "Platform/CoreFoundation/CFPropertyList.h"

#include <cstdint>
#include <vector>

namespace Morvane::Tests
{

// Object records in order (the first is the root unless told otherwise), and their offsets.
struct CBinaryPropertyListBuilder
{
    std::vector<MvPlatform::UInt8> objects;
    std::vector<std::uint32_t> offsets;

    static void U32(std::vector<MvPlatform::UInt8>& bytes, std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<MvPlatform::UInt8>(value >> shift));
        }
    }
    void Record(MvPlatform::BinaryPropertyListKind kind, const std::vector<std::uint32_t>& words)
    {
        offsets.push_back(
            static_cast<std::uint32_t>(MvPlatform::kBinaryPropertyListHeaderSize + objects.size()));
        objects.push_back(static_cast<MvPlatform::UInt8>(kind));
        for (std::uint32_t word : words)
        {
            U32(objects, word);
        }
    }
    std::vector<MvPlatform::UInt8> Bytes(std::uint32_t root = 0, std::uint32_t count = UINT32_MAX) const
    {
        std::vector<MvPlatform::UInt8> bytes(MvPlatform::kBinaryPropertyListMagic,
                                             MvPlatform::kBinaryPropertyListMagic + 4);
        U32(bytes, MvPlatform::kBinaryPropertyListVersion);
        U32(bytes, count == UINT32_MAX ? static_cast<std::uint32_t>(offsets.size()) : count);
        U32(bytes, root);
        U32(bytes, static_cast<std::uint32_t>(MvPlatform::kBinaryPropertyListHeaderSize + objects.size()));
        bytes.insert(bytes.end(), objects.begin(), objects.end());
        for (std::uint32_t offset : offsets)
        {
            U32(bytes, offset);
        }
        return bytes;
    }
};

// Chains of arrays, each array holding the next and the last array of each chain holding the head of
// the chain before it; the root holds every head. Each object is written once, yet the root reaches
// 1 + chains × length levels through the shared heads: 200 chains of 60 make 12,001 levels in 157 KB.
inline std::vector<MvPlatform::UInt8> SharedChainsPropertyList(std::uint32_t chains, std::uint32_t length)
{
    using MvPlatform::BinaryPropertyListKind;
    CBinaryPropertyListBuilder list;
    std::vector<std::uint32_t> heads{chains};
    for (std::uint32_t chain = 0; chain < chains; ++chain)
    {
        heads.push_back(1 + chain * length);
    }
    list.Record(BinaryPropertyListKind::Array, heads);
    for (std::uint32_t chain = 0; chain < chains; ++chain)
    {
        for (std::uint32_t level = 0; level < length; ++level)
        {
            const std::uint32_t index = 1 + chain * length + level;
            if (level + 1 < length)
            {
                list.Record(BinaryPropertyListKind::Array, {1, index + 1});
            }
            else if (chain > 0)
            {
                list.Record(BinaryPropertyListKind::Array, {1, 1 + (chain - 1) * length});
            }
            else
            {
                list.Record(BinaryPropertyListKind::Array, {0});
            }
        }
    }
    return list.Bytes();
}

// Arrays, each holding the next one twice, ending in a string: a few hundred bytes that stand for
// 2^levels strings.
inline std::vector<MvPlatform::UInt8> DoublingPropertyList(std::uint32_t levels)
{
    using MvPlatform::BinaryPropertyListKind;
    CBinaryPropertyListBuilder list;
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        list.Record(BinaryPropertyListKind::Array, {2, level + 1, level + 1});
    }
    list.Record(BinaryPropertyListKind::String, {4});
    list.objects.insert(list.objects.end(), {'l', 'e', 'a', 'f'});
    return list.Bytes();
}

} // namespace Morvane::Tests
