#pragma once

// The active or inactive look of a display-only widget: active while the widget is enabled. It
// starts active; the owner runs Update on every change of the widget's state. GUI thread only.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/DataModel/GUIWidgets/InactiveWidget.h"

namespace Morvane::GUI
{
class IObject;
}

namespace Morvane::DataModel::GUIWidgets
{

class CInactiveWidgetState
    : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider, Core::DefaultEqualFunctor>,
      public virtual Core::IUpdate
{
public:
    // The widget is not owned and must outlive the state.
    explicit CInactiveWidgetState(const GUI::IObject& widget);

    // Active when the widget is enabled; an unchanged value fires nothing.
    void Update() override;

private:
    const GUI::IObject& m_Widget;
};

} // namespace Morvane::DataModel::GUIWidgets
