#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/PublishPluginObjects.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/SkinEngine/CSkinModel.h"
#include "Morvane/SkinEngine/ExposeModelObjects.h"

namespace Morvane::Audio::Plugin
{

void CAudioPluginSkinGUI::PublishEditorObjects()
{
    AppEngine::CSkinModel& model = m_SkinWidget.GetSkinData().GetSkinModel();
    // Filled by the pre-parse: what the skin refers to, and nothing else, is created for it.
    AppEngine::ISkinModelExposure* referenced = model.GetReferencedIds();
    PublishPluginObjects(model, m_Connections, referenced, &m_SkinWidget.GetPersistentChangeListener(),
                         &m_SkinWidget.GetTrackedChangeListener(), &m_InputMIDIEditedListener,
                         &m_OutputMIDIEditedListener, m_CoreEditor);
    if (CAudioPluginModel* pluginModel = m_Connections.GetPluginModel())
    {
        for (AppEngine::ISkinModel* subModel :
             {pluginModel->GetModel(), pluginModel->GetSharedModel(), pluginModel->GetGlobalModel()})
        {
            if (subModel != nullptr)
            {
                AppEngine::ExposeSubModel(model, *subModel, referenced);
            }
        }
    }
}

void CAudioPluginSkinGUI::OnInputMIDISettingsEdited()
{
    if (Core::TIValue<bool>* usesDefaults = m_Connections.GetMIDIInputUsesDefaults())
    {
        usesDefaults->SetValue(false);
    }
}

void CAudioPluginSkinGUI::OnOutputMIDISettingsEdited()
{
    if (Core::TIValue<bool>* usesDefaults = m_Connections.GetMIDIOutputUsesDefaults())
    {
        usesDefaults->SetValue(false);
    }
}

} // namespace Morvane::Audio::Plugin
