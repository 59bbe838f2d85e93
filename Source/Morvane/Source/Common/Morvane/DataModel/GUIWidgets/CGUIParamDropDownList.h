#pragma once

// The parameter drop-down lists of skins: action buttons, drawn with images or invisible, whose own
// action pops up a menu of the parameter's positions. In front of the button's handling a right
// click resets, the wheel and the keys step (see CSkinParamDropDownUserControl). Skins build them
// without a parameter and bind the action's control by identifier. GUI thread only.

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Morvane::DataModel::GUIWidgets
{

// The action is held first, so that it is whole before the button is built on it and goes after
// the button.
template <class Button>
class TParamDropDownList : public Core::THolder<CDropDownListButtonAction>, public Button
{
public:
    explicit TParamDropDownList(Controls::IParamCapture* param)
        : THolder(param), Button(&this->GetHeldObject()),
          m_DropDownControl(&Button::GetUserControl(), &Button::GetUserControl(), GetAction().GetControl())
    {
        GetAction().SetOwner(this);
    }

    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_DropDownControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_DropDownControl; }

    CDropDownListButtonAction& GetAction() { return this->GetHeldObject(); }
    // The binding of skins and the parameter widget attributes.
    Controls::CParamControl& GetParamControl() { return GetAction().GetControl(); }

private:
    CSkinParamDropDownUserControl m_DropDownControl;
};

class CGUIImageParamDropDownList : public TParamDropDownList<CGUIImageActionButton>
{
public:
    explicit CGUIImageParamDropDownList(Controls::IParamCapture* param = nullptr) : TParamDropDownList(param) {}
};

// Draws nothing and reacts anywhere inside its area.
class CGUIInvisibleParamDropDownList : public TParamDropDownList<CGUIInvisibleActionButton>
{
public:
    explicit CGUIInvisibleParamDropDownList(Controls::IParamCapture* param = nullptr) : TParamDropDownList(param)
    {
    }
};

} // namespace Morvane::DataModel::GUIWidgets
