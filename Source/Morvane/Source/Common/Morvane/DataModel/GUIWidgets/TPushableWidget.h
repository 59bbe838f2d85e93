#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Morvane/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"

#include <type_traits>

namespace Morvane::DataModel::GUIWidgets
{

// The graphic of a clickable widget over its control and state: a film strip per state with a frame
// per position, one image per state, or an invisible area that takes the mouse everywhere.
template <class Graphics, class Control>
Graphics MakePushableGraphics(Control& control, const CPushableWidgetState& state)
{
    if constexpr (std::is_same_v<Graphics, CParamKnobGraphics>)
    {
        return CParamKnobGraphics(control, state);
    }
    else if constexpr (std::is_same_v<Graphics, CPushableImageWidgetGraphics>)
    {
        return CPushableImageWidgetGraphics(state);
    }
    else
    {
        static_assert(std::is_same_v<Graphics, Morvane::Graphics::C2DEmptyGraphics>);
        return Morvane::Graphics::C2DEmptyGraphics(true, true);
    }
}

// The clickable light widgets of skins (buttons and switches, over a parameter or an action), built
// from a control that binds the model object, a pushable state, a graphic that follows the state
// and a user control that is the widget's mouse and keyboard target. They take the keyboard focus
// when the pointer is over them. Skins build them without a model object and bind the control by
// identifier. The members live and die with the widget, in this order; the model object is not
// owned and must outlive the control's connection. GUI thread only.
template <class Control, class Graphics, class UserControl>
class TPushableWidget : public GUI::CLightWidget
{
public:
    TPushableWidget(const TPushableWidget&) = delete;
    TPushableWidget& operator=(const TPushableWidget&) = delete;
    ~TPushableWidget() override { DisconnectGraphics(); }

    Morvane::Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }

    Control& GetControl() { return m_Control; }
    const Control& GetControl() const { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    const CPushableWidgetState& GetPushableState() const { return m_State; }
    Graphics& GetWidgetGraphics() { return m_Graphics; }
    UserControl& GetUserControl() { return m_UserControl; }
    const UserControl& GetUserControl() const { return m_UserControl; }

protected:
    // The model object may be null.
    template <class ModelObject>
    explicit TPushableWidget(ModelObject* object)
        // The delegates are the light widget's own targets, not this class's: passing an event on
        // must not come back here.
        : m_Control(object), m_State(*this), m_Graphics(MakePushableGraphics<Graphics>(m_Control, m_State)),
          m_UserControl(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), *this, m_Control,
                        m_State)
    {
        SetFocusOnHover(true);
        ConnectGraphics();
    }

private:
    Control m_Control;
    CPushableWidgetState m_State;
    mutable Graphics m_Graphics;
    UserControl m_UserControl;
};

// An action button: enabled exactly while its action is, so that a button without an action, or
// whose action is disabled, shows its disabled picture and takes no clicks.
template <class Graphics>
class TActionButton : public TPushableWidget<Controls::CActionControl, Graphics, CActionButtonUserControl>
{
public:
    using Base = TPushableWidget<Controls::CActionControl, Graphics, CActionButtonUserControl>;

    ~TActionButton() override { this->GetControl().GetEnableChangedEvent().DisconnectAll(&m_EnabledCommand); }

    // Follows the action control, also when it is bound to another action.
    void OnActionEnabledChanged() { this->SetEnabled(this->GetControl().IsEnabled()); }

protected:
    explicit TActionButton(Objects::IConstAction* action) : Base(action)
    {
        this->GetControl().GetEnableChangedEvent().Connect(&m_EnabledCommand);
        OnActionEnabledChanged();
    }

private:
    Core::TCommand<TActionButton> m_EnabledCommand{this, &TActionButton::OnActionEnabledChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
