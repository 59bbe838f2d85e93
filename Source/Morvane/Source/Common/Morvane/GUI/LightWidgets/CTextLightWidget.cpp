/*
 * Draws the widget's own text through a text drawer that stays connected from constructor to
 * destructor.
 */
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"

#include "Morvane/GUI/NativeGUIUtils.h"

namespace Morvane::GUI::LightWidgets
{

CTextLightWidget::CTextLightWidget(bool transparent)
    : m_Drawer(std::make_unique<Graphics::CTextDrawer>(m_Text))
{
    m_Drawer->SetTransparent(transparent);
    m_Drawer->SetBackgroundColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorControlBackground));
    m_Drawer->SetTextColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorText));
    ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    // Disconnects while the drawer still exists; the reset then deletes it before m_Text, which it
    // draws.
    DisconnectGraphics();
    m_Drawer.reset();
}

} // namespace Morvane::GUI::LightWidgets
