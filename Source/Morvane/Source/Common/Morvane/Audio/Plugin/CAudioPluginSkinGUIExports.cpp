#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/PublishPluginObjects.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/SkinEngine/CSkinModel.h"
#include "Morvane/SkinEngine/ExposeModelObjects.h"

namespace Morvane::Audio::Plugin
{

namespace
{

namespace Obj = DataModel::Objects;

// An action's enabled state as an on/off value, 1 while the action is enabled, named after the value's
// full identifier. The skin model owns it; the action outlives the skin.
class CActionEnabledParam : public Obj::CCaptureParam
{
public:
    CActionEnabledParam(const char* id, const Obj::IConstAction& action)
        : m_Action(action), m_Listener(this, &CActionEnabledParam::Refresh)
    {
        GetInfo().CopyFrom(Obj::CParamInfo(Obj::Boolean, 0.0, 1.0, action.IsEnabled() ? 1.0 : 0.0, id, nullptr,
                                           nullptr, new Obj::CEnumToText("disabled;enabled")));
        Refresh();
        m_Action.GetEnableChangedEvent().Connect(&m_Listener);
    }
    CActionEnabledParam(const CActionEnabledParam&) = delete;
    CActionEnabledParam& operator=(const CActionEnabledParam&) = delete;
    ~CActionEnabledParam() override { m_Action.GetEnableChangedEvent().DisconnectAll(&m_Listener); }

private:
    void Refresh() { SetValue(m_Action.IsEnabled() ? 1.0 : 0.0); }

    const Obj::IConstAction& m_Action;
    Core::TCommand<CActionEnabledParam> m_Listener;
};

struct CExportedAction
{
    const char* m_Id;
    Obj::IConstAction* m_Action;
};

} // namespace

void CAudioPluginSkinGUI::PublishEditorObjects()
{
    AppEngine::CSkinModel& model = m_SkinWidget.GetSkinData().GetSkinModel();
    // Filled by the pre-parse: what the skin refers to, and nothing else, is created for it.
    AppEngine::ISkinModelExposure* referenced = model.GetReferencedIds();
    PublishPluginObjects(model, m_Connections, referenced, &m_SkinWidget.GetPersistentChangeListener(),
                         &m_SkinWidget.GetTrackedChangeListener(), &m_InputMIDIEditedListener,
                         &m_OutputMIDIEditedListener, m_CoreEditor);

    const bool presets = m_Connections.GetPresetsManager() != nullptr;
    const CExportedAction table[] = {
        {"OpenMenu", &GetAction(kMainMenuAction)},
        {"OpenPresetsMenu", &GetAction(kPresetsMenuAction)},
        {"DisplayAbout", &GetAction(kAboutAction)},
        {"OpenManual", &GetAction(kUserManualAction)},
        {"OpenWebsite", &GetAction(kCheckForUpdatesAction)},
        {"Undo", m_Undo.get()},
        {"Redo", m_Redo.get()},
        {"LoadPreset", presets ? &GetAction(kLoadPresetAction) : nullptr},
        {"SavePreset", presets ? &GetAction(kSavePresetAsAction) : nullptr},
        {"SaveCurrentPreset", presets ? &GetAction(kSavePresetAction) : nullptr},
        {"RevertCurrentPreset", presets ? &GetAction(kRevertPresetAction) : nullptr},
        {"SaveAsDefaultPreset", presets ? &GetAction(kSaveAsUserDefaultAction) : nullptr},
        {"NextPreset", presets ? &GetAction(kNextPresetAction) : nullptr},
        {"PreviousPreset", presets ? &GetAction(kPreviousPresetAction) : nullptr},
        {"ResetPresetMIDISettings", &GetAction(kResetMIDISettingsAction)},
    };
    for (const CExportedAction& exported : table)
    {
        if (exported.m_Action == nullptr || !referenced->IsExposed(exported.m_Id))
        {
            continue;
        }
        // The editor's actions outlive every skin: registered, not owned.
        model.AddAction(exported.m_Id, exported.m_Action, referenced, 0);
        Core::CCharString enabledId(exported.m_Id);
        enabledId.Append(".enabled");
        if (referenced->IsExposed(enabledId))
        {
            model.AddConstParam(enabledId,
                                static_cast<AppEngine::SkinModelParam::ConstObject*>(
                                    new CActionEnabledParam(enabledId, *exported.m_Action)),
                                referenced, 1);
        }
    }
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
