#pragma once

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/CStringControl.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A native text field bound to a string: it shows the string's text and writes every change of the
// field at once (skins may switch that off, to write when the field ends editing), each edit being
// one gesture on the string. Skins, the string fine-edit dialog and the settings dialogs build it.
// The string control is held first, so it is built before the field that uses it as text source and
// destroyed after it; the string is not owned and must outlive the control's connection. GUI thread.
class CGUISysStringEditBox : public Core::THolder<Controls::CStringControl>,
                             public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysStringEditBox(Controls::CStringControl::WritableString* string = nullptr)
        : THolder(string), CTextEditBoxBase(GetHeldObject())
    {
        SetUpdateWhileTyping(true);
    }
    ~CGUISysStringEditBox() override = default;

    // The control bound by identifier, whose capture state skins follow.
    Controls::CStringControl& GetStringControl() { return GetHeldObject(); }
};

} // namespace Morvane::DataModel::GUIWidgets
