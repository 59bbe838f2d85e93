#include "Morvane/SkinEngine/UI/CWindowController.h"

#include "Morvane/GUI/CWindow.h"

namespace Morvane::AppEngine
{

bool CenterWindowCommand::Execute()
{
    if (m_Window == nullptr)
    {
        return true;
    }
    const Core::C2DPoint before = m_Window->GetPosition();
    if (m_Horizontally || m_Vertically)
    {
        m_Window->CenterOnScreen();
    }
    Core::C2DPoint position = m_Window->GetPosition();
    if (!m_Horizontally)
    {
        position.SetX(before.GetX());
    }
    if (!m_Vertically)
    {
        position.SetY(before.GetY());
    }
    m_Window->SetPosition(position);
    return true;
}

CWindowController::CWindowController(GUI::CWindow& window)
    : m_Center(true, true, &window), m_Window(&window), m_CloseHandler(this, &CWindowController::OnWindowClosed)
{
    m_OpenList.SetOpen(false);
    window.GetDestroyedEvent().Connect(&m_CloseHandler);
}

CWindowController::~CWindowController()
{
    Disconnect();
}

bool CWindowController::HasNativeWindow() const
{
    return m_Window != nullptr && m_Window->GetNativeHandle() != nullptr;
}

void CWindowController::SetVisible(bool visible)
{
    if (m_Window == nullptr)
    {
        return;
    }
    const bool native = HasNativeWindow();
    if (visible && m_Opened)
    {
        m_OpenList.SetOpen(true);
        m_OpenList.ResetOpenStates();
        if (native)
        {
            m_OpenList.CheckAllOpen();
            if (m_CenterPending)
            {
                m_Center.Execute();
            }
        }
        // Centred once it could be: pending only while there is no native window.
        m_CenterPending = m_CenterPending && !native;
    }
    if (native)
    {
        m_Window->SetModal(visible && m_Modal);
    }
    m_Window->Show(visible);
}

bool CWindowController::IsVisible() const
{
    return m_Window != nullptr && m_Window->IsVisible();
}

void CWindowController::SetModal(bool modal)
{
    if (modal == m_Modal)
    {
        return;
    }
    m_Modal = modal;
    if (HasNativeWindow())
    {
        m_Window->SetModal(m_Window->IsVisible() && modal);
    }
}

const char* CWindowController::GetTitle() const
{
    return m_Window != nullptr ? m_Window->GetTitle() : "";
}

void CWindowController::SetTitle(const char* title)
{
    if (m_Window != nullptr)
    {
        m_Window->SetTitle(title);
    }
}

bool CWindowController::OnOpen()
{
    if (m_Window == nullptr)
    {
        return true;
    }
    m_Opened = true;
    SetVisible(m_Window->IsVisible());
    return HasNativeWindow();
}

void CWindowController::OnWindowClosed()
{
    m_OpenList.ResetOpenStates();
    m_OpenList.SetOpen(false);
    m_Opened = false;
}

void CWindowController::Disconnect()
{
    if (m_Window != nullptr)
    {
        m_Window->GetDestroyedEvent().DisconnectAll(&m_CloseHandler);
        m_Window = nullptr;
    }
}

} // namespace Morvane::AppEngine
