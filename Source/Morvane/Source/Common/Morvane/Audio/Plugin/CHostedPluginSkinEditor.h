#pragma once

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CPluginEditor.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"

namespace Morvane::Audio::Plugin
{

// A skin-based editor for a hosted plug-in that has none of its own: the framework's editor object,
// connected to the hosted plug-in's product information, process information and read-only
// parameters, shown through IPluginEditor. The plug-in hosting action makes one per plug-in that needs
// it and deletes it before the plug-in goes. Main thread only.
class CHostedPluginSkinEditor
{
public:
    // The plug-in (not owned, may be null) must outlive the editor or be detached first.
    explicit CHostedPluginSkinEditor(IAudioPlugin* plugin);
    CHostedPluginSkinEditor(const CHostedPluginSkinEditor&) = delete;
    CHostedPluginSkinEditor& operator=(const CHostedPluginSkinEditor&) = delete;
    // Connects the editor object to nothing first.
    ~CHostedPluginSkinEditor();

    // Connects the editor object to the plug-in's objects, or to nothing for null; the plug-in already
    // attached changes nothing.
    void Attach(IAudioPlugin* plugin);
    IAudioPlugin* GetPlugin() const { return m_Plugin; }
    // The skin loaded when the editor first opens.
    void SetSkinFile(const char* path);
    IPluginEditor& GetEditor() { return m_Editor; }
    CAudioPluginSkinGUI& GetEditorObject() { return m_EditorObject; }

private:
    // The read-only parameters as the record's read-only parameter list. The list hands out only
    // const faces; the items themselves are the processor's.
    class CConstParameters : public virtual GUIConnectionTypes::IOutputParams
    {
    public:
        using Item = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

        void SetSource(const IAudioProcessor::ConstParameters* source) { m_Source = source; }
        int GetCount() const override { return m_Source != nullptr ? m_Source->GetCount() : 0; }
        const Item& GetItem(int index) const override { return m_Source->GetItem(index); }
        // The publication asks for items through the list's writable face; every operation of a
        // read-only capture object is a read.
        Item& GetItem(int index) override { return const_cast<Item&>(m_Source->GetItem(index)); }

    private:
        const IAudioProcessor::ConstParameters* m_Source = nullptr;
    };

    CAudioPluginSkinGUI m_EditorObject;
    CPluginEditor m_Editor;
    IAudioPlugin* m_Plugin = nullptr;
    CConstParameters m_Parameters;
};

} // namespace Morvane::Audio::Plugin
