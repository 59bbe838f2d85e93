#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/GUI/Widgets/CButton.h"

namespace Morvane::DataModel::GUIWidgets
{

// A native push button bound to one action: its title is the action's name, it is enabled while the
// action is, and a press runs the action (then fires the button's click event). Skins build it without
// an action and bind the embedded control later. Lives on the GUI thread.
class CGUISysActionButton : public GUI::Widgets::CButton
{
public:
    explicit CGUISysActionButton(Objects::IConstAction* action = nullptr);
    ~CGUISysActionButton() override;

    // The control that binds the button to its action, and whose capture state a skin may publish.
    Controls::CActionControl& GetControl() { return m_Control; }
    const Controls::CActionControl& GetControl() const { return m_Control; }

protected:
    // Runs the action when one is connected and enabled.
    void OnClick() override;

private:
    void OnEnabledChanged();
    void OnCaptionChanged();

    Controls::CActionControl m_Control;
    Core::TCommand<CGUISysActionButton> m_EnabledListener;
    Core::TCommand<CGUISysActionButton> m_CaptionListener;
};

} // namespace Morvane::DataModel::GUIWidgets
