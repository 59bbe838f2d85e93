/*
 * Counts references for the CF objects and implements the string and boolean calls on them. An
 * object starts with a count of one, CFRetain and CFRelease change it atomically, and the release
 * that finds one deletes the object. Immortal constants skip the counting, and a null or
 * over-released object aborts through CFFatal.
 */
#include "Platform/CoreFoundation/CFObject.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace MvPlatform
{

namespace
{

// These have static storage, so they must be immortal: a counted release could otherwise delete
// them.
CFStringObject isPackageKey("NSURLIsPackageKey", true);
CFBooleanObject trueObject(true);
CFBooleanObject falseObject(false);

CFObject* ObjectOf(CFTypeRef object)
{
    return const_cast<CFObject*>(static_cast<const CFObject*>(object));
}

} // namespace

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFBooleanRef kCFBooleanTrue = &trueObject;
const CFBooleanRef kCFBooleanFalse = &falseObject;
const CFStringRef kCFURLIsPackageKey = &isPackageKey;

void CFFatal(const char* call, const void* object, const char* what)
{
    const char* typeName = object != nullptr ? static_cast<const CFObject*>(object)->m_TypeName : "null";
    std::fprintf(stderr, "MvPlatform fatal: %s(%p, %s): %s\n", call, object, typeName, what);
    std::abort();
}

bool CFTryRetain(CFObject* object)
{
    CFIndex count = object->m_RetainCount.load();
    // A failed exchange reloads count, so the loop ends either with a reference or on seeing zero.
    // A plain increment could revive an object already being deleted.
    while (count > 0)
    {
        if (object->m_RetainCount.compare_exchange_weak(count, count + 1))
            return true;
    }
    return false;
}

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object == nullptr)
        CFFatal("CFRetain", object, "null object");
    CFObject* target = ObjectOf(object);
    if (!target->m_Immortal)
        target->m_RetainCount.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (object == nullptr)
        CFFatal("CFRelease", object, "null object");
    CFObject* target = ObjectOf(object);
    if (target->m_Immortal)
        return;
    // fetch_sub returns the count before the change, so among threads releasing together just one
    // sees 1 and deletes.
    CFIndex before = target->m_RetainCount.fetch_sub(1);
    if (before <= 0)
        CFFatal("CFRelease", object, "released more often than retained");
    if (before == 1)
        delete target;
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    if (object == nullptr)
        CFFatal("CFGetRetainCount", object, "null object");
    const CFObject* target = static_cast<const CFObject*>(object);
    return target->m_Immortal ? LONG_MAX : target->m_RetainCount.load();
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr || (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII))
        return nullptr;
    return new CFStringObject(text, false);
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    if (string == nullptr || (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII))
        return nullptr;
    // The pointer is borrowed from the string and lasts as long as it does.
    return string->m_Text.c_str();
}

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    return boolean != nullptr && boolean->m_Value;
}

} // namespace MvPlatform
