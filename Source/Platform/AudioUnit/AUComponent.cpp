/*
 * Keeps the process-wide registry of audio components and carries host calls to the units made
 * from them. A component comes from Register or from a bundle scan, AudioComponentFindNext finds
 * it, and AudioComponentInstanceNew runs its factory and wraps the unit in a
 * ComponentInstanceRecord. Calls on that record go to the unit, except for three host-side
 * properties kept on the record itself, and their results are written to the instance's call log.
 * In the other direction, the unit reaches the host's callbacks and property listeners through the
 * record. Registry state sits behind one non-recursive mutex, which is not held while factories,
 * units or callbacks run.
 */
#include "Platform/AudioUnit/AUComponent.h"

#include "Platform/AudioUnit/BundleScan.h"
#include "Platform/AudioUnit/ComponentRecords.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cstring>
#include <map>

using namespace MvPlatform;

MV_DEFINE_BUILTIN_CLASS(ComponentInstanceRecord, "ComponentInstanceRecord", NSObject::class_())

void ComponentInstanceRecord::AddMethods(Class) {}

namespace
{

// What the registry lock guards. Components and logs are shared, so an instance can outlive its
// component's registration and a log can outlive its instance. The instances and listeners lists
// own nothing.
struct RegistryState
{
    std::vector<std::shared_ptr<AudioComponentRecord>> components;
    std::vector<AudioUnit> instances;
    std::map<AudioUnit, std::shared_ptr<AUCallLog>> logs;
    std::vector<void*> listeners;
    bool keepDisposedLogs = false;
    bool failListenerCreation = false;
    bool scanned = false;
    std::vector<World::AURefusedBundle> refused;
};

// A function-local static is built on first use, so static initialisers in other modules can
// register components before this file's own globals exist. State follows the same pattern.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

RegistryState& State()
{
    static RegistryState state;
    return state;
}

// Hooks the registry into World's reset from a static constructor. Components, flags and scan
// results go; instances and listeners stay listed, because their owners still have to dispose of
// them.
struct RegisterReset
{
    RegisterReset()
    {
        World::OnReset([] {
            std::lock_guard<std::mutex> guard(RegistryLock());
            RegistryState& state = State();
            state.components.clear();
            state.failListenerCreation = false;
            state.keepDisposedLogs = false;
            // The next lookup that calls ScanBundles will scan the folders afresh.
            state.scanned = false;
            state.refused.clear();
            // Logs of live instances survive the reset, since those instances go on recording.
            // Logs kept for disposed instances are dropped here.
            for (auto log = state.logs.begin(); log != state.logs.end();)
            {
                const bool alive = std::find(state.instances.begin(), state.instances.end(), log->first) !=
                                   state.instances.end();
                // Erasing from a map invalidates only the erased iterator, and erase returns the
                // following one, so the loop must not advance by itself.
                log = alive ? std::next(log) : state.logs.erase(log);
            }
        });
    }
} registerReset;

// Runs the scan once after a reset (or on a rescan). The scan loads modules, whose initialisers may
// call into the registry, so it runs without the lock; registry calls belong to the main thread.
void ScanBundles(bool again)
{
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        RegistryState& state = State();
        if (state.scanned && !again)
        {
            return;
        }
        // Set before the scan starts, so a module initialiser that looks up components during the
        // scan returns early above instead of starting a second scan.
        state.scanned = true;
        auto& components = state.components;
        // Only components with a bundle path came from a scan; those added through Register have
        // an empty one and stay. After a rescan the bundle components therefore follow the
        // registered ones in search order. A removed record lives on while an instance shares it,
        // but a bare AudioComponent pointer to it is no longer found.
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const auto& component) { return !component->m_Bundle.empty(); }),
                         components.end());
        state.refused.clear();
    }
    detail::BundleScanResult found = detail::ScanAudioUnitFolders(detail::SplitSearchPath(World::AudioUnitPath()));
    std::lock_guard<std::mutex> guard(RegistryLock());
    RegistryState& state = State();
    for (const detail::ScannedComponent& scanned : found.components)
    {
        auto component = std::make_shared<AudioComponentRecord>();
        component->m_Description = scanned.description;
        component->m_Name = scanned.name;
        component->m_Factory = scanned.factory;
        component->m_Bundle = scanned.bundle;
        state.components.push_back(std::move(component));
    }
    state.refused = std::move(found.refused);
}

const Class registered[] = {ComponentInstanceRecord::class_()};

// Zero in the wanted description is a wildcard. It works one way only: a component whose own field
// is 0 is matched by a wanted 0 and by nothing else.
bool Matches(OSType wanted, OSType given)
{
    return wanted == 0 || wanted == given;
}

// Appends to the instance's own log without taking the registry lock, so render calls do not wait
// for registry users here. Callers record after the unit has answered, so a call made from inside
// another one is logged before the outer call.
void Record(AudioUnit unit, World::AUCall call, UInt32 id, UInt32 scope, UInt32 element, double number,
            OSStatus result)
{
    unit->m_Log->Record({call, id, scope, element, number, result});
}

// These properties describe the host's side of the connection. They are answered from the
// ComponentInstanceRecord and the unit's own property methods never see them.
bool IsHostSideProperty(AudioUnitPropertyID id)
{
    return id == kAudioUnitProperty_SetRenderCallback || id == kAudioUnitProperty_MIDIOutputCallback ||
           id == kAudioUnitProperty_HostCallbacks;
}

// Gives the size of a host-side property and checks its scope; the setter and getter call it with
// null outputs just for that check. The id must already have passed IsHostSideProperty, because
// the default case treats whatever is left as the host callbacks. The element is not looked at
// here.
OSStatus HostSidePropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, UInt32* outDataSize,
                              Boolean* outWritable)
{
    UInt32 size = 0;
    switch (id)
    {
        case kAudioUnitProperty_SetRenderCallback:
            if (scope != kAudioUnitScope_Input)
            {
                return kAudioUnitErr_InvalidScope;
            }
            size = sizeof(AURenderCallbackStruct);
            break;
        case kAudioUnitProperty_MIDIOutputCallback:
            size = sizeof(AUMIDIOutputCallbackStruct);
            break;
        default:
            size = sizeof(HostCallbackInfo);
            break;
    }
    // The render callback had its input scope checked in the switch; the other two exist in global
    // scope only. The outputs are written after this point, so a refused call leaves them
    // untouched.
    if (id != kAudioUnitProperty_SetRenderCallback && scope != kAudioUnitScope_Global)
    {
        return kAudioUnitErr_InvalidScope;
    }
    if (outDataSize != nullptr)
    {
        *outDataSize = size;
    }
    if (outWritable != nullptr)
    {
        *outWritable = true;
    }
    return noErr;
}

// Copies a host-side record in or out; a null record with size 0 clears it.
template <typename T>
OSStatus SetRecord(T& target, const void* data, UInt32 size)
{
    // Clearing needs both a null pointer and size 0; null with any other size is refused below.
    if (data == nullptr && size == 0)
    {
        target = T{};
        return noErr;
    }
    if (data == nullptr || size < sizeof(T))
    {
        return kAudioUnitErr_InvalidPropertyValue;
    }
    // A larger buffer is accepted and its extra bytes are ignored. The byte copy needs no
    // alignment from the caller's pointer, but T has to stay trivially copyable.
    std::memcpy(&target, data, sizeof(T));
    return noErr;
}

// Copies a whole record out or nothing: a buffer that is too small is an error, not a shortened
// copy. On success the size is set to what was written, which may be less than the caller offered.
template <typename T>
OSStatus GetRecord(const T& source, void* data, UInt32* size)
{
    if (data == nullptr || size == nullptr || *size < sizeof(T))
    {
        return kAudioUnitErr_InvalidPropertyValue;
    }
    std::memcpy(data, &source, sizeof(T));
    *size = sizeof(T);
    return noErr;
}

OSStatus SetHostSideProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             const void* data, UInt32 size)
{
    const OSStatus valid = HostSidePropertyInfo(id, scope, nullptr, nullptr);
    if (valid != noErr)
    {
        return valid;
    }
    switch (id)
    {
        case kAudioUnitProperty_SetRenderCallback:
        {
            // The limit bounds how far a caller's bus number can grow the vector below.
            if (element >= ComponentInstanceRecord::kMaxInputBuses)
            {
                return kAudioUnitErr_InvalidElement;
            }
            if (unit->m_RenderCallbacks.size() <= element)
            {
                // Buses may be connected in any order. Setting bus 2 on an empty vector makes
                // three entries, of which 0 and 1 stay blank, and PullInput reports a blank entry
                // as having no connection. The vector never shrinks: clearing a callback blanks
                // its entry.
                unit->m_RenderCallbacks.resize(element + 1, AURenderCallbackStruct{});
            }
            return SetRecord(unit->m_RenderCallbacks[element], data, size);
        }
        case kAudioUnitProperty_MIDIOutputCallback:
            return SetRecord(unit->m_MIDIOutput, data, size);
        default:
            return SetRecord(unit->m_HostCallbacks, data, size);
    }
}

OSStatus GetHostSideProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             void* data, UInt32* size)
{
    const OSStatus valid = HostSidePropertyInfo(id, scope, nullptr, nullptr);
    if (valid != noErr)
    {
        return valid;
    }
    switch (id)
    {
        case kAudioUnitProperty_SetRenderCallback:
        {
            // A bus that was never set reads as a blank callback instead of an error, even for an
            // element number the setter would refuse.
            const AURenderCallbackStruct none{};
            return GetRecord(element < unit->m_RenderCallbacks.size() ? unit->m_RenderCallbacks[element] : none,
                             data, size);
        }
        case kAudioUnitProperty_MIDIOutputCallback:
            return GetRecord(unit->m_MIDIOutput, data, size);
        default:
            return GetRecord(unit->m_HostCallbacks, data, size);
    }
}

} // namespace

// Copies out the finished entries and can run while calls are being recorded. An entry that is
// claimed but not yet marked ready is skipped, so the result may lack a call that is still being
// written.
std::vector<World::AUCallRecord> AUCallLog::Read() const
{
    std::vector<World::AUCallRecord> records;
    // The claim counter runs on past the end of the storage once the log is full, so it has to be
    // capped before it serves as an index limit.
    const std::size_t count = std::min(m_Claimed.load(std::memory_order_relaxed), m_Entries.size());
    for (std::size_t index = 0; index < count; ++index)
    {
        // The acquire load keeps the read of the record from moving ahead of the flag, so the copy
        // sees the contents published with it.
        if (m_Entries[index].ready.load(std::memory_order_acquire))
        {
            records.push_back(m_Entries[index].record);
        }
    }
    return records;
}

// Claims beyond the storage had no entry to go to. With room for 100 entries and 130 claims, 30
// calls were dropped; while there is room the answer is 0.
std::size_t AUCallLog::Dropped() const
{
    const std::size_t claimed = m_Claimed.load(std::memory_order_relaxed);
    return claimed > m_Entries.size() ? claimed - m_Entries.size() : 0;
}

// Not for a log that is being written to: the tests clear between calls.
void AUCallLog::Clear()
{
    // The flags are cleared before the counter. With the counter reset first, a reader could meet
    // a newly claimed slot that still carries the old ready flag and return its old record.
    for (Entry& entry : m_Entries)
    {
        entry.ready.store(false, std::memory_order_relaxed);
    }
    m_Claimed.store(0, std::memory_order_release);
}

// Lists the instance and shares its log with the registry. If a disposed instance's log was kept
// under the same address, the new log replaces it.
void MvPlatform::detail::InstanceMade(AudioUnit unit, std::shared_ptr<AUCallLog> log)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    State().instances.push_back(unit);
    State().logs[unit] = std::move(log);
}

// Takes the instance off the list and, unless logs are being kept, drops its log. A kept log stays
// under the old address, which from then on is only a key and must not be dereferenced.
void MvPlatform::detail::InstanceDisposed(AudioUnit unit)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& instances = State().instances;
    instances.erase(std::remove(instances.begin(), instances.end(), unit), instances.end());
    if (!State().keepDisposedLogs)
    {
        // The instance holds the other reference: its release gives the log back.
        State().logs.erase(unit);
    }
}

// Listener addresses are stored only to be counted by EventListenerCount; nothing here looks
// behind them.
void MvPlatform::detail::ListenerMade(void* listener)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    State().listeners.push_back(listener);
}

void MvPlatform::detail::ListenerDisposed(void* listener)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& listeners = State().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Reports the switch set by FailEventListenerCreation, which a World reset turns off again.
bool MvPlatform::detail::ListenerCreationFails()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    return State().failListenerCreation;
}

// Walks the components in registry order, starting after inComponent, or at the front when it is
// null. Passing each result back in visits every match once, provided the registry does not change
// meanwhile. The returned pointer is borrowed from the registry.
AudioComponent MvPlatform::AudioComponentFindNext(AudioComponent inComponent, const AudioComponentDescription* inDesc)
{
    // This has to come before the guard: ScanBundles takes the same mutex, which cannot be locked
    // twice by one thread.
    ScanBundles(false);
    std::lock_guard<std::mutex> guard(RegistryLock());
    const auto& components = State().components;
    auto next = components.begin();
    if (inComponent != nullptr)
    {
        next = std::find_if(components.begin(), components.end(),
                            [&](const auto& component) { return component.get() == inComponent; });
        // An unknown component, such as one removed by a rescan, ends the walk. Starting again
        // from the front could make a caller's loop run forever.
        if (next == components.end())
        {
            return nullptr;
        }
        ++next;
    }
    for (; next != components.end(); ++next)
    {
        const AudioComponentDescription& given = (*next)->m_Description;
        // A null description matches every component; otherwise type, subtype and manufacturer
        // must all agree, and the other fields of the description play no part.
        if (inDesc == nullptr ||
            (Matches(inDesc->componentType, given.componentType) &&
             Matches(inDesc->componentSubType, given.componentSubType) &&
             Matches(inDesc->componentManufacturer, given.componentManufacturer)))
        {
            return next->get();
        }
    }
    return nullptr;
}

// Reads the record directly, with no search of the registry, so inComponent must still be
// registered or held by an instance.
OSStatus MvPlatform::AudioComponentGetDescription(AudioComponent inComponent, AudioComponentDescription* outDesc)
{
    if (inComponent == nullptr || outDesc == nullptr)
    {
        return paramErr;
    }
    *outDesc = inComponent->m_Description;
    return noErr;
}

// The string is newly created, and by the Core Foundation naming rule the caller releases it. As
// above, the component must still exist.
OSStatus MvPlatform::AudioComponentCopyName(AudioComponent inComponent, CFStringRef* outName)
{
    if (inComponent == nullptr || outName == nullptr)
    {
        return paramErr;
    }
    *outName = CFStringCreateWithCString(nullptr, inComponent->m_Name.c_str(), kCFStringEncodingUTF8);
    return noErr;
}

// Makes a unit through the component's factory and hands the caller a record that wraps it. The
// component is looked up by address first, so a stale or null pointer gives
// kAudioUnitErr_InvalidComponent without being dereferenced. No scan is started here.
OSStatus MvPlatform::AudioComponentInstanceNew(AudioComponent inComponent, AudioComponentInstance* outInstance)
{
    if (outInstance == nullptr)
    {
        return paramErr;
    }
    *outInstance = nullptr;
    // This shared reference keeps the record, and the description passed to the factory, alive if
    // the registry is reset or rescanned while the factory runs. The lock is released before then,
    // so the factory may itself use the registry.
    std::shared_ptr<AudioComponentRecord> component;
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        for (const auto& registered : State().components)
        {
            if (registered.get() == inComponent)
            {
                component = registered;
            }
        }
    }
    if (component == nullptr)
    {
        return kAudioUnitErr_InvalidComponent;
    }
    AudioUnitInstance* unit = component->m_Factory != nullptr ? component->m_Factory(&component->m_Description)
                                                              : nullptr;
    if (unit == nullptr)
    {
        return kAudioUnitErr_FailedInitialization;
    }
    ComponentInstanceRecord* record = ComponentInstanceRecord::alloc();
    record->m_Component = std::move(component);
    // Record uses m_Log without a null check, so the log must be in place before the instance is
    // handed out.
    record->m_Log = std::make_shared<AUCallLog>();
    record->Attach(unit);
    detail::InstanceMade(record, record->m_Log);
    *outInstance = record;
    return noErr;
}

// Ends the caller's hold on an instance. The order matters: the call is logged while the instance
// is certain to exist, the registry forgets it next, and the release comes last because it may
// destroy the record. The Dispose entry can be read later only if disposed logs are being kept.
OSStatus MvPlatform::AudioComponentInstanceDispose(AudioComponentInstance inInstance)
{
    if (inInstance == nullptr)
    {
        return paramErr;
    }
    Record(inInstance, World::AUCall::Dispose, 0, 0, 0, 0, noErr);
    detail::InstanceDisposed(inInstance);
    inInstance->release();
    return noErr;
}

// The pointer is borrowed. The instance shares ownership of its component, so it stays valid for
// the instance's life, even after a reset has emptied the registry.
AudioComponent MvPlatform::AudioComponentInstanceGetComponent(AudioComponentInstance inInstance)
{
    return inInstance != nullptr ? inInstance->m_Component.get() : nullptr;
}

// Gives the implementation object behind the handle, borrowed from the record, or null for a null
// handle.
AudioUnitInstance* MvPlatform::AudioUnitInstanceOf(AudioComponentInstance inInstance)
{
    return inInstance != nullptr ? inInstance->m_Unit.get() : nullptr;
}

// Shows the pattern of the calls below: refuse a null handle without logging, forward to the unit,
// log the answer and return it unchanged. Failed calls are logged too.
OSStatus MvPlatform::AudioUnitInitialize(AudioUnit inUnit)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->Initialize();
    Record(inUnit, World::AUCall::Initialize, 0, 0, 0, 0, result);
    return result;
}

OSStatus MvPlatform::AudioUnitUninitialize(AudioUnit inUnit)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->Uninitialize();
    Record(inUnit, World::AUCall::Uninitialize, 0, 0, 0, 0, result);
    return result;
}

OSStatus MvPlatform::AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->Reset(inScope, inElement);
    Record(inUnit, World::AUCall::Reset, 0, inScope, inElement, 0, result);
    return result;
}

// Logs the reported size as the call's number, or 0 when the call failed or the caller did not ask
// for the size.
OSStatus MvPlatform::AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement, UInt32* outDataSize, Boolean* outWritable)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = IsHostSideProperty(inID)
                                ? HostSidePropertyInfo(inID, inScope, outDataSize, outWritable)
                                : inUnit->m_Unit->GetPropertyInfo(inID, inScope, inElement, outDataSize, outWritable);
    Record(inUnit, World::AUCall::GetPropertyInfo, inID, inScope, inElement,
           result == noErr && outDataSize != nullptr ? *outDataSize : 0, result);
    return result;
}

OSStatus MvPlatform::AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                          AudioUnitElement inElement, void* outData, UInt32* ioDataSize)
{
    // The size pointer is required because its value is read for the log afterwards. A null
    // outData is passed on for the property's handler to judge.
    if (inUnit == nullptr || ioDataSize == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = IsHostSideProperty(inID)
                                ? GetHostSideProperty(inUnit, inID, inScope, inElement, outData, ioDataSize)
                                : inUnit->m_Unit->GetProperty(inID, inScope, inElement, outData, ioDataSize);
    Record(inUnit, World::AUCall::GetProperty, inID, inScope, inElement, result == noErr ? *ioDataSize : 0, result);
    return result;
}

OSStatus MvPlatform::AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                          AudioUnitElement inElement, const void* inData, UInt32 inDataSize)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = IsHostSideProperty(inID)
                                ? SetHostSideProperty(inUnit, inID, inScope, inElement, inData, inDataSize)
                                : inUnit->m_Unit->SetProperty(inID, inScope, inElement, inData, inDataSize);
    // Logs the size the caller offered, whether or not the value was accepted.
    Record(inUnit, World::AUCall::SetProperty, inID, inScope, inElement, inDataSize, result);
    return result;
}

// Registrations are not checked for duplicates: a listener added twice is told twice for each
// change.
OSStatus MvPlatform::AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                  AudioUnitPropertyListenerProc inProc, void* inProcUserData)
{
    if (inUnit == nullptr || inProc == nullptr)
    {
        return paramErr;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(inUnit->m_ListenerLock);
        inUnit->m_PropertyListeners.push_back({inID, inProc, inProcUserData});
    }
    Record(inUnit, World::AUCall::AddPropertyListener, inID, 0, 0, 0, noErr);
    return noErr;
}

OSStatus MvPlatform::AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                                 AudioUnitPropertyListenerProc inProc,
                                                                 void* inProcUserData)
{
    if (inUnit == nullptr || inProc == nullptr)
    {
        return paramErr;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(inUnit->m_ListenerLock);
        auto& listeners = inUnit->m_PropertyListeners;
        // Id, function and user data must all match. One call removes every duplicate of the
        // registration, and finding none still counts as success.
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [&](const ComponentInstanceRecord::PropertyListener& listener) {
                                           return listener.id == inID && listener.proc == inProc &&
                                                  listener.userData == inProcUserData;
                                       }),
                        listeners.end());
    }
    Record(inUnit, World::AUCall::RemovePropertyListener, inID, 0, 0, 0, noErr);
    return noErr;
}

OSStatus MvPlatform::AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                           AudioUnitElement inElement, AudioUnitParameterValue* outValue)
{
    if (inUnit == nullptr || outValue == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->GetParameter(inID, inScope, inElement, outValue);
    // The value is read only after success, since a failing unit may have left the caller's
    // variable unset.
    Record(inUnit, World::AUCall::GetParameter, inID, inScope, inElement, result == noErr ? *outValue : 0, result);
    return result;
}

OSStatus MvPlatform::AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                           AudioUnitElement inElement, AudioUnitParameterValue inValue,
                                           UInt32 inBufferOffsetInFrames)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->SetParameter(inID, inScope, inElement, inValue, inBufferOffsetInFrames);
    // The log keeps the requested value, also for a refused call; the frame offset is not logged.
    Record(inUnit, World::AUCall::SetParameter, inID, inScope, inElement, inValue, result);
    return result;
}

// Renders one output bus into ioData on the caller's thread. The unit may call PullInput from
// here, which re-enters the host. A null ioActionFlags is passed on as it is, so the unit has to
// cope with it.
OSStatus MvPlatform::AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                     UInt32 inNumberFrames, AudioBufferList* ioData)
{
    if (inUnit == nullptr || inTimeStamp == nullptr || ioData == nullptr)
    {
        return paramErr;
    }
    const OSStatus result =
        inUnit->m_Unit->Render(ioActionFlags, inTimeStamp, inOutputBusNumber, inNumberFrames, ioData);
    // The log entry uses the element for the bus and the number for the frame count: 512 frames on
    // bus 1 read as output scope, element 1, number 512.
    Record(inUnit, World::AUCall::Render, 0, kAudioUnitScope_Output, inOutputBusNumber, inNumberFrames, result);
    return result;
}

OSStatus MvPlatform::MusicDeviceMIDIEvent(AudioUnit inUnit, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                                          UInt32 inOffsetSampleFrame)
{
    if (inUnit == nullptr)
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->MIDIEvent(inStatus, inData1, inData2, inOffsetSampleFrame);
    // The status takes the place of the id and the frame offset that of the number; the two data
    // values are not logged.
    Record(inUnit, World::AUCall::MIDIEvent, inStatus, 0, 0, inOffsetSampleFrame, result);
    return result;
}

OSStatus MvPlatform::MusicDeviceSysEx(AudioUnit inUnit, const UInt8* inData, UInt32 inLength)
{
    // An empty message may come with a null pointer; a null pointer with a length may not.
    if (inUnit == nullptr || (inData == nullptr && inLength > 0))
    {
        return paramErr;
    }
    const OSStatus result = inUnit->m_Unit->SysEx(inData, inLength);
    Record(inUnit, World::AUCall::SysEx, inLength, 0, 0, inLength, result);
    return result;
}

AudioUnitInstance::~AudioUnitInstance() = default;

// Lets a unit fetch input from the host during a render. In this class m_Unit points back to the
// ComponentInstanceRecord, whereas the record's own m_Unit points to this object. A bus beyond the
// stored callbacks, or one with a blank entry, gives kAudioUnitErr_NoConnection, and ioData is
// left alone.
OSStatus AudioUnitInstance::PullInput(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                                      UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData)
{
    if (m_Unit == nullptr || inBusNumber >= m_Unit->m_RenderCallbacks.size() ||
        m_Unit->m_RenderCallbacks[inBusNumber].inputProc == nullptr)
    {
        return kAudioUnitErr_NoConnection;
    }
    const AURenderCallbackStruct& callback = m_Unit->m_RenderCallbacks[inBusNumber];
    return callback.inputProc(callback.inputProcRefCon, ioActionFlags, inTimeStamp, inBusNumber, inNumberFrames,
                              ioData);
}

// Passes MIDI from the unit to the host's output callback and returns the callback's answer.
// Without a callback the packets go nowhere and the unit is told kAudioUnitErr_NoConnection.
OSStatus AudioUnitInstance::EmitMIDI(const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                     const MIDIPacketList* packetList)
{
    if (m_Unit == nullptr || m_Unit->m_MIDIOutput.midiOutputCallback == nullptr)
    {
        return kAudioUnitErr_NoConnection;
    }
    return m_Unit->m_MIDIOutput.midiOutputCallback(m_Unit->m_MIDIOutput.userData, timeStamp, midiOutNum, packetList);
}

// Returns a copy, blank when there is no record or the host has set nothing, so a unit must check
// each function pointer before calling it.
HostCallbackInfo AudioUnitInstance::GetHostCallbacks() const
{
    return m_Unit != nullptr ? m_Unit->m_HostCallbacks : HostCallbackInfo{};
}

// Tells the listeners registered for this id, on the calling thread and in the order they were
// added. Scope and element do not filter; they are handed on for the listener to judge. The lock
// is free during the calls, so a listener removed in mid-round is still told from the snapshot.
void AudioUnitInstance::PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element)
{
    if (m_Unit == nullptr)
    {
        return;
    }
    // A snapshot: a listener may add or remove listeners while it is told.
    std::vector<ComponentInstanceRecord::PropertyListener> listeners;
    {
        std::lock_guard<std::recursive_mutex> guard(m_Unit->m_ListenerLock);
        listeners = m_Unit->m_PropertyListeners;
    }
    for (const auto& listener : listeners)
    {
        if (listener.id == id)
        {
            listener.proc(listener.userData, m_Unit, id, scope, element);
        }
    }
}

// Empties the list and returns the place for its first packet, which the caller passes as current
// to the first MIDIPacketListAdd.
MIDIPacket* MvPlatform::MIDIPacketListInit(MIDIPacketList* packetList)
{
    packetList->numPackets = 0;
    return packetList->packet;
}

// Appends one packet and returns it, to be passed as current next time. Null means that nothing
// was written, so the list still holds what it had. The 0xFFFF limit comes from the packet's
// 16-bit length field.
MIDIPacket* MvPlatform::MIDIPacketListAdd(MIDIPacketList* packetList, UInt32 listSize, MIDIPacket* current,
                                          MIDITimeStamp time, UInt32 nData, const Byte* data)
{
    if (packetList == nullptr || current == nullptr || nData > 0xFFFF || (data == nullptr && nData > 0))
    {
        return nullptr;
    }
    // Each data run gets a packet of its own; the list's first packet is current itself.
    MIDIPacket* packet = packetList->numPackets == 0 ? current : MIDIPacketNext(current);
    const Byte* start = reinterpret_cast<const Byte*>(packetList);
    // Measuring from the packet's data to the start of the list counts the list header, the
    // earlier packets and this packet's own header against listSize. The check comes before any
    // write to the list.
    const Byte* end = reinterpret_cast<const Byte*>(packet->data) + nData;
    if (end > start + listSize)
    {
        return nullptr;
    }
    packet->timeStamp = time;
    packet->length = UInt16(nData);
    if (nData > 0)
    {
        // The source may overlap the list's own storage, which memcpy would not allow.
        std::memmove(packet->data, data, nData);
    }
    ++packetList->numPackets;
    return packet;
}

// The names are indexed by the value of AUCall, so the table must keep the order of that enum, and
// a new call needs its name at the same position. A value past the end gives a question mark.
const char* World::AUCallName(AUCall call)
{
    static const char* const names[] = {"AudioUnitInitialize",
                                        "AudioUnitUninitialize",
                                        "AudioUnitReset",
                                        "AudioUnitGetPropertyInfo",
                                        "AudioUnitGetProperty",
                                        "AudioUnitSetProperty",
                                        "AudioUnitAddPropertyListener",
                                        "AudioUnitRemovePropertyListenerWithUserData",
                                        "AudioUnitGetParameter",
                                        "AudioUnitSetParameter",
                                        "AudioUnitRender",
                                        "MusicDeviceMIDIEvent",
                                        "MusicDeviceSysEx",
                                        "AudioComponentInstanceDispose"};
    const auto index = std::size_t(call);
    return index < std::size(names) ? names[index] : "?";
}

// Adds a component by hand. Its bundle path stays empty, which is how it survives a rescan, though
// not a World reset. Duplicates are accepted, and a search meets the earlier one first. A null
// factory is accepted as well and shows up as kAudioUnitErr_FailedInitialization when an instance
// is made.
AudioComponent World::AURegistry::Register(const AudioComponentDescription& description, const std::string& name,
                                           AudioComponentFactoryFunction factory)
{
    auto component = std::make_shared<AudioComponentRecord>();
    component->m_Description = description;
    component->m_Name = name;
    component->m_Factory = factory;
    std::lock_guard<std::mutex> guard(RegistryLock());
    State().components.push_back(component);
    return component.get();
}

// Copies the registry in search order, after a first scan if none has run since the last reset.
// The component pointers in the copies are borrowed.
std::vector<World::AURegistration> World::AURegistry::Registrations() const
{
    ScanBundles(false);
    std::lock_guard<std::mutex> guard(RegistryLock());
    std::vector<AURegistration> registrations;
    for (const auto& component : State().components)
    {
        registrations.push_back(
            {component->m_Description, component->m_Name, component.get(), component->m_Factory, component->m_Bundle});
    }
    return registrations;
}

// Scans the folders again even if they were scanned before, which replaces the bundle components
// and the list of refused bundles.
void World::AURegistry::Rescan()
{
    ScanBundles(true);
}

std::vector<World::AURefusedBundle> World::AURegistry::RefusedBundles() const
{
    ScanBundles(false);
    std::lock_guard<std::mutex> guard(RegistryLock());
    return State().refused;
}

// The unit serves only as a key here, so asking about a disposed instance is allowed; it gives the
// kept log, or an empty list if there is none.
std::vector<World::AUCallRecord> World::AURegistry::CallLog(AudioUnit unit) const
{
    std::shared_ptr<AUCallLog> log;
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        const auto found = State().logs.find(unit);
        if (found == State().logs.end())
        {
            return {};
        }
        // Sharing the log lets the entries be copied without the registry lock, and keeps them
        // alive if the instance is disposed of meanwhile.
        log = found->second;
    }
    return log->Read();
}

std::size_t World::AURegistry::DroppedCalls(AudioUnit unit) const
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    const auto found = State().logs.find(unit);
    return found == State().logs.end() ? 0 : found->second->Dropped();
}

// Affects later disposals only. Turning it off does not remove logs already kept; those go at the
// next reset, or when a new instance takes the same address.
void World::AURegistry::KeepDisposedCallLogs(bool keep)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    State().keepDisposedLogs = keep;
}

std::size_t World::AURegistry::CallLogsCount() const
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    return State().logs.size();
}

// Keeps the log and its link to the instance, and only empties it. No call may be recording on the
// unit at the time; an unknown unit is ignored.
void World::AURegistry::ClearCallLog(AudioUnit unit)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    const auto found = State().logs.find(unit);
    if (found != State().logs.end())
    {
        found->second->Clear();
    }
}

std::vector<AudioUnit> World::AURegistry::Instances() const
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    return State().instances;
}

// Unlike the log queries, this one dereferences the unit, so the instance must still be alive. It
// takes the instance's own listener lock, not the registry's.
std::size_t World::AURegistry::PropertyListenerCount(AudioUnit unit) const
{
    if (unit == nullptr)
    {
        return 0;
    }
    std::lock_guard<std::recursive_mutex> guard(unit->m_ListenerLock);
    return unit->m_PropertyListeners.size();
}

std::size_t World::AURegistry::EventListenerCount() const
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    return State().listeners.size();
}

void World::AURegistry::FailEventListenerCreation(bool fail)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    State().failListenerCreation = fail;
}

// Returns the same object on each call; the methods above work on the shared state behind the
// registry lock.
World::AURegistry& World::AU()
{
    static AURegistry registry;
    return registry;
}
