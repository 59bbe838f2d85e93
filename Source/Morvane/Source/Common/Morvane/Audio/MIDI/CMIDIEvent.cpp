/*
 * Copies any event, through its read-only interface, into one that owns its bytes.
 */
#include "Morvane/Audio/MIDI/CMIDIEvent.h"

#include <cstring>

namespace Morvane::Audio::MIDI
{

CMIDIEvent::CMIDIEvent(const IConstMIDIEvent& source) : m_Length(source.GetLength()), m_Time(source.GetTime())
{
    // Without source data the bytes stay 0, though length and time are still taken.
    const unsigned char* data = source.GetData();
    if (data != nullptr)
    {
        // Copies four bytes whatever the length, so the source must have four readable.
        std::memcpy(m_Data, data, sizeof(m_Data));
    }
}

} // namespace Morvane::Audio::MIDI
