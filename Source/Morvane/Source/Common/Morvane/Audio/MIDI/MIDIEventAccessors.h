#pragma once

#include "Morvane/Audio/MIDI/IMIDIEvent.h"

#include <cstdint>

// Reading and writing an event's fields by their MIDI meaning. None of them looks at the message kind:
// the controller number of a note message is its note byte. Readers answer a fixed value, and writers
// change nothing, when the event has no data or fewer bytes than the field needs. Channels are 1 to 16.

namespace Morvane::Audio::MIDI
{

// Type codes of the status byte's high four bits.
enum EMIDIEventType : int32_t
{
    kMIDINoteOff = 0,
    kMIDINoteOn = 1,
    kMIDIControlChange = 2,
    kMIDIProgramChange = 3,
    kMIDIPitchBend = 4,
    kMIDIPolyphonicPressure = 5,
    kMIDIChannelPressure = 6,
    kMIDIOther = 7,
};

// kMIDIOther for system messages, bytes below 0x80 and events without data.
int32_t GetMIDIEventType(const IConstMIDIEvent& event);
// Codes 0 to 6 replace the high four bits; any other code changes nothing.
void SetMIDIEventType(IMIDIEvent& event, int32_t type);

// 0 without data.
int32_t GetMIDIEventChannel(const IConstMIDIEvent& event);
// Stores (channel - 1) & 0x0F, so 17 wraps to channel 1; 0 and negative channels change nothing.
void SetMIDIEventChannel(IMIDIEvent& event, int32_t channel);

// Data byte 1 (note, controller, program, channel pressure) needs two bytes, data byte 2 (velocity,
// controller value) three; readers answer -1 without them.
int32_t GetMIDINoteNumber(const IConstMIDIEvent& event);
void SetMIDINoteNumber(IMIDIEvent& event, int32_t value);
int32_t GetMIDINoteVelocity(const IConstMIDIEvent& event);
void SetMIDINoteVelocity(IMIDIEvent& event, int32_t value);
int32_t GetMIDIControllerNumber(const IConstMIDIEvent& event);
void SetMIDIControllerNumber(IMIDIEvent& event, int32_t value);
int32_t GetMIDIControllerValue(const IConstMIDIEvent& event);
void SetMIDIControllerValue(IMIDIEvent& event, int32_t value);
int32_t GetMIDIProgramNumber(const IConstMIDIEvent& event);
void SetMIDIProgramNumber(IMIDIEvent& event, int32_t value);
int32_t GetMIDIChannelPressure(const IConstMIDIEvent& event);
void SetMIDIChannelPressure(IMIDIEvent& event, int32_t value);

// -8192 to 8191, centred on 0; 0 with fewer than three bytes. Values written outside that range wrap
// in 14 bits, they are not clamped.
int32_t GetMIDIPitchBend(const IConstMIDIEvent& event);
void SetMIDIPitchBend(IMIDIEvent& event, int32_t value);

} // namespace Morvane::Audio::MIDI
