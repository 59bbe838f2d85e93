/*
 * Connects the embedded graphic once it is built and disconnects it before it is destroyed, with
 * mouse input off.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo* info) : m_Axis(info)
{
    ConnectGraphics();
    SetMouseEnabled(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
