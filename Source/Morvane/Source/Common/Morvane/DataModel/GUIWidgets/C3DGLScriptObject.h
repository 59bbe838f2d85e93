#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A 3D object that a skin script draws: its content is the compiled render script, run with the
// view's context current, inside the object's translation, through the scripts' OpenGL binding. The
// command belongs to the skin model, which disconnects the object before it deletes the command; a
// disconnected object runs nothing. GUI thread.
class C3DGLScriptObject : public C3DObjectBase, public virtual Core::IDisconnect
{
public:
    // The command is not owned and may be null.
    explicit C3DGLScriptObject(Core::ICommand* renderCommand) : m_RenderCommand(renderCommand) {}

    // Forgets the render command.
    void Disconnect() override { m_RenderCommand = nullptr; }

    Core::ICommand* GetRenderCommand() const { return m_RenderCommand; }

protected:
    void RenderContent() override;

private:
    Core::ICommand* m_RenderCommand;
};

} // namespace Morvane::DataModel::GUIWidgets
