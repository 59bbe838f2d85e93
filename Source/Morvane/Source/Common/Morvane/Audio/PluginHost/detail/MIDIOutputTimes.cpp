/*
 * Overwrites the event times in place: with a length of 64, a time of 70 becomes 63 and -3 becomes
 * 0.
 */
#include "Morvane/Audio/PluginHost/detail/MIDIOutputTimes.h"

namespace Morvane::Audio::PluginHost::detail
{

void ClampToBlock(Containers::IVector<MIDI::IMIDIEvent>& events, std::int32_t length)
{
    for (int index = 0; index < events.GetCount(); ++index)
    {
        MIDI::IMIDIEvent& event = events.GetItem(index);
        event.SetTime(ClampToBlock(event.GetTime(), length));
    }
}

} // namespace Morvane::Audio::PluginHost::detail
