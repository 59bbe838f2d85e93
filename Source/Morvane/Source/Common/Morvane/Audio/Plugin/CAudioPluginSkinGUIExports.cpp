/*
 * Publishes to a skin's model the plug-in's objects and the editor's own actions, texts and
 * values, creating the editor's ones only when the skin refers to them. PublishEditorObjects works
 * in a fixed order: plug-in objects first, then a table of named actions, the per-control MIDI
 * set-up actions that are appended to it, the preset and zoom values, and last the sub-models.
 * Values that mirror editor state re-read it when an event fires, while the zoom is read through
 * on demand and written back through SetExportedZoom. Objects handed over in a unique_ptr belong
 * to the model, but actions are registered by reference, so their owners must outlive it. The MIDI
 * edit handlers at the end clear the flags that say default settings are in use.
 */
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"
#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/CMIDIAutomSetupCommand.h"
#include "Morvane/Audio/Plugin/IMIDIController.h"
#include "Morvane/Audio/Plugin/PublishPluginObjects.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Widget/ExposeModelObjects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Audio::Plugin
{

namespace
{

namespace Obj = DataModel::Objects;

constexpr const char* kPresetNameId = "current_preset.name";
constexpr const char* kPresetModifiedId = "current_preset.modified";
constexpr const char* kZoomId = "gui.zoom";

// A value that follows something living longer than the skin (an action's enabled state, one of the
// editor's texts or flags): read again each time its event fires. The skin model owns it.
template <class Capture>
class TFollowingValue : public Capture
{
public:
    using Value = decltype(std::declval<const Capture&>().GetValue());

    // The info type is a template parameter so that the same class takes a CParamInfo for a number
    // and a CStringInfo for a text. The changed event is held by reference and must outlive this
    // object, because the destructor still uses it.
    template <class Info>
    TFollowingValue(const Info& info, std::function<Value()> read, Core::IEventProvider& changed)
        : m_Read(std::move(read)), m_Changed(changed), m_Listener(this, &TFollowingValue::Refresh)
    {
        // The base class depends on a template parameter, so its members are found only through
        // this->.
        this->GetInfo().CopyFrom(info);
        // Reads once before connecting, so the value is right from the start and does not wait for
        // a first event.
        Refresh();
        m_Changed.Connect(&m_Listener);
    }
    // The listener holds a pointer to this very object. A copy would carry a listener that still
    // refreshes the original, hence no copying.
    TFollowingValue(const TFollowingValue&) = delete;
    TFollowingValue& operator=(const TFollowingValue&) = delete;
    // The event outlives the skin, so leaving the listener connected would make the next
    // notification call into a destroyed object.
    ~TFollowingValue() override { m_Changed.DisconnectAll(&m_Listener); }

private:
    void Refresh() { this->SetValue(m_Read()); }

    std::function<Value()> m_Read;
    Core::IEventProvider& m_Changed;
    Core::TCommand<TFollowingValue> m_Listener;
};

using CFollowingParam = TFollowingValue<Obj::CCaptureParam>;
using CFollowingString = TFollowingValue<Obj::CCaptureString>;

// An action's enabled state as an on/off value, 1 while the action is enabled, named after the value's
// full identifier.
CFollowingParam* NewActionEnabledParam(const char* id, const Obj::IConstAction& action)
{
    // The range is 0 to 1 and the state at creation serves as the default value. The lambda keeps
    // a reference to the action, so the action has to live at least as long as the returned value.
    return new CFollowingParam(Obj::CParamInfo(Obj::Boolean, 0.0, 1.0, action.IsEnabled() ? 1.0 : 0.0, id, nullptr,
                                               nullptr, new Obj::CEnumToText("disabled;enabled")),
                               [&action] { return action.IsEnabled() ? 1.0 : 0.0; }, action.GetEnableChangedEvent());
}

// The skin zoom in percent, read through from the editor: a skin that writes it asks the editor for a
// new zoom, which comes back here once the editor has taken it.
class CEditorZoomParam : public Obj::CCaptureParam
{
public:
    // Both functions are called later, at each read or write, so whatever they capture must
    // outlive the parameter.
    CEditorZoomParam(std::function<double()> read, std::function<void(double)> write)
        : m_Read(std::move(read)), m_Write(std::move(write))
    {
        GetInfo().CopyFrom(Obj::CParamInfo(Obj::Real, CAudioPluginSkinGUI::kMinSkinZoom * 100.0,
                                           CAudioPluginSkinGUI::kMaxSkinZoom * 100.0, 100.0, "Zoom", "%", nullptr,
                                           new Obj::CParamValueToText("%.0f", false, "{value}")));
    }

protected:
    // The editor keeps the zoom as a factor and the skin sees percent: a factor of 1.25 reads as
    // 125.
    double ReadValue() const override { return m_Read() * 100.0; }
    // Percent is passed on unscaled because SetExportedZoom does the conversion. Scaling here as
    // well would divide by 100 twice.
    void WriteValue(double percent) override { m_Write(percent); }

private:
    std::function<double()> m_Read;
    std::function<void(double)> m_Write;
};

// One row of the publishing table. The id is an owned string because the per-control ids are built
// at run time, and a null action marks a command that is not available, which the publishing loop
// skips.
struct CExportedAction
{
    std::string m_Id;
    Obj::IConstAction* m_Action;
};

// What one skin's exports own. The commands borrow the message proxy: the actions go first.
struct CExports
{
    // Declared before m_Actions on purpose: members are destroyed in reverse order, so the
    // commands go while the proxy they point to still exists. Swapping the two would break that.
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_Message;
    std::vector<std::unique_ptr<Obj::CAction>> m_Actions;
};

} // namespace

// Expects the model's referenced ids to be filled already, since nearly every step below asks them
// whether an object is wanted. It runs again for a new skin, replacing the exports of the one
// before.
void CAudioPluginSkinGUI::PublishEditorObjects()
{
    AppEngine::CSkinModel& model = m_SkinWidget.GetSkinData().GetSkinModel();
    // Filled by the pre-parse: what the skin refers to, and nothing else, is created for it.
    AppEngine::ISkinModelExposure* referenced = model.GetReferencedIds();
    PublishPluginObjects(model, m_Connections, referenced, &m_SkinWidget.GetPersistentChangeListener(),
                         &m_SkinWidget.GetTrackedChangeListener(), &m_InputMIDIEditedListener,
                         &m_OutputMIDIEditedListener, m_CoreEditor);

    // The previous skin's exports went with its model.
    m_Exports.reset();
    // The editor's member and this local share one object, so whatever is added to it further down
    // stays alive after this method returns, until the next publication resets the member.
    auto exports = std::make_shared<CExports>();
    m_Exports = exports;

    // Without a presets manager the preset rows get a null action and are dropped by the loop, so
    // those ids are simply not registered.
    const bool presets = m_Connections.GetPresetsManager() != nullptr;
    // Maps the names a skin uses to the editor's actions. Undo and Redo may be null here too. The
    // table must be complete, control rows included, before the loop that registers it.
    std::vector<CExportedAction> table = {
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
    // The MIDI set-up action of each control, "Show_dsp.input<i>_ControlSetup" and the output ones.
    Core::ICommand* const openSettings[] = {&m_InputControlsSettingsCommand, &m_OutputControlsSettingsCommand};
    // Adds the rows for one direction, inputs or outputs. It captures the locals by reference,
    // which is fine because it is called within this method alone.
    const auto exportControlSetups = [&](IMIDIController* controller, bool output)
    {
        Containers::IVector<IMIDICCSetting>& settings =
            output ? controller->GetOutputCCSettings() : controller->GetInputCCSettings();
        int paramsCount = 0;
        // A missing parameter list counts as zero parameters. That also keeps the loop below from
        // dereferencing a null list, as it then does not run.
        if (output)
        {
            const GUIConnectionTypes::IOutputParams* outputs = m_Connections.GetOutputParams();
            paramsCount = outputs != nullptr ? outputs->GetCount() : 0;
        }
        else
        {
            GUIConnectionTypes::IInputParams* inputs = m_Connections.GetInputParams();
            paramsCount = inputs != nullptr ? inputs->GetCount() : 0;
        }
        // A setting without a parameter of its index has nothing to set up.
        const int count = std::min(settings.GetCount(), paramsCount);
        // With 128 settings and 12 parameters, indexes 0 to 11 are tried.
        for (int index = 0; index < count; ++index)
        {
            // For output 3 this gives "Show_dsp.output3_ControlSetup"; indexes start at 0.
            const std::string id =
                std::string("Show_dsp.") + (output ? "output" : "input") + std::to_string(index) + "_ControlSetup";
            // Tested before anything is allocated, so an unused control costs no more than
            // building its id.
            if (!referenced->IsExposed(id.c_str()))
            {
                continue;
            }
            // Created for the first control that needs it and then shared by the later ones,
            // outputs as well as inputs. A skin without set-up actions gets no proxy.
            if (exports->m_Message == nullptr)
            {
                exports->m_Message = std::make_unique<CConstMIDICCMessageTimerProxy>(&controller->GetLastCCMessage(),
                                                                                     model.GetTimerProvider());
            }
            const Obj::IConstParamInfo& info = output ? m_Connections.GetOutputParams()->GetItem(index).GetInfo()
                                                      : m_Connections.GetInputParams()->GetItem(index).GetInfo();
            // The command connects the change listener itself and removes it when it goes: no second
            // connection here, which would outlive the command on the core's long-lived settings.
            auto* command = new CMIDIAutomSetupCommand(
                &m_SkinWidget, &settings.GetItem(index), exports->m_Message.get(), &info, &m_SkinWidget.GetSkinData(),
                output ? m_Connections.GetMIDIOutputUsesDefaults() : m_Connections.GetMIDIInputUsesDefaults(), output,
                &m_SkinWidget.GetPersistentChangeListener(),
                openSettings[output ? 1 : 0]);
            // The action takes over the command. The table then stores the action's address, which
            // stays valid while the vector grows because only the owning pointers move.
            exports->m_Actions.push_back(std::make_unique<Obj::CAction>(command, true));
            table.push_back({id, exports->m_Actions.back().get()});
        }
    };
    // Inputs and outputs are both served by the one MIDI controller. Without it neither the set-up
    // actions nor the preset and zoom values are published.
    if (IMIDIController* controller = m_Connections.GetMIDIController())
    {
        exportControlSetups(controller, false);
        exportControlSetups(controller, true);
        // The preset's name and flag and the zoom come with the MIDI exports, as products have always
        // had them.
        if (referenced->IsExposed(kPresetNameId))
        {
            model.AddConstString(
                kPresetNameId,
                std::unique_ptr<AppEngine::SkinModelString::ConstObject>(new CFollowingString(
                    Obj::CStringInfo("Preset Name", nullptr, "No Name"),
                    [this] { return GetCurrentPresetName(); }, m_PresetNameEvent)),
                referenced);
        }
        if (referenced->IsExposed(kPresetModifiedId))
        {
            // The 0 in the info is just the default. The following value replaces it with the real
            // state as soon as it is constructed.
            const Obj::CParamInfo info(Obj::Boolean, 0.0, 1.0, 0.0, "Preset Modified", nullptr, nullptr,
                                       new Obj::CParamValueToText("%.2f", false, "{value}"));
            model.AddConstParam(
                kPresetModifiedId,
                std::unique_ptr<AppEngine::SkinModelParam::ConstObject>(new CFollowingParam(
                    info, [this] { return IsPresetModified() ? 1.0 : 0.0; }, m_PresetModifiedEvent)),
                referenced);
        }
        if (referenced->IsExposed(kZoomId))
        {
            // Added as a writable parameter, unlike the preset's name and flag, because a skin may
            // set the zoom.
            model.AddParam(
                kZoomId,
                std::unique_ptr<AppEngine::SkinModelParam::Object>(new CEditorZoomParam(
                    [this] { return GetSkinZoom(); }, [this](double percent) { SetExportedZoom(percent); })),
                referenced);
        }
    }
    // Registers the rows that have an action and are referenced by the skin; the others leave no
    // trace in the model.
    for (const CExportedAction& exported : table)
    {
        if (exported.m_Action == nullptr || !referenced->IsExposed(exported.m_Id.c_str()))
        {
            continue;
        }
        // The editor's actions outlive every skin and the per-control ones belong to the exports:
        // registered, not owned.
        model.AddAction(exported.m_Id.c_str(), *exported.m_Action, referenced);
        // For "Undo" the companion id is "Undo.enabled". It is looked at after the action itself
        // has passed the test above, and it follows the action's own enable event.
        Core::CCharString enabledId(exported.m_Id.c_str());
        enabledId.Append(".enabled");
        if (referenced->IsExposed(enabledId))
        {
            model.AddConstParam(enabledId,
                                std::unique_ptr<AppEngine::SkinModelParam::ConstObject>(
                                    NewActionEnabledParam(enabledId, *exported.m_Action)),
                                referenced);
        }
    }
    // The plug-in's local, shared and global models may each be null, in which case that one is
    // passed over.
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

// Takes percent and stores a factor: 150 becomes 1.5, provided the limits allow it, and a value
// outside them is moved to the nearest limit first.
void CAudioPluginSkinGUI::SetExportedZoom(double percent)
{
    // Clamping does not remove a NaN, which would end up stored as the zoom. Infinities are turned
    // away here too instead of becoming a limit.
    if (!std::isfinite(percent))
    {
        return;
    }
    const double zoom = std::clamp(percent, kMinSkinZoom * 100.0, kMaxSkinZoom * 100.0) * 0.01;
    // An unchanged zoom stops here, so it causes neither a reload nor an undo step. The comparison
    // comes after clamping, so repeated writes beyond a limit also end here.
    if (zoom == m_SkinZoom)
    {
        return;
    }
    // Stored before the reload is requested, so the reload and the undo snapshot both find the new
    // zoom.
    m_SkinZoom = zoom;
    RequestSkinReload();
    PostUndoSnapshot();
}

// An edit means the inputs no longer match the defaults. ResetPresetMIDISettings does the reverse
// and raises the same flag again. Without such a flag there is nothing to record.
void CAudioPluginSkinGUI::OnInputMIDISettingsEdited()
{
    if (Core::TIValue<bool>* usesDefaults = m_Connections.GetMIDIInputUsesDefaults())
    {
        usesDefaults->SetValue(false);
    }
}

// The output flag is separate from the input one, so editing the outputs leaves the inputs' use of
// the defaults as it was.
void CAudioPluginSkinGUI::OnOutputMIDISettingsEdited()
{
    if (Core::TIValue<bool>* usesDefaults = m_Connections.GetMIDIOutputUsesDefaults())
    {
        usesDefaults->SetValue(false);
    }
}

} // namespace Morvane::Audio::Plugin
