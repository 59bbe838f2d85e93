#pragma once

#include "Morvane/Audio/MIDI/IMIDIEvent.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

namespace Morvane::Audio::PluginHost::detail
{

// The time of an event a hosted plug-in sends, as a sample of the block of length samples it goes out
// in: a plug-in may give any time, and what follows the slot reads times inside its block. Times before
// the block (NaN among them) give its first sample, times at or past its end its last; 0 for an empty
// block. Inline: it runs on the block path.
inline double ClampToBlock(double time, std::int32_t length)
{
    const double last = length > 1 ? static_cast<double>(length - 1) : 0.0;
    if (!(time > 0.0))
    {
        return 0.0;
    }
    return time < static_cast<double>(length) ? time : last;
}

// Every event of the list, the same way: the MIDI a plug-in sent between blocks, before the next
// block's output takes it. Out of line: it runs only when held MIDI is handed on, and inlined it would
// keep the processors' block set-up from being inlined in turn.
void ClampToBlock(Containers::IVector<MIDI::IMIDIEvent>& events, std::int32_t length);

} // namespace Morvane::Audio::PluginHost::detail
