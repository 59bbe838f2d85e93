#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"

// How a skin drives one of its own windows (WINDOW, QSML_WINDOW): the window is created when the skin
// opens, centred on the screen the first time it is shown with a native window (in the directions the
// skin gave no position for), shown and hidden, run modally while shown when asked, and its content
// widgets are opened with it and again after its native window went away. The skin model owns the
// controller and disconnects it at unload, before the skin releases the window.
//
// Threads: the GUI thread.

namespace Morvane::GUI
{
class CWindow;
}

namespace Morvane::AppEngine
{

// Centres a window on the screen in the chosen directions, keeping its coordinate in the others.
class CenterWindowCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    CenterWindowCommand(bool horizontally, bool vertically, GUI::CWindow* window)
        : m_Horizontally(horizontally), m_Vertically(vertically), m_Window(window)
    {
    }
    void SetDirections(bool horizontally, bool vertically)
    {
        m_Horizontally = horizontally;
        m_Vertically = vertically;
    }
    bool IsCenteringHorizontally() const { return m_Horizontally; }
    bool IsCenteringVertically() const { return m_Vertically; }
    // Always true.
    bool Execute() override;

private:
    bool m_Horizontally;
    bool m_Vertically;
    GUI::CWindow* m_Window;
};

class CWindowController : public Core::IDisconnect
{
public:
    // The window is not owned and must outlive the controller or be forgotten first (Disconnect).
    // The content's open list starts closed; centring is pending in both directions.
    explicit CWindowController(GUI::CWindow& window);
    CWindowController(const CWindowController&) = delete;
    CWindowController& operator=(const CWindowController&) = delete;
    ~CWindowController() override;

    // Nothing without a window. Showing an opened window opens its content and, with a native window,
    // centres it once; the modal run follows the visibility.
    void SetVisible(bool visible);
    // The window's own visibility; false without a window.
    bool IsVisible() const;
    void SetModal(bool modal);
    bool IsModal() const { return m_Modal; }
    // The window's title; "" without a window.
    const char* GetTitle() const;
    void SetTitle(const char* title);
    // The skin's open command: marks the window opened and shows it as its visibility says; true once
    // the window exists natively, so the skin's open list asks again until then.
    bool OnOpen();
    // The window's native window went away: its content is closed until the next opening.
    void OnWindowClosed();
    void Disconnect() override;

    // The content's open commands; the window elements push it while the content is built.
    CWidgetOpenList& GetOpenList() { return m_OpenList; }
    CenterWindowCommand& GetCenterCommand() { return m_Center; }
    bool IsCenterPending() const { return m_CenterPending; }
    bool IsOpened() const { return m_Opened; }

private:
    bool HasNativeWindow() const;

    CWidgetOpenList m_OpenList;
    CenterWindowCommand m_Center;
    bool m_Modal = false;
    GUI::CWindow* m_Window;
    Core::TCommand<CWindowController> m_CloseHandler;
    bool m_Opened = false;
    bool m_CenterPending = true;
};

} // namespace Morvane::AppEngine
