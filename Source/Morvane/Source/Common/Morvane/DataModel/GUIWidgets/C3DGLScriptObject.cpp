#include "Morvane/DataModel/GUIWidgets/C3DGLScriptObject.h"

namespace Morvane::DataModel::GUIWidgets
{

void C3DGLScriptObject::RenderContent()
{
    if (m_RenderCommand != nullptr)
    {
        m_RenderCommand->Execute();
    }
}

} // namespace Morvane::DataModel::GUIWidgets
