/*
 * Keeps a button's enabled state and caption in step with an action through an embedded control,
 * and executes the action on a click.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUISysActionButton::CGUISysActionButton(Objects::IConstAction* action)
    : m_Control(action), m_EnabledListener(this, &CGUISysActionButton::OnEnabledChanged),
      m_CaptionListener(this, &CGUISysActionButton::OnCaptionChanged)
{
    m_Control.GetEnableChangedEvent().Connect(&m_EnabledListener);
    m_Control.GetInfoChangedEvent().Connect(&m_CaptionListener);
    // The listeners hear only later changes, so the initial state and caption are fetched here.
    SetEnabled(m_Control.IsEnabled());
    OnCaptionChanged();
}

CGUISysActionButton::~CGUISysActionButton()
{
    m_Control.GetEnableChangedEvent().DisconnectAll(&m_EnabledListener);
    m_Control.GetInfoChangedEvent().DisconnectAll(&m_CaptionListener);
}

void CGUISysActionButton::OnClick()
{
    Objects::IConstAction* action = m_Control.GetAction();
    // Both are checked at the moment of the click; without an action nothing happens.
    if (m_Control.IsEnabled() && action != nullptr)
    {
        action->Execute();
    }
}

void CGUISysActionButton::OnEnabledChanged()
{
    SetEnabled(m_Control.IsEnabled());
}

void CGUISysActionButton::OnCaptionChanged()
{
    const Objects::IConstAction* action = m_Control.GetAction();
    // Without an action the button keeps its last caption.
    if (action != nullptr)
    {
        SetText(action->GetInfo().GetName());
    }
}

} // namespace Morvane::DataModel::GUIWidgets
