/*
 * Keeps a block's events in a vector that the constructor sizes once; m_Count marks how many
 * leading slots are in use. addEvent copies an event into the next slot and getEvent copies one
 * out, while the count of references decides how long the list lives.
 */
#include "Platform/VST3/EventList.h"

namespace MvPlatform
{

EventList::EventList(int32 maxSize) : m_Events(maxSize > 0 ? static_cast<size_t>(maxSize) : 0u)
{
}

tresult EventList::queryInterface(const TUID iid, void** object)
{
    if (!object)
    {
        return kInvalidArgument;
    }
    if (IidEqual(iid, IEventList::iid) || IidEqual(iid, FUnknown::iid))
    {
        addRef();
        *object = static_cast<IEventList*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

uint32 EventList::addRef()
{
    return m_References.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 EventList::release()
{
    // Acquire-release order makes other threads' writes, done before they dropped their
    // references, visible to the thread that deletes.
    const uint32 count = m_References.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

tresult EventList::getEvent(int32 index, Event& event)
{
    if (index < 0 || index >= m_Count)
    {
        return kInvalidArgument;
    }
    event = m_Events[static_cast<size_t>(index)];
    return kResultOk;
}

tresult EventList::addEvent(Event& event)
{
    if (m_Count >= getMaxSize())
    {
        return kOutOfMemory;
    }
    m_Events[static_cast<size_t>(m_Count++)] = event;
    return kResultOk;
}

} // namespace MvPlatform
