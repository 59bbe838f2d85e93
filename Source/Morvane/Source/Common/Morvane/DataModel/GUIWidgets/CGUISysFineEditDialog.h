#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWindow.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// The small floating panel with one text field in which the user types an exact value: knobs and
// pads open the parameter dialog on a double click, the editable string viewer and the hosting
// actions the string dialog. The whole edit is one gesture, from the creation of the panel to its
// going away. The panel closes itself when Return is released in the field, on Escape, when the
// field loses the focus and, one run-loop turn later, when the panel stops being the key window.
//
// The owner hides the dialog, creates it over its host's window, places its top-left corner,
// brings it to front (ShowTopmost) and shows it; it keeps the dialog object and deletes it when it
// opens another one and when it goes itself. The dialog never deletes itself. Deleting it closes a
// panel that is still open first, so the gesture ends, and a close still posted then does nothing.
// GUI thread.
class CGUISysFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    static constexpr int kEditBoxWidth = 110;

    CGUISysFineEditDialog(const CGUISysFineEditDialog&) = delete;
    CGUISysFineEditDialog& operator=(const CGUISysFineEditDialog&) = delete;
    ~CGUISysFineEditDialog() override;

    // A titled utility panel of the kind "CWindow" (style 17) without miniaturise and zoom buttons.
    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return static_cast<GUI::CWidgetEventsTarget*>(this);
    }

    // What the widgets do to open their dialog: hidden, created over the native window of the
    // widget's host (none while the widget is not hosted), its top-left corner placed at the screen
    // point, brought to front and shown.
    void OpenOver(const GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

    virtual GUI::Widgets::CTextEditBoxBase& GetEditBox() = 0;
    // The edit box's height stays.
    void SetEditBoxWidth(int width);

protected:
    CGUISysFineEditDialog();

    // The steps of the creation common to both dialogs, before the content is laid out: Escape
    // closes, the built-in target hears of the creation, and the closing listeners of an earlier
    // panel are removed.
    void PrepareCreation(GUI::IWindowCreateEvent& event);
    // Lays the edit box out in the content widget, gives it the focus and then listens for the
    // events that close the panel (after the focus, which would close it at once otherwise).
    void PlaceEditBox(GUI::IWidget& content);
    // Closes a panel that is still open, so that the creation's gesture ends while the dialog is
    // whole, and stops listening; the first thing the concrete dialogs' destructors do.
    void CloseForDestruction();

    // A closing panel takes back the close it posted.
    void OnWillClose() override;

private:
    void DisconnectClosing();
    void CloseWhenInactive();
    void Close() { DestroyNative(); }
    // The posted close: only a panel that is still not the key window closes.
    void CloseIfStillInactive();

    Core::TCommand<CGUISysFineEditDialog> m_CloseWhenInactiveCommand;
    Core::TCommand<CGUISysFineEditDialog> m_CloseCommand;
    Core::TCommand<CGUISysFineEditDialog> m_PostedCloseCommand;
    // Guards the close posted on the loss of key status; made anew for each open panel.
    std::unique_ptr<CPostedCommandGuard> m_PostedClose;
};

// The fine-edit dialog of a parameter widget: its field edits the parameter of the widget's control
// and follows the control when it is bound to another parameter while the panel is open. The
// control is not owned and must outlive the dialog.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialog
{
public:
    // Null: no parameter, an empty field that writes nothing.
    explicit CGUISysParamFineEditDialog(Controls::IParamControl* control);
    ~CGUISysParamFineEditDialog() override;

    CGUISysParamTextEditBox& GetEditBox() override { return m_EditBox; }

    // Connects the field and begins the control's gesture, titles the panel with the parameter's
    // name and lays it out; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    // Disconnects the field, then ends the control's gesture.
    void OnDestroy(GUI::IEvent& event) override;

private:
    void ReconnectEditBox();

    CGUISysParamTextEditBox m_EditBox;
    Core::TCommand<CGUISysParamFineEditDialog> m_ReconnectCommand;
    Controls::IParamControl* m_Control;
};

// The fine-edit dialog of a string: its field writes the string at every keystroke, and the panel
// is titled with the string's name. The string is not owned and must outlive the dialog.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialog
{
public:
    explicit CGUISysStringFineEditDialog(Controls::CStringControl::WritableString* string);
    ~CGUISysStringFineEditDialog() override;

    CGUISysStringEditBox& GetEditBox() override { return m_EditBox; }

    // Begins the string's gesture, titles the panel and lays it out; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    // Ends the string's gesture; the field stays connected.
    void OnDestroy(GUI::IEvent& event) override;

private:
    CGUISysStringEditBox m_EditBox;
    Controls::CStringControl::WritableString* m_String;
};

} // namespace Morvane::DataModel::GUIWidgets
