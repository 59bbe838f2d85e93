#pragma once

#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Audio/PluginHost/VST3Host/VST3FUnknown.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/CEventProvider.h"
#include "Platform/VST3/VST3Interfaces.h"

namespace Morvane::Audio::VST3Host
{

// The editor of a hosted VST 3 plug-in: presents the plug-in's "NSView" view as the framework's
// IPluginEditor, so the plug-in editor window opens it in a native view and follows its size, and is
// at the same time the view's IPlugFrame, through which the plug-in asks for a new size. Made by the
// plug-in adapter for a view that supports "NSView".
//
// Life: one reference count for every face, 1 at construction (the creator's); the view may take
// references of its own through the frame, and the last release, whoever holds it, deletes the
// adapter. The creator calls Detach before it lets the plug-in go and then releases its reference;
// release is the only way to end the adapter.
//
// Threads: the editor operations and Detach on the main thread; resizeView comes from the plug-in,
// also on the main thread. Only the reference count is atomic; nothing is locked.
class CVST3EditorAdapter final : public MvPlatform::IPlugFrame, public Plugin::IPluginEditor, public VST3FUnknown
{
public:
    // With a view, takes a reference on it and makes the adapter its frame.
    explicit CVST3EditorAdapter(MvPlatform::IPlugView* view);

    MvPlatform::tresult queryInterface(const MvPlatform::TUID iid, void** object) override;
    MvPlatform::uint32 addRef() override { return VST3FUnknown::addRef(); }
    MvPlatform::uint32 release() override { return VST3FUnknown::release(); }
    // kInvalidArgument for another view or a null rectangle; otherwise the new size, fired when it
    // differs. The view is not called back: the window that follows the event resizes its content.
    MvPlatform::tresult resizeView(MvPlatform::IPlugView* view, MvPlatform::ViewRect* newSize) override;

    // The last known size; 0 × 0 while closed.
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    // Attaches the view to the parent as an "NSView". False without a view, for a view without
    // "NSView", or when attaching fails; the parent is remembered as soon as the view supports
    // "NSView", so that Close still calls removed. An open view is closed first.
    bool Open(void* parentView) override;
    // Removes an attached view; the size becomes 0 × 0.
    void Close() override;
    // A VST 3 view is not zoomed through the host.
    bool SetZoom(double) override { return false; }
    // Sizes arrive through resizeView; nothing is polled.
    void UpdateSize() override {}

    // Closes, takes the frame back from the view (setFrame with null), then releases the view and
    // forgets it for good.
    void Detach();

private:
    ~CVST3EditorAdapter() override;

    // Fires the event when the size differs.
    void SetSize(const Core::C2DSize& size);
    // Takes the view's size when it gives one.
    void ReadSize();

    MvPlatform::IPlugView* m_View;
    Core::CEventProvider m_SizeChangedEvent;
    Core::C2DSize m_Size{0, 0};
    void* m_AttachedParent = nullptr;
};

} // namespace Morvane::Audio::VST3Host
