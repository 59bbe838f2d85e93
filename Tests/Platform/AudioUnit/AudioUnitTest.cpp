#include "Platform/AudioUnit/AudioUnit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

// A unit with one property of its own (Latency) and one parameter (id 3); it pulls its input
// through the installed callback when it renders.
class CSmallUnit final : public AudioUnitInstance
{
public:
    // Goes up in the constructor and down in the destructor, so it tells a unit that was destroyed
    // from one that was merely taken off the list of instances.
    static int s_Alive;
    // While true, the factory answers null. SetUp puts it back to false, since a static would
    // carry the refusal into the next test.
    static bool s_Refuse;

    CSmallUnit() { ++s_Alive; }
    ~CSmallUnit() override { --s_Alive; }

    // Either out pointer may be null, and a caller then gets only the other answer. Nothing is
    // written for an unknown property.
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32* size,
                             Boolean* writable) override
    {
        if (id != kAudioUnitProperty_Latency)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        if (size != nullptr)
        {
            *size = sizeof(Float64);
        }
        if (writable != nullptr)
        {
            *writable = false;
        }
        return noErr;
    }
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, void* data, UInt32* size) override
    {
        // size carries the capacity in and the written length out, so it must point to a value
        // when Latency is asked for. A buffer of 4 bytes, less than a Float64, gets the same error
        // as an unknown id, and data stays untouched.
        if (id != kAudioUnitProperty_Latency || *size < sizeof(Float64))
        {
            return kAudioUnitErr_InvalidProperty;
        }
        *static_cast<Float64*>(data) = 0.25;
        *size = sizeof(Float64);
        return noErr;
    }
    // Refuses each id, so the render and host callbacks that the tests install with success are
    // handled outside this override.
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return kAudioUnitErr_PropertyNotWritable;
    }
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement,
                          AudioUnitParameterValue* value) override
    {
        // Id 3 is the only parameter. Any other id, such as the 4 used below, fails before value
        // is written.
        if (id != 3)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        *value = m_Value;
        return noErr;
    }
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue value,
                          UInt32) override
    {
        if (id != 3)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        // Stored as given, without clamping, so a test reads back exactly the number it set.
        m_Value = value;
        return noErr;
    }
    // Pulls input bus 1 whichever output bus is rendered, so the callback has to be installed on
    // element 1. The result of the pull is the result of the render, which is how a missing
    // callback reaches the caller as kAudioUnitErr_NoConnection.
    OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* stamp, UInt32, UInt32 frames,
                    AudioBufferList* data) override
    {
        return PullInput(flags, stamp, 1, frames, data);
    }

    // The listener tests see this 0.5 as the 50 in their event strings.
    AudioUnitParameterValue m_Value = 0.5f;
};
int CSmallUnit::s_Alive = 0;
bool CSmallUnit::s_Refuse = false;

// Serves both registered components and ignores the description, so instances of either behave
// alike. Null is the scripted refusal; a new instance lives until AudioComponentInstanceDispose
// destroys it.
AudioUnitInstance* MakeSmallUnit(const AudioComponentDescription*)
{
    return CSmallUnit::s_Refuse ? nullptr : new CSmallUnit();
}

// The two share their third field and differ in type and subtype, so a search can match both, one
// or neither, depending on the fields it sets.
constexpr AudioComponentDescription kSmall = {kAudioUnitType_Effect, MvFourCC("Smal"), MvFourCC("Test"), 0, 0};
constexpr AudioComponentDescription kOther = {kAudioUnitType_MusicDevice, MvFourCC("Othr"), MvFourCC("Test"), 0, 0};

// Registers kSmall before kOther, an order that the enumeration test relies on.
class AudioUnitStandIn : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        CSmallUnit::s_Refuse = false;
        m_Small = World::AU().Register(kSmall, "Test: Small", &MakeSmallUnit);
        m_Other = World::AU().Register(kOther, "Test: Other", &MakeSmallUnit);
    }

    // A failed creation is recorded but does not stop the test, so the caller may get null and can
    // assert on it before going on.
    AudioUnit New()
    {
        AudioUnit unit = nullptr;
        EXPECT_EQ(noErr, AudioComponentInstanceNew(m_Small, &unit));
        return unit;
    }

    // Handles from the two registrations. A World::Reset drops the registrations, so a test that
    // resets must register again before it calls New().
    AudioComponent m_Small = nullptr;
    AudioComponent m_Other = nullptr;
};

TEST_F(AudioUnitStandIn, FindNextMatchesZeroFieldsAsWildcardsInRegistrationOrder)
{
    struct Case
    {
        AudioComponentDescription wanted;
        std::vector<AudioComponent> found;
    };
    // A zero field matches anything, and the fields that are set must all match. The last row
    // joins the type of one component with the subtype of the other: matching on either field
    // alone would give a hit, matching on both gives none.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {m_Small, m_Other}},
        {{0, 0, MvFourCC("Test"), 0, 0}, {m_Small, m_Other}},
        {{kAudioUnitType_MusicDevice, 0, 0, 0, 0}, {m_Other}},
        {kSmall, {m_Small}},
        {{kAudioUnitType_Effect, MvFourCC("Othr"), 0, 0, 0}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<AudioComponent> found;
        // Null starts the walk, each hit is the starting point of the next search, and a null
        // answer ends it.
        for (AudioComponent component = AudioComponentFindNext(nullptr, &c.wanted); component != nullptr;
             component = AudioComponentFindNext(component, &c.wanted))
        {
            found.push_back(component);
        }
        EXPECT_EQ(c.found, found);
    }
    // With the registrations gone, even a search without a description finds nothing.
    World::Reset();
    EXPECT_EQ(nullptr, AudioComponentFindNext(nullptr, nullptr));
}

TEST_F(AudioUnitStandIn, InstancesLiveUntilDisposedAndLogTheirCalls)
{
    // Has to come before the dispose, or the log would go with the unit and the lookup at the end
    // would be empty.
    World::AU().KeepDisposedCallLogs(true);
    AudioUnit unit = New();
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(1, CSmallUnit::s_Alive);
    EXPECT_EQ(m_Small, AudioComponentInstanceGetComponent(unit));
    EXPECT_EQ(std::vector<AudioUnit>{unit}, World::AU().Instances());

    AudioUnitSetParameter(unit, 3, kAudioUnitScope_Global, 0, 0.75f, 0);
    AudioUnitParameterValue value = 0;
    EXPECT_EQ(noErr, AudioUnitGetParameter(unit, 3, kAudioUnitScope_Global, 0, &value));
    EXPECT_EQ(0.75f, value);
    EXPECT_EQ(kAudioUnitErr_InvalidParameter, AudioUnitGetParameter(unit, 4, kAudioUnitScope_Global, 0, &value));
    ASSERT_EQ(noErr, AudioComponentInstanceDispose(unit));
    EXPECT_EQ(0, CSmallUnit::s_Alive);
    EXPECT_TRUE(World::AU().Instances().empty());

    // The unit is destroyed by now and its pointer serves only as the key of the kept log. The
    // four entries are the set, the good get, the failed get and the dispose, in call order;
    // creation and the component query leave no entry.
    const auto log = World::AU().CallLog(unit);
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ(World::AUCall::SetParameter, log[0].call);
    // 0.75 is exact in binary, so the float that was passed in equals the double compared here.
    EXPECT_EQ(0.75, log[0].number);
    EXPECT_EQ(World::AUCall::GetParameter, log[2].call);
    EXPECT_EQ(kAudioUnitErr_InvalidParameter, log[2].result);
    EXPECT_EQ(World::AUCall::Dispose, log[3].call);
    EXPECT_STREQ("AudioComponentInstanceDispose", World::AUCallName(log[3].call));
}

TEST_F(AudioUnitStandIn, ADisposedInstanceGivesBackItsCallLogUnlessATestKeepsIt)
{
    AudioUnit first = New();
    AudioUnit second = New();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2u, World::AU().CallLogsCount());
    ASSERT_EQ(noErr, AudioComponentInstanceDispose(first));
    EXPECT_EQ(1u, World::AU().CallLogsCount());
    // A unit whose log is gone answers an empty log, not an error.
    EXPECT_TRUE(World::AU().CallLog(first).empty());

    // From here a disposed unit leaves its log behind. The count stays at 1 although no unit is
    // alive, and that log has one entry, the dispose itself.
    World::AU().KeepDisposedCallLogs(true);
    ASSERT_EQ(noErr, AudioComponentInstanceDispose(second));
    EXPECT_EQ(1u, World::AU().CallLogsCount());
    EXPECT_EQ(1u, World::AU().CallLog(second).size());

    // A reset forgets the kept logs and the keeping.
    World::Reset();
    EXPECT_EQ(0u, World::AU().CallLogsCount());
    // The reset also emptied the component list, so the old handle cannot be used to make the
    // third unit.
    m_Small = World::AU().Register(kSmall, "Test: Small", &MakeSmallUnit);
    AudioUnit third = New();
    ASSERT_NE(nullptr, third);
    ASSERT_EQ(noErr, AudioComponentInstanceDispose(third));
    EXPECT_EQ(0u, World::AU().CallLogsCount());
}

TEST_F(AudioUnitStandIn, AFactoryThatAnswersNoneGivesNoInstance)
{
    CSmallUnit::s_Refuse = true;
    // Starts as a non-null marker that is never dereferenced, so the null found below proves that
    // the failed creation wrote the out pointer.
    AudioUnit unit = reinterpret_cast<AudioUnit>(this);
    EXPECT_NE(noErr, AudioComponentInstanceNew(m_Small, &unit));
    EXPECT_EQ(nullptr, unit);
    EXPECT_NE(noErr, AudioComponentInstanceNew(nullptr, &unit));
    EXPECT_TRUE(World::AU().Instances().empty());
}

TEST_F(AudioUnitStandIn, NullUnitsAnswerParamErr)
{
    // The parameter and property calls get good out pointers, so the null unit is what earns them
    // paramErr.
    AudioUnitParameterValue value = 0;
    UInt32 size = 4;
    EXPECT_EQ(paramErr, AudioUnitInitialize(nullptr));
    EXPECT_EQ(paramErr, AudioUnitGetParameter(nullptr, 0, 0, 0, &value));
    EXPECT_EQ(paramErr, AudioUnitGetProperty(nullptr, 0, 0, 0, &value, &size));
    EXPECT_EQ(paramErr, AudioUnitRender(nullptr, nullptr, nullptr, 0, 0, nullptr));
    EXPECT_EQ(paramErr, MusicDeviceMIDIEvent(nullptr, 0x90, 1, 2, 0));
    EXPECT_EQ(paramErr, AudioComponentInstanceDispose(nullptr));
}

// Plays the host's side of a render. refCon carries the record, and Pull notes how often it was
// called and the bus and frame count of the latest call. The buffers are left as they are.
struct CPullRecord
{
    int pulls = 0;
    UInt32 bus = 0;
    UInt32 frames = 0;

    static OSStatus Pull(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32 bus, UInt32 frames,
                         AudioBufferList*)
    {
        auto* record = static_cast<CPullRecord*>(refCon);
        ++record->pulls;
        record->bus = bus;
        record->frames = frames;
        return noErr;
    }
};

TEST_F(AudioUnitStandIn, TheStandInKeepsTheHostsCallbacksForTheUnit)
{
    AudioUnit unit = New();
    CPullRecord record;
    AudioTimeStamp stamp{};
    AudioBufferList list{};
    // No callback is installed yet, so the unit's pull of input 1 fails and Render passes the
    // error on.
    EXPECT_EQ(kAudioUnitErr_NoConnection, AudioUnitRender(unit, nullptr, &stamp, 0, 32, &list));

    AURenderCallbackStruct callback{&CPullRecord::Pull, &record};
    // Element and size are right here, which leaves the scope as the reason for the refusal: a
    // render callback is set on an input.
    EXPECT_EQ(kAudioUnitErr_InvalidScope, AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback,
                                                               kAudioUnitScope_Global, 1, &callback, sizeof(callback)));
    // The struct holds two pointers and cannot fit in 4 bytes, so the record is refused for its
    // size.
    EXPECT_EQ(kAudioUnitErr_InvalidPropertyValue,
              AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 1, &callback, 4));
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 1,
                                          &callback, sizeof(callback)));
    // The render asks for output bus 0, yet the record shows bus 1, the number that the unit hands
    // to PullInput. The 32 frames come through unchanged.
    EXPECT_EQ(noErr, AudioUnitRender(unit, nullptr, &stamp, 0, 32, &list));
    EXPECT_EQ(1, record.pulls);
    EXPECT_EQ(1u, record.bus);
    EXPECT_EQ(32u, record.frames);

    UInt32 size = 0;
    Boolean writable = false;
    ASSERT_EQ(noErr, AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                              &size, &writable));
    EXPECT_EQ(sizeof(HostCallbackInfo), size);
    EXPECT_TRUE(writable);
    HostCallbackInfo callbacks{&record, nullptr, nullptr, nullptr};
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                          &callbacks, sizeof(callbacks)));
    EXPECT_EQ(&record, AudioUnitInstanceOf(unit)->GetHostCallbacks().hostUserData);
    // Cleared by a null record.
    ASSERT_EQ(noErr, AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 1,
                                          nullptr, 0));
    EXPECT_EQ(kAudioUnitErr_NoConnection, AudioUnitRender(unit, nullptr, &stamp, 0, 32, &list));

    // The unit's own properties still reach it.
    Float64 latency = 0;
    // Still holds the size of HostCallbackInfo from the query above, while GetProperty reads it as
    // the capacity of the buffer it is given.
    size = sizeof(latency);
    EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &latency,
                                          &size));
    EXPECT_EQ(0.25, latency);
    AudioComponentInstanceDispose(unit);
}

// Notes each notification as "id/scope/element", so that comparing the lists checks content,
// number and order at once.
struct CPropertyCalls
{
    std::vector<std::string> calls;

    static void Heard(void* refCon, AudioUnit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element)
    {
        static_cast<CPropertyCalls*>(refCon)->calls.push_back(std::to_string(id) + "/" + std::to_string(scope) + "/" +
                                                              std::to_string(element));
    }
};

TEST_F(AudioUnitStandIn, PropertyListenersHearTheirPropertyUntilRemoved)
{
    AudioUnit unit = New();
    CPropertyCalls first;
    CPropertyCalls second;
    // Both records register the same function, and second does so for two properties. Only the
    // user data tells the two bypass registrations apart.
    AudioUnitAddPropertyListener(unit, kAudioUnitProperty_BypassEffect, &CPropertyCalls::Heard, &first);
    AudioUnitAddPropertyListener(unit, kAudioUnitProperty_BypassEffect, &CPropertyCalls::Heard, &second);
    AudioUnitAddPropertyListener(unit, kAudioUnitProperty_Latency, &CPropertyCalls::Heard, &second);
    // Called as a unit would call it. The listeners run before it returns: the lists are checked
    // without running the loop or moving the clock.
    AudioUnitInstanceOf(unit)->PropertyChanged(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0);
    // BypassEffect is property 21, and the global scope and the element are both 0.
    EXPECT_EQ(std::vector<std::string>{"21/0/0"}, first.calls);
    EXPECT_EQ(std::vector<std::string>{"21/0/0"}, second.calls);

    // Removal goes by property, function and user data together. Of three registrations two
    // remain: first for the bypass and second for the latency.
    AudioUnitRemovePropertyListenerWithUserData(unit, kAudioUnitProperty_BypassEffect, &CPropertyCalls::Heard,
                                                &second);
    EXPECT_EQ(2u, World::AU().PropertyListenerCount(unit));
    AudioUnitInstanceOf(unit)->PropertyChanged(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0);
    AudioUnitInstanceOf(unit)->PropertyChanged(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0);
    // first heard both bypass changes. second missed the later one but still heard the latency
    // change, property 12.
    EXPECT_EQ(2u, first.calls.size());
    EXPECT_EQ((std::vector<std::string>{"21/0/0", "12/0/0"}), second.calls);
    AudioComponentInstanceDispose(unit);
}

// Events that a listener receives, as "type id value object".
struct CEventCalls
{
    std::vector<std::string> calls;
    // When set, the first event disposes this listener from inside its own callback.
    AUEventListenerRef disposeOnFirst = nullptr;

    // A value is written in hundredths, so a change of parameter 3 at 0.25 reads "0 3 25 mine",
    // while gestures arrive with 0. The "mine" appears when object is the same record as refCon,
    // which is how Listen registers it.
    static void Heard(void* refCon, void* object, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
    {
        auto* self = static_cast<CEventCalls*>(refCon);
        self->calls.push_back(std::to_string(event->mEventType) + " " +
                              std::to_string(event->mArgument.mParameter.mParameterID) + " " +
                              std::to_string(int(value * 100)) + (object == self ? " mine" : ""));
        if (self->disposeOnFirst != nullptr)
        {
            // Cleared right after the dispose, so that a further event would be noted in calls but
            // could not dispose the listener twice.
            AUListenerDispose(self->disposeOnFirst);
            self->disposeOnFirst = nullptr;
        }
    }
};

// Adds a live unit and the listeners that Listen makes, and takes both down again after the test.
class AUEventListeners : public AudioUnitStandIn
{
protected:
    void SetUp() override
    {
        AudioUnitStandIn::SetUp();
        m_Unit = New();
    }
    void TearDown() override
    {
        // Listeners go before the unit that their registered events name. A test that disposes a
        // listener itself must take it out of m_Listeners, or it would be disposed a second time
        // here.
        for (AUEventListenerRef listener : m_Listeners)
        {
            AUListenerDispose(listener);
        }
        AudioComponentInstanceDispose(m_Unit);
        AudioUnitStandIn::TearDown();
    }

    // Registers for value changes of parameter 3 and for both of its gestures, with calls as the
    // refCon and as the object. The times are in seconds while World::Advance counts milliseconds,
    // so the default 0.05 is an advance of 50.
    AUEventListenerRef Listen(CEventCalls& calls, Float32 interval = 0.05f, Float32 granularity = 0.05f)
    {
        AUEventListenerRef listener = nullptr;
        EXPECT_EQ(noErr, AUEventListenerCreate(&CEventCalls::Heard, &calls, CFRunLoopGetMain(), kCFRunLoopDefaultMode,
                                               interval, granularity, &listener));
        for (AudioUnitEventType type : {kAudioUnitEvent_ParameterValueChange,
                                        kAudioUnitEvent_BeginParameterChangeGesture,
                                        kAudioUnitEvent_EndParameterChangeGesture})
        {
            const AudioUnitEvent event = Event(type);
            AUEventListenerAddEventType(listener, &calls, &event);
        }
        m_Listeners.push_back(listener);
        return listener;
    }

    // The event names m_Unit, so it can only be built once SetUp has made the unit. The default id
    // is the one parameter that the unit has.
    AudioUnitEvent Event(AudioUnitEventType type, AudioUnitParameterID id = 3) const
    {
        AudioUnitEvent event{};
        event.mEventType = type;
        event.mArgument.mParameter = {m_Unit, id, kAudioUnitScope_Global, 0};
        return event;
    }

    // sender and object name the origin of the change, which is skipped on delivery; with both
    // null each registered listener hears it. A failed assertion leaves only this helper, and the
    // test itself goes on.
    void Notify(AudioUnitEventType type, AUEventListenerRef sender = nullptr, void* object = nullptr,
                AudioUnitParameterID id = 3)
    {
        const AudioUnitEvent event = Event(type, id);
        ASSERT_EQ(noErr, AUEventListenerNotify(sender, object, &event));
    }

    AudioUnit m_Unit = nullptr;
    std::vector<AUEventListenerRef> m_Listeners;
};

TEST_F(AUEventListeners, DeliverOnTheRunLoopAfterTheIntervalWithTheCurrentValue)
{
    CEventCalls calls;
    Listen(calls);
    Notify(kAudioUnitEvent_BeginParameterChangeGesture);
    Notify(kAudioUnitEvent_ParameterValueChange);
    // Set after the notification, yet the event below carries 25: the value is read when the event
    // is delivered, not when it is posted.
    AudioUnitSetParameter(m_Unit, 3, kAudioUnitScope_Global, 0, 0.25f, 0);
    // Running the loop without moving the clock delivers nothing, and 49 ms is one short of the
    // interval. The last millisecond makes both events due, in the order they were posted.
    World::RunUntilIdle();
    World::Advance(49);
    EXPECT_TRUE(calls.calls.empty());
    World::Advance(1);
    EXPECT_EQ((std::vector<std::string>{"1 3 0 mine", "0 3 25 mine"}), calls.calls);
}

TEST_F(AUEventListeners, MergeValueChangesWithinTheGranularityButNeverGestures)
{
    CEventCalls calls;
    Listen(calls);
    // This change and the one 20 ms later lie within the granularity of 50 ms and come out as one,
    // with the unit's initial 0.5. The two end gestures are equal too, but both are delivered.
    Notify(kAudioUnitEvent_ParameterValueChange);
    World::Advance(20);
    Notify(kAudioUnitEvent_ParameterValueChange);
    Notify(kAudioUnitEvent_EndParameterChangeGesture);
    Notify(kAudioUnitEvent_EndParameterChangeGesture);
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"0 3 50 mine", "2 3 0 mine", "2 3 0 mine"}), calls.calls);

    // Outside the granularity, and for another parameter, changes stay apart.
    calls.calls.clear();
    CEventCalls fine;
    // The interval is the same but the granularity is 10 ms, so changes 20 ms apart stay two for
    // this listener while the coarser one still merges them into one.
    Listen(fine, 0.05f, 0.01f);
    Notify(kAudioUnitEvent_ParameterValueChange);
    World::Advance(20);
    Notify(kAudioUnitEvent_ParameterValueChange);
    // Listen registers parameter 3 only, so this event adds to neither count.
    Notify(kAudioUnitEvent_ParameterValueChange, nullptr, nullptr, 4);
    World::Advance(100);
    EXPECT_EQ(2u, fine.calls.size());
    EXPECT_EQ(1u, calls.calls.size());
}

TEST_F(AUEventListeners, SkipTheSendingListenerAndObjectAndUnregisteredEvents)
{
    CEventCalls first;
    CEventCalls second;
    AUEventListenerRef sender = Listen(first);
    Listen(second);
    // first is named as the sender and skips the event, so only second hears the value change.
    Notify(kAudioUnitEvent_ParameterValueChange, sender);
    // Here the object decides: second registered with its own address and is skipped, so only
    // first hears the gesture.
    Notify(kAudioUnitEvent_BeginParameterChangeGesture, nullptr, &second);
    // Listen does not register this event type, so it reaches neither.
    Notify(kAudioUnitEvent_PropertyChange);
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"1 3 0 mine"}), first.calls);
    EXPECT_EQ((std::vector<std::string>{"0 3 50 mine"}), second.calls);
}

TEST_F(AUEventListeners, NotificationsFromOtherThreadsArriveOnTheListenersLoop)
{
    CEventCalls calls;
    Listen(calls);
    std::thread sender([&] {
        // The clock is not moved between these posts, so the hundred changes lie within one
        // granularity and merge into a single event. The gesture after them must still come
        // second.
        for (int index = 0; index < 100; ++index)
        {
            Notify(kAudioUnitEvent_ParameterValueChange);
        }
        Notify(kAudioUnitEvent_EndParameterChangeGesture);
    });
    sender.join();
    // All posts are made once the thread is joined. The empty list shows that posting runs no
    // callback on the sending thread.
    EXPECT_TRUE(calls.calls.empty());
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"0 3 50 mine", "2 3 0 mine"}), calls.calls);
}

TEST_F(AUEventListeners, ADisposedListenerHearsNothingMoreEvenFromItsOwnCallback)
{
    CEventCalls calls;
    AUEventListenerRef listener = Listen(calls, 0, 0);
    // The callback is going to dispose this listener, so TearDown must not find it.
    m_Listeners.clear();
    calls.disposeOnFirst = listener;
    Notify(kAudioUnitEvent_BeginParameterChangeGesture);
    Notify(kAudioUnitEvent_EndParameterChangeGesture);
    // Interval 0: due at once.
    World::RunUntilIdle();
    // Both events were due in the same run of the loop, but the dispose inside the first callback
    // drops the second.
    EXPECT_EQ(1u, calls.calls.size());
    EXPECT_EQ(0u, World::AU().EventListenerCount());

    CEventCalls pending;
    AUEventListenerRef other = Listen(pending);
    m_Listeners.clear();
    Notify(kAudioUnitEvent_BeginParameterChangeGesture);
    // The gesture is already queued here and goes with its listener, even after the interval has
    // passed.
    AUListenerDispose(other);
    World::Advance(100);
    EXPECT_TRUE(pending.calls.empty());
}

TEST_F(AUEventListeners, CreationFailsWithoutARunLoopOrWhenScripted)
{
    CEventCalls calls;
    // A non-null marker again, so that the null below shows that the failed call cleared the out
    // pointer.
    AUEventListenerRef listener = reinterpret_cast<AUEventListenerRef>(&calls);
    EXPECT_EQ(paramErr, AUEventListenerCreate(&CEventCalls::Heard, &calls, nullptr, kCFRunLoopDefaultMode, 0.05f,
                                              0.05f, &listener));
    EXPECT_EQ(nullptr, listener);
    World::AU().FailEventListenerCreation(true);
    EXPECT_NE(noErr, AUEventListenerCreate(&CEventCalls::Heard, &calls, CFRunLoopGetMain(), kCFRunLoopDefaultMode,
                                           0.05f, 0.05f, &listener));
    EXPECT_EQ(nullptr, listener);
    // Takes back the scripted failure, after which the same call succeeds.
    World::Reset();
    EXPECT_EQ(noErr, AUEventListenerCreate(&CEventCalls::Heard, &calls, CFRunLoopGetMain(), kCFRunLoopDefaultMode,
                                           0.05f, 0.05f, &listener));
    // Made without Listen and so unknown to m_Listeners, which leaves the dispose to the test.
    AUListenerDispose(listener);
}

TEST_F(AUEventListeners, WhatWasQueuedBeforeAResetArrivesWithTheNextEvent)
{
    CEventCalls calls;
    Listen(calls);
    Notify(kAudioUnitEvent_BeginParameterChangeGesture);
    // The listener and its queue outlive the reset: the gesture posted before it is delivered
    // along with the next one, still in the order of posting.
    World::Reset();
    Notify(kAudioUnitEvent_EndParameterChangeGesture);
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"1 3 0 mine", "2 3 0 mine"}), calls.calls);
}

TEST(MIDIPacketLists, PacketsFollowEachOtherAndStopAtTheBuffersEnd)
{
    // 4 bytes for the count, two headers of 8 + 2 and 3 + 2 bytes of data make 29, exactly enough
    // for two packets laid end to end without padding.
    Byte buffer[sizeof(UInt32) + 2 * (sizeof(MIDITimeStamp) + sizeof(UInt16)) + 5];
    auto* list = reinterpret_cast<MIDIPacketList*>(buffer);
    MIDIPacket* packet = MIDIPacketListInit(list);
    const Byte note[] = {0x90, 60, 100};
    const Byte cc[] = {0xB0, 7};
    // The returned packet goes into the next add, and null means that there was no room.
    packet = MIDIPacketListAdd(list, sizeof(buffer), packet, 11, 3, note);
    ASSERT_NE(nullptr, packet);
    packet = MIDIPacketListAdd(list, sizeof(buffer), packet, 12, 2, cc);
    ASSERT_NE(nullptr, packet);
    // The first packet takes bytes 4 to 16 and the second 17 to 28, so a third would begin at the
    // end of the buffer. It is refused and the count stays at 2.
    EXPECT_EQ(nullptr, MIDIPacketListAdd(list, sizeof(buffer), packet, 13, 1, cc));
    ASSERT_EQ(2u, list->numPackets);
    // The second packet is found by way of the first one's length, so its time, length and data
    // show that it was written where a reader will look.
    const MIDIPacket* second = MIDIPacketNext(list->packet);
    EXPECT_EQ(12u, second->timeStamp);
    EXPECT_EQ(2u, second->length);
    EXPECT_EQ(7, second->data[1]);
}

TEST_F(AudioUnitStandIn, HostTimeFollowsTheWorldClockAndTheMainEventLoopIsTheMainRunLoop)
{
    // Only the difference of two readings is used: 5 ms of world clock are 5,000,000 ns, whatever
    // value the host clock starts from.
    const UInt64 start = AudioGetCurrentHostTime();
    World::Advance(5);
    EXPECT_EQ(5000000u, AudioConvertHostTimeToNanos(AudioGetCurrentHostTime() - start));
    EXPECT_EQ(CFRunLoopGetMain(), GetCFRunLoopFromEventLoop(GetMainEventLoop()));
    EXPECT_EQ(nullptr, GetCFRunLoopFromEventLoop(nullptr));
}

} // namespace
} // namespace Morvane::Tests
