#include "Platform/Foundation/Foundation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MvPlatform
{
namespace
{
const objc_class objectClass{"NSObject", nullptr};
const objc_class stringClass{"NSString", &objectClass};
const objc_class dataClass{"NSData", &objectClass};
const objc_class arrayClass{"NSArray", &objectClass};
const objc_class mutableArrayClass{"NSMutableArray", &arrayClass};
const objc_class poolClass{"NSAutoreleasePool", &objectClass};
} // namespace

void Fatal(const char* call, const void* object, const char* what)
{
    const char* className = object != nullptr
                                ? class_getName(object_getClass(static_cast<id>(const_cast<void*>(object))))
                                : "nil";
    std::fprintf(stderr, "MvPlatform fatal: %s (%p, %s): %s\n", call, object, className, what);
    std::abort();
}

Class object_getClass(id object)
{
    return object != nil ? object->m_Class : nullptr;
}

const char* class_getName(Class cls)
{
    return cls != nullptr ? cls->name : "nil";
}

NSObject::NSObject(Class cls, bool immortal) : m_Class(cls), m_Immortal(immortal) {}

NSObject::~NSObject() = default;

Class NSObject::class_()
{
    return &objectClass;
}

NSObject* NSObject::alloc()
{
    return new NSObject(&objectClass);
}

NSObject* NSObject::init()
{
    return this;
}

id NSObject::retain()
{
    if (!m_Immortal)
    {
        m_RetainCount.fetch_add(1, std::memory_order_relaxed);
    }
    return this;
}

void NSObject::release()
{
    if (m_Immortal)
    {
        return;
    }
    const long before = m_RetainCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before <= 0)
    {
        Fatal("release", this, "over-release");
    }
    if (before == 1)
    {
        delete this;
    }
}

NSUInteger NSObject::retainCount() const
{
    return m_Immortal ? static_cast<NSUInteger>(NSIntegerMax) : static_cast<NSUInteger>(m_RetainCount.load());
}

BOOL NSObject::isKindOfClass(Class cls) const
{
    for (Class c = m_Class; c != nullptr; c = c->super_class)
    {
        if (c == cls)
        {
            return YES;
        }
    }
    return NO;
}

BOOL NSObject::isEqual(id other) const
{
    return other == this ? YES : NO;
}

NSString::NSString(bool immortal) : NSObject(&stringClass, immortal) {}

Class NSString::class_()
{
    return &stringClass;
}

NSString* NSString::alloc()
{
    return new NSString();
}

NSString* NSString::initWithUTF8String(const char* text)
{
    if (text == nullptr)
    {
        release();
        return nil;
    }
    m_Text = text;
    return this;
}

NSString* NSString::MakeConstant(const char* text)
{
    auto* constant = new NSString(true);
    constant->m_Text = text;
    return constant;
}

const char* NSString::UTF8String() const
{
    return m_Text.c_str();
}

NSUInteger NSString::length() const
{
    return m_Text.size();
}

BOOL NSString::isEqualToString(const NSString* other) const
{
    return other != nullptr && other->m_Text == m_Text ? YES : NO;
}

BOOL NSString::isEqual(id other) const
{
    return other != nil && other->isKindOfClass(&stringClass) ? isEqualToString(static_cast<NSString*>(other))
                                                              : NO;
}

NSData::NSData() : NSObject(&dataClass) {}

Class NSData::class_()
{
    return &dataClass;
}

NSData* NSData::alloc()
{
    return new NSData();
}

NSData* NSData::initWithBytes_length(const void* bytes, NSUInteger length)
{
    if (bytes != nullptr && length > 0)
    {
        const auto* first = static_cast<const unsigned char*>(bytes);
        m_Bytes.assign(first, first + length);
    }
    return this;
}

const void* NSData::bytes() const
{
    return m_Bytes.empty() ? nullptr : m_Bytes.data();
}

NSUInteger NSData::length() const
{
    return m_Bytes.size();
}

NSArray::NSArray(Class cls) : NSObject(cls) {}

NSArray::~NSArray()
{
    for (id object : m_Objects)
    {
        object->release();
    }
}

Class NSArray::class_()
{
    return &arrayClass;
}

NSArray* NSArray::alloc()
{
    return new NSArray(&arrayClass);
}

NSArray* NSArray::init()
{
    return this;
}

NSArray* NSArray::initWithObjects_count(const id* objects, NSUInteger count)
{
    for (NSUInteger i = 0; i < count; ++i)
    {
        if (objects[i] == nil)
        {
            Fatal("initWithObjects:count:", this, "nil element");
        }
        m_Objects.push_back(objects[i]->retain());
    }
    return this;
}

NSUInteger NSArray::count() const
{
    return m_Objects.size();
}

id NSArray::objectAtIndex(NSUInteger index) const
{
    if (index >= m_Objects.size())
    {
        Fatal("objectAtIndex:", this, "index beyond bounds");
    }
    return m_Objects[index];
}

NSUInteger NSArray::indexOfObject(id object) const
{
    for (NSUInteger i = 0; i < m_Objects.size(); ++i)
    {
        if (object != nil && object->isEqual(m_Objects[i]))
        {
            return i;
        }
    }
    return NSNotFound;
}

NSMutableArray::NSMutableArray() : NSArray(&mutableArrayClass) {}

Class NSMutableArray::class_()
{
    return &mutableArrayClass;
}

NSMutableArray* NSMutableArray::alloc()
{
    return new NSMutableArray();
}

NSMutableArray* NSMutableArray::init()
{
    return this;
}

void NSMutableArray::addObject(id object)
{
    if (object == nil)
    {
        Fatal("addObject:", this, "nil object");
    }
    m_Objects.push_back(object->retain());
}

NSAutoreleasePool::NSAutoreleasePool() : NSObject(&poolClass) {}

Class NSAutoreleasePool::class_()
{
    return &poolClass;
}

NSAutoreleasePool* NSAutoreleasePool::alloc()
{
    return new NSAutoreleasePool();
}

NSAutoreleasePool* NSAutoreleasePool::init()
{
    return this;
}

void NSAutoreleasePool::drain()
{
    release();
}

} // namespace MvPlatform
