/*
 * Stores the fields of a control change and reports them: value-changed fires only when a stored
 * field differs or the caller forces it, and received fires on every call, always after
 * value-changed.
 */
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"

namespace Morvane::Audio::Plugin
{

void CMIDICCMessage::SetField(std::atomic<std::int32_t>& field, std::int32_t value)
{
    if (field.load(std::memory_order_relaxed) != value)
    {
        field.store(value, std::memory_order_release);
        m_ValueChangedEvent.Notify();
    }
    m_ReceivedEvent.Notify();
}

void CMIDICCMessage::SetChannel(std::int32_t channel)
{
    SetField(m_Channel, channel);
}

void CMIDICCMessage::SetControllerNumber(std::int32_t controllerNumber)
{
    SetField(m_ControllerNumber, controllerNumber);
}

void CMIDICCMessage::SetValue(std::int32_t value)
{
    SetField(m_Value, value);
}

void CMIDICCMessage::Set(const IConstMIDICCMessage& source, bool force)
{
    // Each source value is read once, so the values compared are the values stored.
    const std::int32_t value = source.GetValue();
    const std::int32_t channel = source.GetChannel();
    const std::int32_t controllerNumber = source.GetControllerNumber();
    if (force || value != GetValue() || channel != GetChannel() || controllerNumber != GetControllerNumber())
    {
        m_Value.store(value, std::memory_order_release);
        m_Channel.store(channel, std::memory_order_release);
        m_ControllerNumber.store(controllerNumber, std::memory_order_release);
        // Fired after all three stores, so a listener never finds half of this message. A new
        // channel and value together give one notification, where SetChannel and SetValue would
        // give two.
        m_ValueChangedEvent.Notify();
    }
    m_ReceivedEvent.Notify();
}

} // namespace Morvane::Audio::Plugin
