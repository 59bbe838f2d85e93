#pragma once

// The editor in the host's window. The host shows a plug-in's editor inside a Carbon window of its own
// and talks to it through the kit's view classes; the view helper bridges that to the editor object:
// it answers size queries by opening the editor in an off-screen view, and when the host hands over
// its port it wraps the host's window as an NSWindow, puts the plug-in's borderless window above it
// as a child and opens the editor in that window. It follows the editor's size and opacity.
// Everything here is window work on the host's user-interface thread; nothing takes a lock.

#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CWindow.h"
#include "Platform/RTASKit/CEffectProcess.h"

#include <memory>

namespace MvPlatform
{
class NSView;
class NSWindow;
} // namespace MvPlatform

namespace MorvaneExt::RTASPlugin
{

class CRTASEffectProcess;

// The kit's placeholder view of the editor: it keeps the editor object and draws nothing.
class CRTASPluginView : public MvPlatform::CCustomView
{
public:
    explicit CRTASPluginView(Morvane::Audio::Plugin::IPluginGUI* editor) : m_Editor(editor) {}
    void Draw() override {}
    Morvane::Audio::Plugin::IPluginGUI* GetEditor() const { return m_Editor; }

private:
    Morvane::Audio::Plugin::IPluginGUI* m_Editor;
};

// The plug-in's own borderless window, a child above the host's window.
class CMyRTASWindow : public Morvane::GUI::CWindow
{
public:
    // The title by which the key forwarding recognises the plug-in's own windows.
    static constexpr const char* kTitle = "__ZOVCMyRTASWindow";

    // Titled, borderless, of the framework's "CGUIWindow" class, out of the Windows menu, without
    // shadow, and a child ordered above the parent (an NSWindow). Answers whether it exists.
    bool CreateNative(void* parentWindow) override;

protected:
    // A key-down that no view of the editor handled goes to the host's main Carbon window, which
    // becomes active; without one it is dropped. Other events take CWindow's handling.
    void OnNativeKeyEvent(Morvane::GUI::Private::COSXNativeNSEvent& event) override;

private:
    // Set while a key-down is being forwarded: one arriving meanwhile is ignored.
    bool m_ForwardingToHost = false;
};

class CRTASPluginViewHelper
{
public:
    // The position offset of the host's port: the negative of its origin, only when both its left
    // and top are 0 or less.
    static Morvane::Core::C2DPoint PortOffset(const MvPlatform::Rect& bounds);

    CRTASPluginViewHelper(Morvane::Audio::Plugin::IPluginGUI* editor, CRTASEffectProcess* process);
    CRTASPluginViewHelper(const CRTASPluginViewHelper&) = delete;
    CRTASPluginViewHelper& operator=(const CRTASPluginViewHelper&) = delete;
    virtual ~CRTASPluginViewHelper();

    // The sides of the editor as the host's 16-bit rectangles hold them: a skin of any size is
    // reported within these bounds, never wrapped.
    static constexpr int kMinEditorExtent = 1;
    static constexpr int kMaxEditorExtent = 16384;
    // The editor's size limited to those bounds, as (0, 0, height, width).
    static MvPlatform::Rect EditorRect(const Morvane::Core::C2DSize& size);

    // (0, 0, height, width) of the editor, opening it off screen when it is closed; answers 0.
    std::int32_t GetEditorRect(MvPlatform::Rect* rect);
    // Attaches to the window of the port, or detaches for null. A port of no window changes nothing.
    void AttachHostWindow(void* port);

    bool IsOpened() const { return m_Opened; }
    CMyRTASWindow& GetWindow() { return *m_Window; }
    MvPlatform::NSWindow* GetHostWindow() const { return m_HostWindow; }
    MvPlatform::NSView* GetOffscreenView() const { return m_OffscreenView; }

private:
    void OnEditorSizeChanged();
    void OnOpacityChanged();
    void ApplyOpacity();
    void SizeContentView(const Morvane::Core::C2DSize& size);

    Morvane::Core::TCommand<CRTASPluginViewHelper> m_SizeChangedCommand{
        this, &CRTASPluginViewHelper::OnEditorSizeChanged};
    Morvane::Audio::Plugin::IPluginGUI* m_Editor;
    CRTASEffectProcess* m_Process;
    MvPlatform::NSView* m_OffscreenView = nullptr;
    std::unique_ptr<CMyRTASWindow> m_Window;
    MvPlatform::NSWindow* m_HostWindow = nullptr;
    Morvane::Core::C2DSize m_LastSize{0, 0};
    Morvane::Core::TCommand<CRTASPluginViewHelper> m_OpacityCommand{this,
                                                                    &CRTASPluginViewHelper::OnOpacityChanged};
    bool m_Opened = false;
};

} // namespace MorvaneExt::RTASPlugin
