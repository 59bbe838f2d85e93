/*
 * Exercises a fixed-capacity event buffer through its two views: a read-only one, cut short by a
 * read limit, and a writable one over all held events. The helpers build note events, wrap them as
 * a list and flatten the read-only view into time and note pairs, so a test can compare content
 * and order in one step. Events keep arrival order until an operation that depends on time sorts
 * them. The last test checks that this work needs no heap allocation once the buffer exists.
 */
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::MIDI::CBufferMIDITarget;
using Audio::MIDI::CMIDIEvent;
using Audio::MIDI::IConstMIDIEvent;

CMIDIEvent Event(double time, unsigned char note = 60)
{
    CMIDIEvent event;
    event.GetData()[0] = 0x90;
    event.GetData()[1] = note;
    event.GetData()[2] = 100;
    event.SetTime(time);
    return event;
}

class CEventList : public Containers::IConstVector<IConstMIDIEvent>
{
public:
    explicit CEventList(std::vector<CMIDIEvent> events) : m_Events(std::move(events)) {}
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    const IConstMIDIEvent& GetItem(int index) const override { return m_Events[static_cast<size_t>(index)]; }

private:
    std::vector<CMIDIEvent> m_Events;
};

// Time and note of every event the read-only view shows.
std::vector<std::pair<double, int>> Shown(const CBufferMIDITarget& buffer)
{
    std::vector<std::pair<double, int>> shown;
    for (int i = 0; i < buffer.GetEvents().GetCount(); ++i)
    {
        const IConstMIDIEvent& event = buffer.GetEvents().GetItem(i);
        shown.emplace_back(event.GetTime(), event.GetData()[1]);
    }
    return shown;
}

// A failed ASSERT_TRUE returns from this helper only, so the calling test runs on with the events
// added so far.
void Add(CBufferMIDITarget& buffer, std::initializer_list<std::pair<double, int>> events)
{
    for (const auto& [time, note] : events)
    {
        ASSERT_TRUE(buffer.ReceiveEvent(Event(time, static_cast<unsigned char>(note))));
    }
}

TEST(BufferMIDITargetTest, AFullBufferRefusesFurtherEvents)
{
    CBufferMIDITarget buffer;
    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_TRUE(buffer.ReceiveEvent(Event(i)));
    }
    // The refused event must not push out a held one: item 2047 still carries time 2047
    // afterwards.
    EXPECT_FALSE(buffer.ReceiveEvent(Event(5000)));
    EXPECT_EQ(buffer.GetCount(), 2048);
    EXPECT_EQ(buffer.GetEvents().GetItem(2047).GetTime(), 2047.0);

    CBufferMIDITarget none(0);
    EXPECT_FALSE(none.ReceiveEvent(Event(0)));
    EXPECT_EQ(none.GetEvents().GetCount(), 0);
}

TEST(BufferMIDITargetTest, AListKeepsWhatFitsInOrder)
{
    CBufferMIDITarget buffer;
    // Leaves room for exactly three events. Of the ten offered, notes 1, 2 and 3 land at indexes
    // 2045 to 2047, and the call returns false because seven did not fit.
    for (int i = 0; i < 2045; ++i)
    {
        ASSERT_TRUE(buffer.ReceiveEvent(Event(0)));
    }
    std::vector<CMIDIEvent> ten;
    for (int i = 0; i < 10; ++i)
    {
        ten.push_back(Event(i, static_cast<unsigned char>(i + 1)));
    }
    EXPECT_FALSE(buffer.ReceiveEvents(CEventList(ten)));
    ASSERT_EQ(buffer.GetCount(), 2048);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(buffer.GetEvents().GetItem(2045 + i).GetData()[1], i + 1);
    }
    EXPECT_TRUE(CBufferMIDITarget().ReceiveEvents(CEventList(ten)));
    // An empty list succeeds even on a full buffer, since nothing had to be dropped.
    EXPECT_TRUE(buffer.ReceiveEvents(CEventList({})));
}

TEST(BufferMIDITargetTest, EventsStayInArrivalOrderUntilATimeOrderedOperation)
{
    const std::vector<std::pair<double, int>> arrival = {{30, 1}, {10, 2}, {20, 3}, {10, 4}};
    // Notes 2 and 4 share time 10 and must keep their arrival order, so the sort has to be stable.
    const std::vector<std::pair<double, int>> sorted = {{10, 2}, {10, 4}, {20, 3}, {30, 1}};
    struct Case
    {
        const char* name;
        void (*operation)(CBufferMIDITarget&);
        std::vector<std::pair<double, int>> shown;
    };
    const Case cases[] = {
        {"nothing", [](CBufferMIDITarget&) {}, arrival},
        {"Sort", [](CBufferMIDITarget& buffer) { buffer.Sort(); }, sorted},
        {"SetReadLimit", [](CBufferMIDITarget& buffer) { buffer.SetReadLimit(-1); }, sorted},
        {"Advance", [](CBufferMIDITarget& buffer) { buffer.Advance(0); }, sorted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBufferMIDITarget buffer;
        Add(buffer, {{30, 1}, {10, 2}, {20, 3}, {10, 4}});
        c.operation(buffer);
        EXPECT_EQ(Shown(buffer), c.shown);
    }
}

TEST(BufferMIDITargetTest, AdvanceRemovesOnlyEarlierEventsAndShiftsTheRest)
{
    CBufferMIDITarget buffer;
    Add(buffer, {{40, 3}, {10, 1}, {16, 2}});
    // Time 10 lies before 16 and goes. The event at exactly 16 stays and moves to 0, and 40
    // becomes 24.
    buffer.Advance(16);
    EXPECT_EQ(Shown(buffer), (std::vector<std::pair<double, int>>{{0, 2}, {24, 3}}));
    buffer.Advance(100);
    EXPECT_EQ(buffer.GetCount(), 0);
    buffer.Advance(5);
    EXPECT_EQ(buffer.GetCount(), 0);
}

TEST(BufferMIDITargetTest, TheReadLimitHidesLaterEventsAndStaysUntilSetAgain)
{
    CBufferMIDITarget buffer;
    Add(buffer, {{10, 1}, {16, 2}, {40, 3}});
    struct Case
    {
        double limit;
        int shown;
    };
    // The limit is exclusive: 16 shows only the event at 10, and 10 shows none. A negative limit
    // shows everything. The writable view holds three events throughout.
    for (const Case& c : {Case{16, 1}, Case{100, 3}, Case{-1, 3}, Case{10, 0}, Case{41, 3}})
    {
        SCOPED_TRACE(c.limit);
        buffer.SetReadLimit(c.limit);
        EXPECT_EQ(buffer.GetEvents().GetCount(), c.shown);
        EXPECT_EQ(buffer.GetEditableEvents().GetCount(), 3);
    }

    buffer.SetReadLimit(16);
    // The limit acts as a count fixed when it was set. The new event at time 1 is also earlier
    // than 16, yet one event stays visible, and after Clear one of the two later events shows
    // although both lie past 16.
    Add(buffer, {{1, 4}});
    EXPECT_EQ(buffer.GetEvents().GetCount(), 1);
    // Never more than the held events, however the count moved since.
    buffer.Clear();
    EXPECT_EQ(buffer.GetEvents().GetCount(), 0);
    Add(buffer, {{50, 5}, {60, 6}});
    EXPECT_EQ(buffer.GetEvents().GetCount(), 1);
}

TEST(BufferMIDITargetTest, TheWritableViewEditsTheHeldEvents)
{
    CBufferMIDITarget buffer;
    Add(buffer, {{5, 1}});
    buffer.GetEditableEvents().GetItem(0).SetTime(7);
    EXPECT_EQ(buffer.GetEvents().GetItem(0).GetTime(), 7.0);
}

TEST(BufferMIDITargetTest, NothingAllocatesAfterConstruction)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocations are counted in sanitizer builds only";
    }
    CBufferMIDITarget buffer;
    // The list and the single event are built before counting starts, because the list's vector
    // allocates.
    const CEventList list({Event(3), Event(1), Event(2)});
    const CMIDIEvent single = Event(9);
    CAllocationCounter counter;
    counter.Start();
    // 700 rounds of three offer 2100 events, more than the 2048 that fit, so the refusing path is
    // counted too. Sort then works on a full buffer, where a sort that takes temporary heap memory
    // would show up.
    for (int i = 0; i < 700; ++i)
    {
        buffer.ReceiveEvents(list);
    }
    buffer.ReceiveEvent(single);
    buffer.Sort();
    buffer.SetReadLimit(2);
    buffer.Advance(1.5);
    buffer.Clear();
    buffer.ReceiveEvent(single);
    EXPECT_EQ(counter.Stop(), 0);
}

} // namespace
} // namespace Morvane::Tests
