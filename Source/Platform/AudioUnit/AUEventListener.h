#pragma once

// Parameter event listeners. A listener registers the events it wants (a value change, or the
// start or end of an edit gesture, of one parameter of one unit) and receives them on its run loop,
// in the mode it was created with: AUEventListenerNotify, from any thread, only queues the event.
// A listener's queue is delivered by a one-shot timer on its run loop, the notification interval
// after the first queued event; a value change that finds a value change of the same parameter
// queued less than the granularity ago merges with it (the listener gets one event, with the later
// value). Gestures never merge. The sending listener, and registrations made with the sending
// object, are not told of their own notifications.
//
// Threads: every call may come from any thread; one lock guards the listeners, and the callbacks
// run on the run loop's thread without it. Disposing a listener from inside its own callback is
// allowed; nothing is delivered to it afterwards.

#include "Platform/AudioUnit/AUTypes.h"
#include "Platform/CoreFoundation/CFRunLoop.h"

namespace MvPlatform
{

typedef UInt32 AudioUnitEventType;

enum : AudioUnitEventType
{
    kAudioUnitEvent_ParameterValueChange = 0,
    kAudioUnitEvent_BeginParameterChangeGesture = 1,
    kAudioUnitEvent_EndParameterChangeGesture = 2,
    kAudioUnitEvent_PropertyChange = 3
};

struct AudioUnitParameter
{
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitProperty
{
    AudioUnit mAudioUnit;
    AudioUnitPropertyID mPropertyID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitEvent
{
    AudioUnitEventType mEventType;
    union
    {
        AudioUnitParameter mParameter;
        AudioUnitProperty mProperty;
    } mArgument;
};

class AUEventListenerRecord;
typedef AUEventListenerRecord* AUEventListenerRef;
typedef AUEventListenerRef AUParameterListenerRef;

// inObject is the object given when the event type was added; inParameterValue is the parameter's
// value when the event is delivered (0 for gestures and properties).
typedef void (*AUEventListenerProc)(void* inCallbackRefCon, void* inObject, const AudioUnitEvent* inEvent,
                                    UInt64 inEventHostTime, AudioUnitParameterValue inParameterValue);

// paramErr, with no listener, for a null proc, run loop or result pointer. The listener is a runtime
// object ("AUEventListenerRecord" in World::LiveObjects) until AUListenerDispose.
MV_PLATFORM_API OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inCallbackRefCon,
                                               CFRunLoopRef inRunLoop, CFStringRef inRunLoopMode,
                                               Float32 inNotificationInterval, Float32 inValueChangeGranularity,
                                               AUEventListenerRef* outListener);
MV_PLATFORM_API OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject,
                                                     const AudioUnitEvent* inEvent);
MV_PLATFORM_API OSStatus AUEventListenerRemoveEventType(AUEventListenerRef inListener, void* inObject,
                                                        const AudioUnitEvent* inEvent);
MV_PLATFORM_API OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                                               const AudioUnitEvent* inEvent);
// Drops the listener and what it has queued.
MV_PLATFORM_API OSStatus AUListenerDispose(AUParameterListenerRef inListener);

} // namespace MvPlatform
