/*
 * Holds the class, selector and protocol tables, makes and destroys objects, and finds the method
 * for a message. A class is allocated, given its instance variables, then registered, which closes
 * its layout; methods and protocols may still be added later. class_createInstance allocates
 * storage and leaves the details in the thread's pending record, from which the objc_object
 * constructor, through RuntimeAccess::Setup, fills in the object and lists it as live.
 * RuntimeAccess::Destroy undoes this but keeps the storage in quarantine under a marker class,
 * which LookUp recognises. Shared state sits in one Runtime, with separate locks for classes,
 * selectors, live objects and the quarantine.
 */
#include "Platform/ObjCRuntime/ObjCRuntime.h"
#include "Platform/ObjCRuntime/RuntimeAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

// One exists per distinct name, so selectors are compared and hashed by address.
struct MvPlatform::objc_selector
{
    std::string name;
};

struct MvPlatform::objc_ivar
{
    std::string name;
    std::string types;
    // Counted from the start of the object's instance-variable space, not from the start of the
    // object.
    std::size_t offset;
    std::size_t size;
};

struct MvPlatform::objc_protocol
{
    std::string name;
    // Set by objc_registerProtocol; until then objc_getProtocol does not find the protocol, though
    // its name is already taken.
    bool registered = false;
};

struct MvPlatform::objc_class
{
    struct Method
    {
        IMP imp;
        // The C++ type of the function, which LookUp compares with the caller's before the untyped
        // imp is used.
        const std::type_info* signature;
        std::string types;
    };

    std::string name;
    Class superclass = nullptr;
    bool registered = false;
    // A built-in class has a C++ part of its own; a run-time class gets its nearest built-in
    // ancestor's.
    bool builtin = false;
    // Together with construct, set for built-in classes only. A run-time class keeps 0 and null
    // here, so creation must go through BuiltinOf.
    std::size_t cppSize = 0;
    NSObject* (*construct)(void*) = nullptr;
    // Instance-variable space, the superclass's included.
    std::size_t ivarSize = 0;
    // Held by pointer so that an Ivar given out stays valid when the vector grows.
    std::vector<std::unique_ptr<objc_ivar>> ivars;
    std::unordered_map<SEL, Method> methods;
    std::vector<Protocol*> protocols;
};

namespace MvPlatform
{

namespace
{

// Deallocated objects keep their storage for a while, with a poisoned class, so that a message sent
// to one is caught and named rather than reading freed memory.
constexpr std::size_t kQuarantine = 4096;
// The C++ part of every object is rounded up to this, where its ivar space starts.
constexpr std::size_t kObjectAlignment = alignof(std::max_align_t);

struct Runtime
{
    // Guards the class and protocol tables and the method and protocol lists inside the classes.
    // Lookups share it; changes take it alone.
    std::shared_mutex classLock;
    std::map<std::string, Class> registered;
    std::vector<Class> registrationOrder;
    std::map<std::string, Protocol*> protocols;

    std::mutex selectorLock;
    std::unordered_map<std::string, std::unique_ptr<objc_selector>> selectors;

    std::mutex liveLock;
    // Keyed by serial number, so the order is that of creation and ObjectsMadeSince can start in
    // the middle.
    std::map<std::uint64_t, objc_object*> live;
    std::uint64_t nextSerial = 1;

    std::mutex quarantineLock;
    std::deque<void*> quarantine;

    // Has no methods and is not in the registered table; only its address matters, as the mark of
    // a destroyed object.
    objc_class deallocated;
};

Runtime& TheRuntime()
{
    // Never destroyed: objects released by static destructors and at thread exit still find it.
    static Runtime* runtime = [] {
        auto* made = new Runtime;
        made->deallocated.name = "deallocated object";
        return made;
    }();
    return *runtime;
}

// What class_createInstance hands the object's construction.
struct PendingObject
{
    Class cls = nullptr;
    Class builtin = nullptr;
    unsigned char* ivars = nullptr;
    std::size_t ivarCapacity = 0;
};
// The objc_object constructor takes no arguments, so creation passes them through here. One per
// thread, so objects can be made on several threads at once.
thread_local PendingObject pending;

// Where an object's class sits in its storage, for reading and poisoning it without touching the
// object as a C++ object, which a deallocated one no longer is.
std::atomic<std::ptrdiff_t> isaOffset{-1};

// Valid only after some object has been constructed, as Setup stores the offset. Copying bytes
// avoids treating destroyed storage as an object.
Class RawIsa(const void* object)
{
    Class cls = nullptr;
    std::memcpy(&cls, static_cast<const char*>(object) + isaOffset.load(), sizeof cls);
    return cls;
}

// Gives the class itself when it is built-in, and null for null.
Class BuiltinOf(Class cls)
{
    while (cls != nullptr && !cls->builtin)
    {
        cls = cls->superclass;
    }
    return cls;
}

std::size_t RoundUp(std::size_t value, std::size_t alignment)
{
    // With an alignment of 16, 20 gives 35 / 16 = 2, times 16 = 32, while 32 stays 32.
    return (value + alignment - 1) / alignment * alignment;
}

const char* NameForFatal(const void* object)
{
    Class cls = RawIsa(object);
    return cls != nullptr ? cls->name.c_str() : "nil";
}

// Searches the class first, then its ancestors. A null name finds nothing.
const objc_ivar* FindIvar(Class cls, const char* name)
{
    for (; cls != nullptr && name != nullptr; cls = cls->superclass)
    {
        for (const auto& ivar : cls->ivars)
        {
            if (ivar->name == name)
            {
                return ivar.get();
            }
        }
    }
    return nullptr;
}

struct InstallFatalNamer
{
    InstallFatalNamer() { SetFatalClassNamer(&NameForFatal); }
} installFatalNamer;

} // namespace

objc_object::objc_object()
{
    RuntimeAccess::Setup(this);
}

void RuntimeAccess::Setup(objc_object* object)
{
    // The record is filled just before construction and cleared below, so an object made any other
    // way, on the stack for instance, finds it empty and stops here.
    if (pending.cls == nullptr)
    {
        Fatal("objc_object", object, "objects are made by class_createInstance only");
    }
    // The place of m_Isa is the same in all objects, so storing it again for later ones changes
    // nothing.
    isaOffset = reinterpret_cast<char*>(&object->m_Isa) - reinterpret_cast<char*>(object);
    object->m_Isa = pending.cls;
    object->m_Builtin = pending.builtin;
    object->m_Ivars = pending.ivars;
    object->m_IvarCapacity = pending.ivarCapacity;
    pending = PendingObject{};
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::mutex> guard(runtime.liveLock);
    // The number is drawn and the object listed under one lock, so ObjectMark cannot fall between
    // the two.
    object->m_Serial = runtime.nextSerial++;
    runtime.live.emplace(object->m_Serial, object);
}

// Takes the object off the live list before the destructor runs, so LiveObjects, which reads the
// class of what is listed, does not meet a half-destroyed object.
void RuntimeAccess::Destroy(NSObject* object)
{
    Runtime& runtime = TheRuntime();
    {
        std::lock_guard<std::mutex> guard(runtime.liveLock);
        runtime.live.erase(object->m_Serial);
    }
    void* storage = object;
    // Only the destructor is called, not delete, because the storage must outlive the object.
    object->~NSObject();
    // The storage is raw now; the poisoned class is what a later message meets.
    const Class poison = &runtime.deallocated;
    std::memcpy(static_cast<char*>(storage) + isaOffset.load(), &poison, sizeof poison);
    void* freed = nullptr;
    {
        std::lock_guard<std::mutex> guard(runtime.quarantineLock);
        runtime.quarantine.push_back(storage);
        // The 4097th entry pushes out the oldest. Up to that size freed stays null, and deleting
        // null does nothing. The delete itself happens after the lock is released.
        if (runtime.quarantine.size() > kQuarantine)
        {
            freed = runtime.quarantine.front();
            runtime.quarantine.pop_front();
        }
    }
    ::operator delete(freed);
}

SEL sel_registerName(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::mutex> guard(runtime.selectorLock);
    // Finds or makes the entry in one step. The table may rehash, but the selector is allocated
    // separately, so the returned address stays the same.
    auto& selector = runtime.selectors[name];
    if (!selector)
    {
        selector = std::make_unique<objc_selector>(objc_selector{name});
    }
    return selector.get();
}

const char* sel_getName(SEL selector)
{
    return selector != nullptr ? selector->name.c_str() : "<null selector>";
}

Class objc_getClass(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    Runtime& runtime = TheRuntime();
    std::shared_lock<std::shared_mutex> guard(runtime.classLock);
    auto found = runtime.registered.find(name);
    return found != runtime.registered.end() ? found->second : nullptr;
}

Class objc_lookUpClass(const char* name)
{
    return objc_getClass(name);
}

Class objc_allocateClassPair(Class superclass, const char* name, std::size_t)
{
    // An early check only: the lock is not held between here and registration, so
    // objc_registerClassPair tests the name again. The unnamed size argument is ignored.
    if (superclass == nullptr || name == nullptr || objc_getClass(name) != nullptr)
    {
        return nullptr;
    }
    auto* cls = new objc_class;
    cls->name = name;
    cls->superclass = superclass;
    // The subclass's variables follow the inherited ones. This holds because a registered
    // superclass can no longer grow in class_addIvar.
    cls->ivarSize = superclass->ivarSize;
    return cls;
}

void objc_registerClassPair(Class cls)
{
    if (cls == nullptr)
    {
        return;
    }
    Runtime& runtime = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(runtime.classLock);
    // Registering the same class twice does nothing; a different class under a taken name is
    // fatal.
    if (cls->registered)
    {
        return;
    }
    if (runtime.registered.count(cls->name) != 0)
    {
        // Unlocked first, so nothing that runs during the report can wait for this lock.
        guard.unlock();
        Fatal("objc_registerClassPair", nullptr, ("the class name " + cls->name + " is taken").c_str());
    }
    cls->registered = true;
    runtime.registered.emplace(cls->name, cls);
    runtime.registrationOrder.push_back(cls);
}

// The caller must make sure that no instance or subclass remains, since those keep the bare class
// pointer that is deleted here. Built-in classes are left alone.
void objc_disposeClassPair(Class cls)
{
    if (cls == nullptr || cls->builtin)
    {
        return;
    }
    Runtime& runtime = TheRuntime();
    {
        std::unique_lock<std::shared_mutex> guard(runtime.classLock);
        auto found = runtime.registered.find(cls->name);
        // The pointer is compared too: a class that was allocated but not registered may share its
        // name with a registered one, which must stay.
        if (found != runtime.registered.end() && found->second == cls)
        {
            runtime.registered.erase(found);
        }
        auto& order = runtime.registrationOrder;
        order.erase(std::remove(order.begin(), order.end(), cls), order.end());
    }
    delete cls;
}

const char* class_getName(Class cls)
{
    return cls != nullptr ? cls->name.c_str() : "nil";
}

Class class_getSuperclass(Class cls)
{
    return cls != nullptr ? cls->superclass : nullptr;
}

BOOL class_isKindOfClass(Class cls, Class ancestor)
{
    // Starts at the class itself, so a class counts as its own kind; a null class gives NO.
    for (; cls != nullptr; cls = cls->superclass)
    {
        if (cls == ancestor)
        {
            return YES;
        }
    }
    return NO;
}

BOOL class_respondsToSelector(Class cls, SEL selector)
{
    std::shared_lock<std::shared_mutex> guard(TheRuntime().classLock);
    for (; cls != nullptr; cls = cls->superclass)
    {
        if (cls->methods.count(selector) != 0)
        {
            return YES;
        }
    }
    return NO;
}

std::size_t class_getInstanceSize(Class cls)
{
    // Counts the instance-variable space only, inherited part included, not the C++ part.
    return cls != nullptr ? cls->ivarSize : 0;
}

BOOL class_addIvar(Class cls, const char* name, std::size_t size, std::uint8_t alignmentLog2, const char* types)
{
    // Refused once the class is registered, because existing instances and subclasses rely on the
    // size. A name already used by an ancestor is refused as well.
    if (cls == nullptr || name == nullptr || cls->registered || cls->builtin || FindIvar(cls, name) != nullptr)
    {
        return NO;
    }
    // With 5 bytes in use, alignmentLog2 3 and size 8, the alignment is 8, the offset becomes 8
    // and ivarSize 16.
    const std::size_t alignment = std::size_t{1} << alignmentLog2;
    const std::size_t offset = RoundUp(cls->ivarSize, alignment);
    cls->ivars.push_back(std::make_unique<objc_ivar>(objc_ivar{name, types != nullptr ? types : "", offset, size}));
    cls->ivarSize = offset + size;
    return YES;
}

BOOL class_addProtocol(Class cls, Protocol* protocol)
{
    if (cls == nullptr || protocol == nullptr)
    {
        return NO;
    }
    std::unique_lock<std::shared_mutex> guard(TheRuntime().classLock);
    // Looks at this class's own list only; a protocol that an ancestor has can be added again
    // here.
    if (std::find(cls->protocols.begin(), cls->protocols.end(), protocol) != cls->protocols.end())
    {
        return NO;
    }
    cls->protocols.push_back(protocol);
    return YES;
}

BOOL class_conformsToProtocol(Class cls, Protocol* protocol)
{
    std::shared_lock<std::shared_mutex> guard(TheRuntime().classLock);
    for (; cls != nullptr; cls = cls->superclass)
    {
        if (std::find(cls->protocols.begin(), cls->protocols.end(), protocol) != cls->protocols.end())
        {
            return YES;
        }
    }
    return NO;
}

// Lays the object out as the built-in ancestor's C++ part, padding, then the instance variables
// and extra bytes. With an alignment of 16, a C++ part of 40 bytes puts the variables at 48.
// Answers nil when no built-in class is found, which covers a null class.
id class_createInstance(Class cls, std::size_t extraBytes)
{
    Class builtin = BuiltinOf(cls);
    if (builtin == nullptr)
    {
        return nil;
    }
    const std::size_t cppSize = RoundUp(builtin->cppSize, kObjectAlignment);
    const std::size_t ivarCapacity = cls->ivarSize + extraBytes;
    auto* storage = static_cast<unsigned char*>(::operator new(cppSize + ivarCapacity));
    // Instance variables start as zero; the C++ part is left to its constructor.
    std::memset(storage + cppSize, 0, ivarCapacity);
    // Must come directly before construct, whose base constructor uses the record up.
    pending = PendingObject{cls, builtin, ivarCapacity > 0 ? storage + cppSize : nullptr, ivarCapacity};
    return builtin->construct(storage);
}

std::vector<std::string> RegisteredClassNames()
{
    Runtime& runtime = TheRuntime();
    std::shared_lock<std::shared_mutex> guard(runtime.classLock);
    std::vector<std::string> names;
    for (Class cls : runtime.registrationOrder)
    {
        names.push_back(cls->name);
    }
    return names;
}

Protocol* objc_getProtocol(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    Runtime& runtime = TheRuntime();
    std::shared_lock<std::shared_mutex> guard(runtime.classLock);
    auto found = runtime.protocols.find(name);
    return found != runtime.protocols.end() && found->second->registered ? found->second : nullptr;
}

Protocol* objc_allocateProtocol(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    Runtime& runtime = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(runtime.classLock);
    // The lookup creates an empty slot for a new name; a filled one means the name is taken,
    // registered or not.
    auto& protocol = runtime.protocols[name];
    if (protocol != nullptr)
    {
        return nullptr;
    }
    // Protocols live for the process.
    protocol = new objc_protocol{name};
    return protocol;
}

void objc_registerProtocol(Protocol* protocol)
{
    if (protocol != nullptr)
    {
        std::unique_lock<std::shared_mutex> guard(TheRuntime().classLock);
        protocol->registered = true;
    }
}

const char* protocol_getName(Protocol* protocol)
{
    return protocol != nullptr ? protocol->name.c_str() : "nil";
}

Class object_getClass(id object)
{
    return object != nil ? RuntimeAccess::Isa(object) : nullptr;
}

const char* object_getClassName(id object)
{
    return class_getName(object_getClass(object));
}

Class object_setClass(id object, Class cls)
{
    if (object == nil || cls == nullptr)
    {
        return nullptr;
    }
    Class builtin = BuiltinOf(cls);
    // The storage was sized at creation, so the new class's variables must fit the capacity,
    // extraBytes included. The object's C++ part must also be of the new class's built-in ancestor
    // or of a class derived from it, or its methods would run on the wrong type.
    if (cls->ivarSize > RuntimeAccess::IvarCapacity(object) ||
        !class_isKindOfClass(RuntimeAccess::Builtin(object), builtin))
    {
        Fatal("object_setClass", object,
              ("instances of " + cls->name + " are larger than the object: it cannot grow").c_str());
    }
    Class previous = RuntimeAccess::Isa(object);
    // Changes the message target only; the recorded built-in class stays, since the C++ object is
    // still the same.
    RuntimeAccess::Isa(object) = cls;
    return previous;
}

Ivar object_getInstanceVariable(id object, const char* name, void** outValue)
{
    const objc_ivar* ivar = object != nil ? FindIvar(RuntimeAccess::Isa(object), name) : nullptr;
    if (outValue != nullptr)
    {
        *outValue = nullptr;
        if (ivar != nullptr)
        {
            // Copies at most the size of a pointer. A smaller variable fills only the first bytes,
            // and the rest stay zero from the line that cleared the result.
            std::memcpy(outValue, RuntimeAccess::Ivars(object) + ivar->offset, std::min(ivar->size, sizeof(void*)));
        }
    }
    return const_cast<Ivar>(ivar);
}

Ivar object_setInstanceVariable(id object, const char* name, void* value)
{
    const objc_ivar* ivar = object != nil ? FindIvar(RuntimeAccess::Isa(object), name) : nullptr;
    if (ivar != nullptr)
    {
        // Bytes are stored as they are: the new value is not retained and the old one is not
        // released.
        std::memcpy(RuntimeAccess::Ivars(object) + ivar->offset, &value, std::min(ivar->size, sizeof(void*)));
    }
    return const_cast<Ivar>(ivar);
}

const char* ivar_getName(Ivar ivar)
{
    return ivar != nullptr ? ivar->name.c_str() : nullptr;
}

const char* ivar_getTypeEncoding(Ivar ivar)
{
    return ivar != nullptr ? ivar->types.c_str() : nullptr;
}

id MakeImmortal(id object)
{
    if (object != nil)
    {
        // From here on retain and release leave the object alone. It is also taken off the live
        // list, so objects meant to stay do not show up in the live counts.
        RuntimeAccess::Immortal(object) = true;
        Runtime& runtime = TheRuntime();
        std::lock_guard<std::mutex> guard(runtime.liveLock);
        runtime.live.erase(RuntimeAccess::Serial(object));
    }
    return object;
}

// Takes a reference only while another one exists. An unconditional increment could raise a count
// that has reached zero, when dealloc is already under way.
bool TryRetain(id object)
{
    if (object == nil)
    {
        return false;
    }
    if (RuntimeAccess::Immortal(object))
    {
        return true;
    }
    std::atomic<long>& count = RuntimeAccess::Count(object);
    long current = count.load();
    while (current > 0)
    {
        // On failure current is reloaded with the present count, so the loop tests for zero again
        // before the next try.
        if (count.compare_exchange_weak(current, current + 1))
        {
            return true;
        }
    }
    return false;
}

namespace detail
{

BOOL AddMethod(Class cls, SEL name, IMP imp, const std::type_info& signature, const char* types)
{
    if (cls == nullptr || name == nullptr || imp == nullptr)
    {
        return NO;
    }
    std::unique_lock<std::shared_mutex> guard(TheRuntime().classLock);
    // An existing method of the same class is kept and NO is returned. An inherited one does not
    // matter, as only this class's table is checked.
    return cls->methods.emplace(name, objc_class::Method{imp, &signature, types != nullptr ? types : ""}).second
               ? YES
               : NO;
}

// Searches from start when it is given, else from the receiver's own class, and returns an
// implementation or ends in Fatal. The receiver must not be nil, since its storage is read at
// once.
IMP LookUp(id receiver, Class start, SEL selector, const std::type_info& signature)
{
    Runtime& runtime = TheRuntime();
    // Read as raw bytes, because the receiver may already be destroyed and in quarantine.
    Class isa = RawIsa(static_cast<const void*>(receiver));
    if (isa == &runtime.deallocated)
    {
        Fatal(sel_getName(selector), receiver,
              selector == sel_registerName("release") ? "over-release: the object is deallocated"
                                                      : "message to a deallocated object");
    }
    const char* problem = "unknown selector";
    IMP imp = nullptr;
    {
        std::shared_lock<std::shared_mutex> guard(runtime.classLock);
        for (Class cls = start != nullptr ? start : isa; cls != nullptr; cls = cls->superclass)
        {
            auto found = cls->methods.find(selector);
            if (found != cls->methods.end())
            {
                if (*found->second.signature == signature)
                {
                    imp = found->second.imp;
                }
                else
                {
                    problem = "the call's C++ signature differs from the method's";
                }
                // The first method of that name ends the search even when its signature differs,
                // so a mismatched override is reported rather than passed over for an ancestor's
                // method.
                break;
            }
        }
    }
    if (imp == nullptr)
    {
        Fatal(sel_getName(selector), receiver, problem);
    }
    return imp;
}

Class RegisterBuiltinClass(const char* name, Class superclass, std::size_t size, std::size_t alignment,
                           NSObject* (*construct)(void*))
{
    // Storage is aligned to kObjectAlignment at most, so a stricter class could not be placed
    // correctly.
    if (alignment > kObjectAlignment)
    {
        Fatal("RegisterBuiltinClass", nullptr, "the C++ part needs more alignment than objects get");
    }
    // Built-in classes live for the process.
    auto* cls = new objc_class;
    cls->name = name;
    cls->superclass = superclass;
    cls->builtin = true;
    cls->cppSize = size;
    cls->construct = construct;
    objc_registerClassPair(cls);
    return cls;
}

} // namespace detail

void PerformSelector(id receiver, SEL selector, id argument)
{
    if (receiver == nil)
    {
        return;
    }
    // The method decides whether the argument is passed, as the platform's calling convention
    // lets a method ignore it.
    // A result the method gives is dropped, as the platform's performSelector family drops an
    // integer or object result (runModalForWindow: performed on the main thread answers a code).
    typedef void (*WithoutArgument)(id, SEL);
    typedef NSInteger (*IntegerWithArgument)(id, SEL, id);
    typedef BOOL (*BoolWithArgument)(id, SEL, id);
    typedef id (*ObjectWithArgument)(id, SEL, id);
    Class isa = RawIsa(static_cast<const void*>(receiver));
    const std::type_info* signature = nullptr;
    // For a destroyed receiver the signature stays null and the last branch sends the message,
    // leaving the report to the usual dispatch.
    if (isa != &TheRuntime().deallocated)
    {
        // The lock ends with this block, before the method is called, so the method is free to
        // register classes or add methods.
        std::shared_lock<std::shared_mutex> guard(TheRuntime().classLock);
        for (Class cls = isa; cls != nullptr; cls = cls->superclass)
        {
            auto found = cls->methods.find(selector);
            if (found != cls->methods.end())
            {
                signature = found->second.signature;
                break;
            }
        }
    }
    if (signature != nullptr && *signature == typeid(WithoutArgument))
    {
        objc_msgSend<void>(receiver, selector);
    }
    else if (signature != nullptr && *signature == typeid(IntegerWithArgument))
    {
        objc_msgSend<NSInteger>(receiver, selector, argument);
    }
    else if (signature != nullptr && *signature == typeid(BoolWithArgument))
    {
        objc_msgSend<BOOL>(receiver, selector, argument);
    }
    else if (signature != nullptr && *signature == typeid(ObjectWithArgument))
    {
        objc_msgSend<id>(receiver, selector, argument);
    }
    else
    {
        // Serves methods that return nothing and take the object, and also unknown selectors and
        // other signatures, which LookUp reports.
        objc_msgSend<void>(receiver, selector, argument);
    }
}

namespace World
{

// Counts by the object's present class, so one changed by object_setClass appears under its new
// name. Immortal objects are not included.
std::map<std::string, std::size_t> LiveObjects()
{
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::mutex> guard(runtime.liveLock);
    std::map<std::string, std::size_t> counts;
    for (const auto& [serial, object] : runtime.live)
    {
        ++counts[RuntimeAccess::IsaOf(object)->name];
    }
    return counts;
}

std::uint64_t ObjectMark()
{
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::mutex> guard(runtime.liveLock);
    // The number the next object will get: after a mark of 10, that object has serial 10 and
    // lower_bound(10) includes it.
    return runtime.nextSerial;
}

std::vector<std::string> ObjectsMadeSince(std::uint64_t mark)
{
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::mutex> guard(runtime.liveLock);
    std::vector<std::string> made;
    // Lists survivors only, oldest first; objects made after the mark but already destroyed are
    // gone from the map.
    for (auto entry = runtime.live.lower_bound(mark); entry != runtime.live.end(); ++entry)
    {
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<void*>(entry->second));
        made.push_back(RuntimeAccess::IsaOf(entry->second)->name + " at " + address);
    }
    return made;
}

std::vector<std::string> Classes()
{
    return RegisteredClassNames();
}

} // namespace World

} // namespace MvPlatform
