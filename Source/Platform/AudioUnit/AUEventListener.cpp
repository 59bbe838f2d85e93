/*
 * Turns parameter and property notifications into deferred calls on each listener's run loop. A
 * notification goes through the list of live listeners, and each one with a matching registration
 * stores the event and makes sure a one-shot timer is pending. When that timer fires, the stored
 * batch is taken out and matched against the registrations again, this time also leaving out the
 * sender's own. Two levels of lock are used, the list's before a listener's, and no listener proc
 * runs under either. The pending timer holds a reference to its listener, so disposal has to
 * cancel the timer as well as drop the caller's reference.
 */
#include "Platform/AudioUnit/AUEventListener.h"

#include "Platform/AudioToolbox/HostTime.h"
#include "Platform/AudioUnit/ComponentRecords.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace MvPlatform
{

class AUEventListenerRecord : public NSObject
{
    MV_BUILTIN_CLASS(AUEventListenerRecord)

public:
    struct Registration
    {
        void* object;
        AudioUnitEvent event;
    };
    struct Queued
    {
        AudioUnitEvent event;
        void* sendingObject;
        // Time of the first change of a merged run. Merging does not renew it, so a steady stream
        // of changes still adds a new entry each time the granularity has passed.
        double queuedAt;
    };

    AUEventListenerProc m_Proc = nullptr;
    void* m_RefCon = nullptr;
    // Kept as a plain pointer with no retain, so the run loop must outlive the listener.
    CFRunLoopRef m_Loop = nullptr;
    std::string m_Mode;
    double m_Interval = 0;
    double m_Granularity = 0;
    // The lock guards everything below.
    std::mutex m_Lock;
    std::vector<Registration> m_Registrations;
    std::vector<Queued> m_Queue;
    // Null means no delivery is pending, and the next queued event then creates a timer.
    CFRunLoopTimerRef m_Timer = nullptr;
    bool m_Disposed = false;

private:
    AUEventListenerRecord() = default;
    ~AUEventListenerRecord() override = default;
};

} // namespace MvPlatform

using namespace MvPlatform;

MV_DEFINE_BUILTIN_CLASS(AUEventListenerRecord, "AUEventListenerRecord", NSObject::class_())

void AUEventListenerRecord::AddMethods(Class) {}

namespace
{

// Runs class_() during static initialisation, without waiting for the first listener.
const Class registered[] = {AUEventListenerRecord::class_()};

// The listeners alive, to which notifications go; guarded by its own lock, taken before a
// listener's.
std::mutex& ListenersLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<AUEventListenerRecord*>& Listeners()
{
    static std::vector<AUEventListenerRecord*> listeners;
    return listeners;
}

// The type is compared first because it decides which union member may be read: mProperty for
// property changes, mParameter for the rest. A gesture start and a value change of the same
// parameter are therefore different targets.
bool SameTarget(const AudioUnitEvent& first, const AudioUnitEvent& second)
{
    if (first.mEventType != second.mEventType)
    {
        return false;
    }
    if (first.mEventType == kAudioUnitEvent_PropertyChange)
    {
        const AudioUnitProperty& a = first.mArgument.mProperty;
        const AudioUnitProperty& b = second.mArgument.mProperty;
        return a.mAudioUnit == b.mAudioUnit && a.mPropertyID == b.mPropertyID && a.mScope == b.mScope &&
               a.mElement == b.mElement;
    }
    const AudioUnitParameter& a = first.mArgument.mParameter;
    const AudioUnitParameter& b = second.mArgument.mParameter;
    return a.mAudioUnit == b.mAudioUnit && a.mParameterID == b.mParameterID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

const void* RetainListener(const void* info)
{
    static_cast<AUEventListenerRecord*>(const_cast<void*>(info))->retain();
    return info;
}

void ReleaseListener(const void* info)
{
    static_cast<AUEventListenerRecord*>(const_cast<void*>(info))->release();
}

// Takes the whole batch under the lock and works on local copies, so a proc may add or remove
// registrations or notify without deadlock. Such registration changes count from the next batch
// on.
void Deliver(CFRunLoopTimerRef, void* info)
{
    auto* listener = static_cast<AUEventListenerRecord*>(info);
    std::vector<AUEventListenerRecord::Queued> queue;
    std::vector<AUEventListenerRecord::Registration> registrations;
    CFRunLoopTimerRef fired = nullptr;
    {
        std::lock_guard<std::mutex> guard(listener->m_Lock);
        // With m_Timer null again, an event that arrives while the procs run gets a timer of its
        // own.
        std::swap(fired, listener->m_Timer);
        queue.swap(listener->m_Queue);
        registrations = listener->m_Registrations;
    }
    // The loop holds the timer until this fire has ended.
    if (fired != nullptr)
    {
        CFRelease(fired);
    }
    // The proc may dispose the listener: it stays alive until the timer that holds it is released.
    for (const auto& queued : queue)
    {
        for (const auto& registration : registrations)
        {
            {
                // Checked anew before each call, since the previous proc may have disposed the
                // listener. The guard's scope ends before the proc is called because the mutex is
                // not recursive.
                std::lock_guard<std::mutex> guard(listener->m_Lock);
                if (listener->m_Disposed)
                {
                    return;
                }
            }
            // A null sending object excludes nobody; without the null test, registrations made
            // with a null object would miss every anonymous notification.
            if (!SameTarget(registration.event, queued.event) ||
                (queued.sendingObject != nullptr && registration.object == queued.sendingObject))
            {
                continue;
            }
            // Read now and not when queued, which is what makes merging work: for changes to 0.2
            // and then 0.5 merged into one entry, the proc is called once, with the unit's current
            // 0.5.
            AudioUnitParameterValue value = 0;
            if (queued.event.mEventType == kAudioUnitEvent_ParameterValueChange)
            {
                const AudioUnitParameter& parameter = queued.event.mArgument.mParameter;
                AudioUnitGetParameter(parameter.mAudioUnit, parameter.mParameterID, parameter.mScope,
                                      parameter.mElement, &value);
            }
            listener->m_Proc(listener->m_RefCon, registration.object, &queued.event, AudioGetCurrentHostTime(),
                             value);
        }
    }
}

// Under the listener's lock: queues the event, merging a value change into a recent one, and makes
// sure a delivery is due.
void Queue(AUEventListenerRecord* listener, const AudioUnitEvent& event, void* sendingObject)
{
    // With an interval of 0.05 and a granularity of 0.02, a change at 10.00 sets the timer for
    // 10.05, one at 10.01 merges, and one at 10.03 is a second entry served by the same timer.
    // With a granularity of 0, an age of 0 is not below the limit, so equal times do not merge.
    const double now = CFAbsoluteTimeGetCurrent();
    if (event.mEventType == kAudioUnitEvent_ParameterValueChange)
    {
        for (const auto& queued : listener->m_Queue)
        {
            if (SameTarget(queued.event, event) && now - queued.queuedAt < listener->m_Granularity)
            {
                return;
            }
        }
    }
    listener->m_Queue.push_back({event, sendingObject, now});
    CFStringRef mode = CFStringCreateWithCString(nullptr, listener->m_Mode.c_str(), kCFStringEncodingUTF8);
    if (listener->m_Timer != nullptr)
    {
        if (CFRunLoopContainsTimer(listener->m_Loop, listener->m_Timer, mode))
        {
            CFRelease(mode);
            return;
        }
        // A reset of the world dropped the timer with the loop's other timers: schedule anew. The
        // invalidation gives back the timer's hold on the listener.
        CFRunLoopTimerInvalidate(listener->m_Timer);
        CFRelease(listener->m_Timer);
        listener->m_Timer = nullptr;
    }
    CFRunLoopTimerContext context{0, listener, &RetainListener, &ReleaseListener, nullptr};
    // The zero repeat interval makes the timer fire once. Creating it retains the listener through
    // the context's callbacks.
    CFRunLoopTimerRef timer =
        CFRunLoopTimerCreate(nullptr, now + listener->m_Interval, 0, 0, 0, &Deliver, &context);
    CFRunLoopAddTimer(listener->m_Loop, timer, mode);
    CFRelease(mode);
    // The listener keeps its own reference until the timer fired or the listener was disposed.
    listener->m_Timer = timer;
}

// Needs the listener's lock. It ignores the sending object, so an event can be queued here and
// still reach no proc in Deliver.
bool Wanted(AUEventListenerRecord* listener, const AudioUnitEvent& event)
{
    return std::any_of(listener->m_Registrations.begin(), listener->m_Registrations.end(),
                       [&](const auto& registration) { return SameTarget(registration.event, event); });
}

} // namespace

OSStatus MvPlatform::AUEventListenerCreate(AUEventListenerProc inProc, void* inCallbackRefCon, CFRunLoopRef inRunLoop,
                                           CFStringRef inRunLoopMode, Float32 inNotificationInterval,
                                           Float32 inValueChangeGranularity, AUEventListenerRef* outListener)
{
    if (outListener == nullptr)
    {
        return paramErr;
    }
    *outListener = nullptr;
    if (inProc == nullptr || inRunLoop == nullptr)
    {
        return paramErr;
    }
    if (detail::ListenerCreationFails())
    {
        return kAudioUnitErr_CannotDoInCurrentContext;
    }
    // The reference from alloc() is the caller's, given back in AUListenerDispose; the list of
    // live listeners holds none.
    AUEventListenerRecord* listener = AUEventListenerRecord::alloc();
    listener->m_Proc = inProc;
    listener->m_RefCon = inCallbackRefCon;
    listener->m_Loop = inRunLoop;
    listener->m_Mode = inRunLoopMode != nullptr ? std::string(CFStringGetCStringPtr(inRunLoopMode, kCFStringEncodingUTF8))
                                                : std::string("kCFRunLoopDefaultMode");
    // A negative or NaN interval becomes 0. The timer is then due at once, but the proc still runs
    // from the run loop and not inside the notifying call.
    listener->m_Interval = std::max(0.0, double(inNotificationInterval));
    listener->m_Granularity = std::max(0.0, double(inValueChangeGranularity));
    {
        // Done only after the fields are filled in, as a notification on another thread can reach
        // the listener once it is listed.
        std::lock_guard<std::mutex> guard(ListenersLock());
        Listeners().push_back(listener);
    }
    detail::ListenerMade(listener);
    *outListener = listener;
    return noErr;
}

// The event is copied. Duplicates are not filtered, so adding the same object and event twice
// gives two proc calls for one queued event.
OSStatus MvPlatform::AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject,
                                                 const AudioUnitEvent* inEvent)
{
    if (inListener == nullptr || inEvent == nullptr)
    {
        return paramErr;
    }
    std::lock_guard<std::mutex> guard(inListener->m_Lock);
    inListener->m_Registrations.push_back({inObject, *inEvent});
    return noErr;
}

// Takes out every registration with both this object and this target, and succeeds even if there
// is none. Events already queued stay, but find no match when a later delivery starts.
OSStatus MvPlatform::AUEventListenerRemoveEventType(AUEventListenerRef inListener, void* inObject,
                                                    const AudioUnitEvent* inEvent)
{
    if (inListener == nullptr || inEvent == nullptr)
    {
        return paramErr;
    }
    std::lock_guard<std::mutex> guard(inListener->m_Lock);
    auto& registrations = inListener->m_Registrations;
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                       [&](const auto& registration) {
                                           return registration.object == inObject &&
                                                  SameTarget(registration.event, *inEvent);
                                       }),
                        registrations.end());
    return noErr;
}

OSStatus MvPlatform::AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                                           const AudioUnitEvent* inEvent)
{
    if (inEvent == nullptr)
    {
        return paramErr;
    }
    // Held for the whole walk: disposal must take this lock to unlist a listener before releasing
    // it, so no listed one can go away midway.
    std::lock_guard<std::mutex> all(ListenersLock());
    for (AUEventListenerRecord* listener : Listeners())
    {
        if (listener == inSendingListener)
        {
            continue;
        }
        std::lock_guard<std::mutex> guard(listener->m_Lock);
        if (!listener->m_Disposed && Wanted(listener, *inEvent))
        {
            Queue(listener, *inEvent, inSendingObject);
        }
    }
    return noErr;
}

// The order matters: unlisting stops new events, the flag stops a delivery under way, and only
// then are the timer and the caller's reference given up.
OSStatus MvPlatform::AUListenerDispose(AUParameterListenerRef inListener)
{
    if (inListener == nullptr)
    {
        return paramErr;
    }
    {
        std::lock_guard<std::mutex> all(ListenersLock());
        auto& listeners = Listeners();
        listeners.erase(std::remove(listeners.begin(), listeners.end(), inListener), listeners.end());
    }
    CFRunLoopTimerRef timer = nullptr;
    {
        std::lock_guard<std::mutex> guard(inListener->m_Lock);
        inListener->m_Disposed = true;
        inListener->m_Queue.clear();
        std::swap(timer, inListener->m_Timer);
    }
    detail::ListenerDisposed(inListener);
    // Null when nothing was queued or when Deliver has already taken the timer. Invalidation runs
    // outside the lock because it calls back into ReleaseListener.
    if (timer != nullptr)
    {
        // Releases the timer's hold on the listener.
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
    }
    // Must stay last, as this may destroy the listener unless a timer still firing holds it.
    inListener->release();
    return noErr;
}
