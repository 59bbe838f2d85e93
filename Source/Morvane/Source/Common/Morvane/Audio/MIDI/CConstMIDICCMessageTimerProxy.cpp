/*
 * Passes the source's events on from a timer tick instead of from the thread that fired them. The
 * two source listeners only raise a flag each, and OnTimer turns the raised flags into the proxy's
 * own events. The flags carry no count, so three messages between two ticks give one notification.
 */
#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"

#include "Morvane/Core/TCommand.h"

namespace Morvane::Audio::Plugin
{

using Command = Core::TCommand<CConstMIDICCMessageTimerProxy>;

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source,
                                                             System::ITimerProvider* timerProvider)
    : m_Source(source), m_TimerProvider(timerProvider),
      m_ReceivedListener(new Command(this, &CConstMIDICCMessageTimerProxy::OnSourceReceived)),
      m_ValueChangedListener(new Command(this, &CConstMIDICCMessageTimerProxy::OnSourceValueChanged))
{
    m_Source->GetReceivedEvent().Connect(m_ReceivedListener);
    m_Source->GetValueChangedEvent().Connect(m_ValueChangedListener);
    AddTimerCommand();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    m_Source->GetReceivedEvent().Disconnect(m_ReceivedListener, true);
    m_Source->GetValueChangedEvent().Disconnect(m_ValueChangedListener, true);
    // The command points back at this object, so no tick may reach it once destruction goes on.
    m_TimerProvider->RemoveTimer(m_TimerCommand, true);
    m_TimerCommand = nullptr;
}

void CConstMIDICCMessageTimerProxy::AddTimerCommand()
{
    m_TimerCommand = new Command(this, &CConstMIDICCMessageTimerProxy::OnTimer);
    m_TimerProvider->AddTimer(m_RefreshTime, m_TimerCommand);
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
    // Stored first because AddTimerCommand reads it. The pending flags are untouched, so an event
    // waiting now is fired by the new timer.
    m_RefreshTime = milliseconds;
    // The old command has to go before AddTimerCommand overwrites the only pointer to it.
    m_TimerProvider->RemoveTimer(m_TimerCommand, true);
    AddTimerCommand();
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    // Acquire pairs with the listeners' release, so that a handler reads at least the values that
    // were stored before the source fired.
    if (m_ReceivedPending.exchange(false, std::memory_order_acquire))
    {
        m_ReceivedEvent.Notify();
    }
    if (m_ValueChangedPending.exchange(false, std::memory_order_acquire))
    {
        m_ValueChangedEvent.Notify();
    }
}

void CConstMIDICCMessageTimerProxy::OnSourceReceived()
{
    m_ReceivedPending.store(true, std::memory_order_release);
}

void CConstMIDICCMessageTimerProxy::OnSourceValueChanged()
{
    m_ValueChangedPending.store(true, std::memory_order_release);
}

} // namespace Morvane::Audio::Plugin
