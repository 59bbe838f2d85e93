#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/I3DObject.h"
#include "Morvane/GUI/OpenGL/COpenGLWidget.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

// The OpenGL view of one tree of 3D objects: the trackball widget's frame (projection, viewpoint,
// ratios) around the tree's root, redrawn whenever anything in the tree reports a change. It owns the
// root, and with it the whole tree, for its whole life. GUI thread.
class CGUI3DObjectViewer : public GUI::OpenGL::COpenGLWidget
{
public:
    // Takes ownership of the root; a null root draws nothing.
    explicit CGUI3DObjectViewer(I3DObject* root);
    CGUI3DObjectViewer(const CGUI3DObjectViewer&) = delete;
    CGUI3DObjectViewer& operator=(const CGUI3DObjectViewer&) = delete;
    // Stops following the root, then deletes the tree.
    ~CGUI3DObjectViewer() override;

    I3DObject* GetRoot() const { return m_Root.get(); }

protected:
    // The root when it is visible, inside the widget's transformation.
    void DrawObjects() override;

private:
    void OnTreeChanged();

    std::unique_ptr<I3DObject> m_Root;
    Core::TCommand<CGUI3DObjectViewer> m_RedrawCommand{this, &CGUI3DObjectViewer::OnTreeChanged};
};

} // namespace Morvane::DataModel::GUIWidgets
