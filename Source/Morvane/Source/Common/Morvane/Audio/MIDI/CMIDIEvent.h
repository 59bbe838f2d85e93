#pragma once

#include "Morvane/Audio/MIDI/IMIDIEvent.h"

namespace Morvane::Audio::MIDI
{

// A MIDI event held by value: four data bytes (all stored and copied whatever the length), the number
// of valid ones and a time in samples. Copies carry bytes, length and time only. The framework's
// vectors hold events by value and hand them to readers as IConstMIDIEvent.
class CMIDIEvent : public virtual IMIDIEvent
{
public:
    static constexpr int kDataSize = 4;

    // All bytes 0, length 3, time 0.0: a three-byte message ready for the accessors.
    CMIDIEvent() = default;
    // Reads the source's length, time and its four bytes, in that order.
    explicit CMIDIEvent(const IConstMIDIEvent& source);
    CMIDIEvent(const CMIDIEvent& other) = default;
    CMIDIEvent& operator=(const CMIDIEvent& other) = default;
    ~CMIDIEvent() override = default;

    int32_t GetLength() const override { return m_Length; }
    const unsigned char* GetData() const override { return m_Data; }
    double GetTime() const override { return m_Time; }
    void SetLength(int32_t length) override { m_Length = length; }
    unsigned char* GetData() override { return m_Data; }
    void SetTime(double time) override { m_Time = time; }

private:
    unsigned char m_Data[kDataSize] = {0, 0, 0, 0};
    int32_t m_Length = 3;
    double m_Time = 0.0;
};

} // namespace Morvane::Audio::MIDI
