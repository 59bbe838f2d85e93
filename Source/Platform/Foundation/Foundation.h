#pragma once

// Stand-in of the Foundation objects the framework's clipboard and Cocoa helpers use: a
// reference-counted object base with class tests, strings, data blocks, arrays and the autorelease
// pool. Messages are C++ members named after their selectors (`initWithBytes:length:` is
// initWithBytes_length); class messages are static members, and the `class` message is class_().
//
// Memory follows the platform: alloc gives an object with one reference that its init either keeps
// (returning the object) or gives up (releasing it and returning nil); everything else hands out
// borrowed objects. Nothing is ever autoreleased, so the pool is a scope that does nothing. Releasing
// an object more often than it was retained aborts through Fatal. Retain and release may be called
// from any thread; an object's other messages from one thread at a time.

#include "Platform/PlatformAPI.h"

#include <atomic>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace MvPlatform
{

typedef signed char BOOL;
constexpr BOOL YES = 1;
constexpr BOOL NO = 0;
typedef long NSInteger;
typedef unsigned long NSUInteger;
constexpr NSInteger NSIntegerMax = LONG_MAX;
// What indexOfObject: answers for an object the array does not hold.
constexpr NSUInteger NSNotFound = static_cast<NSUInteger>(NSIntegerMax);

// A class object: its name and its superclass (null for the root class).
struct objc_class
{
    const char* name;
    const objc_class* super_class;
};
typedef const objc_class* Class;

class NSObject;
typedef NSObject* id;
constexpr std::nullptr_t nil = nullptr;

// Aborts with a message naming the call, the object and its class: a programming error of the caller.
[[noreturn]] MV_PLATFORM_API void Fatal(const char* call, const void* object, const char* what);

// The class of an object; null for nil.
MV_PLATFORM_API Class object_getClass(id object);
MV_PLATFORM_API const char* class_getName(Class cls);

class MV_PLATFORM_API NSObject
{
public:
    static Class class_();
    static NSObject* alloc();
    NSObject* init();

    id retain();
    void release();
    NSUInteger retainCount() const;
    // YES when the object's class is the given class or inherits from it.
    BOOL isKindOfClass(Class cls) const;
    // Identity; strings compare their texts.
    virtual BOOL isEqual(id other) const;

    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;

protected:
    // An immortal object ignores retain and release: the constants.
    explicit NSObject(Class cls, bool immortal = false);
    // Only release destroys an object.
    virtual ~NSObject();

private:
    friend Class object_getClass(id object);

    Class m_Class;
    bool m_Immortal;
    std::atomic<long> m_RetainCount{1};
};

// Text held as UTF-8 bytes.
class MV_PLATFORM_API NSString : public NSObject
{
public:
    static Class class_();
    static NSString* alloc();
    // Takes a copy of the text; nil (and the object released) for a null text.
    NSString* initWithUTF8String(const char* text);
    // The text, valid while the string lives.
    const char* UTF8String() const;
    NSUInteger length() const;
    BOOL isEqualToString(const NSString* other) const;
    BOOL isEqual(id other) const override;

    // An immortal string of a constant text, for the constants of the components.
    static NSString* MakeConstant(const char* text);

protected:
    explicit NSString(bool immortal = false);

private:
    std::string m_Text;
};

// A block of bytes.
class MV_PLATFORM_API NSData : public NSObject
{
public:
    static Class class_();
    static NSData* alloc();
    // Copies length bytes; a null block gives an empty object.
    NSData* initWithBytes_length(const void* bytes, NSUInteger length);
    // Null for an empty block.
    const void* bytes() const;
    NSUInteger length() const;

private:
    NSData();

    std::vector<unsigned char> m_Bytes;
};

// An ordered list of objects, each retained while the array holds it.
class MV_PLATFORM_API NSArray : public NSObject
{
public:
    static Class class_();
    static NSArray* alloc();
    NSArray* init();
    // Holds count objects of the block; a nil element aborts.
    NSArray* initWithObjects_count(const id* objects, NSUInteger count);
    NSUInteger count() const;
    // An index past the end aborts, as the platform raises.
    id objectAtIndex(NSUInteger index) const;
    // The first index whose object answers isEqual: YES, else NSNotFound.
    NSUInteger indexOfObject(id object) const;

protected:
    explicit NSArray(Class cls);
    ~NSArray() override;

    std::vector<id> m_Objects;
};

class MV_PLATFORM_API NSMutableArray : public NSArray
{
public:
    static Class class_();
    static NSMutableArray* alloc();
    NSMutableArray* init();
    // Appends and retains the object; nil aborts.
    void addObject(id object);

private:
    NSMutableArray();
};

// Nothing is ever autoreleased here, so a pool only marks a scope.
class MV_PLATFORM_API NSAutoreleasePool : public NSObject
{
public:
    static Class class_();
    static NSAutoreleasePool* alloc();
    NSAutoreleasePool* init();
    void drain();

private:
    NSAutoreleasePool();
};

} // namespace MvPlatform
