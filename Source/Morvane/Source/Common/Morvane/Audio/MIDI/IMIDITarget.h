#pragma once

#include "Morvane/Audio/MIDI/IConstMIDIEvent.h"
#include "Morvane/Containers/IVector.h"

namespace Morvane::Audio::MIDI
{

// A consumer of MIDI events: the host wrapper's MIDI output, the bypass manager's stand-in target and the
// hosted-plug-in adapters' MIDI buffer. Filters send the MIDI they produce to one during a block, on the
// audio thread, so implementations neither allocate beyond a fixed capacity nor block.
class IMIDITarget
{
public:
    // True when the target accepted the event.
    virtual bool ReceiveEvent(const IConstMIDIEvent& event) = 0;
    // True when every event of the collection was accepted.
    virtual bool ReceiveEvents(const Containers::IConstVector<IConstMIDIEvent>& events) = 0;
    virtual ~IMIDITarget() = default;
};

} // namespace Morvane::Audio::MIDI
