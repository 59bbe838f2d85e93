#include "Morvane/Audio/MIDI/CMIDILearner.h"

namespace Morvane::Audio::Plugin
{

CMIDILearner::CMIDILearner(const IConstMIDICCMessage* source, IMIDICCSetting* target, bool enabled)
    : m_Source(source), m_Target(target), m_Listener(this, &CMIDILearner::OnMIDIMessage), m_Enabled(enabled)
{
    m_Source->GetValueChangedEvent().Connect(&m_Listener);
}

CMIDILearner::~CMIDILearner()
{
    // The listener is a member: remove every connection, never delete it.
    m_Source->GetValueChangedEvent().DisconnectAll(&m_Listener);
}

void CMIDILearner::SetEnabled(bool enabled)
{
    if (enabled != m_Enabled)
    {
        m_Enabled = enabled;
        m_EnableChangedEvent.Notify();
    }
}

void CMIDILearner::OnMIDIMessage()
{
    if (!m_Enabled)
    {
        return;
    }
    m_Target->SetNumber(m_Source->GetControllerNumber());
    m_Target->SetChannel(m_Source->GetChannel());
}

} // namespace Morvane::Audio::Plugin
