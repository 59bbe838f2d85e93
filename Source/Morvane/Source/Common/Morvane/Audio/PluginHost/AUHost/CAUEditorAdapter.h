#pragma once

#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CShowHideNotifier.h"
#include "Platform/AudioUnit/AudioUnit.h"

namespace Morvane::Audio::AUHost
{

// The editor of a hosted Audio Unit: the unit's Cocoa view, made by the first usable factory class its
// Cocoa UI description names and added to the parent view, else the view of its first Carbon view
// component, in a Carbon child window placed over the parent view and shown or hidden with the window
// that owns it. A unit offering neither has no editor (HasEditor). Main thread only; Open and Close
// run inside autorelease pools of their own.
class CAUEditorAdapter final : public Plugin::IPluginEditor
{
public:
    // The size asked of a Carbon view component; the view's frame then gives the real one.
    static constexpr float kCarbonViewWidth = 320.0f;
    static constexpr float kCarbonViewHeight = 200.0f;

    // True when the unit gives a Cocoa UI description or a list of view components, even one that
    // names nothing usable: the adapter then still makes an editor, whose Open answers false.
    static bool HasEditor(MvPlatform::AudioUnit unit);

    // The unit is not owned and must outlive the editor.
    explicit CAUEditorAdapter(MvPlatform::AudioUnit unit);
    CAUEditorAdapter(const CAUEditorAdapter&) = delete;
    CAUEditorAdapter& operator=(const CAUEditorAdapter&) = delete;
    ~CAUEditorAdapter() override;

    // 0 × 0 while closed.
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    // Closes first. True when a Cocoa view was added, or when a Carbon view was made; a Carbon window
    // whose view could not be made stays until the next Close or Open.
    bool Open(void* parentView) override;
    void Close() override;
    // An Audio Unit view is not zoomed through the host.
    bool SetZoom(double) override { return false; }
    // Re-reads the size of the open view.
    void UpdateSize() override;

    // The Carbon child window (an NSWindow) while one exists, else null.
    void* GetCarbonWindow() const { return m_CarbonWindow; }

private:
    void SetSize(const Core::C2DSize& size);
    void OnWindowVisibilityChanged();
    bool OpenCocoaView();
    bool OpenCarbonView();

    MvPlatform::AudioUnit m_Unit;
    Core::CEventProvider m_SizeChangedEvent;
    Core::C2DSize m_Size{0, 0};
    void* m_CocoaView = nullptr;
    void* m_ParentView = nullptr;
    void* m_CarbonWindow = nullptr;
    MvPlatform::AudioComponentInstance m_ViewComponent = nullptr;
    void* m_CarbonView = nullptr;
    GUI::CShowHideNotifier m_WindowNotifier;
    Core::TCommand<CAUEditorAdapter> m_VisibilityCommand{this, &CAUEditorAdapter::OnWindowVisibilityChanged};
};

} // namespace Morvane::Audio::AUHost
