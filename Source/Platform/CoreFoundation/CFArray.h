#pragma once

// Ordered lists of objects: one class for NSArray and CFArray (NSMutableArray and
// CFMutableArray). Each element is retained while the array holds it; the CF calls take the
// platform's callbacks argument and always retain, so their values must be runtime objects. An
// array is used by one thread at a time.

#include "Platform/CoreFoundation/CFBase.h"

#include <vector>

namespace MvPlatform
{

class NSMutableArray;

class MV_PLATFORM_API NSArray : public NSObject
{
    MV_BUILTIN_CLASS(NSArray)
    NSArray* Imp_initWithObjects_count(const id* objects, NSUInteger count);
    NSUInteger Imp_count() const;
    id Imp_objectAtIndex(NSUInteger index) const;
    NSUInteger Imp_indexOfObject(id object) const;
    BOOL Imp_containsObject(id object) const;
    NSMutableArray* Imp_mutableCopy() const;

public:
    NSArray* init();
    // Holds count objects of the block; a nil element aborts.
    NSArray* initWithObjects_count(const id* objects, NSUInteger count);
    // Autoreleased.
    static NSArray* arrayWithObject(id object);
    static NSArray* arrayWithObjects_count(const id* objects, NSUInteger count);
    NSUInteger count() const;
    // An index past the end aborts, as the platform raises.
    id objectAtIndex(NSUInteger index) const;
    // The first index whose object answers isEqual: YES, else NSNotFound.
    NSUInteger indexOfObject(id object) const;
    BOOL containsObject(id object) const;
    // A new mutable array (one reference) with the same elements.
    NSMutableArray* mutableCopy() const;
    // The elements, borrowed, for the stand-in's own readers.
    const std::vector<id>& Objects() const { return m_Objects; }

protected:
    NSArray() = default;
    ~NSArray() override;

    void Append(id object, const char* call);

    std::vector<id> m_Objects;

private:
    id Imp_copy();
    // Equal counts and elements equal in order, as the platform compares arrays.
    BOOL Imp_isEqual(id other) const;
};

class MV_PLATFORM_API NSMutableArray : public NSArray
{
    MV_BUILTIN_CLASS(NSMutableArray)
    void Imp_addObject(id object);
    void Imp_removeObjectsInArray(NSArray* other);
    void Imp_removeObjectAtIndex(NSUInteger index);
    void Imp_removeAllObjects();

public:
    NSMutableArray* init();
    // Appends and retains the object; nil aborts.
    void addObject(id object);
    // Removes every element equal (isEqual:) to an element of the other array.
    void removeObjectsInArray(NSArray* other);
    void removeObjectAtIndex(NSUInteger index);
    void removeAllObjects();

private:
    NSMutableArray() = default;

    id Imp_copy();
};

typedef const NSArray* CFArrayRef;
typedef NSMutableArray* CFMutableArrayRef;

struct CFArrayCallBacks
{
    CFIndex version;
};
// The callbacks of arrays of objects, the only kind there is.
MV_PLATFORM_API extern const CFArrayCallBacks kCFTypeArrayCallBacks;

MV_PLATFORM_API CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                                         const CFArrayCallBacks* callBacks);
MV_PLATFORM_API CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                       const CFArrayCallBacks* callBacks);
MV_PLATFORM_API CFIndex CFArrayGetCount(CFArrayRef array);
MV_PLATFORM_API const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
MV_PLATFORM_API void CFArrayAppendValue(CFMutableArrayRef array, const void* value);

} // namespace MvPlatform
