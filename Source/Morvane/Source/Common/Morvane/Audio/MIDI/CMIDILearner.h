#pragma once

#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TCommand.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// MIDI learn: while enabled, every change of the source message writes its controller number and
// then its channel into the target setting, until it is disabled or destroyed. A message whose
// controller number or value lies outside 0 to 127, or whose channel outside 0 to 16, is not
// learnt. The editor's MIDI
// learn menu and the control setup dialog each hold one.
//
// Threads: the learner runs on the thread that fires the source's value-changed event (over the
// editor's timer proxy, the editor's thread), and the enabled flag is set on that same thread. The
// source and the target must outlive the learner.
class CMIDILearner : public virtual Core::IEnable
{
public:
    CMIDILearner(const IConstMIDICCMessage* source, IMIDICCSetting* target, bool enabled = false);
    CMIDILearner(const CMIDILearner&) = delete;
    CMIDILearner& operator=(const CMIDILearner&) = delete;
    ~CMIDILearner() override;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }
    // Notifies the enable-changed event only on a change.
    void SetEnabled(bool enabled) override;

private:
    // The highest controller number and value a control change carries, and the highest channel.
    static constexpr std::int32_t kLastDataValue = 127;
    static constexpr std::int32_t kLastChannel = 16;

    void OnMIDIMessage();

    const IConstMIDICCMessage* m_Source;
    IMIDICCSetting* m_Target;
    Core::TCommand<CMIDILearner> m_Listener;
    bool m_Enabled;
    mutable Core::CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::Audio::Plugin
