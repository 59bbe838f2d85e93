#pragma once

// A context menu a skin declares: it remembers where it was placed (a light widget, a native widget
// or a window; one at a time) and, when its action runs, opens at the mouse over the native view it
// finds there. Creating it makes no native object: the menu is tracked only while it is shown.
// Disconnecting it empties it and every sub-menu, which lets the actions and parameters its entries
// hold go before the skin model does.
//
// Threads: the GUI thread.

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/IWidget.h"

namespace Morvane::GUI
{
class ILightWidget;
class IWindow;
} // namespace Morvane::GUI

class CPopupMenuWidget : public virtual Morvane::GUI::IChildCreate, public virtual Morvane::Core::IDisconnect
{
public:
    CPopupMenuWidget() = default;
    CPopupMenuWidget(const CPopupMenuWidget&) = delete;
    CPopupMenuWidget& operator=(const CPopupMenuWidget&) = delete;
    ~CPopupMenuWidget() override = default;

    // Each keeps the parent and forgets the other two; always true.
    bool Create(Morvane::GUI::ILightWidget* parent) override;
    bool Create(Morvane::GUI::IWidget* parent) override;
    bool Create(Morvane::GUI::IWindow* window) override;

    void Disconnect() override { m_Menu.Clear(true); }

    // Shows the menu at the mouse position and returns once it was answered; nothing without a native
    // view to show it on.
    void Popup();

    Morvane::GUI::CPopupMenu& GetMenu() { return m_Menu; }
    // The native widget the menu opens on: the parent widget, the light parent's host or the window's
    // content; null when there is none.
    Morvane::GUI::IWidget* GetHostWidget() const;

private:
    Morvane::GUI::CPopupMenu m_Menu;
    Morvane::GUI::ILightWidget* m_ParentLightWidget = nullptr;
    Morvane::GUI::IWidget* m_ParentWidget = nullptr;
    Morvane::GUI::IWindow* m_ParentWindow = nullptr;
};
