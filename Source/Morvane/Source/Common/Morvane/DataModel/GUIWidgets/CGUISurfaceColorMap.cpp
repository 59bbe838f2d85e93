/*
 * Connects the embedded drawer as the widget's graphics, and disconnects it before the members are
 * destroyed.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::ISurfaceViewer::Surface* surface) : m_Viewer(surface)
{
    SetMouseEnabled(false);
    ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
