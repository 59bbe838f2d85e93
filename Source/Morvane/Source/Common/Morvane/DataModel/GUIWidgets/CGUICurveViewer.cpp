/*
 * Connects the embedded graphic once it is built and disconnects it before it is destroyed.
 */
#include "Morvane/DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUICurveViewer::CGUICurveViewer()
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
