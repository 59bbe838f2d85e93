/*
 * Checks how a CMIDIEvent stores its bytes, length and time, and what the accessor functions read
 * from a fresh one. MakeEvent fills three data bytes and a length for the copying test. The last
 * test does its work while compiling: its static_asserts fix the result types of IMIDITarget.
 */
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Morvane::Audio::MIDI;

namespace
{

CMIDIEvent MakeEvent(unsigned char status, unsigned char data1, unsigned char data2, int32_t length = 3)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = data1;
    event.GetData()[2] = data2;
    event.SetLength(length);
    return event;
}

} // namespace

TEST(CMIDIEventTest, DefaultEventReadsAsAThreeByteMessageOfTypeOther)
{
    const CMIDIEvent event;
    EXPECT_EQ(3, event.GetLength());
    EXPECT_EQ(0.0, event.GetTime());
    ASSERT_NE(nullptr, event.GetData());
    // The zero status byte lies below 0x80, so it is no channel message; its low nibble 0 still
    // reads as channel 1.
    EXPECT_EQ(kMIDIOther, GetMIDIEventType(event));
    EXPECT_EQ(1, GetMIDIEventChannel(event));
    EXPECT_EQ(0, GetMIDINoteNumber(event));
    EXPECT_EQ(0, GetMIDINoteVelocity(event));
    // Both data bytes are 0, and the bend is their 14-bit value minus the centre: 0 - 8192.
    EXPECT_EQ(-8192, GetMIDIPitchBend(event));
}

TEST(CMIDIEventTest, ConversionCopiesAllFourBytesWhateverTheLength)
{
    CMIDIEvent source = MakeEvent(0xB2, 0x07, 0x55, 2);
    source.GetData()[3] = 0x11;
    source.SetTime(12.5);

    // The cast picks the conversion from the interface rather than the copy constructor; the bytes
    // past length 2 must survive it.
    const CMIDIEvent converted(static_cast<const IConstMIDIEvent&>(source));
    EXPECT_EQ(2, converted.GetLength());
    EXPECT_EQ(12.5, converted.GetTime());
    const unsigned char expected[] = {0xB2, 0x07, 0x55, 0x11};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i], converted.GetData()[i]) << "byte " << i;
    }

    CMIDIEvent assigned;
    assigned = source;
    EXPECT_EQ(2, assigned.GetLength());
    EXPECT_EQ(12.5, assigned.GetTime());
    EXPECT_EQ(0x11, assigned.GetData()[3]);
    // Separate buffers: a later write to one event must not show in the other.
    EXPECT_NE(source.GetData(), assigned.GetData());
}

TEST(CMIDIEventTest, TargetResultsAreBooleans)
{
    static_assert(std::is_same_v<bool, decltype(std::declval<IMIDITarget&>().ReceiveEvent(CMIDIEvent()))>);
    static_assert(
        std::is_same_v<bool,
                       decltype(std::declval<IMIDITarget&>().ReceiveEvents(
                           std::declval<const Morvane::Containers::IConstVector<IConstMIDIEvent>&>()))>);
    static_assert(std::has_virtual_destructor_v<IMIDITarget>);
}
