#include "KitTestPlugIn.h"

#include <gtest/gtest.h>

using namespace KitTest;

namespace
{

using RTASMIDITest = KitPlugInTest;

SRTASMIDIEvent Event(uint32_t offset, uint8_t status, uint8_t data1 = 60, uint8_t data2 = 100)
{
    return SRTASMIDIEvent{offset, 3, {status, data1, data2, 0}};
}

} // namespace

TEST_F(RTASMIDITest, TheInputNodeDeliversTheBlockEventsWithTheirOffsets)
{
    IRTASInstance* instance = plugIn.Instance(1); // mono
    CTestProcess& process = CScopedPlugIn::Process(instance);
    float in[64] = {};
    float out[64] = {};
    const float* inputs[] = {in};
    float* outputs[] = {out};
    // Two blocks, so that the second block's offsets are relative to its own start.
    ASSERT_EQ(instance->Render(inputs, 1, outputs, 1, 64, nullptr, 0), kRTASNoError);
    const SRTASMIDIEvent events[] = {Event(3, 0xB0, 7, 90), Event(40, 0x91), Event(63, 0xF8)};
    ASSERT_EQ(instance->Render(inputs, 1, outputs, 1, 64, events, 3), kRTASNoError);
    ASSERT_EQ(process.received, 3);
    EXPECT_EQ(process.receiveBuffer[0].timeStamp, 3u);
    EXPECT_EQ(process.receiveBuffer[0].length, 3);
    EXPECT_EQ(process.receiveBuffer[0].data[2], 90);
    EXPECT_EQ(process.receiveBuffer[1].timeStamp, 40u);
    EXPECT_EQ(process.receiveBuffer[2].timeStamp, 63u);

    // The note-on went out again and is drained once.
    SRTASMIDIEvent drained[4] = {};
    ASSERT_EQ(instance->ReadMIDIOutput(drained, 4), 1);
    EXPECT_EQ(drained[0].data[0], 0x91);
    EXPECT_EQ(drained[0].offset, 40u);
    EXPECT_EQ(instance->ReadMIDIOutput(drained, 4), 0);

    // Nothing is left over for the next block.
    ASSERT_EQ(instance->Render(inputs, 1, outputs, 1, 64, nullptr, 0), kRTASNoError);
    EXPECT_EQ(process.received, 0);
}

TEST_F(RTASMIDITest, TheInputNodeFiltersChannelsAndDeliversAtMost1024)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    CMIDIInputStream stream;
    for (int32_t i = 0; i < 1100; ++i)
        stream.Append(1000u + static_cast<uint32_t>(i % 10), 3, Event(0, 0x90).data);
    process.input->SetMIDIStream(&stream);
    int32_t count = 0;
    ASSERT_EQ(process.input->ReceiveEvents(1000, 10, &count), kRTASNoError);
    EXPECT_EQ(count, kMIDIReceiveBufferPackets);

    // Channel 2 only: channel 1 messages are dropped, a message without a channel passes.
    ASSERT_EQ(process.input->Register(0x0002, 1), kRTASNoError);
    CMIDIInputStream mixed;
    mixed.Append(5, 3, Event(0, 0x90).data);
    mixed.Append(6, 3, Event(0, 0x91).data);
    mixed.Append(7, 1, Event(0, 0xFE).data);
    process.input->SetMIDIStream(&mixed);
    ASSERT_EQ(process.input->ReceiveEvents(0, 10, &count), kRTASNoError);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(process.receiveBuffer[0].data[0], 0x91);
    EXPECT_EQ(process.receiveBuffer[1].data[0], 0xFE);

    // Across a wrap of the time base.
    CMIDIInputStream wrapped;
    wrapped.Append(2, 3, Event(0, 0x91).data);
    process.input->SetMIDIStream(&wrapped);
    ASSERT_EQ(process.input->ReceiveEvents(0xFFFFFFFEu, 8, &count), kRTASNoError);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(process.receiveBuffer[0].timeStamp, 4u);
}

TEST_F(RTASMIDITest, NodesWorkOnlyWhileRegisteredOnAnOpenConnection)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    SMIDIPacket buffer[kMIDIReceiveBufferPackets];
    CEffectMIDIOtherBufferedNode unregistered(process.GetMIDIConnection(), 8192, 0, "Late", buffer);
    int32_t count = 5;
    EXPECT_EQ(unregistered.ReceiveEvents(0, 10, &count), kRTASServiceUnavailable);
    EXPECT_EQ(count, 0);

    const size_t registered = process.GetMIDIConnection()->GetOutputNodes().size();
    {
        CEffectMIDIRTASBufferedOutputNode extra(process.GetMIDIConnection(), "Extra", 8192);
        ASSERT_EQ(extra.Register(0xFFFF), kRTASNoError);
        EXPECT_EQ(process.GetMIDIConnection()->GetOutputNodes().size(), registered + 1);
    }
    EXPECT_EQ(process.GetMIDIConnection()->GetOutputNodes().size(), registered);

    process.CloseMIDI();
    EXPECT_EQ(process.output->SendPacket(SMIDIPacket{}), kRTASServiceUnavailable);
    EXPECT_EQ(process.input->ReceiveEvents(0, 10, &count), kRTASServiceUnavailable);
    EXPECT_EQ(unregistered.Register(0xFFFF, 1), kRTASBadState);
    process.OpenMIDI();
}

TEST_F(RTASMIDITest, TheOutputQueueIsBoundedAndDrainsOldestFirst)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    CEffectMIDIRTASBufferedOutputNode& output = *process.output;
    ASSERT_EQ(output.GetQueueCapacity(), 8192 / 16);
    SMIDIPacket packet{};
    packet.length = 3;
    for (int32_t i = 0; i < output.GetQueueCapacity(); ++i)
    {
        packet.timeStamp = static_cast<uint32_t>(i);
        ASSERT_EQ(output.SendPacket(packet), kRTASNoError);
    }
    EXPECT_EQ(output.SendPacket(packet), kRTASServiceUnavailable);

    SRTASMIDIEvent events[3];
    ASSERT_EQ(output.Drain(events, 3), 3);
    EXPECT_EQ(events[0].offset, 0u);
    EXPECT_EQ(events[2].offset, 2u);
    EXPECT_EQ(output.GetQueuedCount(), output.GetQueueCapacity() - 3);
    EXPECT_EQ(output.SendPacket(packet), kRTASNoError);
    ASSERT_EQ(output.Drain(events, 1), 1);
    EXPECT_EQ(events[0].offset, 3u);
}
