/*
 * Draws by running a command that receives no surface as an argument and finds it as the current
 * draw surface instead. Draw scales the surface, makes it current for the length of the command
 * and then puts the earlier one back.
 */
#include "Morvane/DataModel/GUIWidgets/CScriptCanvasGraphics.h"

#include "Morvane/Graphics/CurrentDrawSurface.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/IDrawSurface.h"

namespace Morvane::DataModel::GUIWidgets
{

CScriptCanvasGraphics::CScriptCanvasGraphics(bool mouseSensitive, bool scriptHandlesOpacity, double scale,
                                             Core::ICommand* renderCommand)
    : m_ScriptHandlesOpacity(scriptHandlesOpacity), m_Scale(scale), m_RenderCommand(renderCommand),
      m_MouseSensitive(mouseSensitive)
{
}

void CScriptCanvasGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    if (m_RenderCommand == nullptr)
    {
        return;
    }
    // Taken before the scaling, so that the scale ends with this call and does not reach what is
    // drawn next.
    const Graphics::CDrawStateGuard savedState(surface);
    surface.GetTransform().Scale(m_Scale, m_Scale);
    // Keeping the earlier surface lets one canvas draw in the middle of another's script.
    Graphics::IDrawSurface* previous = Graphics::SetCurrentDrawSurface(&surface);
    m_RenderCommand->Execute();
    Graphics::SetCurrentDrawSurface(previous);
}

bool CScriptCanvasGraphics::HitTest(const Core::C2DPoint&) const
{
    return m_MouseSensitive;
}

bool CScriptCanvasGraphics::SetOpacity(double)
{
    return m_ScriptHandlesOpacity;
}

bool CScriptCanvasGraphics::IsTransparent() const
{
    return true;
}

void CScriptCanvasGraphics::Disconnect()
{
    m_RenderCommand = nullptr;
}

} // namespace Morvane::DataModel::GUIWidgets
