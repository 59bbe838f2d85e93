#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/IAction.h"

namespace Morvane::DataModel::Controls
{

// The data-model side of a widget that triggers one action: it follows the action's enabled state and
// information and re-announces their changes as its own events, and carries a capture state of its own
// (never forwarded to the action) so that a widget can bracket a click as an edit gesture. The action is
// not owned and must outlive the connection. Not thread-safe: it lives on the GUI thread.
class CActionControl : public Core::CCapture,
                       public virtual Core::TIConnect<Objects::IConstAction>,
                       public virtual Core::IConstEnable,
                       public virtual Core::IDisconnect
{
public:
    explicit CActionControl(Objects::IConstAction* action = nullptr);
    CActionControl(const CActionControl&) = delete;
    CActionControl& operator=(const CActionControl&) = delete;
    ~CActionControl() override;

    // The action's state; false without an action.
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }

    // Connecting an action fires action-changed, then enabled-changed when the state differs from the
    // previous one, then info-changed; connecting none fires nothing.
    void Connect(Objects::IConstAction* action) override;
    void Disconnect() override { Connect(nullptr); }

    Objects::IConstAction* GetAction() { return m_Action; }
    const Objects::IConstAction* GetAction() const { return m_Action; }
    Core::IEventProvider& GetActionChangedEvent() const { return m_ActionChangedEvent; }
    // Fires when the action's information changes, and after a connection.
    Core::IEventProvider& GetInfoChangedEvent() const { return m_InfoChangedEvent; }

private:
    void OnEnabledChanged() { m_EnabledChangedEvent.Notify(); }
    void OnInfoChanged() { m_InfoChangedEvent.Notify(); }

    Core::TCommand<CActionControl> m_EnabledListener;
    Core::TCommand<CActionControl> m_InfoListener;
    Objects::IConstAction* m_Action = nullptr;
    mutable Core::CEventProvider m_ActionChangedEvent;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_InfoChangedEvent;
};

} // namespace Morvane::DataModel::Controls
