#include "Platform/CoreFoundation/CFArray.h"

#include "Platform/CoreFoundation/ComparisonBudget.h"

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
    AddBuiltinMethod<&NSArray::Imp_initWithObjects_count>(cls, "initWithObjects:count:");
    AddBuiltinMethod<&NSArray::Imp_count>(cls, "count");
    AddBuiltinMethod<&NSArray::Imp_objectAtIndex>(cls, "objectAtIndex:");
    AddBuiltinMethod<&NSArray::Imp_indexOfObject>(cls, "indexOfObject:");
    AddBuiltinMethod<&NSArray::Imp_containsObject>(cls, "containsObject:");
    AddBuiltinMethod<&NSArray::Imp_mutableCopy>(cls, "mutableCopy");
    AddBuiltinMethod<&NSArray::Imp_copy>(cls, "copy");
    AddBuiltinMethod<&NSArray::Imp_isEqual>(cls, "isEqual:");
}

BOOL NSArray::Imp_isEqual(id other) const
{
    if (other == nil || !other->isKindOfClass(class_()))
    {
        return NO;
    }
    const auto& others = static_cast<NSArray*>(other)->m_Objects;
    CComparisonBudget budget;
    if (others.size() != m_Objects.size() || !budget.SpendObjects(m_Objects.size()))
    {
        return NO;
    }
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
    {
        if (!m_Objects[i]->isEqual(others[i]))
        {
            return NO;
        }
    }
    return YES;
}

NSArray* NSArray::initWithObjects_count(const id* objects, NSUInteger count)
{
    return objc_msgSend<NSArray*>(Self(), MV_SEL("initWithObjects:count:"), objects, count);
}

NSUInteger NSArray::count() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("count"));
}

id NSArray::objectAtIndex(NSUInteger index) const
{
    return objc_msgSend<id>(Self(), MV_SEL("objectAtIndex:"), index);
}

NSUInteger NSArray::indexOfObject(id object) const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("indexOfObject:"), object);
}

BOOL NSArray::containsObject(id object) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("containsObject:"), object);
}

NSMutableArray* NSArray::mutableCopy() const
{
    return objc_msgSend<NSMutableArray*>(Self(), MV_SEL("mutableCopy"));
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

NSArray* NSArray::Imp_initWithObjects_count(const id* objects, NSUInteger count)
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

NSUInteger NSArray::Imp_count() const
{
    return m_Objects.size();
}

id NSArray::Imp_objectAtIndex(NSUInteger index) const
{
    if (index >= m_Objects.size())
    {
        Fatal("objectAtIndex:", this, "index beyond bounds");
    }
    return m_Objects[index];
}

NSUInteger NSArray::Imp_indexOfObject(id object) const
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

BOOL NSArray::Imp_containsObject(id object) const
{
    return indexOfObject(object) != NSNotFound ? YES : NO;
}

NSMutableArray* NSArray::Imp_mutableCopy() const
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
    AddBuiltinMethod<&NSMutableArray::Imp_addObject>(cls, "addObject:");
    AddBuiltinMethod<&NSMutableArray::Imp_removeObjectsInArray>(cls, "removeObjectsInArray:");
    AddBuiltinMethod<&NSMutableArray::Imp_removeObjectAtIndex>(cls, "removeObjectAtIndex:");
    AddBuiltinMethod<&NSMutableArray::Imp_removeAllObjects>(cls, "removeAllObjects");
    AddBuiltinMethod<&NSMutableArray::Imp_copy>(cls, "copy");
}

void NSMutableArray::addObject(id object)
{
    return objc_msgSend<void>(Self(), MV_SEL("addObject:"), object);
}

void NSMutableArray::removeObjectsInArray(NSArray* other)
{
    return objc_msgSend<void>(Self(), MV_SEL("removeObjectsInArray:"), other);
}

void NSMutableArray::removeObjectAtIndex(NSUInteger index)
{
    return objc_msgSend<void>(Self(), MV_SEL("removeObjectAtIndex:"), index);
}

void NSMutableArray::removeAllObjects()
{
    return objc_msgSend<void>(Self(), MV_SEL("removeAllObjects"));
}

NSMutableArray* NSMutableArray::init()
{
    return static_cast<NSMutableArray*>(NSObject::init());
}

void NSMutableArray::Imp_addObject(id object)
{
    Append(object, "addObject:");
}

void NSMutableArray::Imp_removeObjectsInArray(NSArray* other)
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

void NSMutableArray::Imp_removeObjectAtIndex(NSUInteger index)
{
    id object = objectAtIndex(index);
    m_Objects.erase(m_Objects.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void NSMutableArray::Imp_removeAllObjects()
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
