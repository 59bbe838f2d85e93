#pragma once

#include "Morvane/Audio/MIDI/IConstMIDIEvent.h"

namespace Morvane::Audio::MIDI
{

// The writable view of a MIDI event: the host wrapper fills incoming events through it and the plug-in
// core builds its outgoing control changes with it.
class IMIDIEvent : public virtual IConstMIDIEvent
{
public:
    using IConstMIDIEvent::GetData;

    virtual void SetLength(int32_t length) = 0;
    virtual unsigned char* GetData() = 0;
    virtual void SetTime(double time) = 0;
};

} // namespace Morvane::Audio::MIDI
