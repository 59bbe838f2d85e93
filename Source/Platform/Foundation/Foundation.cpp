/*
 * Implements thread and run loop objects over CoreFoundation run loops, and the performSelector
 * family that moves a call to another thread. Every perform variant ends in Perform, which either
 * sends the message at once or queues a block on the target thread's loop. The block shares a
 * PendingPerform, whose destruction releases what it retained and wakes a waiting caller through
 * Completion. A thread's NSThread is made when first asked for and in turn makes its NSRunLoop, so
 * both are borrowed by callers.
 */
#include "Platform/Foundation/Foundation.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace MvPlatform
{
namespace
{

// The NSThread of a thread other than the main one, released at its exit.
struct ThreadObject
{
    NSThread* thread = nil;

    ~ThreadObject()
    {
        if (thread != nil)
        {
            thread->release();
        }
    }
};
// One per thread; its destructor runs at thread exit, so a pointer from currentThread() must be
// retained to be used beyond that.
thread_local ThreadObject threadObject;

// A waiter of a cross-thread perform: released when the perform ran, or when its block is
// destroyed unrun (a reset clears the queue).
class Completion
{
public:
    void Signal()
    {
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            m_Done = true;
        }
        m_Signal.notify_all();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> guard(m_Lock);
        // The flag is tested before sleeping and after each wake, so a Signal that came first is
        // not missed and a spurious wake does not end the wait.
        m_Signal.wait(guard, [this] { return m_Done; });
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Signal;
    bool m_Done = false;
};

// What a queued perform holds: the retained receiver and argument, released with the block.
struct PendingPerform
{
    id receiver;
    SEL selector;
    id argument;
    std::shared_ptr<Completion> completion;

    // The target is retained without a check and must not be nil; the argument may be.
    PendingPerform(id target, SEL sel, id object, std::shared_ptr<Completion> done)
        : receiver(target->retain()), selector(sel), argument(object != nil ? object->retain() : nil),
          completion(std::move(done))
    {
    }
    PendingPerform(const PendingPerform&) = delete;
    PendingPerform& operator=(const PendingPerform&) = delete;
    ~PendingPerform()
    {
        // The references are dropped before the signal, so a waiter resumes after the perform has
        // let go of its receiver and argument.
        receiver->release();
        if (argument != nil)
        {
            argument->release();
        }
        if (completion)
        {
            completion->Signal();
        }
    }
};

void Perform(id receiver, SEL selector, NSThread* thread, id argument, BOOL wait, CFTypeRef modes)
{
    if (thread == nil)
    {
        return;
    }
    // Queueing here would deadlock: the thread would wait for a block that its own loop has to
    // run. The modes play no part on this path. Without wait, a perform on the current thread is
    // still queued.
    if (wait != NO && thread == NSThread::currentThread())
    {
        PerformSelector(receiver, selector, argument);
        return;
    }
    std::shared_ptr<Completion> completion = wait != NO ? std::make_shared<Completion>() : nullptr;
    // Copies of the block share this one object, so the retains are balanced once and the signal
    // comes when the last copy is gone.
    auto pending = std::make_shared<PendingPerform>(receiver, selector, argument, completion);
    CFRunLoopPerformBlock(thread->RunLoop(), modes, [pending] {
        PerformSelector(pending->receiver, pending->selector, pending->argument);
    });
    // This reference must go before the wait. If it stayed, the PendingPerform would outlive the
    // block, its destructor would not run and Wait would never return.
    pending.reset();
    if (completion)
    {
        completion->Wait();
    }
}

const Class registered[] = {NSThread::class_(), NSRunLoop::class_()};

} // namespace

// The cast just removes const: this name and the CoreFoundation constant are the same string
// object.
NSString* const NSDefaultRunLoopMode = const_cast<NSString*>(kCFRunLoopDefaultMode);
NSString* const NSModalPanelRunLoopMode = NSString::MakeConstant("NSModalPanelRunLoopMode");
NSString* const NSEventTrackingRunLoopMode = NSString::MakeConstant("NSEventTrackingRunLoopMode");
NSString* const NSRunLoopCommonModes = const_cast<NSString*>(kCFRunLoopCommonModes);

MV_DEFINE_BUILTIN_CLASS(NSThread, "NSThread", NSObject::class_())

void NSThread::AddMethods(Class) {}

NSThread::~NSThread()
{
    if (m_RunLoopObject != nil)
    {
        m_RunLoopObject->release();
    }
    if (m_RunLoop != nullptr)
    {
        CFRelease(m_RunLoop);
    }
}

NSThread* NSThread::Make(CFRunLoopRef loop, bool main)
{
    NSThread* thread = alloc();
    // Retained here and released in the destructor, so the loop lives at least as long as this
    // object.
    thread->m_RunLoop = static_cast<CFRunLoopRef>(loop->retain());
    thread->m_Main = main;
    return thread;
}

NSThread* NSThread::mainThread()
{
    // Any thread may ask first: the static is initialised once, and the main loop is named
    // explicitly rather than taken from the caller.
    static NSThread* const main = static_cast<NSThread*>(MakeImmortal(Make(CFRunLoopGetMain(), true)));
    return main;
}

NSThread* NSThread::currentThread()
{
    if (World::IsMainThread())
    {
        return mainThread();
    }
    if (threadObject.thread == nil)
    {
        threadObject.thread = Make(CFRunLoopGetCurrent(), false);
    }
    return threadObject.thread;
}

BOOL NSThread::isMainThread_()
{
    return World::IsMainThread() ? YES : NO;
}

BOOL NSThread::isMainThread() const
{
    // Answers for the thread this object stands for, whereas isMainThread_ answers for the calling
    // thread.
    return m_Main ? YES : NO;
}

NSRunLoop* NSThread::RunLoopObject()
{
    if (m_RunLoopObject == nil)
    {
        // The thread object keeps the one reference from Make, and later calls return the same run
        // loop object.
        m_RunLoopObject = NSRunLoop::Make(m_RunLoop);
        if (m_Main)
        {
            MakeImmortal(m_RunLoopObject);
        }
    }
    return m_RunLoopObject;
}

MV_DEFINE_BUILTIN_CLASS(NSRunLoop, "NSRunLoop", NSObject::class_())

void NSRunLoop::AddMethods(Class) {}

NSRunLoop::~NSRunLoop()
{
    if (m_Loop != nullptr)
    {
        CFRelease(m_Loop);
    }
}

NSRunLoop* NSRunLoop::Make(CFRunLoopRef loop)
{
    NSRunLoop* runLoop = alloc();
    runLoop->m_Loop = static_cast<CFRunLoopRef>(loop->retain());
    return runLoop;
}

NSRunLoop* NSRunLoop::currentRunLoop()
{
    return NSThread::currentThread()->RunLoopObject();
}

NSRunLoop* NSRunLoop::mainRunLoop()
{
    return NSThread::mainThread()->RunLoopObject();
}

BOOL NSRunLoop::runMode_beforeDate(NSString* mode, CFAbsoluteTime limit)
{
    const CFTimeInterval seconds = limit - CFAbsoluteTimeGetCurrent();
    // The date becomes a timeout: half a second ahead gives 0.5, while a date 10 seconds past
    // gives -10, raised to 0 for a single pass without waiting. The run returns after one handled
    // source, which is YES; a timeout or a stopped or empty loop is NO.
    return CFRunLoopRunInMode(mode, seconds > 0 ? seconds : 0, true) == kCFRunLoopRunHandledSource ? YES : NO;
}

void NSObject::performSelector_onThread_withObject_waitUntilDone(SEL selector, NSThread* thread, id argument,
                                                                 BOOL wait)
{
    Perform(this, selector, thread, argument, wait, kCFRunLoopCommonModes);
}

void NSObject::performSelector_onThread_withObject_waitUntilDone_modes(SEL selector, NSThread* thread,
                                                                       id argument, BOOL wait, NSArray* modes)
{
    Perform(this, selector, thread, argument, wait, modes);
}

void NSObject::performSelectorOnMainThread_withObject_waitUntilDone(SEL selector, id argument, BOOL wait)
{
    Perform(this, selector, NSThread::mainThread(), argument, wait, kCFRunLoopCommonModes);
}

void NSObject::performSelectorOnMainThread_withObject_waitUntilDone_modes(SEL selector, id argument, BOOL wait,
                                                                          NSArray* modes)
{
    Perform(this, selector, NSThread::mainThread(), argument, wait, modes);
}

} // namespace MvPlatform
