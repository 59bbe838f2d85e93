#pragma once

// Dictionaries: one class for NSDictionary and CFDictionary (and their mutable kinds). Keys are
// compared with isEqual: and kept in insertion order, so iteration is deterministic; keys and
// values are retained while held. String keys, the keys of property lists, are also found by their
// text, so that a large dictionary read from a file is built and compared in linear time. A
// dictionary is used by one thread at a time.

#include "Platform/CoreFoundation/CFArray.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MvPlatform
{

class MV_PLATFORM_API NSDictionary : public NSObject
{
    MV_BUILTIN_CLASS(NSDictionary)
    NSUInteger Imp_count() const;
    id Imp_objectForKey(id key) const;
    NSArray* Imp_allKeys() const;

public:
    NSDictionary* init();
    NSUInteger count() const;
    // Borrowed; nil for a key the dictionary lacks.
    id objectForKey(id key) const;
    // The keys in insertion order, autoreleased.
    NSArray* allKeys() const;
    // The entries in insertion order, borrowed, for the stand-in's own readers.
    const std::vector<std::pair<id, id>>& Entries() const { return m_Entries; }

protected:
    NSDictionary() = default;
    ~NSDictionary() override;

    // The place of the entry whose key is equal to the key, or the number of entries.
    std::size_t IndexOfKey(id key) const;
    // Adds the entry at the end, after IndexOfKey found none equal.
    void AppendEntry(id key, id object);
    // Finds every string key by its text again, after entries were removed.
    void IndexStringKeys();

    std::vector<std::pair<id, id>> m_Entries;
    // The first entry of each text among the string keys; the texts are the held keys' own.
    std::unordered_map<std::string_view, std::size_t> m_StringKeys;

private:
    // The same keys with equal values, in any order, as the platform compares dictionaries.
    BOOL Imp_isEqual(id other) const;
};

class MV_PLATFORM_API NSMutableDictionary : public NSDictionary
{
    MV_BUILTIN_CLASS(NSMutableDictionary)
    void Imp_setObject_forKey(id object, id key);
    void Imp_removeObjectForKey(id key);

public:
    NSMutableDictionary* init();
    // Replaces the value of an equal key in place; nil key or value aborts.
    void setObject_forKey(id object, id key);
    void removeObjectForKey(id key);

private:
    NSMutableDictionary() = default;
};

typedef const NSDictionary* CFDictionaryRef;
typedef NSMutableDictionary* CFMutableDictionaryRef;

struct CFDictionaryKeyCallBacks
{
    CFIndex version;
};
struct CFDictionaryValueCallBacks
{
    CFIndex version;
};
MV_PLATFORM_API extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
MV_PLATFORM_API extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

MV_PLATFORM_API CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                                 const CFDictionaryValueCallBacks* valueCallBacks);
MV_PLATFORM_API CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
MV_PLATFORM_API const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
MV_PLATFORM_API void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
MV_PLATFORM_API void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key);

} // namespace MvPlatform
