/*
 * Reduces a widget's enabled, hover and focus state and a pushed flag to one value, recomputed
 * when the widget's state event fires or the flag changes.
 */
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "Morvane/GUI/ILightWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget) : m_Widget(widget)
{
    SetValue(PushableWidget::kNormal);
    m_Widget.GetState().GetValueChangedEvent().Connect(&m_UpdateCommand);
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_Widget.GetState().GetValueChangedEvent().DisconnectAll(&m_UpdateCommand);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_Pushed)
    {
        return;
    }
    m_Pushed = pushed;
    // Recomputed before the event fires, so that its listeners read a value that already reflects
    // the flag.
    Update();
    m_PushedChangedEvent.Notify();
}

void CPushableWidgetState::Update()
{
    PushableWidget::EStateValue value = PushableWidget::kNormal;
    // Disabling does not clear the flag: a widget disabled while pushed shows kDisabled, and an
    // update after it is enabled again gives kPushed.
    if (!m_Widget.IsEnabled())
    {
        value = PushableWidget::kDisabled;
    }
    else if (m_Pushed)
    {
        value = PushableWidget::kPushed;
    }
    else if (m_Widget.IsMouseOver())
    {
        value = PushableWidget::kHover;
    }
    else if (m_Widget.HasFocus())
    {
        value = PushableWidget::kFocused;
    }
    SetValue(value);
}

} // namespace Morvane::DataModel::GUIWidgets
