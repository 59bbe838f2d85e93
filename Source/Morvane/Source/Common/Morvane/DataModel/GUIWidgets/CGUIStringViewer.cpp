/*
 * The drawer reads its text from the embedded viewer; the widget lets go of the drawer before it
 * is deleted, since GetGraphics hands it out.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIStringViewer::CGUIStringViewer(Controls::CStringViewer::String* string, bool transparent)
    : m_Viewer(string), m_Drawer(std::make_unique<Graphics::CTextDrawer>(m_Viewer))
{
    m_Drawer->SetTransparent(transparent);
    ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectGraphics();
    m_Drawer.reset();
}

} // namespace Morvane::DataModel::GUIWidgets
