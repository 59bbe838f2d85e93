#pragma once

#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/System/ITimerProvider.h"

#include <atomic>

namespace Morvane::Audio::Plugin
{

// A read-only view of a MIDI CC message for code that must not run on the audio thread (the editor,
// MIDI learn, a skin): it reads the values straight from the source and re-fires the source's events
// on a timer provider's thread, each at most once per period, received before value-changed.
//
// Threads: the source's events run the two listeners on the audio thread; they only store a pending
// flag (release). Ticks, the proxy's events, SetRefreshTime and destruction belong to the timer
// provider's thread. The getters may be called from any thread and read the source live, so a
// handler reads the values of the moment it reads them, not those of the notification. The source
// and the timer provider must outlive the proxy.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    static constexpr int kDefaultRefreshTime = 50;

    // Connects to both events of the source and registers its timer at 50 ms.
    CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source, System::ITimerProvider* timerProvider);
    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
    // Disconnects from the source and removes the timer before the events go.
    ~CConstMIDICCMessageTimerProxy() override;

    std::int32_t GetChannel() const override { return m_Source->GetChannel(); }
    std::int32_t GetControllerNumber() const override { return m_Source->GetControllerNumber(); }
    std::int32_t GetValue() const override { return m_Source->GetValue(); }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    Core::IEventProvider& GetReceivedEvent() const override { return m_ReceivedEvent; }

    // Always replaces the timer command, also for an unchanged period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_RefreshTime; }

    // The timer's work: fires each pending event once, clearing its flag first.
    virtual void OnTimer();

private:
    void OnSourceReceived();
    void OnSourceValueChanged();
    void AddTimerCommand();

    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_ReceivedEvent;
    std::atomic<bool> m_ReceivedPending{false};
    std::atomic<bool> m_ValueChangedPending{false};
    const IConstMIDICCMessage* m_Source;
    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_ReceivedListener;
    Core::ICommand* m_ValueChangedListener;
    Core::ICommand* m_TimerCommand = nullptr;
    int m_RefreshTime = kDefaultRefreshTime;
};

} // namespace Morvane::Audio::Plugin
