#pragma once

// The forwarding events target that dialogs, settings panes and the light widget host derive from:
// every notification goes to the registered target with the same event, and its answer comes back.
// A class that is both a widget and a CWidgetEventsTarget answers GetEventsTarget with this part.
// Main thread.

#include "Morvane/GUI/IWidgetEventsTarget.h"

namespace Morvane::GUI
{

class CWidgetEventsTarget : public virtual IWidgetEventsTarget
{
public:
    // Not owned; must not be null and must outlive this target.
    explicit CWidgetEventsTarget(IWidgetEventsTarget* target) : m_Target(target) {}

    void OnSize(ISizeEvent& event) override { m_Target->OnSize(event); }
    void OnMove(IPositionEvent& event) override { m_Target->OnMove(event); }
    void OnEnable(IEnableEvent& event) override { m_Target->OnEnable(event); }
    void OnOtherEvent(IEvent& event) override { m_Target->OnOtherEvent(event); }
    bool OnCreate(IWindowCreateEvent& event) override { return m_Target->OnCreate(event); }
    void OnDestroy(IEvent& event) override { m_Target->OnDestroy(event); }
    void OnWindowChanged(IEvent& event) override { m_Target->OnWindowChanged(event); }

private:
    IWidgetEventsTarget* m_Target;
};

} // namespace Morvane::GUI
