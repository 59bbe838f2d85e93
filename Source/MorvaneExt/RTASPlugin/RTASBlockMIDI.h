#pragma once

#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Core/TDynamicVector.h"

#include <cstdint>

namespace MorvaneExt::RTASPlugin
{

// The MIDI events of the block being rendered, as the filter reads them.
using CBlockMIDIEvents = Morvane::Core::TDynamicVector<Morvane::Audio::MIDI::CMIDIEvent>;

// Appends a copy of the event while the list holds fewer than limit events; false, with the list
// unchanged, once it is full. Within a capacity reserved for limit events nothing allocates.
bool AppendBlockMIDIEvent(CBlockMIDIEvents& events, const Morvane::Audio::MIDI::CMIDIEvent& event,
                          std::int32_t limit);

} // namespace MorvaneExt::RTASPlugin
