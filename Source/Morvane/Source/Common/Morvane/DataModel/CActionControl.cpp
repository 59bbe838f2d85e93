/*
 * Moves two listeners from the old action to the new one, so that the action's enabled and
 * information events reach the control and leave as its own.
 */
#include "Morvane/DataModel/CActionControl.h"

namespace Morvane::DataModel::Controls
{

CActionControl::CActionControl(Objects::IConstAction* action)
    : m_EnabledListener(this, &CActionControl::OnEnabledChanged),
      m_InfoListener(this, &CActionControl::OnInfoChanged)
{
    Connect(action);
}

CActionControl::~CActionControl()
{
    Disconnect();
}

bool CActionControl::IsEnabled() const
{
    return m_Action != nullptr && m_Action->IsEnabled();
}

void CActionControl::Connect(Objects::IConstAction* action)
{
    // Read before the switch because IsEnabled() asks the current action: going from none to an
    // enabled action gives false, then true, so enabled-changed fires.
    const bool wasEnabled = IsEnabled();
    if (m_Action != nullptr)
    {
        m_Action->GetEnableChangedEvent().DisconnectAll(&m_EnabledListener);
        m_Action->GetInfo().GetChangedEvent().DisconnectAll(&m_InfoListener);
    }
    m_Action = action;
    if (m_Action == nullptr)
    {
        return;
    }
    m_Action->GetEnableChangedEvent().Connect(&m_EnabledListener);
    m_Action->GetInfo().GetChangedEvent().Connect(&m_InfoListener);
    // The listeners are already in place, so a handler sees the new action through GetAction().
    m_ActionChangedEvent.Notify();
    if (IsEnabled() != wasEnabled)
    {
        m_EnabledChangedEvent.Notify();
    }
    m_InfoChangedEvent.Notify();
}

} // namespace Morvane::DataModel::Controls
