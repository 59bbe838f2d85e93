#pragma once

#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"

namespace Morvane::Audio::Plugin
{

// A MIDI control change that can be written: each setter fires the value-changed event when the
// value differs, then the received event.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(std::int32_t channel) = 0;
    virtual void SetControllerNumber(std::int32_t controllerNumber) = 0;
    virtual void SetValue(std::int32_t value) = 0;
    // Takes all three values of the source; with force the value-changed event fires even when
    // nothing differs.
    virtual void Set(const IConstMIDICCMessage& source, bool force) = 0;
};

} // namespace Morvane::Audio::Plugin
