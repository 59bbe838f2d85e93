#pragma once

#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CShowHideNotifier.h"

#include <cstdint>

namespace MvPlatform
{
struct AEffect;
struct ERect;
} // namespace MvPlatform

namespace Morvane::Audio::VSTHost
{

// The editor of a hosted VST 2 effect: opens it in a Carbon child window placed over the parent view,
// or, for an effect that takes a Cocoa view (it answers 0xBEEF0000 to "hasCockosViewAsConfig"), in
// the parent view itself, and follows its size by polling the editor rectangle at every idle until the
// effect reports sizes itself. The Carbon window is hidden and shown with the host's window. Main
// thread only; nothing is locked.
class CVSTEditorAdapter final : public Plugin::IPluginEditor
{
public:
    static constexpr std::intptr_t kCocoaViewAnswer = static_cast<std::intptr_t>(0xBEEF0000u);
    static constexpr const char* kCocoaViewCapability = "hasCockosViewAsConfig";

    explicit CVSTEditorAdapter(MvPlatform::AEffect* effect);
    CVSTEditorAdapter(const CVSTEditorAdapter&) = delete;
    CVSTEditorAdapter& operator=(const CVSTEditorAdapter&) = delete;
    ~CVSTEditorAdapter() override;

    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    // Always true.
    bool Open(void* parentView) override;
    void Close() override;
    // A VST 2 editor cannot be zoomed.
    bool SetZoom(double) override { return false; }
    // The idle: effIdle, effEditIdle, then, while polling, the editor rectangle.
    void UpdateSize() override;

    // The host callback's side: the effect reports its size itself (audioMasterSizeWindow, or asking
    // whether "sizeWindow" is supported); polling stops for good.
    void SetSizeNotified(bool notified);
    void SetSizeFromPlugin(int width, int height);
    // The Carbon child window (an NSWindow), null in Cocoa-view mode and while closed.
    void* GetEditorWindow() const { return m_EditorWindow; }

private:
    std::intptr_t Dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr) const;
    void ReadRect();
    void SetSize(const Core::C2DSize& size);
    void ShowOrHide();
    void OnHostWindowVisibility();

    bool m_SizePolling = true;
    MvPlatform::AEffect* m_Effect;
    Core::CEventProvider m_SizeChangedEvent;
    Core::C2DSize m_Size{0, 0};
    void* m_ParentView = nullptr;
    GUI::CShowHideNotifier m_VisibilityNotifier;
    void* m_EditorWindow = nullptr;
    Core::TCommand<CVSTEditorAdapter> m_VisibilityCommand{this, &CVSTEditorAdapter::OnHostWindowVisibility};
};

} // namespace Morvane::Audio::VSTHost
