#pragma once

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A native text field that shows a parameter's value text and sets the parameter from what the
// user typed once the field ends editing (Return, Tab or the field losing focus), so that an
// incomplete number is never parsed; the field then shows the formatted value actually set. Skins,
// the fine-edit dialog and the settings dialogs build it. The text control is held first, so it is
// built before the field that uses it as text source and destroyed after it; the parameter is not
// owned and must outlive the control's connection. GUI thread.
class CGUISysParamTextEditBox : public Core::THolder<Controls::CParamTextControl>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysParamTextEditBox(Controls::IParamCapture* param = nullptr)
        : THolder(param), CTextEditBoxBase(GetHeldObject())
    {
        SetUpdateWhileTyping(false);
    }
    ~CGUISysParamTextEditBox() override = default;

    // The control bound by identifier; its text object takes the value format.
    Controls::CParamTextControl& GetTextControl() { return GetHeldObject(); }
    Objects::CParamDataToText& GetTextObject() { return GetHeldObject().GetTextObject(); }
};

} // namespace Morvane::DataModel::GUIWidgets
