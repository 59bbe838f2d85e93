#pragma once

#include "Morvane/DataModel/CStringControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/Graphics/CTextDrawer.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// A light widget that draws the text of a string and lets the user change it: a click opens the
// string fine-edit dialog at the pointer (a second click replaces it), a right button press resets
// the string to its default in one gesture. Every other event, double clicks included, reaches the
// widget's own mouse target unchanged. Skins build it for TEXT_FIELD elements and bind the control
// by identifier. The embedded control, drawer and mouse handler live and die with the widget, the
// handler first, closing a dialog still open; the string is not owned and must outlive the
// control's connection. GUI thread.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    // Transparent: the drawer fills no background.
    explicit CGUIStringEditableViewer(Controls::CStringControl::WritableString* string = nullptr,
                                      bool transparent = true);
    ~CGUIStringEditableViewer() override;

    Graphics::I2DGraphics* GetGraphics() const override { return m_Drawer.get(); }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseEvents; }

    // The control the dialog edits through, bound by identifier; skins follow its capture state.
    Controls::CStringControl& GetControl() { return m_Control; }
    Graphics::CTextDrawer& GetDrawer() { return *m_Drawer; }
    // The dialog last opened, or null; it stays until the next opening or the widget goes.
    CGUISysStringFineEditDialog* GetEditDialog() const { return m_MouseEvents.GetEditDialog(); }

    // Opens the dialog on a click and resets on a right press; passes everything else on to the
    // widget's own mouse target.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        CMouseEvents(CGUIStringEditableViewer& owner, GUI::IMouseTarget* delegate)
            : CMouseTarget(delegate), m_Owner(owner)
        {
        }
        CMouseEvents(const CMouseEvents&) = delete;
        CMouseEvents& operator=(const CMouseEvents&) = delete;
        ~CMouseEvents() override = default;

        void OnLeftClick(GUI::IMouseEvent& event) override;
        void OnRightButtonDown(GUI::IMouseEvent& event) override;

        CGUISysStringFineEditDialog* GetEditDialog() const { return m_Dialog.get(); }
        // Closes a panel still open, which ends its gesture.
        void DeleteEditDialog() { m_Dialog.reset(); }

    private:
        // Deletes a dialog still held, then opens a new one with its top-left corner at the event's
        // point.
        void OpenEditDialog(GUI::IMouseEvent& event);

        CGUIStringEditableViewer& m_Owner;
        std::unique_ptr<CGUISysStringFineEditDialog> m_Dialog;
    };

private:
    Controls::CStringControl m_Control;
    std::unique_ptr<Graphics::CTextDrawer> m_Drawer;
    CMouseEvents m_MouseEvents;
};

} // namespace Morvane::DataModel::GUIWidgets
