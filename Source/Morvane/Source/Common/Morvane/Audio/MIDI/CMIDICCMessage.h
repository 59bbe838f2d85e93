#pragma once

#include "Morvane/Audio/MIDI/IMIDICCMessage.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>

namespace Morvane::Audio::Plugin
{

// The last MIDI control change a plug-in received; the plug-in core sets it once per block that
// brought control changes, forced, so that listeners hear about every such block.
//
// Threads: one writer (the audio thread) calls the setters; its events notify their listeners there,
// each under the provider's own lock, so listeners must do no more than store a flag. Any thread may
// read the values: they are atomics stored before the events fire. A reader of two values may see
// them from two different messages. Nothing checks the ranges.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    CMIDICCMessage() = default;
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
    ~CMIDICCMessage() override = default;

    std::int32_t GetChannel() const override { return m_Channel.load(std::memory_order_acquire); }
    std::int32_t GetControllerNumber() const override
    {
        return m_ControllerNumber.load(std::memory_order_acquire);
    }
    std::int32_t GetValue() const override { return m_Value.load(std::memory_order_acquire); }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetReceivedEvent() const override { return m_ReceivedEvent; }

    void SetChannel(std::int32_t channel) override;
    void SetControllerNumber(std::int32_t controllerNumber) override;
    void SetValue(std::int32_t value) override;
    void Set(const IConstMIDICCMessage& source, bool force) override;

private:
    void SetField(std::atomic<std::int32_t>& field, std::int32_t value);

    std::atomic<std::int32_t> m_Channel{0};
    std::atomic<std::int32_t> m_ControllerNumber{0};
    std::atomic<std::int32_t> m_Value{0};
    mutable System::CMTEventProvider m_ValueChangedEvent;
    mutable System::CMTEventProvider m_ReceivedEvent;
};

} // namespace Morvane::Audio::Plugin
