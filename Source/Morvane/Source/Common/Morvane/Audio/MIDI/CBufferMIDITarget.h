#pragma once

#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Core/Array.h"

#include <cstdint>

namespace Morvane::Audio::MIDI
{

// Holds the MIDI events given to it instead of sending them on: the hosted-plug-in processors collect a
// plug-in's MIDI output in one between blocks and hand it to the block's MIDI target at the start of the
// next block. Every event of the capacity is built at construction, so adding, sorting, clearing and
// advancing never allocate and never build or destroy an event; a full buffer refuses further events.
//
// Threads: no lock of its own. The owning processor guards it with its MIDI lock, since the plug-in's MIDI
// callback and the block processing may run on different threads. Nothing here blocks or throws.
class CBufferMIDITarget : public virtual IMIDITarget
{
public:
    // The capacity of both hosted processors' buffers.
    static constexpr std::int32_t kDefaultCapacity = 2048;

    // A capacity of 0 or less refuses every event.
    explicit CBufferMIDITarget(std::int32_t capacity = kDefaultCapacity);
    CBufferMIDITarget(const CBufferMIDITarget&) = delete;
    CBufferMIDITarget& operator=(const CBufferMIDITarget&) = delete;
    ~CBufferMIDITarget() override = default;

    // False, keeping nothing, when the buffer is full.
    bool ReceiveEvent(const IConstMIDIEvent& event) override;
    // Keeps as many events as fit, in list order; false when some were dropped.
    bool ReceiveEvents(const Containers::IConstVector<IConstMIDIEvent>& events) override;

    // The held events, up to the read limit.
    const Containers::IConstVector<IConstMIDIEvent>& GetEvents() const { return m_View; }
    // Every held event, writable; not limited.
    Containers::IVector<IMIDIEvent>& GetEditableEvents() { return m_EditableView; }
    std::int32_t GetCount() const { return m_Events.GetCount(); }
    std::int32_t GetCapacity() const { return m_Events.GetCapacity(); }

    // Sorts the events by time when they may be out of order; equal times keep the order they came in.
    void Sort();
    void Clear();
    // Sorts, removes the events earlier than the time and counts the others' times from it: after a block
    // of n samples, Advance(n) leaves the next events timed from the next block's start.
    void Advance(double time);
    // Sorts, then limits GetEvents to the events earlier than the time; a negative time, or one no event
    // reaches, shows all. The limit is stored and stays until the next call, whatever is added or removed;
    // the view never shows more than the held events.
    void SetReadLimit(double time);

private:
    using Events = Core::Array<CMIDIEvent>;

    // The held events up to the stored limit (-1: all).
    class CLimitedView : public Containers::IConstVector<IConstMIDIEvent>
    {
    public:
        explicit CLimitedView(const Events& events) : m_Events(events) {}
        int GetCount() const override;
        const IConstMIDIEvent& GetItem(int index) const override { return m_Events[index]; }
        void SetLimit(std::int32_t limit) { m_Limit = limit; }

    private:
        const Events& m_Events;
        std::int32_t m_Limit = -1;
    };

    // Index of the first event at or after the time, or the count.
    std::int32_t FindFirstAtOrAfter(double time) const;
    void Store(std::int32_t index, const IConstMIDIEvent& event);

    // Built once at full capacity: moving the count only stores it.
    Events m_Events{false};
    bool m_Sorted = true;
    CLimitedView m_View{m_Events};
    Containers::TVectorAdapter<CMIDIEvent, IMIDIEvent, Events> m_EditableView{0, -1, &m_Events};
};

} // namespace Morvane::Audio::MIDI
