/*
 * Table-driven checks of the functions that read and write the fields in a MIDI event's raw bytes.
 * A row holds bytes, a function and the expected outcome; the tests turn the bytes into a
 * CMIDIEvent with MakeEvent, run the function and compare. The event's length decides which data
 * bytes count, so several rows repeat a case with a shorter length. CNoDataEvent covers an event
 * that has no buffer at all.
 */
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Morvane::Audio::MIDI;

namespace
{

// The length is the one the event claims. It can be shorter than the bytes given, so data2 may
// hold a value that the accessors must treat as absent.
struct Bytes
{
    unsigned char status;
    unsigned char data1;
    unsigned char data2;
    int32_t length;
};

CMIDIEvent MakeEvent(const Bytes& bytes)
{
    CMIDIEvent event;
    event.GetData()[0] = bytes.status;
    event.GetData()[1] = bytes.data1;
    event.GetData()[2] = bytes.data2;
    event.SetLength(bytes.length);
    return event;
}

// Claims three bytes but has no buffer, so a check of the length alone would not keep an accessor
// from using the null pointer.
class CNoDataEvent : public IMIDIEvent
{
public:
    int32_t GetLength() const override { return 3; }
    const unsigned char* GetData() const override { return nullptr; }
    double GetTime() const override { return 0.0; }
    void SetLength(int32_t) override {}
    unsigned char* GetData() override { return nullptr; }
    void SetTime(double) override {}
};

struct ReadCase
{
    const char* name;
    Bytes event;
    std::function<int32_t(const IConstMIDIEvent&)> read;
    int32_t expected;
};

// The status byte's high nibble gives the type, its low nibble plus 1 the channel: 0x9F is type 1
// on channel 16. Data bytes and system messages give type 7, yet the channel is still read, 4 for
// 0xF3. Data is masked with 0x7F, so 0xC5 reads as 0x45. A bend is data1 + data2 * 128 - 8192:
// 0x00, 0x40 gives 0 and 0x7F, 0x7F gives 8191. Too short a length gives -1, but 0 for the bend,
// where -1 is a real value.
const ReadCase kReadCases[] = {
    {"note off", {0x80, 0, 0, 3}, GetMIDIEventType, 0},
    {"note on", {0x9F, 0, 0, 3}, GetMIDIEventType, 1},
    {"control change", {0xB0, 0, 0, 3}, GetMIDIEventType, 2},
    {"program change", {0xC0, 0, 0, 3}, GetMIDIEventType, 3},
    {"pitch bend", {0xE0, 0, 0, 3}, GetMIDIEventType, 4},
    {"polyphonic pressure", {0xA0, 0, 0, 3}, GetMIDIEventType, 5},
    {"channel pressure", {0xD0, 0, 0, 3}, GetMIDIEventType, 6},
    {"system message", {0xF8, 0, 0, 1}, GetMIDIEventType, 7},
    {"data byte as status", {0x7F, 0, 0, 3}, GetMIDIEventType, 7},
    {"lone status keeps its type", {0x93, 0, 0, 1}, GetMIDIEventType, 1},
    {"channel 1", {0x90, 0, 0, 3}, GetMIDIEventChannel, 1},
    {"channel 16", {0x9F, 0, 0, 1}, GetMIDIEventChannel, 16},
    {"system message channel", {0xF3, 0, 0, 1}, GetMIDIEventChannel, 4},
    {"note masks to seven bits", {0x90, 0xC5, 0, 3}, GetMIDINoteNumber, 0x45},
    {"velocity", {0x90, 0x40, 0x64, 3}, GetMIDINoteVelocity, 0x64},
    {"controller number", {0xB0, 0x07, 0x10, 3}, GetMIDIControllerNumber, 7},
    {"controller value", {0xB0, 0x07, 0x10, 3}, GetMIDIControllerValue, 0x10},
    {"program", {0xC0, 0x21, 0, 2}, GetMIDIProgramNumber, 0x21},
    {"channel pressure value", {0xD0, 0x33, 0, 2}, GetMIDIChannelPressure, 0x33},
    {"kind is not looked at", {0x90, 0x3C, 0x7F, 3}, GetMIDIControllerNumber, 0x3C},
    {"length 1 note", {0x90, 0x3C, 0x7F, 1}, GetMIDINoteNumber, -1},
    {"length 1 controller", {0xB0, 0x3C, 0x7F, 1}, GetMIDIControllerNumber, -1},
    {"length 1 program", {0xC0, 0x3C, 0x7F, 1}, GetMIDIProgramNumber, -1},
    {"length 1 pressure", {0xD0, 0x3C, 0x7F, 1}, GetMIDIChannelPressure, -1},
    {"length 1 pitch bend", {0xE0, 0x3C, 0x7F, 1}, GetMIDIPitchBend, 0},
    {"length 2 controller number", {0xB0, 0x07, 0x55, 2}, GetMIDIControllerNumber, 7},
    {"length 2 controller value", {0xB0, 0x07, 0x55, 2}, GetMIDIControllerValue, -1},
    {"length 2 velocity", {0x90, 0x07, 0x55, 2}, GetMIDINoteVelocity, -1},
    {"length 2 pitch bend", {0xE0, 0x7F, 0x7F, 2}, GetMIDIPitchBend, 0},
    {"pitch bend centre", {0xE0, 0x00, 0x40, 3}, GetMIDIPitchBend, 0},
    {"pitch bend top", {0xE0, 0x7F, 0x7F, 3}, GetMIDIPitchBend, 8191},
    {"pitch bend bottom", {0xE0, 0x00, 0x00, 3}, GetMIDIPitchBend, -8192},
};

struct WriteCase
{
    const char* name;
    Bytes before;
    // The value to write is part of the lambda, so setters for different fields fit one signature.
    std::function<void(IMIDIEvent&)> write;
    Bytes after;
};

// A type replaces the high nibble, a channel minus 1 the low one: type 0 turns 0xF5 into 0x85, and
// channel 17 wraps to 16 & 0x0F = 0. Types outside 0 to 6 and channels below 1 are ignored. A bend
// is stored as value + 8192 in 14 bits, low seven first: 1 becomes 8193, bytes 1 and 0x40, while
// 8192 becomes 16384 and wraps to 0, 0. Setters skip bytes beyond the length but do not look at
// the message kind, as the bend on a note shows.
const WriteCase kWriteCases[] = {
    {"type keeps the channel",
     {0x93, 1, 2, 3},
     [](IMIDIEvent& e) { SetMIDIEventType(e, 2); },
     {0xB3, 1, 2, 3}},
    {"type 0", {0xF5, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventType(e, 0); }, {0x85, 1, 2, 3}},
    {"type 6", {0x05, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventType(e, 6); }, {0xD5, 1, 2, 3}},
    {"type 7 ignored", {0x93, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventType(e, 7); }, {0x93, 1, 2, 3}},
    {"type 8 ignored", {0x93, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventType(e, 8); }, {0x93, 1, 2, 3}},
    {"type -1 ignored", {0x93, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventType(e, -1); }, {0x93, 1, 2, 3}},
    {"channel keeps the type",
     {0xB0, 1, 2, 3},
     [](IMIDIEvent& e) { SetMIDIEventChannel(e, 5); },
     {0xB4, 1, 2, 3}},
    {"channel 16", {0xB0, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventChannel(e, 16); }, {0xBF, 1, 2, 3}},
    {"channel 17 wraps", {0xB5, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventChannel(e, 17); }, {0xB0, 1, 2, 3}},
    {"channel 0 ignored", {0xB5, 1, 2, 3}, [](IMIDIEvent& e) { SetMIDIEventChannel(e, 0); }, {0xB5, 1, 2, 3}},
    {"channel -3 ignored",
     {0xB5, 1, 2, 3},
     [](IMIDIEvent& e) { SetMIDIEventChannel(e, -3); },
     {0xB5, 1, 2, 3}},
    {"note masks", {0x90, 0, 0, 3}, [](IMIDIEvent& e) { SetMIDINoteNumber(e, 0xC5); }, {0x90, 0x45, 0, 3}},
    {"velocity", {0x90, 0, 0, 3}, [](IMIDIEvent& e) { SetMIDINoteVelocity(e, 100); }, {0x90, 0, 100, 3}},
    {"controller", {0xB0, 0, 0, 3}, [](IMIDIEvent& e) { SetMIDIControllerNumber(e, 7); }, {0xB0, 7, 0, 3}},
    {"controller value",
     {0xB0, 0, 0, 3},
     [](IMIDIEvent& e) { SetMIDIControllerValue(e, 127); },
     {0xB0, 0, 127, 3}},
    {"program", {0xC0, 0, 9, 2}, [](IMIDIEvent& e) { SetMIDIProgramNumber(e, 5); }, {0xC0, 5, 9, 2}},
    {"pressure", {0xD0, 0, 9, 2}, [](IMIDIEvent& e) { SetMIDIChannelPressure(e, 6); }, {0xD0, 6, 9, 2}},
    {"length 1 note", {0x90, 1, 2, 1}, [](IMIDIEvent& e) { SetMIDINoteNumber(e, 9); }, {0x90, 1, 2, 1}},
    {"length 1 controller",
     {0xB0, 1, 2, 1},
     [](IMIDIEvent& e) { SetMIDIControllerNumber(e, 9); },
     {0xB0, 1, 2, 1}},
    {"length 1 program", {0xC0, 1, 2, 1}, [](IMIDIEvent& e) { SetMIDIProgramNumber(e, 9); }, {0xC0, 1, 2, 1}},
    {"length 1 pressure",
     {0xD0, 1, 2, 1},
     [](IMIDIEvent& e) { SetMIDIChannelPressure(e, 9); },
     {0xD0, 1, 2, 1}},
    {"length 1 pitch bend", {0xE0, 1, 2, 1}, [](IMIDIEvent& e) { SetMIDIPitchBend(e, 0); }, {0xE0, 1, 2, 1}},
    {"length 2 value", {0xB0, 1, 2, 2}, [](IMIDIEvent& e) { SetMIDIControllerValue(e, 9); }, {0xB0, 1, 2, 2}},
    {"length 2 velocity", {0x90, 1, 2, 2}, [](IMIDIEvent& e) { SetMIDINoteVelocity(e, 9); }, {0x90, 1, 2, 2}},
    {"pitch bend 0", {0xE0, 9, 9, 3}, [](IMIDIEvent& e) { SetMIDIPitchBend(e, 0); }, {0xE0, 0x00, 0x40, 3}},
    {"pitch bend -8192", {0xE0, 9, 9, 3}, [](IMIDIEvent& e) { SetMIDIPitchBend(e, -8192); }, {0xE0, 0, 0, 3}},
    {"pitch bend 8191",
     {0xE0, 9, 9, 3},
     [](IMIDIEvent& e) { SetMIDIPitchBend(e, 8191); },
     {0xE0, 0x7F, 0x7F, 3}},
    {"pitch bend wraps above",
     {0xE0, 9, 9, 3},
     [](IMIDIEvent& e) { SetMIDIPitchBend(e, 8192); },
     {0xE0, 0, 0, 3}},
    {"pitch bend on a note",
     {0x90, 9, 9, 3},
     [](IMIDIEvent& e) { SetMIDIPitchBend(e, 1); },
     {0x90, 1, 0x40, 3}},
};

// Compares the length too, since a setter must not extend a short event to make room for its
// value.
void ExpectBytes(const Bytes& expected, const CMIDIEvent& event, const char* name)
{
    EXPECT_EQ(expected.status, event.GetData()[0]) << name;
    EXPECT_EQ(expected.data1, event.GetData()[1]) << name;
    EXPECT_EQ(expected.data2, event.GetData()[2]) << name;
    EXPECT_EQ(expected.length, event.GetLength()) << name;
}

} // namespace

TEST(MIDIEventAccessorsTest, ReadersFollowTheStatusByteAndTheLength)
{
    for (const ReadCase& c : kReadCases)
    {
        EXPECT_EQ(c.expected, c.read(MakeEvent(c.event))) << c.name;
    }
}

TEST(MIDIEventAccessorsTest, WritersChangeOnlyTheirBitsAndOnlyWhenTheEventHasThem)
{
    for (const WriteCase& c : kWriteCases)
    {
        // A new event for each row keeps one write from affecting the next.
        CMIDIEvent event = MakeEvent(c.before);
        c.write(event);
        ExpectBytes(c.after, event, c.name);
    }
}

TEST(MIDIEventAccessorsTest, PitchBendReadsBackEveryValueWritten)
{
    // Takes both ends of the range and the step across the centre, where both bytes change: -1 is
    // stored as 8191 (0x7F, 0x3F) and 0 as 8192 (0x00, 0x40).
    for (int32_t value : {-8192, -1, 0, 1, 4096, 8191})
    {
        CMIDIEvent event = MakeEvent({0xE0, 0, 0, 3});
        SetMIDIPitchBend(event, value);
        EXPECT_EQ(value, GetMIDIPitchBend(event));
    }
}

TEST(MIDIEventAccessorsTest, EventsWithoutDataReadFixedValuesAndIgnoreWrites)
{
    CNoDataEvent event;
    EXPECT_EQ(kMIDIOther, GetMIDIEventType(event));
    // 0 lies outside the channels 1 to 16, so it cannot be taken for a real one.
    EXPECT_EQ(0, GetMIDIEventChannel(event));
    EXPECT_EQ(-1, GetMIDINoteNumber(event));
    EXPECT_EQ(-1, GetMIDIControllerValue(event));
    EXPECT_EQ(0, GetMIDIPitchBend(event));
    // There is no result to compare: these calls pass if they return without writing through the
    // null buffer.
    SetMIDIEventType(event, 1);
    SetMIDIEventChannel(event, 3);
    SetMIDINoteNumber(event, 3);
    SetMIDIPitchBend(event, 3);

    const CMIDIEvent converted{static_cast<const IConstMIDIEvent&>(event)};
    // Converting an event without a buffer must give a zero status byte, not read through the null
    // pointer.
    EXPECT_EQ(0, converted.GetData()[0]);
}
