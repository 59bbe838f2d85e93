#pragma once

// Stand-in of the Cocoa object runtime, one per process: classes built at run time or registered
// as built-in C++ classes, selectors, protocols, pointer-sized instance variables and messages. A
// message finds its method at run time, so a method a run-time subclass adds overrides the
// built-in one wherever the call comes from: every C++ member of a built-in class that stands for
// a message forwards to objc_msgSend.
//
// Methods are plain functions (receiver, selector, arguments...). class_addMethod records the C++
// type of the function and objc_msgSend checks it: a call whose C++ signature differs from the
// method's aborts through Fatal, as does an unknown selector, a message to a deallocated object,
// an over-release and object_setClass to a class whose instances are larger than the object. A
// message to nil through objc_msgSend answers a zero value and does nothing. Type encodings are
// stored as given and never read.
//
// Threads: classes are built and registered from any thread (one lock guards the class table);
// messages, retain and release may be sent from any thread, an object's other state is the
// business of its class.

#include "Platform/PlatformAPI.h"
#include "Platform/World/World.h"

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace MvPlatform
{

typedef signed char BOOL;
constexpr BOOL YES = 1;
constexpr BOOL NO = 0;
typedef long NSInteger;
typedef unsigned long NSUInteger;
constexpr NSInteger NSIntegerMax = LONG_MAX;
// What a search answers for an object it does not find.
constexpr NSUInteger NSNotFound = static_cast<NSUInteger>(NSIntegerMax);

struct objc_class;
typedef objc_class* Class;
struct objc_selector;
typedef const objc_selector* SEL;
struct objc_ivar;
typedef objc_ivar* Ivar;
struct objc_protocol;
typedef objc_protocol Protocol;
typedef void (*IMP)();

class NSObject;
typedef NSObject* id;
constexpr std::nullptr_t nil = nullptr;

class NSThread;
class NSArray;

// The receiver and the class where a super call starts its search.
struct objc_super
{
    id receiver;
    Class super_class;
};

// The runtime's part of every object: its class, reference count and instance-variable space.
// Objects are made only by class_createInstance (which the built-in alloc messages call).
class MV_PLATFORM_API objc_object
{
public:
    objc_object(const objc_object&) = delete;
    objc_object& operator=(const objc_object&) = delete;

protected:
    objc_object();
    // Virtual so that the runtime's part sits at the start of every object.
    virtual ~objc_object() = default;

private:
    friend struct RuntimeAccess;

    Class m_Isa;
    // The built-in class whose C++ part the object has.
    Class m_Builtin;
    std::atomic<long> m_RetainCount{1};
    bool m_Immortal = false;
    unsigned char* m_Ivars = nullptr;
    std::size_t m_IvarCapacity = 0;
    std::uint64_t m_Serial = 0;
};

// Selectors: one per name, for the life of the process.
MV_PLATFORM_API SEL sel_registerName(const char* name);
MV_PLATFORM_API const char* sel_getName(SEL selector);

// Classes. objc_getClass finds registered classes only; a pair allocated and not yet registered
// has a name that nothing resolves.
MV_PLATFORM_API Class objc_getClass(const char* name);
MV_PLATFORM_API Class objc_lookUpClass(const char* name);
// Nil when the superclass is nil or the name is taken by a registered class.
MV_PLATFORM_API Class objc_allocateClassPair(Class superclass, const char* name, std::size_t extraBytes);
MV_PLATFORM_API void objc_registerClassPair(Class cls);
// Frees a pair made by objc_allocateClassPair; its name no longer resolves. Built-in classes stay.
MV_PLATFORM_API void objc_disposeClassPair(Class cls);
MV_PLATFORM_API const char* class_getName(Class cls);
MV_PLATFORM_API Class class_getSuperclass(Class cls);
MV_PLATFORM_API BOOL class_isKindOfClass(Class cls, Class ancestor);
MV_PLATFORM_API BOOL class_respondsToSelector(Class cls, SEL selector);
// The instance-variable space of instances, in bytes, beside the built-in C++ part.
MV_PLATFORM_API std::size_t class_getInstanceSize(Class cls);
// Before registration only; NO for a name the class or an ancestor already has.
MV_PLATFORM_API BOOL class_addIvar(Class cls, const char* name, std::size_t size, std::uint8_t alignmentLog2,
                                   const char* types);
MV_PLATFORM_API BOOL class_addProtocol(Class cls, Protocol* protocol);
MV_PLATFORM_API BOOL class_conformsToProtocol(Class cls, Protocol* protocol);
// The instance's built-in C++ part (of the nearest built-in ancestor) and zeroed ivar space.
MV_PLATFORM_API id class_createInstance(Class cls, std::size_t extraBytes);
// The names of the registered classes, in order of registration.
MV_PLATFORM_API std::vector<std::string> RegisteredClassNames();

// Protocols are registered by the components that define them.
MV_PLATFORM_API Protocol* objc_getProtocol(const char* name);
MV_PLATFORM_API Protocol* objc_allocateProtocol(const char* name);
MV_PLATFORM_API void objc_registerProtocol(Protocol* protocol);
MV_PLATFORM_API const char* protocol_getName(Protocol* protocol);

// Objects.
MV_PLATFORM_API Class object_getClass(id object);
MV_PLATFORM_API const char* object_getClassName(id object);
// Answers the previous class; nil for nil. Aborts for a class whose instances are larger than the
// object: more ivar space, or a built-in C++ part the object does not have.
MV_PLATFORM_API Class object_setClass(id object, Class cls);
// A pointer-sized variable by name. A name the object's class lacks answers no ivar: the get gives
// nil in *outValue, the set does nothing.
MV_PLATFORM_API Ivar object_getInstanceVariable(id object, const char* name, void** outValue);
MV_PLATFORM_API Ivar object_setInstanceVariable(id object, const char* name, void* value);
MV_PLATFORM_API const char* ivar_getName(Ivar ivar);
MV_PLATFORM_API const char* ivar_getTypeEncoding(Ivar ivar);

// Marks an object that lives for the process: it ignores retain and release and is not counted as
// live (singletons, constants).
MV_PLATFORM_API id MakeImmortal(id object);
// Takes a reference when the object's count is above zero; for caches that may meet an object whose
// last reference is going.
MV_PLATFORM_API bool TryRetain(id object);

namespace detail
{
// Nil stays nil whatever the declared type; a nil argument is sent as an id.
template <typename T>
using MessageArgument = std::conditional_t<std::is_same_v<T, std::nullptr_t>, id, T>;

MV_PLATFORM_API BOOL AddMethod(Class cls, SEL name, IMP imp, const std::type_info& signature, const char* types);
// The method for the receiver's class (or from start upwards); aborts as the header says.
MV_PLATFORM_API IMP LookUp(id receiver, Class start, SEL selector, const std::type_info& signature);
} // namespace detail

// Adds a method whose function is (receiver, selector, arguments...). NO when the class itself
// already has one for the selector.
template <typename R, typename... A>
BOOL class_addMethod(Class cls, SEL name, R (*imp)(id, SEL, A...), const char* types)
{
    return detail::AddMethod(cls, name, reinterpret_cast<IMP>(imp), typeid(R (*)(id, SEL, A...)), types);
}

template <typename R, typename... A>
R objc_msgSend(id receiver, SEL selector, A... arguments)
{
    using Function = R (*)(id, SEL, detail::MessageArgument<A>...);
    if (receiver == nil)
    {
        return R();
    }
    IMP imp = detail::LookUp(receiver, nullptr, selector, typeid(Function));
    return reinterpret_cast<Function>(imp)(receiver, selector, arguments...);
}

template <typename R, typename... A>
R objc_msgSendSuper(objc_super* super, SEL selector, A... arguments)
{
    using Function = R (*)(id, SEL, detail::MessageArgument<A>...);
    if (super == nullptr || super->receiver == nil)
    {
        return R();
    }
    IMP imp = detail::LookUp(super->receiver, super->super_class, selector, typeid(Function));
    return reinterpret_cast<Function>(imp)(super->receiver, selector, arguments...);
}

// A selector fetched once per call site.
#define MV_SEL(name)                                                                                         \
    ([]() -> ::MvPlatform::SEL {                                                                             \
        static const ::MvPlatform::SEL selector = ::MvPlatform::sel_registerName(name);                     \
        return selector;                                                                                     \
    }())

// Registering the built-in C++ classes: the class is made once, under its platform name, with
// the C++ part that instances of it and of its run-time subclasses get.
namespace detail
{
MV_PLATFORM_API Class RegisterBuiltinClass(const char* name, Class superclass, std::size_t size,
                                           std::size_t alignment, NSObject* (*construct)(void* storage));

template <auto Member, typename F = decltype(Member)>
struct BuiltinImp;

template <auto Member, typename T, typename R, typename... A>
struct BuiltinImp<Member, R (T::*)(A...)>
{
    static R Call(id self, SEL, A... arguments) { return (static_cast<T*>(self)->*Member)(arguments...); }
};

template <auto Member, typename T, typename R, typename... A>
struct BuiltinImp<Member, R (T::*)(A...) const>
{
    static R Call(id self, SEL, A... arguments) { return (static_cast<T*>(self)->*Member)(arguments...); }
};
} // namespace detail

// Adds a C++ member as the built-in method of a selector.
template <auto Member>
void AddBuiltinMethod(Class cls, const char* selector)
{
    class_addMethod(cls, sel_registerName(selector), &detail::BuiltinImp<Member>::Call, "");
}

// The parts of a built-in class's body: its class message, alloc and the construction its class
// needs. MV_BUILTIN_CLASS goes in the class body, MV_DEFINE_BUILTIN_CLASS in one source file, with a
// function void T::AddMethods(Class) that adds the built-in methods.
#define MV_BUILTIN_CLASS(T)                                                                                  \
public:                                                                                                      \
    static ::MvPlatform::Class class_();                                                                     \
    static T* alloc();                                                                                       \
                                                                                                             \
private:                                                                                                     \
    static ::MvPlatform::NSObject* Construct(void* storage);                                                 \
    static void AddMethods(::MvPlatform::Class cls);

#define MV_DEFINE_BUILTIN_CLASS(T, name, superclass)                                                         \
    ::MvPlatform::NSObject* T::Construct(void* storage)                                                      \
    {                                                                                                        \
        return new (storage) T();                                                                            \
    }                                                                                                        \
    ::MvPlatform::Class T::class_()                                                                          \
    {                                                                                                        \
        static const ::MvPlatform::Class cls = [] {                                                          \
            ::MvPlatform::Class made = ::MvPlatform::detail::RegisterBuiltinClass(                           \
                name, superclass, sizeof(T), alignof(T), &T::Construct);                                     \
            T::AddMethods(made);                                                                             \
            return made;                                                                                     \
        }();                                                                                                 \
        return cls;                                                                                          \
    }                                                                                                        \
    T* T::alloc()                                                                                            \
    {                                                                                                        \
        return static_cast<T*>(::MvPlatform::class_createInstance(T::class_(), 0));                         \
    }

// The root class. Its members are messages: each forwards to objc_msgSend. The performSelector
// family is Foundation's, as on the platform, and defined there.
class MV_PLATFORM_API NSObject : public objc_object
{
    MV_BUILTIN_CLASS(NSObject)

public:
    static NSObject* new_();
    NSObject* init();

    id retain();
    void release();
    id autorelease();
    NSUInteger retainCount() const;
    // The default answers a retained self (immutable objects).
    id copy();
    void dealloc();

    BOOL isKindOfClass(Class cls) const;
    BOOL isMemberOfClass(Class cls) const;
    BOOL respondsToSelector(SEL selector) const;
    BOOL conformsToProtocol(Protocol* protocol) const;
    // Identity by default; the value classes compare their values.
    BOOL isEqual(id other) const;
    NSUInteger hash() const;

    void performSelector_onThread_withObject_waitUntilDone(SEL selector, NSThread* thread, id argument,
                                                           BOOL wait);
    void performSelector_onThread_withObject_waitUntilDone_modes(SEL selector, NSThread* thread, id argument,
                                                                 BOOL wait, NSArray* modes);
    void performSelectorOnMainThread_withObject_waitUntilDone(SEL selector, id argument, BOOL wait);
    void performSelectorOnMainThread_withObject_waitUntilDone_modes(SEL selector, id argument, BOOL wait,
                                                                    NSArray* modes);

protected:
    NSObject() = default;
    // Run by dealloc only.
    ~NSObject() override;

    // The receiver for a message from a const member.
    id Self() const { return const_cast<NSObject*>(this); }

private:
    friend struct RuntimeAccess;

    NSObject* Imp_init();
    id Imp_retain();
    void Imp_release();
    id Imp_autorelease();
    NSUInteger Imp_retainCount() const;
    id Imp_copy();
    void Imp_dealloc();
    BOOL Imp_isKindOfClass(Class cls) const;
    BOOL Imp_isMemberOfClass(Class cls) const;
    BOOL Imp_respondsToSelector(SEL selector) const;
    BOOL Imp_conformsToProtocol(Protocol* protocol) const;
    BOOL Imp_isEqual(id other) const;
    NSUInteger Imp_hash() const;
};

// Sends a selector that takes at most one object argument, as performSelector does: a method
// without an argument is called without it, and an integer, BOOL or object result is dropped.
// Other shapes abort.
MV_PLATFORM_API void PerformSelector(id receiver, SEL selector, id argument);

// An autorelease pool. Pools nest per thread; releasing (or draining) a pool releases what was
// autoreleased into it and into the pools above it. An object autoreleased with no pool in place
// goes to the thread's implicit outermost pool, drained by each run-loop turn of the thread, by
// World::Reset (main thread) and at thread exit.
class MV_PLATFORM_API NSAutoreleasePool : public NSObject
{
    MV_BUILTIN_CLASS(NSAutoreleasePool)

public:
    NSAutoreleasePool* init();
    void drain();

private:
    NSAutoreleasePool() = default;

    NSAutoreleasePool* Imp_init();
    void Imp_release();

    std::size_t m_Depth = 0;
};

// Drains the calling thread's implicit pool.
MV_PLATFORM_API void DrainImplicitAutoreleasePool();

namespace World
{
// The live objects by class name, immortal ones left out.
MV_PLATFORM_API std::map<std::string, std::size_t> LiveObjects();
// A mark for ObjectsMadeSince: objects made after it.
MV_PLATFORM_API std::uint64_t ObjectMark();
// The objects made after the mark and still alive, described as "class at address".
MV_PLATFORM_API std::vector<std::string> ObjectsMadeSince(std::uint64_t mark);
// The registered classes, in order of registration.
MV_PLATFORM_API std::vector<std::string> Classes();
} // namespace World

} // namespace MvPlatform
