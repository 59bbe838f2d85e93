#pragma once

#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"

namespace Morvane::Audio::Plugin
{

// Presents a plug-in editor object as the editor face of a hosted plug-in: the framework plug-in's own
// editor behind the plug-in facade, or a skin editor given to a hosted plug-in without one. It never
// owns the editor object. Main thread only.
class CPluginEditor : public virtual IPluginEditor
{
public:
    explicit CPluginEditor(IPluginGUI* gui) : m_GUI(gui) {}
    CPluginEditor(const CPluginEditor&) = delete;
    CPluginEditor& operator=(const CPluginEditor&) = delete;

    Core::C2DSize GetSize() const override { return m_GUI->GetSize(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_GUI->GetSizeChangedEvent(); }
    ~CPluginEditor() override = default;
    // Shows the editor object whether or not it could open its view, and answers the open result.
    bool Open(void* parentView) override;
    void Close() override { m_GUI->Close(); }
    bool SetZoom(double factor) override { return m_GUI->SetZoomFactor(factor); }
    // The editor object follows its own size.
    void UpdateSize() override {}

private:
    IPluginGUI* m_GUI;
};

} // namespace Morvane::Audio::Plugin
