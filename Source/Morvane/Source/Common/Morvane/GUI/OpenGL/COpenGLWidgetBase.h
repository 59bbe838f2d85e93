#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CWidget.h"

namespace MvPlatform
{
class NSOpenGLContext;
}

namespace Morvane::GUI::OpenGL
{

// A drawing widget whose view renders with OpenGL through its own context instead of the framework's 2D
// drawing: subclasses set GL up in SetupGL, on every frame change, and draw in RenderGL, on every
// display of the view. The context is made at creation (pixel formats with and then without
// multisampling) and attached to the view the first time it locks focus; without any pixel format
// there is no context and the widget stays blank. The 3D object viewer and the scripts' GL binding
// draw through it. GUI thread.
class COpenGLWidgetBase : public CWidget
{
public:
    COpenGLWidgetBase();
    ~COpenGLWidgetBase() override;

    // The texts of glGetString, read when the context was made; empty without a context.
    const Core::CCharString& GetVendor() const { return m_Vendor; }
    const Core::CCharString& GetVersion() const { return m_Version; }
    const Core::CCharString& GetRenderer() const { return m_Renderer; }

    // Makes the widget's context current on the calling thread, and leaves no context current; both do
    // nothing without a context.
    void MakeCurrent();
    void ClearCurrent();

    // The context (an NSOpenGLContext), owned by the widget; null without one.
    void* GetNativeContext() const;

    // Sets up the viewport, projection and state for the widget's size, with the context current.
    virtual void SetupGL() = 0;
    // Draws the widget's content, with the context current.
    virtual void RenderGL() = 0;

protected:
    bool CreateNative(IWidget* parent) override;
    MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name) override;
    // Makes the context before the events target hears of the creation.
    bool OnCreate(IWindowCreateEvent& event) override;
    // Renders with GL in place of the drawing widget's 2D painting.
    void OnDrawRect(INativeEvent& event) override;
    void OnNativeFrameChanged() override;
    void OnNativeWindowChanged(IEvent& event) override;
    // The view is going: the context lets go of it, as it keeps no reference of its own.
    void OnNativeDestroy(IEvent& event) override;

    bool HasContext() const { return m_Context != nullptr; }

private:
    friend struct COpenGLWidgetBaseNative;

    void CreateContext();
    // The view's lockFocus, after the superclass's: attaches the context to a new view.
    void OnLockFocus();

    MvPlatform::NSOpenGLContext* m_Context = nullptr;
    Core::CCharString m_Vendor;
    Core::CCharString m_Version;
    Core::CCharString m_Renderer;
};

} // namespace Morvane::GUI::OpenGL
