// The editor's settings dialogs: the current preset's settings and the defaults every instance shares.

#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CPluginSettingsDialog.h"
#include "Morvane/Audio/Plugin/CopyMIDICCSettings.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/IMIDIController.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/Serialization/IHistoryManager.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Audio::Plugin
{

namespace
{

using Settings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using Flag = Core::TValue<bool, Core::CEventProvider, Core::DefaultEqualFunctor>;
using Rate = Core::TValue<double, Core::CEventProvider, Core::DefaultEqualFunctor>;

constexpr const char* kPresetSettingsTitle = "Current Preset Settings";
constexpr const char* kGlobalSettingsTitle = "Global Settings";

// A copy of the count items, each entry taken from the source.
void CopyInto(const Containers::IConstVector<IMIDICCSetting>& source, Settings& copy)
{
    copy.GetVector().Resize(source.GetCount(), true);
    CopyMIDICCSettings(source, copy);
}

// Gives the collection one entry per parameter; a negative count is treated as 0.
void Resize(Settings& settings, int count)
{
    settings.GetVector().Resize(std::max(0, count), true);
}

// A missing parameter list counts as empty, so the dialog then gets an empty set of settings for
// that side.
template <class Params>
int CountOf(const Params* params)
{
    return params != nullptr ? params->GetCount() : 0;
}

// Every instance paces its output with this rate: 0, a negative or a tiny rate would make the period
// overflow or never come due. A rate that is not a number keeps the current one.
double WorkableRefreshRate(double typed, double current)
{
    // Has to come before the clamp: comparisons with NaN are false, so std::clamp would hand it
    // straight back. Infinity also keeps the current rate instead of becoming the maximum.
    if (!std::isfinite(typed))
    {
        return current;
    }
    // A typed 0 or -5 becomes the minimum rate, and a finite value that is too large becomes the
    // maximum.
    return std::clamp(typed, CGeneralSettingsPane::kMinRefreshRate, CGeneralSettingsPane::kMaxRefreshRate);
}

// The product name and a space before the title, when the editor knows the product.
Core::CCharString SettingsTitle(const DSP::IConstFilterProductInfo* product, const char* title)
{
    // For a product named X the result is "X Global Settings"; a null or empty name leaves the
    // bare title, without a leading space.
    Core::CCharString text;
    if (product != nullptr && product->GetName() != nullptr && *product->GetName() != '\0')
    {
        text = product->GetName();
        text.Append(" ");
    }
    text.Append(title);
    return text;
}

// Creates the dialog's window over the editor (a window of its own while the editor is not open), titles
// and centres it and selects its remembered tab; false when no window could be made.
bool PrepareSettingsDialog(CPluginSettingsDialog& dialog, AppEngine::CGUISkinWidget& skinWidget,
                           const Core::CCharString& title, const Serialization::CMemDataObject& state)
{
    // Kept hidden while it is created, titled and centred; the callers show it once it is ready.
    dialog.Show(false);
    const bool created = skinWidget.GetNativeHandle() != nullptr ? dialog.CreateForWidget(&skinWidget)
                                                                 : dialog.Create(static_cast<void*>(nullptr));
    if (!created)
    {
        // The callers return on false before they reach the clearing of the remembered state, so
        // that state survives a failed opening.
        return false;
    }
    dialog.SetTitle(title);
    dialog.CenterOnScreen();
    dialog.LoadState(state);
    return true;
}

} // namespace

// The dialog works on local copies of the settings and flags, and nothing reaches the controller,
// the defaults flags or the skin until Run returns true. Cancelling therefore needs no undoing.
// Does nothing without a MIDI controller.
void CAudioPluginSkinGUI::OpenPresetSettingsDialog(int tab)
{
    IMIDIController* controller = m_Connections.GetMIDIController();
    if (controller == nullptr)
    {
        return;
    }
    Settings inputs;
    CopyInto(controller->GetConstInputCCSettings(), inputs);
    Settings outputs;
    CopyInto(controller->GetConstOutputCCSettings(), outputs);
    // Either flag may be missing. It then shows as off, and the choice made in the dialog still
    // decides which settings are copied but is not stored.
    Core::TIValue<bool>* inputUsesDefaults = m_Connections.GetMIDIInputUsesDefaults();
    Core::TIValue<bool>* outputUsesDefaults = m_Connections.GetMIDIOutputUsesDefaults();
    Flag useGlobalSkin;
    useGlobalSkin.SetValue(m_UseDefault);
    Flag useDefaultInput;
    useDefaultInput.SetValue(inputUsesDefaults != nullptr && inputUsesDefaults->GetValue());
    Flag useDefaultOutput;
    useDefaultOutput.SetValue(outputUsesDefaults != nullptr && outputUsesDefaults->GetValue());
    DataModel::CCaptureText skinPath(m_SkinFilePath);
    // The dialog is given the addresses of these locals. They are declared before it and so are
    // destroyed after it, an order that has to be kept.
    CConstMIDICCMessageTimerProxy learnSource(&controller->GetLastCCMessage(),
                                              m_SkinWidget.GetTimerProvider());

    // The null stands where the global dialog passes its refresh rate, which is not part of a
    // preset's settings.
    CPluginSettingsDialog dialog(&learnSource, skinPath, m_Connections.GetInputParams(), &inputs,
                                 m_Connections.GetOutputParams(), &outputs, nullptr, &useGlobalSkin,
                                 &useDefaultInput, &useDefaultOutput);
    dialog.SetShowSkinSettings(m_Connections.GetConfiguration().skinChoiceEnabled);
    if (!PrepareSettingsDialog(dialog, m_SkinWidget,
                               SettingsTitle(m_Connections.GetProductInfo(), kPresetSettingsTitle),
                               m_PresetSettingsState))
    {
        return;
    }
    // Called after the remembered state has been loaded, so the tab asked for by the caller is
    // applied on top of it.
    dialog.SelectInitialTab(tab);
    dialog.Show(true);
    if (dialog.Run())
    {
        IAudioPluginDefaultSettings* defaults = m_Connections.GetDefaultSettings();
        // Input and output are decided separately. With the defaults chosen, the controller
        // receives the shared settings and the dialog's edits for that side are dropped; without a
        // defaults object the edited copies are used whatever the flag says.
        if (useDefaultInput.GetValue() && defaults != nullptr)
        {
            defaults->CopyInputCCSettings(controller->GetInputCCSettings());
        }
        else
        {
            CopyMIDICCSettings(inputs, controller->GetInputCCSettings());
        }
        if (useDefaultOutput.GetValue() && defaults != nullptr)
        {
            defaults->CopyOutputCCSettings(controller->GetOutputCCSettings());
        }
        else
        {
            CopyMIDICCSettings(outputs, controller->GetOutputCCSettings());
        }
        if (inputUsesDefaults != nullptr)
        {
            inputUsesDefaults->SetValue(useDefaultInput.GetValue());
        }
        if (outputUsesDefaults != nullptr)
        {
            outputUsesDefaults->SetValue(useDefaultOutput.GetValue());
        }
        // Updated before the path is chosen, because the next statement picks the global skin or
        // the typed path by it.
        m_UseDefault = useGlobalSkin.GetValue();

        const Core::CCharString skin =
            m_UseDefault ? GetGlobalSkinPath() : Core::CCharString(skinPath.GetValue());
        // Confirming with the same path does not load the skin again.
        if (skin != m_SkinFilePath && GetNativeView() != nullptr)
        {
            m_SkinFilePath = skin;
            LoadSkinWithFallbacks();
        }
        // The preset's settings are part of it: every confirmation counts as an edit.
        SetPresetModified(true);
        // Taken after all the changes above are in place; the listeners are notified last.
        RecordUndoSnapshotNow();
        m_StateChangedEvent.Notify();
    }
    // Reached after cancelling too, so the dialog's state is remembered either way. The old
    // content is cleared before the new one is written.
    m_PresetSettingsState.Clear();
    dialog.SaveState(m_PresetSettingsState);
}

// Edits copies of the shared defaults and writes them back, with one save, when the dialog is
// confirmed. The controller is not changed here; it supplies the last CC message for the learn
// source, and without it or the defaults no dialog opens.
void CAudioPluginSkinGUI::OnGlobalSettings()
{
    IMIDIController* controller = m_Connections.GetMIDIController();
    IAudioPluginDefaultSettings* defaults = m_Connections.GetDefaultSettings();
    if (controller == nullptr || defaults == nullptr)
    {
        return;
    }
    Settings inputs;
    // Sized by the number of parameters, before the defaults are copied in; the preset dialog
    // takes its size from the controller's settings instead.
    Resize(inputs, CountOf(m_Connections.GetInputParams()));
    defaults->CopyInputCCSettings(inputs);
    Settings outputs;
    Resize(outputs, CountOf(m_Connections.GetOutputParams()));
    defaults->CopyOutputCCSettings(outputs);
    // Kept as the fallback for a typed rate that is not finite.
    const double currentRate = defaults->GetOutputRefreshRate();
    Rate refreshRate;
    refreshRate.SetValue(currentRate);
    DataModel::CCaptureText skinPath(GetGlobalSkinPath());
    CConstMIDICCMessageTimerProxy learnSource(&controller->GetLastCCMessage(),
                                              m_SkinWidget.GetTimerProvider());

    // Passes the refresh rate and no "use defaults" flags, the reverse of the preset dialog, since
    // these settings are the defaults themselves.
    CPluginSettingsDialog dialog(&learnSource, skinPath, m_Connections.GetInputParams(), &inputs,
                                 m_Connections.GetOutputParams(), &outputs, &refreshRate, nullptr, nullptr,
                                 nullptr);
    dialog.SetShowSkinSettings(m_Connections.GetConfiguration().skinChoiceEnabled);
    if (!PrepareSettingsDialog(dialog, m_SkinWidget,
                               SettingsTitle(m_Connections.GetProductInfo(), kGlobalSettingsTitle),
                               m_GlobalSettingsState))
    {
        return;
    }
    dialog.Show(true);
    if (dialog.Run())
    {
        defaults->SetInputCCSettings(inputs);
        defaults->SetOutputCCSettings(outputs);
        defaults->SetSkinFile(skinPath.GetValue());
        defaults->SetOutputRefreshRate(WorkableRefreshRate(refreshRate.GetValue(), currentRate));
        defaults->Save();

        // Asked for again after the new file has been stored, so the comparison below uses the
        // path that GetGlobalSkinPath now gives.
        const Core::CCharString skin = GetGlobalSkinPath();
        // An editor whose preset has its own skin keeps it. The preset counts as modified, and an
        // undo snapshot is recorded, just when the skin shown here really changes.
        if (m_UseDefault && skin != m_SkinFilePath && GetNativeView() != nullptr)
        {
            m_SkinFilePath = skin;
            LoadSkinWithFallbacks();
            SetPresetModified(true);
            if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
                history != nullptr)
            {
                history->RecordUndoSnapshot();
            }
        }
    }
    // As in the preset dialog, stored after a confirmation and after a cancel, but in a state of
    // its own, so the two dialogs do not share a remembered tab.
    m_GlobalSettingsState.Clear();
    dialog.SaveState(m_GlobalSettingsState);
}

} // namespace Morvane::Audio::Plugin
