#pragma once

#include <cstdint>

namespace Morvane::Audio::MIDI
{

// The read-only view of one timed MIDI message of at most four bytes: what filters, the plug-in core
// and the hosted-plug-in adapters read events through. Read a field by its meaning with the accessors
// of MIDIEventAccessors.h.
class IConstMIDIEvent
{
public:
    // Number of valid data bytes; not checked against the four stored ones.
    virtual int32_t GetLength() const = 0;
    // The data bytes, status byte first.
    virtual const unsigned char* GetData() const = 0;
    // Position in samples from the start of the block or buffer the event belongs to; may be fractional.
    virtual double GetTime() const = 0;
    virtual ~IConstMIDIEvent() = default;
};

} // namespace Morvane::Audio::MIDI
