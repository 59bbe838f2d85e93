/*
 * Sends MIDI events through a CRTASMIDITarget into a kit output node and reads the queued records
 * back to check what arrived. MakeEvent builds the input, the fixture owns the process and the
 * node, and Drain empties the node's queue into a local array. Queue size drives the refusal
 * cases: four packets for single events, one packet for the list that must stop early.
 */
#include "MorvaneExt/RTASPlugin/CRTASMIDITarget.h"

#include "KitInstanceHarness.h"

#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Core/TDynamicVector.h"

#include <gtest/gtest.h>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Audio::MIDI::CMIDIEvent;
using Morvane::Audio::MIDI::IConstMIDIEvent;
using MvPlatform::CEffectMIDIRTASBufferedOutputNode;
using MvPlatform::SRTASMIDIEvent;

using CEvents = Morvane::Core::TDynamicVector<CMIDIEvent>;
using CEventsView = Morvane::Containers::TConstVectorAdapter<IConstMIDIEvent, CMIDIEvent, CEvents>;

// Fills four data bytes whatever the length, so a test can ask for length 6 and still know the
// fourth byte is 0x7F, or for length 0 and see that 0x90 was not copied.
CMIDIEvent MakeEvent(double time, int32_t length, unsigned char status, unsigned char first = 0x07,
                     unsigned char second = 0x40)
{
    CMIDIEvent event;
    event.SetTime(time);
    event.SetLength(length);
    event.GetData()[0] = status;
    event.GetData()[1] = first;
    event.GetData()[2] = second;
    event.GetData()[3] = 0x7F;
    return event;
}

// An output node registered on an open connection, holding queueSlots packets.
class CRTASMIDITargetTest : public ::testing::Test
{
protected:
    // The node is built from m_Process's connection, so m_Process must stay declared before
    // m_Node. A packet counts as 16 here: four slots ask for 64.
    explicit CRTASMIDITargetTest(int32_t queueSlots = 4)
        : m_Process(), m_Node(m_Process.GetMIDIConnection(), "Out", queueSlots * 16)
    {
        m_Process.OpenMIDI();
        m_Node.Register(0xFFFF);
    }

    int32_t Drain(SRTASMIDIEvent* events, int32_t capacity) { return m_Node.Drain(events, capacity); }

    CBareKitProcess m_Process;
    CEffectMIDIRTASBufferedOutputNode m_Node;
};

TEST_F(CRTASMIDITargetTest, SendsARecordWithTheTruncatedTimeAndAtMostFourBytes)
{
    CRTASMIDITarget target(&m_Node);
    EXPECT_TRUE(target.ReceiveEvent(MakeEvent(17.9, 3, 0xB2)));
    EXPECT_TRUE(target.ReceiveEvent(MakeEvent(0.0, 6, 0xF0)));
    EXPECT_TRUE(target.ReceiveEvent(MakeEvent(3.0, 0, 0x90)));

    SRTASMIDIEvent sent[3] = {};
    ASSERT_EQ(3, Drain(sent, 3));
    EXPECT_EQ(17u, sent[0].offset);
    EXPECT_EQ(3, sent[0].length);
    EXPECT_EQ(0xB2, sent[0].data[0]);
    EXPECT_EQ(0x07, sent[0].data[1]);
    EXPECT_EQ(0x40, sent[0].data[2]);
    EXPECT_EQ(4, sent[1].length);
    EXPECT_EQ(0x7F, sent[1].data[3]);
    // A record without bytes carries none.
    EXPECT_EQ(0, sent[2].length);
    EXPECT_EQ(0, sent[2].data[0]);
}

TEST_F(CRTASMIDITargetTest, RefusesWithoutANodeAndWhenTheNodeIsFull)
{
    CRTASMIDITarget none(nullptr);
    EXPECT_FALSE(none.ReceiveEvent(MakeEvent(0.0, 3, 0xB0)));

    CRTASMIDITarget target(&m_Node);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(target.ReceiveEvent(MakeEvent(i, 3, 0xB0)));
    // Nothing has drained the four queued packets, so the fifth event is refused through the
    // return value.
    EXPECT_FALSE(target.ReceiveEvent(MakeEvent(4.0, 3, 0xB0)));
}

class CRTASMIDITargetListTest : public CRTASMIDITargetTest
{
protected:
    CRTASMIDITargetListTest() : CRTASMIDITargetTest(1) {}
};

TEST_F(CRTASMIDITargetListTest, AListStopsAtTheFirstRefusal)
{
    CEvents events(3);
    events[0] = MakeEvent(1.0, 3, 0xB0);
    events[1] = MakeEvent(2.0, 3, 0xB1);
    events[2] = MakeEvent(3.0, 3, 0xB2);
    CEventsView view(0, -1, &events);

    // The queue holds one record: the second send fails and the third is not tried.
    CRTASMIDITarget target(&m_Node);
    EXPECT_FALSE(target.ReceiveEvents(view));
    SRTASMIDIEvent sent[3] = {};
    ASSERT_EQ(1, Drain(sent, 3));
    EXPECT_EQ(0xB0, sent[0].data[0]);
    // Draining freed the one packet, so the earlier refusal does not stick to the target.
    EXPECT_TRUE(target.ReceiveEvent(MakeEvent(0.0, 3, 0xB3)));
}

TEST_F(CRTASMIDITargetTest, AnEmptyListIsAccepted)
{
    CEvents events;
    CEventsView view(0, -1, &events);
    EXPECT_TRUE(CRTASMIDITarget(&m_Node).ReceiveEvents(view));
    // With no event to send, the missing node does not matter, whereas a single ReceiveEvent on a
    // null node returns false.
    EXPECT_TRUE(CRTASMIDITarget(nullptr).ReceiveEvents(view));
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
