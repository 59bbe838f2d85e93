/*
 * Translates between the raw bytes of a MIDI event and its type, channel and data fields. The
 * one-byte fields go through ReadByte and WriteByte, which check for data and length and keep
 * values to seven bits. Type and channel share the status byte, so each setter preserves the
 * other's half. Pitch bend joins two data bytes into one signed number.
 */
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"

namespace Morvane::Audio::MIDI
{

namespace
{

// Indexed by EMIDIEventType, so both must keep the same order: kMIDIControlChange is 2 and entry 2
// is 0xB0.
constexpr unsigned char kStatusOfType[] = {0x80, 0x90, 0xB0, 0xC0, 0xE0, 0xA0, 0xD0};
constexpr int32_t kPitchBendCentre = 8192;

// Data byte index of the field, or -1 when the event lacks it.
int32_t ReadByte(const IConstMIDIEvent& event, int32_t index)
{
    const unsigned char* data = event.GetData();
    if (data == nullptr || event.GetLength() <= index)
    {
        return -1;
    }
    // The mask limits the result to 0 to 127, so -1 can only mean a missing byte.
    return data[index] & 0x7F;
}

void WriteByte(IMIDIEvent& event, int32_t index, int32_t value)
{
    unsigned char* data = event.GetData();
    if (data == nullptr || event.GetLength() <= index)
    {
        return;
    }
    // Larger values wrap instead of being clamped: 200 is stored as 72.
    data[index] = static_cast<unsigned char>(value & 0x7F);
}

} // namespace

int32_t GetMIDIEventType(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    if (data == nullptr)
    {
        return kMIDIOther;
    }
    // Drops the channel bits first: status 0x93 becomes 0x90, which is found at index 1,
    // kMIDINoteOn.
    const unsigned char status = data[0] & 0xF0;
    for (int32_t type = 0; type < kMIDIOther; ++type)
    {
        if (kStatusOfType[type] == status)
        {
            return type;
        }
    }
    return kMIDIOther;
}

void SetMIDIEventType(IMIDIEvent& event, int32_t type)
{
    unsigned char* data = event.GetData();
    // kMIDIOther has no entry in the table, so it is refused along with codes out of range.
    if (data == nullptr || type < 0 || type >= kMIDIOther)
    {
        return;
    }
    data[0] = static_cast<unsigned char>(kStatusOfType[type] | (data[0] & 0x0F));
}

int32_t GetMIDIEventChannel(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    // The low four bits hold the channel counted from 0, so status 0x93 gives channel 4.
    return data == nullptr ? 0 : (data[0] & 0x0F) + 1;
}

void SetMIDIEventChannel(IMIDIEvent& event, int32_t channel)
{
    unsigned char* data = event.GetData();
    if (data == nullptr || channel <= 0)
    {
        return;
    }
    data[0] = static_cast<unsigned char>((data[0] & 0xF0) | ((channel - 1) & 0x0F));
}

int32_t GetMIDINoteNumber(const IConstMIDIEvent& event)
{
    return ReadByte(event, 1);
}
void SetMIDINoteNumber(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 1, value);
}
int32_t GetMIDINoteVelocity(const IConstMIDIEvent& event)
{
    return ReadByte(event, 2);
}
void SetMIDINoteVelocity(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 2, value);
}
int32_t GetMIDIControllerNumber(const IConstMIDIEvent& event)
{
    return ReadByte(event, 1);
}
void SetMIDIControllerNumber(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 1, value);
}
int32_t GetMIDIControllerValue(const IConstMIDIEvent& event)
{
    return ReadByte(event, 2);
}
void SetMIDIControllerValue(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 2, value);
}
int32_t GetMIDIProgramNumber(const IConstMIDIEvent& event)
{
    return ReadByte(event, 1);
}
void SetMIDIProgramNumber(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 1, value);
}
int32_t GetMIDIChannelPressure(const IConstMIDIEvent& event)
{
    return ReadByte(event, 1);
}
void SetMIDIChannelPressure(IMIDIEvent& event, int32_t value)
{
    WriteByte(event, 1, value);
}

int32_t GetMIDIPitchBend(const IConstMIDIEvent& event)
{
    const int32_t low = ReadByte(event, 1);
    const int32_t high = ReadByte(event, 2);
    // Testing the high byte is enough, because an event long enough to have it also has the low
    // one.
    if (high < 0)
    {
        return 0;
    }
    // Bytes 0 and 64 give 64 * 128 - 8192 = 0, the centre position.
    return ((high << 7) | low) - kPitchBendCentre;
}

void SetMIDIPitchBend(IMIDIEvent& event, int32_t value)
{
    unsigned char* data = event.GetData();
    // Checked once for both bytes, so a short event is never left with only half of the value
    // written.
    if (data == nullptr || event.GetLength() < 3)
    {
        return;
    }
    // In 64 bits so that extreme values wrap instead of overflowing; the division truncates toward zero.
    const int64_t biased = static_cast<int64_t>(value) + kPitchBendCentre;
    // A value of -1 becomes 8191, stored as low byte 127 and high byte 63.
    data[1] = static_cast<unsigned char>(biased & 0x7F);
    data[2] = static_cast<unsigned char>((biased / 128) & 0x7F);
}

} // namespace Morvane::Audio::MIDI
