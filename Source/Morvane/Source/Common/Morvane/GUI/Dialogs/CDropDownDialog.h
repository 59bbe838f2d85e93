#pragma once

// The small modal window with which the user picks one item of a list: a label, a drop-down list and
// "Ok" and "Cancel" buttons. The plug-in hosting action uses it to pick one plug-in of a shell: it
// sets the title, the label and the items, creates the window over its parent and runs it, and uses
// the index when the run answers true. Return chooses "Ok"; Escape and the close control cancel.
// Main thread; the modal run blocks its caller until the window closes.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/GUI/Widgets/CButton.h"
#include "Morvane/GUI/Widgets/CDropDownList.h"

#include <memory>
#include <vector>

namespace Morvane::GUI::Dialogs
{

class CDropDownDialog : public CWindow, public CWidgetEventsTarget
{
public:
    CDropDownDialog();
    CDropDownDialog(const CDropDownDialog&) = delete;
    CDropDownDialog& operator=(const CDropDownDialog&) = delete;
    ~CDropDownDialog() override;

    // UTF-8; shown above the list.
    void SetLabel(const char* text);
    // Appends a copy of the UTF-8 text; items are added before the window is created.
    void AddItem(const char* text);
    // A titled, closable window of the kind "CWindow" over the parent NSWindow (null for none).
    bool CreateNative(void* parentWindow) override;
    // The dialog's own events target, so that the window's creation reaches OnCreate.
    IWidgetEventsTarget* GetEventsTarget() override { return static_cast<CWidgetEventsTarget*>(this); }
    // Runs the window modally: true when it was closed with "Ok", with the chosen index in *index
    // (-1 when cancelled; nothing stored through a null index). The window's own RunModal stays
    // callable beside it.
    bool RunModal(int* index);
    using CWindow::RunModal;

    // Builds and lays out the controls; false when the window has no content widget.
    bool OnCreate(IWindowCreateEvent& event) override;

private:
    void OnOk();
    void OnCancel();
    void Close(bool result);

    std::unique_ptr<Core::TCommand<CDropDownDialog>> m_OkCommand;
    std::unique_ptr<Core::TCommand<CDropDownDialog>> m_CancelCommand;
    LightWidgets::CTextLightWidget m_Label{true};
    CLightWidgetAdapter m_LabelAdapter{&m_Label, false};
    Widgets::CDropDownList m_List;
    Widgets::CButton m_OkButton;
    Widgets::CButton m_CancelButton;
    bool m_Result = false;
    std::vector<Core::CCharString> m_Items;
    int m_ItemCount = 0;
    int m_LongestItemLength = 0;
    int m_SelectedIndex = -1;
};

} // namespace Morvane::GUI::Dialogs
