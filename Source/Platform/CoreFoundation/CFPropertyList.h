#pragma once

// Property lists: trees of dictionaries (string keys), arrays, strings, numbers, booleans and data,
// read from and written to bytes in the platform's XML form or in a binary layout of this stand-in's
// own (below). Reading builds new objects and never reads outside the bytes given: nesting, counts
// and references are checked against the limits and the data before anything is made, and a failure
// gives null with one line saying what is wrong. The calls may be made from any thread.

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFError.h"
#include "Platform/CoreFoundation/CFStream.h"

#include <cstdint>

namespace MvPlatform
{

typedef CFTypeRef CFPropertyListRef;

typedef CFIndex CFPropertyListFormat;
enum : CFPropertyListFormat
{
    kCFPropertyListOpenStepFormat = 1,
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200
};

// Lists read are immutable whatever is asked; the option is accepted for the call sites.
typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum : CFPropertyListMutabilityOptions
{
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2
};

// The deepest nesting of objects read or written (the root is level 1): deeper lists are refused, so
// that a shared file cannot exhaust the stack. It stays below tinyxml2's own element depth limit, so
// that every list written in the XML form reads back.
inline constexpr int kMaxPropertyListDepth = 64;

// The binary layout, all numbers little-endian:
//   header: magic (4 bytes), version (u32), object count (u32), root object (u32), offset table start (u32);
//   object records, each a kind byte and its payload;
//   offset table: one u32 per object, the offset of its record from the start of the data.
// An object reference is a u32 index into the offset table. Every record lies between the header and
// the offset table; a reference to an object being read (a cycle) or past the table is refused. An
// object referred to twice is read once and shared, and it nests at every place it is referred to: the
// depth limit holds for the list as it would be written out, shared parts included.
inline constexpr UInt8 kBinaryPropertyListMagic[4] = {'M', 'v', 'P', 'L'};
inline constexpr std::uint32_t kBinaryPropertyListVersion = 1;
inline constexpr std::size_t kBinaryPropertyListHeaderSize = 20;
enum class BinaryPropertyListKind : UInt8
{
    False = 1,
    True = 2,
    Integer = 3,    // i64
    Real = 4,       // the IEEE 754 bits of a double, u64
    String = 5,     // u32 byte count, UTF-8 bytes
    Data = 6,       // u32 byte count, bytes
    Array = 7,      // u32 count, count references
    Dictionary = 8  // u32 count, count pairs of references (key, a string; value)
};

// Reads either form; *format (when given) receives the one read. On failure, null and *error (when
// given) a new error with the reason.
MV_PLATFORM_API CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                                               CFOptionFlags options, CFPropertyListFormat* format,
                                                               CFErrorRef* error);
// The list in the XML or the binary form; null, with the reason, for another format or anything that
// is not a property list (a dictionary key that is not a string, an unknown object, nesting too deep),
// a list that expands past kMaxExpandedObjects or kMaxExpandedBytes through its shared parts, or, in
// the XML form, a string holding a control character other than tab, line feed and carriage return.
// Every string written reads back as the same bytes.
MV_PLATFORM_API CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                                   CFPropertyListFormat format, CFOptionFlags options,
                                                   CFErrorRef* error);
// Writes the list to an open stream; the bytes written, 0 on failure with *errorString (when given) a
// new string of the reason.
MV_PLATFORM_API CFIndex CFPropertyListWriteToStream(CFPropertyListRef propertyList, CFWriteStreamRef stream,
                                                    CFPropertyListFormat format, CFStringRef* errorString);
// Reads streamLength bytes of an open stream (0: to its end) and parses them in either form.
MV_PLATFORM_API CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef allocator, CFReadStreamRef stream,
                                                                 CFIndex streamLength, CFOptionFlags mutabilityOption,
                                                                 CFPropertyListFormat* format,
                                                                 CFStringRef* errorString);

} // namespace MvPlatform
