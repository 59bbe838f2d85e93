#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/GUI/IButton.h"
#include "Morvane/GUI/Widgets/CCheckBoxBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A native check box (or push-on/push-off button) bound to a parameter: it is checked while the
// parameter's position is above one half, and a click sets the parameter to its minimum or maximum
// in one gesture. Skins build it without a parameter and bind the embedded control by identifier;
// the settings dialogs build it in code. The embedded control and its listener live and die with
// the box; the parameter is not owned and must outlive the control's connection. GUI thread.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(Controls::IParamCapture* param = nullptr);
    ~CGUISysParamCheckBox() override;

    // Copies the parameter's state into the native box, then redraws.
    void Redraw() override;
    GUI::IButtonEventsHandler* GetEventsHandler() override { return &m_EventsHandler; }

    // The control through which every click writes, bound by identifier after construction.
    Controls::CParamControl& GetControl() { return m_Control; }
    const Controls::CParamControl& GetControl() const { return m_Control; }

private:
    // Turns the native click (the box has toggled already) into one gesture on the control.
    class CGUISysParamCheckBoxEventsHandler : public virtual GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& box) : m_Box(box) {}
        void OnClick() override;

    private:
        CGUISysParamCheckBox& m_Box;
    };

    Controls::CParamControl m_Control;
    Core::TCommand<CGUISysParamCheckBox> m_RedrawCommand;
    CGUISysParamCheckBoxEventsHandler m_EventsHandler{*this};
};

} // namespace Morvane::DataModel::GUIWidgets
