/*
 * Remembers the last parent given, of whichever kind, and turns it into a native view only when
 * the menu is opened. The parent is held as a plain pointer, so it must still exist at that
 * moment.
 */
#include "Morvane/SkinEngine/UI/CPopupMenuWidget.h"

#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/NativeGUIUtils.h"

using namespace Morvane;

bool CPopupMenuWidget::Create(GUI::ILightWidget* parent)
{
    m_ParentLightWidget = parent;
    m_ParentWidget = nullptr;
    m_ParentWindow = nullptr;
    return true;
}

bool CPopupMenuWidget::Create(GUI::IWidget* parent)
{
    m_ParentLightWidget = nullptr;
    m_ParentWidget = parent;
    m_ParentWindow = nullptr;
    return true;
}

bool CPopupMenuWidget::Create(GUI::IWindow* window)
{
    m_ParentLightWidget = nullptr;
    m_ParentWidget = nullptr;
    m_ParentWindow = window;
    return true;
}

// Each Create clears the other two parents, so at most one test can succeed and their order does
// not matter.
GUI::IWidget* CPopupMenuWidget::GetHostWidget() const
{
    if (m_ParentWidget != nullptr)
    {
        return m_ParentWidget;
    }
    if (m_ParentLightWidget != nullptr)
    {
        return m_ParentLightWidget->GetHostWidget();
    }
    if (m_ParentWindow != nullptr)
    {
        return m_ParentWindow->GetContentWidget();
    }
    return nullptr;
}

void CPopupMenuWidget::Popup()
{
    GUI::IWidget* host = GetHostWidget();
    if (host == nullptr)
    {
        // Without a parent, or with one that has no native view now, the menu stays closed and
        // nothing is reported.
        return;
    }
    // The chosen entry's own command and the item-selected event run inside the call.
    m_Menu.Popup(host, GUI::NativeGUIUtils::GetMousePosition());
}
