#pragma once

// The visual state of a clickable widget (knob, slider, button, switch): the widget's own state
// (disabled, hover, focus) combined with a pushed flag that the widget's user control sets while the
// widget is held. Image catalogs are indexed by its value; skins publish the pushed flag. It lives
// inside the widget it follows and must not outlive it. GUI thread only.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/DataModel/GUIWidgets/PushableWidget.h"

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::DataModel::GUIWidgets
{

class CPushableWidgetState
    : public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider, Core::DefaultEqualFunctor>,
      public virtual Core::IUpdate
{
public:
    // Follows the widget's state from now on; the value starts at normal and is computed once.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    CPushableWidgetState(const CPushableWidgetState&) = delete;
    CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;
    ~CPushableWidgetState() override;

    bool IsPushed() const { return m_Pushed; }
    // On a change: stores the flag, recomputes the value, then fires the pushed-changed event.
    void SetPushed(bool pushed);
    Core::IEventProvider& GetPushedChangedEvent() const { return m_PushedChangedEvent; }

    // Disabled wins over pushed, pushed over hover, hover over focus; an unchanged value fires
    // nothing.
    void Update() override;

private:
    GUI::ILightWidget& m_Widget;
    bool m_Pushed = false;
    mutable Core::CEventProvider m_PushedChangedEvent;
    Core::TCommand<CPushableWidgetState> m_UpdateCommand{this, &CPushableWidgetState::Update};
};

} // namespace Morvane::DataModel::GUIWidgets
