/*
 * Implements the root class's reference counting, identity and class queries, and the autorelease
 * pools. Public methods send messages, which arrive at the Imp_ methods registered in AddMethods
 * unless a subclass registers its own. The count lives in the object and is reached through
 * RuntimeAccess; when release takes it to zero, dealloc is sent and ends in
 * RuntimeAccess::Destroy. Autoreleased objects wait in the calling thread's ThreadPools, in the
 * innermost explicit pool or else the implicit one, until that pool is drained.
 */
#include "Platform/ObjCRuntime/ObjCRuntime.h"
#include "Platform/ObjCRuntime/RuntimeAccess.h"

namespace MvPlatform
{

namespace
{

// The autorelease pools of one thread: the explicit ones, innermost last, and the implicit
// outermost one. What is left is released at thread exit.
struct ThreadPools
{
    // One list per explicit pool; a pool's m_Depth is its index here.
    std::vector<std::vector<id>> frames;
    std::vector<id> implicit;

    // Explicit pools go first. Anything autoreleased while the implicit pool drains then lands in
    // that same pool, where the loop in Drain picks it up.
    ~ThreadPools()
    {
        PopTo(0);
        Drain(implicit);
    }

    static void Drain(std::vector<id>& objects)
    {
        // Releasing may autorelease more into the same pool.
        while (!objects.empty())
        {
            std::vector<id> batch;
            // The batch is swapped out because a release may push onto the same vector, which
            // would invalidate the iteration.
            batch.swap(objects);
            for (id object : batch)
            {
                object->release();
            }
        }
    }

    // Drops pools from the innermost outwards until depth are left: with three frames, PopTo(1)
    // drains index 2, then index 1. A frame is removed only once empty, so objects autoreleased
    // during its draining still have a place to go.
    void PopTo(std::size_t depth)
    {
        while (frames.size() > depth)
        {
            // By index: draining may push and pop pools above this one.
            const std::size_t top = frames.size() - 1;
            while (!frames[top].empty())
            {
                std::vector<id> batch;
                batch.swap(frames[top]);
                for (id object : batch)
                {
                    object->release();
                }
            }
            frames.pop_back();
        }
    }
};

// Belongs to the thread, so the pools need no lock; an object is released on the thread that
// autoreleased it.
thread_local ThreadPools pools;

struct RegisterResetOfMainPool
{
    RegisterResetOfMainPool()
    {
        World::OnReset([] {
            // The variable pools means the calling thread's, so the check keeps a reset on another
            // thread from draining that thread's pool.
            if (World::IsMainThread())
            {
                ThreadPools::Drain(pools.implicit);
            }
        });
    }
} registerResetOfMainPool;

// The root classes exist from the moment the runtime is loaded, so that objc_getClass finds them.
const Class registered[] = {NSObject::class_(), NSAutoreleasePool::class_()};

} // namespace

MV_DEFINE_BUILTIN_CLASS(NSObject, "NSObject", nullptr)

void NSObject::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSObject::Imp_init>(cls, "init");
    AddBuiltinMethod<&NSObject::Imp_retain>(cls, "retain");
    AddBuiltinMethod<&NSObject::Imp_release>(cls, "release");
    AddBuiltinMethod<&NSObject::Imp_autorelease>(cls, "autorelease");
    AddBuiltinMethod<&NSObject::Imp_retainCount>(cls, "retainCount");
    AddBuiltinMethod<&NSObject::Imp_copy>(cls, "copy");
    AddBuiltinMethod<&NSObject::Imp_dealloc>(cls, "dealloc");
    AddBuiltinMethod<&NSObject::Imp_isKindOfClass>(cls, "isKindOfClass:");
    AddBuiltinMethod<&NSObject::Imp_isMemberOfClass>(cls, "isMemberOfClass:");
    AddBuiltinMethod<&NSObject::Imp_respondsToSelector>(cls, "respondsToSelector:");
    AddBuiltinMethod<&NSObject::Imp_conformsToProtocol>(cls, "conformsToProtocol:");
    AddBuiltinMethod<&NSObject::Imp_isEqual>(cls, "isEqual:");
    AddBuiltinMethod<&NSObject::Imp_hash>(cls, "hash");
}

NSObject::~NSObject() = default;

NSObject* NSObject::new_()
{
    return alloc()->init();
}

// Dispatched as a message, as are the public methods below, so a subclass's own method takes
// effect even when called through an NSObject pointer.
NSObject* NSObject::init()
{
    return objc_msgSend<NSObject*>(this, MV_SEL("init"));
}

id NSObject::retain()
{
    return objc_msgSend<id>(this, MV_SEL("retain"));
}

void NSObject::release()
{
    objc_msgSend<void>(this, MV_SEL("release"));
}

id NSObject::autorelease()
{
    return objc_msgSend<id>(this, MV_SEL("autorelease"));
}

NSUInteger NSObject::retainCount() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("retainCount"));
}

id NSObject::copy()
{
    return objc_msgSend<id>(this, MV_SEL("copy"));
}

void NSObject::dealloc()
{
    objc_msgSend<void>(this, MV_SEL("dealloc"));
}

BOOL NSObject::isKindOfClass(Class cls) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isKindOfClass:"), cls);
}

BOOL NSObject::isMemberOfClass(Class cls) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isMemberOfClass:"), cls);
}

BOOL NSObject::respondsToSelector(SEL selector) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("respondsToSelector:"), selector);
}

BOOL NSObject::conformsToProtocol(Protocol* protocol) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("conformsToProtocol:"), protocol);
}

BOOL NSObject::isEqual(id other) const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isEqual:"), other);
}

NSUInteger NSObject::hash() const
{
    return objc_msgSend<NSUInteger>(Self(), MV_SEL("hash"));
}

NSObject* NSObject::Imp_init()
{
    return this;
}

id NSObject::Imp_retain()
{
    if (!RuntimeAccess::Immortal(this))
    {
        // Relaxed order is enough, since the caller already holds a reference and nothing is read
        // on the strength of the new count.
        RuntimeAccess::Count(this).fetch_add(1, std::memory_order_relaxed);
    }
    return this;
}

void NSObject::Imp_release()
{
    if (RuntimeAccess::Immortal(this))
    {
        return;
    }
    // The result is the count before the subtraction: 1 means this was the last reference, 0 or
    // less means there was none to give up. The acquire and release order makes writes by other
    // owners visible before dealloc runs.
    const long before = RuntimeAccess::Count(this).fetch_sub(1, std::memory_order_acq_rel);
    if (before <= 0)
    {
        Fatal("release", this, "over-release");
    }
    if (before == 1)
    {
        dealloc();
    }
}

// Leaves the count as it is: the pool takes over one of the caller's references and gives it up
// when drained. An object added twice is released twice.
id NSObject::Imp_autorelease()
{
    if (pools.frames.empty())
    {
        pools.implicit.push_back(this);
    }
    else
    {
        pools.frames.back().push_back(this);
    }
    return this;
}

NSUInteger NSObject::Imp_retainCount() const
{
    // An immortal object's count is not kept up to date by retain and release, so a fixed maximum
    // is reported.
    return RuntimeAccess::Immortal(this) ? static_cast<NSUInteger>(NSIntegerMax)
                                         : static_cast<NSUInteger>(RuntimeAccess::Count(Self()).load());
}

id NSObject::Imp_copy()
{
    // Returns the same object with one more reference, which the caller must release.
    return retain();
}

void NSObject::Imp_dealloc()
{
    RuntimeAccess::Destroy(this);
}

BOOL NSObject::Imp_isKindOfClass(Class cls) const
{
    return class_isKindOfClass(RuntimeAccess::Isa(this), cls);
}

BOOL NSObject::Imp_isMemberOfClass(Class cls) const
{
    return RuntimeAccess::Isa(this) == cls ? YES : NO;
}

BOOL NSObject::Imp_respondsToSelector(SEL selector) const
{
    return class_respondsToSelector(RuntimeAccess::Isa(this), selector);
}

BOOL NSObject::Imp_conformsToProtocol(Protocol* protocol) const
{
    return class_conformsToProtocol(RuntimeAccess::Isa(this), protocol);
}

BOOL NSObject::Imp_isEqual(id other) const
{
    return other == this ? YES : NO;
}

NSUInteger NSObject::Imp_hash() const
{
    // Matches the identity test in Imp_isEqual. A subclass that compares by content must replace
    // both, or equal objects would hash differently.
    return reinterpret_cast<NSUInteger>(this);
}

MV_DEFINE_BUILTIN_CLASS(NSAutoreleasePool, "NSAutoreleasePool", NSObject::class_())

void NSAutoreleasePool::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSAutoreleasePool::Imp_init>(cls, "init");
    // Releasing a pool drains it, whatever its count.
    AddBuiltinMethod<&NSAutoreleasePool::Imp_release>(cls, "release");
}

NSAutoreleasePool* NSAutoreleasePool::init()
{
    return objc_msgSend<NSAutoreleasePool*>(this, MV_SEL("init"));
}

void NSAutoreleasePool::drain()
{
    release();
}

NSAutoreleasePool* NSAutoreleasePool::Imp_init()
{
    // Taken before the new frame is pushed, so it is that frame's index: with two pools open,
    // m_Depth is 2.
    m_Depth = pools.frames.size();
    pools.frames.emplace_back();
    return this;
}

void NSAutoreleasePool::Imp_release()
{
    // Also drains pools opened after this one and still open. The dealloc that follows skips the
    // count, so a retained pool goes too.
    pools.PopTo(m_Depth);
    dealloc();
}

void DrainImplicitAutoreleasePool()
{
    ThreadPools::Drain(pools.implicit);
}

} // namespace MvPlatform
