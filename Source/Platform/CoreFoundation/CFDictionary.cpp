#include "Platform/CoreFoundation/CFDictionary.h"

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

BOOL NSDictionary::Imp_isEqual(id other) const
{
    if (other == nil || !other->isKindOfClass(class_()))
    {
        return NO;
    }
    const auto* dictionary = static_cast<NSDictionary*>(other);
    CComparisonBudget budget;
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

NSUInteger NSDictionary::Imp_count() const
{
    return m_Entries.size();
}

id NSDictionary::Imp_objectForKey(id key) const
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

void NSMutableDictionary::Imp_removeObjectForKey(id key)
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
