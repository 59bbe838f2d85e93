/*
 * Collects MIDI events up to a capacity set at construction, then orders, trims and exposes them
 * by time. Receiving only appends and marks the order as stale. Advance and SetReadLimit sort
 * first, because both look for the first event at or after a time.
 */
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"

#include "Morvane/Audio/MIDI/SortMidiEventsByTime.h"

#include <algorithm>
#include <cstring>

namespace Morvane::Audio::MIDI
{

int CBufferMIDITarget::CLimitedView::GetCount() const
{
    // A negative limit shows everything. A limit of 5 over 3 events gives 3, so a limit left from
    // a fuller buffer cannot reach past the end.
    const int count = m_Events.GetCount();
    return m_Limit < 0 ? count : std::min(m_Limit, count);
}

CBufferMIDITarget::CBufferMIDITarget(std::int32_t capacity)
{
    if (capacity > 0)
    {
        m_Events.SetCapacity(capacity);
    }
}

void CBufferMIDITarget::Store(std::int32_t index, const IConstMIDIEvent& event)
{
    // The payload is copied over an event built at construction.
    CMIDIEvent& target = m_Events[index];
    target.SetLength(event.GetLength());
    target.SetTime(event.GetTime());
    std::memcpy(target.GetData(), event.GetData(), CMIDIEvent::kDataSize);
}

bool CBufferMIDITarget::ReceiveEvent(const IConstMIDIEvent& event)
{
    const std::int32_t count = m_Events.GetCount();
    if (count >= m_Events.GetCapacity())
    {
        return false;
    }
    m_Events.SetCount(count + 1);
    Store(count, event);
    m_Sorted = false;
    return true;
}

bool CBufferMIDITarget::ReceiveEvents(const Containers::IConstVector<IConstMIDIEvent>& events)
{
    const std::int32_t given = std::max(events.GetCount(), 0);
    const std::int32_t old = m_Events.GetCount();
    // The first events that fit are kept: with capacity 8 and 6 stored, a batch of 4 adds 2 and
    // the call returns false.
    const std::int32_t kept = std::min(given, m_Events.GetCapacity() - old);
    if (kept > 0)
    {
        m_Events.SetCount(old + kept);
        for (std::int32_t i = 0; i < kept; ++i)
        {
            Store(old + i, events.GetItem(i));
        }
        m_Sorted = false;
    }
    return kept == given;
}

void CBufferMIDITarget::Sort()
{
    if (!m_Sorted && m_Events.GetCount() > 0)
    {
        SortMidiEventsByTime(m_Events.GetData(), m_Events.GetCount());
    }
    m_Sorted = true;
}

void CBufferMIDITarget::Clear()
{
    m_Events.SetCount(0);
    m_Sorted = true;
}

std::int32_t CBufferMIDITarget::FindFirstAtOrAfter(double time) const
{
    const std::int32_t count = m_Events.GetCount();
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (m_Events[i].GetTime() >= time)
        {
            return i;
        }
    }
    return count;
}

void CBufferMIDITarget::Advance(double time)
{
    Sort();
    const std::int32_t count = m_Events.GetCount();
    const std::int32_t removed = FindFirstAtOrAfter(time);
    // The target index is never above the source, so moving forwards overwrites no event still to
    // be read. Advance(100) on times 40, 100 and 130 leaves 0 and 30.
    for (std::int32_t i = removed; i < count; ++i)
    {
        m_Events[i - removed] = m_Events[i];
    }
    m_Events.SetCount(count - removed);
    for (std::int32_t i = 0; i < m_Events.GetCount(); ++i)
    {
        m_Events[i].SetTime(m_Events[i].GetTime() - time);
    }
}

void CBufferMIDITarget::SetReadLimit(double time)
{
    Sort();
    std::int32_t limit = -1;
    if (time >= 0)
    {
        const std::int32_t first = FindFirstAtOrAfter(time);
        // With events at 10, 20 and 30, a time of 20 gives limit 1. When no event is late enough
        // the limit is -1, so events received later show as well.
        limit = first < m_Events.GetCount() ? first : -1;
    }
    m_View.SetLimit(limit);
}

} // namespace Morvane::Audio::MIDI
