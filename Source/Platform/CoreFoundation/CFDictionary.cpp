#include "Platform/CoreFoundation/CFDictionary.h"

namespace MvPlatform
{
namespace
{
const Class registered[] = {NSDictionary::class_(), NSMutableDictionary::class_()};
} // namespace

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0};

MV_DEFINE_BUILTIN_CLASS(NSDictionary, "NSDictionary", NSObject::class_())

void NSDictionary::AddMethods(Class) {}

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

NSUInteger NSDictionary::count() const
{
    return m_Entries.size();
}

id NSDictionary::objectForKey(id key) const
{
    for (const auto& [held, value] : m_Entries)
    {
        if (key != nil && key->isEqual(held))
        {
            return value;
        }
    }
    return nil;
}

NSArray* NSDictionary::allKeys() const
{
    std::vector<id> keys;
    for (const auto& entry : m_Entries)
    {
        keys.push_back(entry.first);
    }
    return NSArray::arrayWithObjects_count(keys.data(), keys.size());
}

MV_DEFINE_BUILTIN_CLASS(NSMutableDictionary, "NSMutableDictionary", NSDictionary::class_())

void NSMutableDictionary::AddMethods(Class) {}

NSMutableDictionary* NSMutableDictionary::init()
{
    return static_cast<NSMutableDictionary*>(NSObject::init());
}

void NSMutableDictionary::setObject_forKey(id object, id key)
{
    if (object == nil || key == nil)
    {
        Fatal("setObject:forKey:", this, "nil key or value");
    }
    object->retain();
    for (auto& entry : m_Entries)
    {
        if (key->isEqual(entry.first))
        {
            entry.second->release();
            entry.second = object;
            return;
        }
    }
    m_Entries.emplace_back(key->copy(), object);
}

void NSMutableDictionary::removeObjectForKey(id key)
{
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (key != nil && key->isEqual(entry->first))
        {
            auto [held, value] = *entry;
            m_Entries.erase(entry);
            held->release();
            value->release();
            return;
        }
    }
}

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
