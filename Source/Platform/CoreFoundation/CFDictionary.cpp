/*
 * Keeps key and value pairs in one vector in insertion order, with a side table from a string
 * key's text to its place in that vector. The public methods send messages, and the Imp_ methods
 * that AddMethods registers do the work; the CF functions enter through the same public methods.
 * Lookup, replacement and removal all find their entry through IndexOfKey. A change that moves
 * entries must be followed by IndexStringKeys, or the table points at the wrong places.
 */
#include "Platform/CoreFoundation/CFDictionary.h"

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/ComparisonBudget.h"

namespace MvPlatform
{
namespace
{
const Class registered[] = {NSDictionary::class_(), NSMutableDictionary::class_()};
} // namespace

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0};

MV_DEFINE_BUILTIN_CLASS(NSDictionary, "NSDictionary", NSObject::class_())

void NSDictionary::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSDictionary::Imp_count>(cls, "count");
    AddBuiltinMethod<&NSDictionary::Imp_objectForKey>(cls, "objectForKey:");
    AddBuiltinMethod<&NSDictionary::Imp_allKeys>(cls, "allKeys");
    AddBuiltinMethod<&NSDictionary::Imp_isEqual>(cls, "isEqual:");
}

// Equal sizes plus every key of this dictionary found in the other are enough, because neither
// holds two equal keys: {a: 1, b: 2} equals {b: 2, a: 1}.
BOOL NSDictionary::Imp_isEqual(id other) const
{
    if (other == nil || !other->isKindOfClass(class_()))
    {
        return NO;
    }
    const auto* dictionary = static_cast<NSDictionary*>(other);
    CComparisonBudget budget;
    // The sizes are compared first, so dictionaries of different sizes spend nothing. A refused
    // budget answers NO whatever the entries hold.
    if (dictionary->m_Entries.size() != m_Entries.size() || !budget.SpendObjects(m_Entries.size()))
    {
        return NO;
    }
    for (const auto& [key, value] : m_Entries)
    {
        const id held = dictionary->Imp_objectForKey(key);
        if (held == nil || !value->isEqual(held))
        {
            return NO;
        }
    }
    return YES;
}

NSUInteger NSDictionary::count() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("count"));
}

id NSDictionary::objectForKey(id key) const
{
    return objc_msgSend<id>(Self(), MV_SEL("objectForKey:"), key);
}

NSArray* NSDictionary::allKeys() const
{
    return objc_msgSend<NSArray*>(Self(), MV_SEL("allKeys"));
}

// Gives back the two references each entry owns, the key's from copy and the value's from retain.
// The views in m_StringKeys may outlive their texts here, but destroying the table does not read
// them.
NSDictionary::~NSDictionary()
{
    for (auto& [key, value] : m_Entries)
    {
        key->release();
        value->release();
    }
}

NSDictionary* NSDictionary::init()
{
    return static_cast<NSDictionary*>(NSObject::init());
}

// The number of entries stands for "not found" on each path, so callers compare the result with
// m_Entries.size() before using it.
std::size_t NSDictionary::IndexOfKey(id key) const
{
    if (key == nil)
    {
        return m_Entries.size();
    }
    // A string is equal to any string of the same text and to nothing else; keys of other classes,
    // which may define equality their own way, are compared one by one.
    if (object_getClass(key) == NSString::class_())
    {
        const auto found = m_StringKeys.find(static_cast<NSString*>(key)->Bytes());
        return found != m_StringKeys.end() ? found->second : m_Entries.size();
    }
    for (std::size_t index = 0; index < m_Entries.size(); ++index)
    {
        if (key->isEqual(m_Entries[index].first))
        {
            return index;
        }
    }
    return m_Entries.size();
}

// Takes over the caller's reference to both objects. The key must be the object that stays in the
// entry, because the table keeps a view of its text and not a copy.
void NSDictionary::AppendEntry(id key, id object)
{
    m_Entries.emplace_back(key, object);
    if (key->isKindOfClass(NSString::class_()))
    {
        m_StringKeys.emplace(static_cast<NSString*>(key)->Bytes(), m_Entries.size() - 1);
    }
}

void NSDictionary::IndexStringKeys()
{
    // Removing an entry shifts those behind it: with four entries, erasing place 1 moves 2 and 3
    // to 1 and 2. So the whole table is built again.
    m_StringKeys.clear();
    for (std::size_t index = 0; index < m_Entries.size(); ++index)
    {
        if (m_Entries[index].first->isKindOfClass(NSString::class_()))
        {
            m_StringKeys.emplace(static_cast<NSString*>(m_Entries[index].first)->Bytes(), index);
        }
    }
}

NSUInteger NSDictionary::Imp_count() const
{
    return m_Entries.size();
}

id NSDictionary::Imp_objectForKey(id key) const
{
    const std::size_t index = IndexOfKey(key);
    // A nil result means the key is absent, since setObject:forKey: refuses nil values.
    return index < m_Entries.size() ? m_Entries[index].second : nil;
}

NSArray* NSDictionary::Imp_allKeys() const
{
    std::vector<id> keys;
    for (const auto& entry : m_Entries)
    {
        keys.push_back(entry.first);
    }
    return NSArray::arrayWithObjects_count(keys.data(), keys.size());
}

MV_DEFINE_BUILTIN_CLASS(NSMutableDictionary, "NSMutableDictionary", NSDictionary::class_())

void NSMutableDictionary::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSMutableDictionary::Imp_setObject_forKey>(cls, "setObject:forKey:");
    AddBuiltinMethod<&NSMutableDictionary::Imp_removeObjectForKey>(cls, "removeObjectForKey:");
}

void NSMutableDictionary::setObject_forKey(id object, id key)
{
    return objc_msgSend<void>(Self(), MV_SEL("setObject:forKey:"), object, key);
}

void NSMutableDictionary::removeObjectForKey(id key)
{
    return objc_msgSend<void>(Self(), MV_SEL("removeObjectForKey:"), key);
}

NSMutableDictionary* NSMutableDictionary::init()
{
    return static_cast<NSMutableDictionary*>(NSObject::init());
}

void NSMutableDictionary::Imp_setObject_forKey(id object, id key)
{
    if (object == nil || key == nil)
    {
        Fatal("setObject:forKey:", this, "nil key or value");
    }
    // Retained before the old value is released: if the same object is set again and the entry
    // holds its last reference, releasing first would destroy it.
    object->retain();
    const std::size_t index = IndexOfKey(key);
    if (index < m_Entries.size())
    {
        // The entry keeps its old key and its place in the order; just the value changes hands.
        m_Entries[index].second->release();
        m_Entries[index].second = object;
        return;
    }
    // The key is copied, so a caller who later changes its own key object does not change the
    // entry. The copy's reference belongs to the entry.
    AppendEntry(key->copy(), object);
}

void NSMutableDictionary::Imp_removeObjectForKey(id key)
{
    const std::size_t index = IndexOfKey(key);
    if (index == m_Entries.size())
    {
        return;
    }
    // Both pointers are taken out first, because erase destroys the pair while its two references
    // still have to be released.
    auto [held, value] = m_Entries[index];
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Made again before the key is released: the table looks at the held keys' own texts.
    IndexStringKeys();
    held->release();
    value->release();
}

// The allocator, the capacity and both callback tables are ignored: keys are copied and values
// retained whatever is passed. The caller owns the one reference.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*)
{
    return NSMutableDictionary::alloc()->init();
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    return dictionary != nullptr ? static_cast<CFIndex>(dictionary->count()) : 0;
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    return dictionary != nullptr ? dictionary->objectForKey(ObjectOfReference(key)) : nullptr;
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    // A null dictionary aborts here, while the count, lookup and removal calls accept one and do
    // nothing or return zero or null.
    if (dictionary == nullptr)
    {
        Fatal("CFDictionarySetValue", dictionary, "NULL dictionary");
    }
    dictionary->setObject_forKey(ObjectOfReference(value), ObjectOfReference(key));
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key)
{
    if (dictionary != nullptr)
    {
        dictionary->removeObjectForKey(ObjectOfReference(key));
    }
}

} // namespace MvPlatform
