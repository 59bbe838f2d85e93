#pragma once

#include "Morvane/Core/IEventProvider.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// A MIDI control change seen read-only: the last message a plug-in received, or a view of it on
// another thread. Listeners connect commands to its two events.
class IConstMIDICCMessage
{
public:
    // 1 to 16; 0 before any message.
    virtual std::int32_t GetChannel() const = 0;
    virtual std::int32_t GetControllerNumber() const = 0;
    virtual std::int32_t GetValue() const = 0;
    // Fired when the message changed, or on a forced set.
    virtual Core::IEventProvider& GetValueChangedEvent() const = 0;
    // Fired on every set.
    virtual Core::IEventProvider& GetReceivedEvent() const = 0;
    virtual ~IConstMIDICCMessage() = default;
};

} // namespace Morvane::Audio::Plugin
