/*
 * Feeds the framework's skin editor from a hosted plug-in by filling a connection record with the
 * plug-in's own objects. Attach does this for the constructor as well as for a later change of
 * plug-in.
 */
#include "Morvane/Audio/Plugin/CHostedPluginSkinEditor.h"

#include "Morvane/Audio/Plugin/CGUIConnections.h"

namespace Morvane::Audio::Plugin
{

CHostedPluginSkinEditor::CHostedPluginSkinEditor(IAudioPlugin* plugin) : m_Editor(&m_EditorObject)
{
    m_EditorObject.SetProxyFlag(true);
    Attach(plugin);
}

CHostedPluginSkinEditor::~CHostedPluginSkinEditor()
{
    m_EditorObject.Connect(nullptr);
}

void CHostedPluginSkinEditor::Attach(IAudioPlugin* plugin)
{
    // m_Plugin starts as null, so constructing with null returns here without a Connect.
    if (plugin == m_Plugin)
    {
        return;
    }
    m_Plugin = plugin;
    if (plugin == nullptr)
    {
        m_Parameters.SetSource(nullptr);
        m_EditorObject.Connect(nullptr);
        return;
    }
    IAudioProcessor& processor = plugin->GetAudioProcessor();
    // Set before Connect, so that the list already reports this plug-in's parameters when the
    // record is handed over.
    m_Parameters.SetSource(&processor.GetConstParameters());
    // Every object field stays empty but these; the configuration keeps the record's defaults, as the
    // core's own record starts.
    CGUIConnections record;
    record.SetProductInfo(&plugin->GetProductInfo());
    record.SetProcessInfo(&processor.GetProcessInfo());
    record.SetOutputParams(&m_Parameters);
    m_EditorObject.Connect(&record);
}

void CHostedPluginSkinEditor::SetSkinFile(const char* path)
{
    m_EditorObject.StoreSkinFile(path);
}

} // namespace Morvane::Audio::Plugin
