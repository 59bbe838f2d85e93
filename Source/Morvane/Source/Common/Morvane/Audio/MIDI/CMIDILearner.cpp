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
    // Only a complete control change is learnt: a message the source could not fill (a field -1)
    // would otherwise be stored in the state and map every later broken message.
    const std::int32_t number = m_Source->GetControllerNumber();
    const std::int32_t channel = m_Source->GetChannel();
    const std::int32_t value = m_Source->GetValue();
    if (number < 0 || number > kLastDataValue || value < 0 || value > kLastDataValue || channel < 0 ||
        channel > kLastChannel)
    {
        return;
    }
    m_Target->SetNumber(number);
    m_Target->SetChannel(channel);
}

} // namespace Morvane::Audio::Plugin
