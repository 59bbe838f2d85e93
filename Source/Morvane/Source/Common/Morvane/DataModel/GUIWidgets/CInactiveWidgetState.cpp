/*
 * Holds an active or inactive value that Update recomputes from the widget's enabled flag;
 * construction sets active without asking the widget.
 */
#include "Morvane/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include "Morvane/GUI/IObject.h"

namespace Morvane::DataModel::GUIWidgets
{

CInactiveWidgetState::CInactiveWidgetState(const GUI::IObject& widget) : m_Widget(widget)
{
    SetValue(InactiveWidget::kActive);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_Widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}

} // namespace Morvane::DataModel::GUIWidgets
