/*
 * Links the root's changed event to a redraw, which renders the root only while it is visible.
 */
#include "Morvane/DataModel/GUIWidgets/CGUI3DObjectViewer.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root) : m_Root(root)
{
    if (m_Root != nullptr)
    {
        m_Root->GetChangedEvent().Connect(&m_RedrawCommand);
    }
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    if (m_Root != nullptr)
    {
        // The command member is destroyed before the root member, so the event must let go of it
        // first.
        m_Root->GetChangedEvent().DisconnectAll(&m_RedrawCommand);
        m_Root.reset();
    }
}

void CGUI3DObjectViewer::DrawObjects()
{
    if (m_Root != nullptr && m_Root->IsVisible())
    {
        m_Root->Render();
    }
}

void CGUI3DObjectViewer::OnTreeChanged()
{
    Redraw();
}

} // namespace Morvane::DataModel::GUIWidgets
