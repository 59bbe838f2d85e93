#pragma once

// A list of VST 3 events with room fixed at construction: hosts fill one per block for the plug-in's
// input and hand one to collect its output. Adding and clearing never allocate, so both run on the
// audio thread. Created with one reference; release deletes it at 0.

#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>
#include <vector>

namespace MvPlatform
{

class EventList final : public IEventList
{
public:
    explicit EventList(int32 maxSize = 50);

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    int32 getEventCount() override { return m_Count; }
    // kInvalidArgument for an index outside the list.
    tresult getEvent(int32 index, Event& event) override;
    // kOutOfMemory once the list is full; the event is then dropped.
    tresult addEvent(Event& event) override;

    void clear() { m_Count = 0; }
    int32 getMaxSize() const { return static_cast<int32>(m_Events.size()); }

private:
    std::atomic<uint32> m_References{1};
    std::vector<Event> m_Events;
    int32 m_Count = 0;
};

} // namespace MvPlatform
