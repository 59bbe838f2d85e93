/*
 * Stores a block's parameter changes in queues that are all built by the constructor and then
 * reused. addParameterData finds or claims the queue of an id, and the caller adds points to it;
 * m_Count in each class marks the part in use. clearQueue ends the block by resetting the counts.
 */
#include "Platform/VST3/ParameterChanges.h"

namespace MvPlatform
{

ParameterValueQueue::ParameterValueQueue(int32 maxPoints) : m_Points(maxPoints > 0 ? static_cast<size_t>(maxPoints) : 0u)
{
}

tresult ParameterValueQueue::queryInterface(const TUID iid, void** object)
{
    if (!object)
    {
        return kInvalidArgument;
    }
    // No reference is added, because the owning ParameterChanges alone decides how long the queue
    // lives.
    if (IidEqual(iid, IParamValueQueue::iid) || IidEqual(iid, FUnknown::iid))
    {
        *object = static_cast<IParamValueQueue*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

tresult ParameterValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= m_Count)
    {
        return kInvalidArgument;
    }
    sampleOffset = m_Points[static_cast<size_t>(index)].offset;
    value = m_Points[static_cast<size_t>(index)].value;
    return kResultOk;
}

tresult ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Searches from the end, so points arriving in order need no shifting. With offsets 0, 32 and
    // 64, adding 48 stops at index 2, moves 64 to index 3 and stores 48 between. Adding 32 stops
    // at index 1 and just replaces the value.
    int32 at = m_Count;
    while (at > 0 && m_Points[static_cast<size_t>(at - 1)].offset >= sampleOffset)
    {
        --at;
    }
    // Comes before the test for room, so an existing point can still be changed in a full queue.
    if (at < m_Count && m_Points[static_cast<size_t>(at)].offset == sampleOffset)
    {
        m_Points[static_cast<size_t>(at)].value = value;
        index = at;
        return kResultOk;
    }
    if (m_Count >= static_cast<int32>(m_Points.size()))
    {
        return kOutOfMemory;
    }
    // Runs from the end downwards, so each point is copied before its slot is overwritten.
    for (int32 k = m_Count; k > at; --k)
    {
        m_Points[static_cast<size_t>(k)] = m_Points[static_cast<size_t>(k - 1)];
    }
    m_Points[static_cast<size_t>(at)] = {sampleOffset, value};
    ++m_Count;
    index = at;
    return kResultOk;
}

ParameterChanges::ParameterChanges(int32 maxParameters, int32 maxPointsPerQueue)
{
    m_Queues.reserve(maxParameters > 0 ? static_cast<size_t>(maxParameters) : 0u);
    for (int32 i = 0; i < maxParameters; ++i)
    {
        m_Queues.push_back(std::make_unique<ParameterValueQueue>(maxPointsPerQueue));
    }
}

tresult ParameterChanges::queryInterface(const TUID iid, void** object)
{
    if (!object)
    {
        return kInvalidArgument;
    }
    if (IidEqual(iid, IParameterChanges::iid) || IidEqual(iid, FUnknown::iid))
    {
        addRef();
        *object = static_cast<IParameterChanges*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

uint32 ParameterChanges::addRef()
{
    return m_References.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 ParameterChanges::release()
{
    const uint32 count = m_References.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= m_Count)
    {
        return nullptr;
    }
    return m_Queues[static_cast<size_t>(index)].get();
}

// An id already in the list gets its existing queue back, with its points kept, so no id has two
// queues. Null means that all queues are in use, and index is then left unchanged.
IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < m_Count; ++i)
    {
        if (m_Queues[static_cast<size_t>(i)]->getParameterId() == id)
        {
            index = i;
            return m_Queues[static_cast<size_t>(i)].get();
        }
    }
    if (m_Count >= getMaxParameters())
    {
        return nullptr;
    }
    ParameterValueQueue& queue = *m_Queues[static_cast<size_t>(m_Count)];
    // The slot may have served another parameter in an earlier block, so its points and id are
    // both replaced.
    queue.clear();
    queue.setParamID(id);
    index = m_Count++;
    return &queue;
}

// Queue pointers handed out earlier still point to live objects afterwards, but the next
// addParameterData may give the same queue to another id.
void ParameterChanges::clearQueue()
{
    for (int32 i = 0; i < m_Count; ++i)
    {
        m_Queues[static_cast<size_t>(i)]->clear();
    }
    m_Count = 0;
}

} // namespace MvPlatform
