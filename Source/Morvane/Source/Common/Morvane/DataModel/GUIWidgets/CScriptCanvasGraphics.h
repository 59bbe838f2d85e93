#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// The graphic of a canvas that a skin script draws: each draw runs the compiled render script with
// the widget's surface, scaled by the canvas's scale, as the current surface of the script drawing
// interface, and puts back the surface that was current before. The command belongs to the skin
// model, which disconnects the graphic before it deletes the command; a disconnected canvas draws
// nothing. GUI thread.
class CScriptCanvasGraphics : public Graphics::C2DGraphicsBase, public virtual Core::IDisconnect
{
public:
    // The command is not owned and may be null. The scale is the element's: its skin pixel scale times
    // its cell's.
    CScriptCanvasGraphics(bool mouseSensitive, bool scriptHandlesOpacity, double scale,
                          Core::ICommand* renderCommand);

    void Draw(Graphics::IDrawSurface& surface) const override;
    // The mouse sensitivity, wherever the point is.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Keeps nothing: true leaves the opacity to the script, false to the widget.
    bool SetOpacity(double opacity) override;
    // The script may leave any part of the area undrawn.
    bool IsTransparent() const override;

    // Forgets the render command.
    void Disconnect() override;

    Core::ICommand* GetRenderCommand() const { return m_RenderCommand; }
    double GetScale() const { return m_Scale; }

private:
    bool m_ScriptHandlesOpacity;
    double m_Scale;
    Core::ICommand* m_RenderCommand;
    bool m_MouseSensitive;
};

} // namespace Morvane::DataModel::GUIWidgets
