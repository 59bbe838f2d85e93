#pragma once

// The component's own records behind AudioComponent and AudioComponentInstance; not for callers.

#include "Platform/AudioUnit/AUComponent.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace MvPlatform
{

class AudioComponentRecord
{
public:
    AudioComponentDescription m_Description{};
    std::string m_Name;
    AudioComponentFactoryFunction m_Factory = nullptr;
    // The bundle it was found in; empty for a direct registration.
    std::string m_Bundle;
};

// A call log of fixed capacity: a slot is claimed with one atomic increment and published with
// its own flag, so any thread may record without a lock or an allocation.
class AUCallLog
{
public:
    AUCallLog() : m_Entries(World::kAUCallLogCapacity) {}

    void Record(const World::AUCallRecord& record)
    {
        const std::size_t index = m_Claimed.fetch_add(1, std::memory_order_relaxed);
        if (index >= m_Entries.size())
        {
            return;
        }
        m_Entries[index].record = record;
        m_Entries[index].ready.store(true, std::memory_order_release);
    }
    std::vector<World::AUCallRecord> Read() const;
    std::size_t Dropped() const;
    void Clear();

private:
    struct Entry
    {
        World::AUCallRecord record{};
        std::atomic<bool> ready{false};
    };
    std::vector<Entry> m_Entries;
    std::atomic<std::size_t> m_Claimed{0};
};

class ComponentInstanceRecord : public NSObject
{
    MV_BUILTIN_CLASS(ComponentInstanceRecord)

public:
    struct PropertyListener
    {
        AudioUnitPropertyID id;
        AudioUnitPropertyListenerProc proc;
        void* userData;
    };

    // Render callbacks by input bus; at most this many buses take one.
    static constexpr UInt32 kMaxInputBuses = 256;

    std::shared_ptr<AudioComponentRecord> m_Component;
    std::unique_ptr<AudioUnitInstance> m_Unit;
    std::shared_ptr<AUCallLog> m_Log;
    std::vector<AURenderCallbackStruct> m_RenderCallbacks;
    AUMIDIOutputCallbackStruct m_MIDIOutput{};
    HostCallbackInfo m_HostCallbacks{};
    // Guards the property listeners.
    std::recursive_mutex m_ListenerLock;
    std::vector<PropertyListener> m_PropertyListeners;

    void Attach(AudioUnitInstance* unit)
    {
        m_Unit.reset(unit);
        unit->m_Unit = this;
    }

private:
    ComponentInstanceRecord() = default;
    ~ComponentInstanceRecord() override = default;
};

namespace detail
{
// The registry's bookkeeping of instances and listeners.
void InstanceMade(AudioUnit unit, std::shared_ptr<AUCallLog> log);
void InstanceDisposed(AudioUnit unit);
void ListenerMade(void* listener);
void ListenerDisposed(void* listener);
bool ListenerCreationFails();
} // namespace detail

} // namespace MvPlatform
