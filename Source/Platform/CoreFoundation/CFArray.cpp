#include "Platform/CoreFoundation/CFArray.h"

namespace MvPlatform
{
namespace
{
const Class registered[] = {NSArray::class_(), NSMutableArray::class_()};
} // namespace

const CFArrayCallBacks kCFTypeArrayCallBacks{0};

MV_DEFINE_BUILTIN_CLASS(NSArray, "NSArray", NSObject::class_())

void NSArray::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSArray::Imp_copy>(cls, "copy");
}

NSArray::~NSArray()
{
    for (id object : m_Objects)
    {
        object->release();
    }
}

void NSArray::Append(id object, const char* call)
{
    if (object == nil)
    {
        Fatal(call, this, "nil element");
    }
    m_Objects.push_back(object->retain());
}

NSArray* NSArray::init()
{
    return static_cast<NSArray*>(NSObject::init());
}

NSArray* NSArray::initWithObjects_count(const id* objects, NSUInteger count)
{
    for (NSUInteger i = 0; i < count; ++i)
    {
        Append(objects[i], "initWithObjects:count:");
    }
    return this;
}

NSArray* NSArray::arrayWithObject(id object)
{
    return arrayWithObjects_count(&object, 1);
}

NSArray* NSArray::arrayWithObjects_count(const id* objects, NSUInteger count)
{
    return static_cast<NSArray*>(alloc()->initWithObjects_count(objects, count)->autorelease());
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

BOOL NSArray::containsObject(id object) const
{
    return indexOfObject(object) != NSNotFound ? YES : NO;
}

NSMutableArray* NSArray::mutableCopy() const
{
    NSMutableArray* copy = NSMutableArray::alloc()->init();
    for (id object : m_Objects)
    {
        copy->addObject(object);
    }
    return copy;
}

id NSArray::Imp_copy()
{
    return retain();
}

MV_DEFINE_BUILTIN_CLASS(NSMutableArray, "NSMutableArray", NSArray::class_())

void NSMutableArray::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSMutableArray::Imp_copy>(cls, "copy");
}

NSMutableArray* NSMutableArray::init()
{
    return static_cast<NSMutableArray*>(NSObject::init());
}

void NSMutableArray::addObject(id object)
{
    Append(object, "addObject:");
}

void NSMutableArray::removeObjectsInArray(NSArray* other)
{
    std::vector<id> kept;
    std::vector<id> removed;
    for (id object : m_Objects)
    {
        (other != nil && other->containsObject(object) ? removed : kept).push_back(object);
    }
    m_Objects = kept;
    for (id object : removed)
    {
        object->release();
    }
}

void NSMutableArray::removeObjectAtIndex(NSUInteger index)
{
    id object = objectAtIndex(index);
    m_Objects.erase(m_Objects.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void NSMutableArray::removeAllObjects()
{
    std::vector<id> removed;
    removed.swap(m_Objects);
    for (id object : removed)
    {
        object->release();
    }
}

id NSMutableArray::Imp_copy()
{
    // An immutable copy of what the array holds now.
    return NSArray::alloc()->initWithObjects_count(m_Objects.data(), m_Objects.size());
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count, const CFArrayCallBacks*)
{
    if (count < 0 || (count > 0 && values == nullptr))
    {
        return nullptr;
    }
    std::vector<id> objects;
    for (CFIndex i = 0; i < count; ++i)
    {
        objects.push_back(ObjectOfReference(values[i]));
    }
    return NSArray::alloc()->initWithObjects_count(objects.data(), objects.size());
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks*)
{
    return NSMutableArray::alloc()->init();
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array != nullptr ? static_cast<CFIndex>(array->count()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (array == nullptr || index < 0)
    {
        Fatal("CFArrayGetValueAtIndex", array, "index beyond bounds");
    }
    return array->objectAtIndex(static_cast<NSUInteger>(index));
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value)
{
    if (array == nullptr)
    {
        Fatal("CFArrayAppendValue", array, "NULL array");
    }
    array->addObject(ObjectOfReference(value));
}

} // namespace MvPlatform
